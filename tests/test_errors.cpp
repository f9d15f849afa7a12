// Failures: the exception itself and every failure code the reading and writing roads raise.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/TempPath.h"
#include <sys/stat.h>
#include <unistd.h>

#include <xercesc/sax/SAXParseException.hpp>

#include "reading/BadUtf8.h"
#include "reading/SaxHandler.h"
#include "support/SkipOnWindows.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::doc;

namespace {

// Runs `f` and returns the CException it throws (code -1 when it throws none).
template <class F>
CException thrownBy(F f) {
    try {
        f();
    } catch (const CException& e) {
        return e;
    }
    return CException(-1, "nothing thrown", "", 0);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: with `s` shorter than `tail` the unsigned subtraction would
    // wrap, and compare would throw std::out_of_range for a start beyond the end.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(Exception, FullMessageAndMemoryFigures) {
    CException e(105, "missing", "src/ORVAML", 217);
    // rfind with position 0 can match only at index 0, so a result of 0 means "starts with". The
    // tests use this form throughout, because the memory figures that follow change from run to
    // run.
    EXPECT_EQ(e.getFullMessage().rfind("src/ORVAML:217 - 105 - missing - Memory : ", 0), 0u);
    EXPECT_TRUE(endsWith(e.getMessage(), "kb"));
    EXPECT_NE(e.getMessage().find("kb - Memory peak : "), std::string::npos);
    // An empty text still gets the separator and the figures, so the message is never empty.
    CException empty(1, "", "f", 2);
    EXPECT_EQ(empty.getMessage().rfind(" - Memory : ", 0), 0u);
    CException copy = e;
    EXPECT_EQ(copy.getFullMessage(), e.getFullMessage());
    // The first and the last "Memory :" being the same one shows that copying does not append the
    // figures a second time.
    EXPECT_EQ(copy.getMessage().find("Memory :"), copy.getMessage().rfind("Memory :"));
    EXPECT_EQ(copy.getErrorCode(), 105);
    EXPECT_EQ(copy.getLineNumber(), 217);
    EXPECT_EQ(copy.getFileName(), "src/ORVAML");
}

TEST(Exception, IsAStandardExceptionWhoseWhatIsTheFullMessage) {
    ORVAML d;
    try {
        d.parseFromString("<orvaml><textModel></orvaml>", ENCODING_UTF8);
        FAIL() << "nothing thrown";
    } catch (const std::exception& e) {
        // The exception is caught by its standard base, and the cast then shows that the object is
        // still the whole CException with its code, not a sliced copy.
        const CException* c = dynamic_cast<const CException*>(&e);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getErrorCode(), ERROR_PARSE_FATAL);
        EXPECT_EQ(std::string(e.what()), c->getFullMessage());
        EXPECT_EQ(std::string(e.what()).rfind("src/SaxHandler:93 - 102 - ", 0), 0u);
    }
    // A copy and an assigned exception answer with their own text, in UTF-8.
    CException source(7, "caf\xE9", "f", 3);
    // The target starts with a text, file and line of its own, so an assignment that left any of
    // them, or an earlier what() text, in place would show in the comparison below.
    CException assigned(1, "other", "g", 1);
    assigned = source;
    EXPECT_EQ(std::string(assigned.what()), source.getFullMessage());
    // The temporary lives until the end of the full expression, so the pointer from what() is
    // still valid while std::string copies it.
    EXPECT_EQ(std::string(CException(source).what()).rfind("f:3 - 7 - caf\xC3\xA9 - ", 0), 0u);
}

TEST(Exception, MessageIsConvertedFromTheDefaultEncodingToUtf8) {
    CException e(1, "caf\xE9", "f", 1);
    // The single byte E9 comes out as the two bytes C3 A9, the UTF-8 form of é.
    EXPECT_EQ(e.getMessage().rfind("caf\xC3\xA9 - Memory : ", 0), 0u);
    // The converted text ends at its first zero byte.
    CException zero(1, std::string("ab\0cd", 5), "f", 1);
    // The string was built with an explicit length of 5, since a plain literal would already stop
    // at the zero. Only "ab" is left, yet the figures follow it, so the cut concerns the text and
    // not the finished message.
    EXPECT_EQ(zero.getMessage().rfind("ab - Memory : ", 0), 0u);
}

// The reported file and line are part of what is checked, as literals: a change to the place a
// failure reports must be carried over to this table. The four malformed texts share one place and
// code 102, while the unsupported encoding code 300 fails elsewhere with 103.
TEST(Failures, ParseFailuresCarryTheirCodeAndPlace) {
    struct Case {
        const char* text;
        int encoding;
        int code;
        const char* file;
        int line;
    } cases[] = {
        {"<orvaml><textModel></orvaml>", 229, 102, "src/SaxHandler", 93},
        {"", 229, 102, "src/SaxHandler", 93},
        {"<orvaml><a:b/></orvaml>", 229, 102, "src/SaxHandler", 93},
        {"<?xml version='1.0' encoding='no-such'?><orvaml/>", 229, 102, "src/SaxHandler", 93},
        {"<orvaml/>", 300, 103, "src/SaxHandler", 1887},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps the encoding and content left by one failure out of the
        // next.
        ORVAML d;
        CException e = thrownBy([&] { d.parseFromString(c.text, c.encoding); });
        EXPECT_EQ(e.getErrorCode(), c.code) << c.text;
        EXPECT_EQ(e.getFileName(), c.file) << c.text;
        EXPECT_EQ(e.getLineNumber(), c.line) << c.text;
    }
}

TEST(Failures, RecoverableParserErrorsAreRaisedToo) {
    // A non-validating parse of the format reports no recoverable error of its own, so the
    // callback is driven directly.
    ORVAML d;
    // The handler gets the object's own encoding name and lossless flag, the same state a read
    // would start from, and no parser is involved.
    SaxHandler handler(d, detail::ReadOptions{d.getToEncoding(), d.getLossless(), {}});
    // XMLCh is a UTF-16 unit whose C++ type depends on how Xerces was built, so the text is
    // spelled out as an array and ended by hand with 0.
    const XMLCh message[] = {'o', 'o', 'p', 's', 0};
    const XMLCh none[] = {0};
    xercesc::SAXParseException e(message, none, none, 4, 2);
    CException raised = thrownBy([&] { handler.error(e); });
    EXPECT_EQ(raised.getErrorCode(), 101);
    EXPECT_EQ(raised.getFileName(), "src/SaxHandler");
    EXPECT_EQ(raised.getLineNumber(), 88);
    EXPECT_EQ(raised.getMessage().rfind("oops (line 4, column 2) - Memory : ", 0), 0u);
    EXPECT_EQ(raised.getDocumentLine(), 4);
    EXPECT_EQ(raised.getDocumentColumn(), 2);
    EXPECT_EQ(raised.getReason(), "oops");
}

TEST(Failures, ParseErrorMessageEndsWithThePosition) {
    ORVAML d;
    CException e = thrownBy([&] { d.parseFromString("<orvaml>\n  <textModel>\n</orvaml>", 229); });
    EXPECT_EQ(e.getErrorCode(), 102);
    EXPECT_NE(e.getMessage().find(" (line 3, column "), std::string::npos) << e.getMessage();
    // The order is reason, position, figures. Only the line is fixed here: the wrong end tag
    // stands on the third line of the text.
    EXPECT_LT(e.getMessage().find(" (line 3"), e.getMessage().find(" - Memory : "));
}

TEST(Failures, UnknownCodeKeepsUnknownAsEncoding) {
    ORVAML d;
    EXPECT_EQ(thrownBy([&] { d.parseFromString("<orvaml/>", 300); }).getErrorCode(), 103);
    // The refused read still changes the object: its encoding name is now "unknown", the very name
    // with which a write fails with 106. Set another encoding before reusing such an object for
    // writing.
    EXPECT_EQ(d.getToEncoding(), "unknown");
}

// A read is not rolled back. The textService element is complete before the text breaks off inside
// textModel, so it remains in the object after the exception; a caller that wants all or nothing
// has to discard the object.
TEST(Failures, ObjectsReadBeforeAFailureStay) {
    ORVAML d;
    thrownBy([&] { d.parseFromString("<orvaml><textService name=\"a\"/><textModel>", 229); });
    EXPECT_EQ(d.textServices.size(), 1u);
}

TEST(Failures, MissingOrEmptyFile) {
    std::string empty = testsupport::tempPath("orvaml_empty.xml");
    // Opening and closing the stream is enough to create a file of zero bytes.
    std::ofstream(empty).close();
    ORVAML d;
    // An absent file, an empty one and a folder end in the same code and place. The folder needs
    // its own case because on POSIX systems a folder can be opened for reading, and only the read
    // itself fails.
    for (const std::string& path : {std::string("/nonexistent/x.xml"), empty, testing::TempDir()}) {
        CException e = thrownBy([&] { d.parseFromFile(path, 229); });
        EXPECT_EQ(e.getErrorCode(), 105) << path;
        EXPECT_EQ(e.getFileName(), "src/ORVAML");
        EXPECT_EQ(e.getLineNumber(), 217);
    }
}

TEST(Failures, OutputContextForAnEncodingWithoutTranscoder) {
    for (const char* name : {"unknown", "no-such-encoding"}) {
        CException e = thrownBy([&] { ORVAMLOutput ctx(name); });
        EXPECT_EQ(e.getErrorCode(), 106) << name;
        EXPECT_EQ(e.getFileName(), "src/ORVAMLOutput");
        EXPECT_EQ(e.getLineNumber(), 53);
    }
    ORVAML d;
    d.setToEncoding("unknown");
    // The preset text shows whether a failed write touches the caller's string: it must come back
    // as "kept", neither emptied nor partly filled.
    std::string out = "kept";
    EXPECT_EQ(thrownBy([&] { d.writeToString(out); }).getErrorCode(), 106);
    EXPECT_EQ(out, "kept");
}

// Encodings whose characters can hold zero bytes, or that carry a shift state from one string
// into the next, cannot hold strings in memory: refused before anything is read or written.
TEST(Failures, EncodingsThatCannotHoldStringsAreRefused) {
    // `why` is a fragment that the message must contain, so the two grounds for refusal stay
    // distinguishable to the user.
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"utf-16", "zero bytes"},   {"UTF-16LE", "zero bytes"}, {"utf-32", "zero bytes"},
        {"UCS-4LE", "zero bytes"},  {"iso-2022-jp", "shift state"}, {"iso-2022-kr", "shift state"},
        {"hz-gb-2312", "shift state"}, {"utf-7", "shift state"}, {"ibm-930", "shift state"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CException e = thrownBy([&] { ORVAMLOutput ctx(c.name); });
        EXPECT_EQ(e.getErrorCode(), 106);
        EXPECT_EQ(e.getFileName(), "src/ORVAMLOutput");
        EXPECT_NE(e.getMessage().find(std::string("the encoding ") + c.name + ": "), std::string::npos) << e.getMessage();
        EXPECT_NE(e.getMessage().find(c.why), std::string::npos) << e.getMessage();
        ORVAML d;
        // The same refusal must be reached through a whole document, where the name is only stored
        // by setToEncoding and the failure comes when writing begins.
        d.setToEncoding(c.name);
        std::string out = "kept";
        EXPECT_EQ(thrownBy([&] { d.writeToString(out); }).getErrorCode(), 106);
        EXPECT_EQ(out, "kept");
    }
    std::string path = testsupport::tempPath("orvaml_refused.xml");
    std::ofstream(path) << doc("<textService>\n</textService>\n");
    // On the reading road the same kind of refusal carries 103 from the handler, not the 106 of
    // the output context.
    for (int code : {222, 126}) {
        SCOPED_TRACE(code);
        ORVAML d;
        // Both calls in the braced list run, left to right, before the loop body starts. They
        // share `d`, so the check after the loop covers the string and the file road together.
        for (CException e : {thrownBy([&] { d.parseFromString(doc("<textService>\n</textService>\n"), code); }),
                             thrownBy([&] { d.parseFromFile(path, code); })}) {
            EXPECT_EQ(e.getErrorCode(), 103);
            EXPECT_EQ(e.getFileName(), "src/SaxHandler");
            EXPECT_EQ(e.getLineNumber(), 1887);
            EXPECT_NE(e.getMessage().find("cannot be held in memory in the encoding " + ORVAMLUtil::encodingToStr(code)),
                      std::string::npos);
        }
        EXPECT_TRUE(d.textServices.empty());
    }
    std::remove(path.c_str());
}

// A file name is never converted: valid UTF-8 is shown as it is, any other byte as \xNN (as the
// tool shows it), and the exception carries the name as given.
TEST(Failures, FileNamesInMessagesStayReadable) {
    const std::string folder = testsupport::tempPath("orvaml_names");
    ASSERT_TRUE(testsupport::freshFolder(folder));
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"caf\xC3\xA9.orvaml", "caf\xC3\xA9.orvaml"},
        {"\xE6\x97\xA5\xE6\x9C\xAC.orvaml", "\xE6\x97\xA5\xE6\x9C\xAC.orvaml"},
        {"caf\xE9.orvaml", "caf\\xE9.orvaml"},
    };
    ORVAML d;
    std::error_code ignored;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The parent folder "missing" is never created, so reading and writing both fail on the
        // path whatever the name is, and the message has to show the name.
        std::string missing = folder + "/missing/" + c.name;
        CException read = thrownBy([&] { d.parseFromFile(missing, 229); });
        EXPECT_EQ(read.getErrorCode(), 105);
        EXPECT_EQ(read.getMessage().rfind("cannot open the file " + folder + "/missing/" + c.shown + ": ", 0), 0u)
            << read.getMessage();
        // The shown form equals the given one exactly when the name is valid UTF-8. For the third
        // name the lone byte E9 becomes four characters: a backslash, x, E and 9.
        const bool utf8 = c.name == c.shown;
#ifdef _WIN32
        // This brace exists only on Windows and is closed by the second conditional block below;
        // the two must be kept in step. Elsewhere the enclosed lines run for each name.
        if (utf8) { // Windows names files in UTF-16, so a name that is not UTF-8 names none there
#endif
            std::string empty = folder + "/" + c.name;
            std::ofstream(std::filesystem::u8path(empty)).close();
            EXPECT_EQ(thrownBy([&] { d.parseFromFile(empty, 229); }).getMessage().rfind("the file " + folder + "/" + c.shown + " is empty - ", 0), 0u);
            // The file must go before the next case and before the final rmdir, which removes only
            // an empty folder. The overload with an error code keeps a failed removal from
            // throwing.
            std::filesystem::remove(std::filesystem::u8path(empty), ignored);
#ifdef _WIN32
        }
#endif
        if (utf8) { // writeToFile takes only UTF-8 names
            CException write = thrownBy([&] { d.writeToFile(missing); });
            EXPECT_EQ(write.getErrorCode(), 107);
            EXPECT_EQ(write.getMessage().rfind("cannot write the file " + folder + "/missing/" + c.shown + ": ", 0), 0u)
                << write.getMessage();
        }
    }
    ::rmdir(folder.c_str());
}

// Each test starts with a new folder that holds one file with the text "old". The tests then judge
// a write by two things: the content of that file and the number of entries in the folder.
class WriteToFile : public testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::tempPath("orvaml_write");
        // ASSERT in SetUp stops the test body from running without its folder.
        ASSERT_TRUE(testsupport::freshFolder(dir));
        path = dir + "/doc.xml";
        std::ofstream(path) << "old";
    }
    // Entries can be removed only from a folder with write permission, so the mode is restored
    // before the cleanup, whatever a test did to it.
    void TearDown() override {
        ::chmod(dir.c_str(), 0755);
        EXPECT_TRUE(testsupport::removeFolder(dir));
    }
    // A file that cannot be opened reads as an empty string, which differs from "old" and so fails
    // the comparisons.
    std::string content() {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int filesInDir() { return testsupport::entriesIn(dir); }
    std::string dir, path;
};

TEST_F(WriteToFile, ReplacesTheFileWithTheDocumentText) {
    ORVAML d;
    d.setProjectName("p");
    d.writeToFile(path);
    std::string expected;
    d.writeToString(expected);
    EXPECT_EQ(content(), expected);
    // A count of 1 means that nothing else, such as a temporary file, was left beside the
    // document.
    EXPECT_EQ(filesInDir(), 1);
}

TEST_F(WriteToFile, FailuresThrow107AndKeepTheOldFile) {
    ORVAML d;
    std::string bad = dir + "/\xFF\xFE.xml";
    // The targets are an empty name, a name that is not UTF-8, a file in an absent folder, and the
    // folder itself.
    for (const std::string& target : {std::string(), bad, dir + "/missing/doc.xml", dir}) {
        CException e = thrownBy([&] { d.writeToFile(target); });
        EXPECT_EQ(e.getErrorCode(), 107) << target;
        EXPECT_EQ(e.getFileName(), "src/ORVAML");
    }
    ::chmod(path.c_str(), 0444);
    // The folder is writable here, so the refusal has to come from the mode of the file itself.
    // The mode is put back afterwards for the cleanup.
    EXPECT_EQ(thrownBy([&] { d.writeToFile(path); }).getErrorCode(), 107);
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(content(), "old");
    EXPECT_EQ(filesInDir(), 1);
}

TEST_F(WriteToFile, ContextFailureLeavesTheOldFile) {
    ORVAML d;
    d.setToEncoding("unknown");
    // The encoding is what fails, so the code is 106 and not the 107 of a file that cannot be
    // written, and the old file must survive this road as well.
    EXPECT_EQ(thrownBy([&] { d.writeToFile(path); }).getErrorCode(), 106);
    EXPECT_EQ(content(), "old");
    EXPECT_EQ(filesInDir(), 1);
}

TEST(Failures, DeepNestingFailsWith108) {
    auto nested = [](std::size_t depth) {
        std::string s;
        for (std::size_t i = 0; i < depth; ++i) s += "<category>";
        for (std::size_t i = 0; i < depth; ++i) s += "</category>";
        return s;
    };
    ORVAML ok;
    // The limit is inclusive: exactly kMaxDepth open elements are accepted, and one more is
    // refused.
    EXPECT_NO_THROW(ok.parseFromString(nested(SaxHandler::kMaxDepth), 229));
    ORVAML d;
    CException e = thrownBy([&] { d.parseFromString(nested(SaxHandler::kMaxDepth + 1), 229); });
    EXPECT_EQ(e.getErrorCode(), 108);
    EXPECT_EQ(e.getFileName(), "src/SaxHandler");
    EXPECT_NE(e.getMessage().find(std::to_string(SaxHandler::kMaxDepth)), std::string::npos);
}

namespace {

// The expected outcome of a failed parse. `reason` is only the beginning of the real one, so a
// case may leave out details such as the value of the bad byte.
struct Where {
    int code;
    int line;
    int column;
    std::string reason;
};

void expectWhere(const CException& e, const Where& w, const std::string& source) {
    EXPECT_EQ(e.getErrorCode(), w.code);
    EXPECT_EQ(e.getDocumentLine(), w.line);
    EXPECT_EQ(e.getDocumentColumn(), w.column);
    EXPECT_EQ(e.getReason().rfind(w.reason, 0), 0u) << e.getReason();
    EXPECT_EQ(e.getSource(), source);
    EXPECT_EQ(e.getSystemError(), 0);
    // The message keeps its text: the reason first, the position after it when there is one.
    std::string shown = e.getReason();
    // Only the codes 101 and 102 repeat the position in the message. The others, here 108 and 110,
    // give it as data alone, and their reason is followed directly by the figures.
    if (w.code == 101 || w.code == 102)
        shown += " (line " + std::to_string(w.line) + ", column " + std::to_string(w.column) + ")";
    EXPECT_EQ(e.getMessage().rfind(shown + " - Memory : ", 0), 0u) << e.getMessage();
}

std::string nestedCategories(const std::string& prologue, std::size_t depth) {
    std::string s = prologue;
    for (std::size_t i = 0; i < depth; ++i) s += "<category>\n";
    for (std::size_t i = 0; i < depth; ++i) s += "</category>";
    return s;
}

} // namespace

// Each parser road gives the document position, the source and the reason as data; a string and
// the same text in a file agree but for the source.
TEST(Failures, ParseFailuresSayWhereAsData) {
    // This prologue takes one line, and the cases that use it are the ones named for Xerces.
    const std::string dtd = "<!DOCTYPE orvaml [<!ENTITY e 'x'>]>\n";
    // Each entity repeats the one before it 20 times: a has 60 characters, b 1200, c 24,000, d
    // 480,000 and e 9,600,000. The failure is due already at b. Its declaration ends in column 166
    // (18 characters of DOCTYPE, 74 for a, 74 for b), hence the expected column 167.
    std::string bomb = "<!DOCTYPE orvaml [<!ENTITY a '" + std::string(60, 'a') + "'>";
    for (char c = 'b'; c <= 'e'; ++c) {
        bomb += std::string("<!ENTITY ") + c + " '";
        for (int i = 0; i < 20; ++i) bomb += std::string("&") + char(c - 1) + ";";
        bomb += "'>";
    }
    bomb += "]>\n<orvaml a='&e;'/>";
    const std::string deep = "elements nested deeper than 2048 levels";
    std::string lineEnds;
    for (int i = 0; i < 70000; ++i) lineEnds += "\r\n";
    // Columns start at 1 and count UTF-16 units. In the CR LF case the third line has 6 characters
    // up to the quote, then two units for U+1F600 and one for é, so the cut character is at column
    // 10. For a wrong end tag the position is that of the name after "</". For excess depth the
    // first reader gives the start of the tag, column 1, and Xerces its end, column 11.
    const struct {
        const char* what;
        std::string text;
        Where where;
    } cases[] = {
        {"read by expat first", "<orvaml>\n  <textModel>\n</orvaml>", {102, 3, 3, "expected end of tag 'textModel'"}},
        {"read by Xerces", dtd + "<orvaml>\n<textModel></orvaml>", {102, 3, 14, "expected end of tag 'textModel'"}},
        {"too deep, expat", nestedCategories("", SaxHandler::kMaxDepth + 1), {108, 2049, 1, deep}},
        {"too deep, Xerces", nestedCategories(dtd, SaxHandler::kMaxDepth + 1), {108, 2050, 11, deep}},
        // Xerces converts ahead of its scanner; the bad byte is where it is, not where a block began.
        {"bad UTF-8", "<orvaml>\n<textModel>\n<lexGroup name='ab\xFF'/></textModel></orvaml>",
         {102, 3, 19, "invalid byte "}},
        {"bad UTF-8 after CR LF, CR and a wide character",
         "<orvaml>\r\n<x>\r<y a='\xF0\x9F\x98\x80\xC3\xA9\xE2\x82'/></orvaml>", {102, 3, 10, "invalid byte "}},
        {"bad UTF-8 past a block", "<orvaml>" + std::string(20000, ' ') + "\n<lexGroup name='\xC0\xAF'/></orvaml>",
         {102, 2, 17, "invalid byte "}},
        {"bad UTF-8, Xerces", dtd + "<orvaml>\n<lexGroup name='\xED\xA0\x80'/></orvaml>", {102, 3, 17, "irregular bytes "}},
        // Past the root, where the readers stop looking: the character cut short is where it starts.
        {"cut UTF-8 at the end", "<orvaml>\n</orvaml>\r\n\xE2\x82", {102, 3, 1, "the document ends inside a UTF-8 character"}},
        {"a byte no character starts with at the end", "<orvaml/>\r\xFF",
         {102, 2, 1, "the document ends with a byte that is not UTF-8"}},
        // Counted as the readers count: a byte-order mark takes no column.
        {"cut UTF-8 after a byte-order mark", "\xEF\xBB\xBF<orvaml/>\xE2\x82",
         {102, 1, 10, "the document ends inside a UTF-8 character"}},
        {"an error after a byte-order mark", "\xEF\xBB\xBF<orvaml/>x", {102, 1, 10, "comment or processing instruction expected"}},
        // CR LF pairs that the file's blocks cut in two still end one line each.
        {"cut UTF-8 after line ends across blocks", "<orvaml/>" + lineEnds + " \xE2\x82",
         {102, 70001, 2, "the document ends inside a UTF-8 character"}},
        {"DTD amplification", bomb,
         {110, 1, 167,
          "the entity b expands to 1200 characters, more than 839 for a document of this size (its DTD "
          "multiplies the work)"}},
    };
    const std::string path = testsupport::tempPath("orvaml_where.orvaml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ORVAML d;
        // Text from a string has no source, so the expected one is empty; the file road below must
        // give the path instead.
        expectWhere(thrownBy([&] { d.parseFromString(c.text, ENCODING_UTF8); }), c.where, "");
        // Binary mode keeps the CR LF pairs and the bad bytes as they are on systems that
        // translate line ends.
        std::ofstream(path, std::ios::binary) << c.text;
        // The work budget counts the bytes read so far from a file: only the position may differ.
        CException fromFile = thrownBy([&] { d.parseFromFile(path, ENCODING_UTF8); });
        if (c.where.code == 110) EXPECT_EQ(fromFile.getErrorCode(), 110);
        else expectWhere(fromFile, c.where, path);
    }
}

// A pipe is read once, by Xerces alone: a bad byte is still reported where it is.
#ifndef _WIN32
TEST(Failures, BadUtf8InAPipeIsFoundWhereItIs) {
    const struct {
        std::string text;
        int line, column;
    } cases[] = {
        {"<orvaml>" + std::string(20000, ' ') + "\n<lexGroup name='\xC0\xAF'/></orvaml>", 2, 17},
        {"<orvaml>\r\n<x>\r<y a='\xF0\x9F\x98\x80\xC3\xA9\xE2\x82'/></orvaml>", 3, 10},
    };
    for (const auto& c : cases) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // The whole text is written before anything reads it, so it must fit into the pipe's
        // buffer; a text much longer than these 20,000 bytes could block here for good.
        ASSERT_EQ(::write(ends[1], c.text.data(), c.text.size()), static_cast<ssize_t>(c.text.size()));
        ::close(ends[1]);
        // The write end is closed by now, so the reader meets the end of the data instead of
        // waiting for more. The path names the read end, which must stay open until the parse is
        // over.
        const std::string path = "/dev/fd/" + std::to_string(ends[0]);
        ORVAML d;
        CException e = thrownBy([&] { d.parseFromFile(path, ENCODING_UTF8); });
        ::close(ends[0]);
        EXPECT_EQ(e.getErrorCode(), 102);
        EXPECT_EQ(e.getDocumentLine(), c.line);
        EXPECT_EQ(e.getDocumentColumn(), c.column);
        EXPECT_EQ(e.getSource(), path);
    }
}
#else
ORVAML_SKIPPED_ON_WINDOWS(Failures, BadUtf8InAPipeIsFoundWhereItIs, "no /dev/fd to name a pipe by")
#endif

// A file that cannot be read or written gives its path, the system's reason and errno, and no position.
TEST(Failures, FileFailuresCarryPathAndSystemReason) {
    const std::string dir = testsupport::tempPath("orvaml_file_failures");
    ASSERT_TRUE(testsupport::freshFolder(dir));
    const std::string missing = dir + "/missing/doc.orvaml";
    const std::string readOnly = dir + "/read-only.orvaml";
    std::ofstream(readOnly) << "old";
    ::chmod(readOnly.c_str(), 0444); // refused even to root
    ORVAML d;
    // Reasons that come from the system are taken from strerror, so they follow the wording of the
    // platform. A folder as target has a wording of its own but still carries EISDIR, and the two
    // unusable names carry 0.
    const struct {
        const char* what;
        std::function<void()> run;
        int code;
        std::string source;
        std::string reason;
        int systemError;
    } cases[] = {
        {"missing file", [&] { d.parseFromFile(missing, ENCODING_UTF8); }, 105, missing, std::strerror(ENOENT), ENOENT},
        {"a folder", [&] { d.parseFromFile(dir, ENCODING_UTF8); }, 105, dir, std::strerror(EISDIR), EISDIR},
        {"missing folder", [&] { d.writeToFile(missing); }, 107, missing, std::strerror(ENOENT), ENOENT},
        {"folder as target", [&] { d.writeToFile(dir); }, 107, dir, "not a regular file", EISDIR},
        {"read-only target", [&] { d.writeToFile(readOnly); }, 107, readOnly, std::strerror(EACCES), EACCES},
        {"no name", [&] { d.writeToFile(""); }, 107, "", "the file name is empty", 0},
        {"name not UTF-8", [&] { d.writeToFile(dir + "/\xFF"); }, 107, dir + "/\xFF", "the file name is not valid UTF-8", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CException e = thrownBy(c.run);
        EXPECT_EQ(e.getErrorCode(), c.code);
        // The source is the name byte for byte, even with the byte FF in it; only the message
        // shows such bytes in escaped form.
        EXPECT_EQ(e.getSource(), c.source);
        EXPECT_EQ(e.getReason(), c.reason);
        EXPECT_EQ(e.getSystemError(), c.systemError);
        EXPECT_EQ(e.getDocumentLine(), 0);
        EXPECT_EQ(e.getDocumentColumn(), 0);
    }
}

// Failures that are neither a parse nor a file: the reason is the message without its figures.
TEST(Exception, ReasonOfOtherFailuresIsTheMessageAlone) {
    CException e(109, "out of memory", "src/ORVAML", 120);
    EXPECT_EQ(e.getReason(), "out of memory");
    EXPECT_EQ(e.getDocumentLine(), 0);
    EXPECT_EQ(e.getSource(), "");
    EXPECT_EQ(e.getSystemError(), 0);
    CException copy = e;
    EXPECT_EQ(copy.getReason(), e.getReason());
}

// Bytes handed over in pieces: a character cut between two pieces is neither lost nor bad.
TEST(Failures, BadUtf8IsFoundAcrossPieces) {
    // The samples are a bad byte after wide characters, a character cut off by the end of the text
    // behind a byte order mark, a sequence beyond U+10FFFF, and a valid text that ends in CR CR
    // LF.
    const std::string texts[] = {
        "a\r\nb\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC\xFF", "\xEF\xBB\xBFx\xE2\x82", "ok \xC3\xA9\n\xF4\x90\x80\x80",
        "fine \xE6\x97\xA5\r\r\n"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        detail::BadUtf8Finder whole = detail::findBadUtf8(text.data(), text.size());
        detail::BadUtf8Finder split;
        // Pieces of one byte are the hardest split: they part each multibyte character and each CR
        // from its LF.
        for (char c : text) split.feed(&c, 1);
        // A character cut off by the end of the text, as in the second sample, can be told from
        // one still waiting for its next piece only once the input is declared finished.
        split.finish();
        EXPECT_EQ(split.found(), whole.found());
        EXPECT_EQ(split.line(), whole.line());
        EXPECT_EQ(split.column(), whole.column());
    }
    detail::BadUtf8Finder first = detail::findBadUtf8(texts[0].data(), texts[0].size());
    EXPECT_TRUE(first.found());
    EXPECT_EQ(first.line(), 2u);
    EXPECT_EQ(first.column(), 6u); // after b, two units for U+1F600, é and €
    EXPECT_FALSE(detail::findBadUtf8(texts[3].data(), texts[3].size()).found());
}
