// The reading frame and its two parsers: expat reads what it can, Xerces reads what expat
// refuses, and a document reads to the same objects, failures and messages either way.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "fuzz/RoundTrip.h"
#include "reading/SaxHandler.h"
#include "support/TempPath.h"
#include "support/TestSupport.h"

using namespace LUMO;

namespace {

// With ORVAML_TEST_WITHOUT_SCANNER set, every parse of this test run starts with expat, as
// before the scanner: the reading tests run on both paths.
const bool kReadersChosen = [] {
    SaxHandler::useScanner(!std::getenv("ORVAML_TEST_WITHOUT_SCANNER"));
    return true;
}();

// A reading from the scanner on, which must be the scanner's, and the same from expat on.
void expectScannedAlike(const std::string& text, const std::string& what) {
    testsupport::dumpFixture(text, ENCODING_UTF8);
    for (int encoding : {ENCODING_UTF8, ENCODING_WINDOWS_1252})
        for (bool lossless : {false, true}) {
            SaxHandler::Reader by;
            std::string scanned = fuzzcheck::readingOf(text, encoding, lossless, true, &by);
            EXPECT_EQ(by, SaxHandler::Reader::Scanner) << what << "\n" << scanned;
            EXPECT_EQ(scanned, fuzzcheck::readingOf(text, encoding, lossless, false)) << what;
        }
}

// What the scanner must leave to the readers behind it; they read (or refuse) it as before.
SaxHandler::Reader handedOver(const std::string& text, std::string& result) {
    testsupport::dumpFixture(text, ENCODING_UTF8);
    SaxHandler::Reader by;
    result = fuzzcheck::readingOf(text, ENCODING_UTF8, true, true, &by);
    EXPECT_EQ(result, fuzzcheck::readingOf(text, ENCODING_UTF8, true, false)) << text;
    return by;
}

std::string outcome(ORVAML& d, const std::function<void()>& parse) { return fuzzcheck::outcomeOf(d, parse); }

std::string readAsLibrary(const std::string& text, int encoding) {
    ORVAML d;
    d.setLossless(true);
    return outcome(d, [&] { d.parseFromString(text, encoding); });
}

std::string readByXerces(const std::string& text, int encoding) {
    ORVAML d;
    d.setLossless(true);
    ORVAML probe; // the in-memory encoding a parse with this code holds strings in
    probe.parseFromString("<orvaml/>", encoding);
    d.setToEncoding(probe.getToEncoding());
    return outcome(d, [&] {
        SaxHandler handler(d, detail::ReadOptions{d.getToEncoding(), d.getLossless(), {}});
        handler.parseWithXerces(text.data(), text.size());
    });
}

const std::string kTerms = "<textModel><lexGroup elem=\"tm\" type=\"y3\"><tm id=\"t7\" f=\"caf\xC3\xA9\" occ=\"12\"/>"
                           "<TM ID=\"t8\" F=\"x\" Occ=\" 4\" nbD=\"2x\"/></lexGroup></textModel>";

} // namespace

TEST(Reading, BothParsersReadEveryDocumentAlike) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"plain", "<orvaml projectName=\"p\">" + kTerms + "</orvaml>"},
        {"names in any case, prefixes and a default namespace",
         "<o:ORVAML xmlns:o=\"urn:o\" xmlns=\"urn:d\" o:projectName=\"p\" xmlns:xsi=\"http://www.w3.org/2001/"
         "XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"orvaml.xsd\"><o:textModel><lexGroup elem=\"tm\">"
         "<o:tm o:id=\"t1\" f=\"a\"/></lexGroup></o:textModel></o:ORVAML>"},
        {"references, white space and a value's own line end",
         "<orvaml projectName=\"a&amp;b&lt;&#233;&#x1D11E;\tc\nd&#10;e\" createdBy='&quot;q&apos;'/>"},
        {"comments, instructions, CDATA and text",
         "<?xml version=\"1.0\"?><!-- c --><orvaml><?pi x?><textScore><index><doc id=\"d1\"><text>a<![CDATA[<b>]]>"
         "&amp;c</text><translation> t </translation></doc></index></textScore></orvaml>"},
        {"names that are not ASCII", "<orvaml><textMod\xC3\xA8l/><textModel n\xC3\xA9=\"1\"/></orvaml>"},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><orvaml projectName=\"caf\xE9\"/>"},
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><orvaml projectName=\"\x80 caf\xE9\"/>"},
        {"Shift_JIS", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><orvaml projectName=\"\x93\xFA\x96\x7B\"/>"},
        {"XML 1.1 and its line ends",
         "<?xml version=\"1.1\"?><orvaml projectName=\"a\xC2\x85" "b\xE2\x80\xA8" "c\"/>"},
        {"an internal subset with a default and an entity",
         "<!DOCTYPE orvaml [<!ATTLIST orvaml createdBy CDATA \"me\"><!ENTITY n \"name\">]>"
         "<orvaml projectName=\"&n;\"/>"},
        {"an external DTD, never read", "<!DOCTYPE orvaml SYSTEM \"nowhere.dtd\"><orvaml projectName=\"p\"/>"},
        {"a mismatched end tag", "<orvaml>\n  <textModel>\n</orvaml>"},
        {"an unbound prefix", "<orvaml><a:b/></orvaml>"},
        {"a repeated attribute", "<orvaml projectName=\"a\" projectName=\"b\"/>"},
        {"text after the root", "<orvaml/>junk"},
        {"invalid UTF-8", "<orvaml projectName=\"caf\xC3\x28\"/>"},
        {"an unknown encoding", "<?xml version='1.0' encoding='no-such'?><orvaml/>"},
        {"a wrong declared encoding", "<?xml version='1.0' encoding='UTF-16'?><orvaml/>"},
        {"nothing", ""},
        {"a truncated document", "<orvaml><textModel><lexGroup elem=\"tm\"><tm id=\"t1\""},
    };
    for (const Case& c : cases)
        for (int encoding : {ENCODING_UTF8, ENCODING_WINDOWS_1252})
            EXPECT_EQ(readAsLibrary(c.text, encoding), readByXerces(c.text, encoding)) << c.what << ", " << encoding;
}

TEST(Reading, ValuesAndNumbersInTheInMemoryEncoding) {
    const std::string text = testsupport::doc(kTerms);
    for (int encoding : {ENCODING_UTF8, ENCODING_WINDOWS_1252}) {
        ORVAML d = testsupport::parse(text, encoding);
        auto group = d.getTextModel()->lexGroups.at(0);
        auto first = boost::dynamic_pointer_cast<Term_>(group->elements.at(0));
        auto second = boost::dynamic_pointer_cast<Term_>(group->elements.at(1));
        EXPECT_EQ(first->getForm(), encoding == ENCODING_UTF8 ? "caf\xC3\xA9" : "caf\xE9");
        EXPECT_EQ(first->getOccurrences(), 12);
        EXPECT_EQ(second->getID(), 8);
        EXPECT_EQ(second->getForm(), "x");
        EXPECT_EQ(second->getOccurrences(), 1); // " 4" does not begin with a digit
        EXPECT_EQ(second->getDocuments(), 2);
    }
}

// Where the two differ: a document with two faults is refused for the one each finds first, and
// Xerces decodes its input ahead of its scan, so an undecodable byte deep in the text can come
// before a fault the expat reading meets on the way there.
TEST(Reading, ADocumentWithTwoFaultsMayBeRefusedForEither) {
    std::string deep = "<orvaml>";
    for (std::size_t i = 0; i < SaxHandler::kMaxDepth; ++i) deep += "<category>\n";
    deep += "</catego\xED\xFF</category>";
    EXPECT_EQ(readAsLibrary(deep, ENCODING_UTF8).substr(0, 4), "108 ");
    EXPECT_EQ(readByXerces(deep, ENCODING_UTF8).substr(0, 4), "102 ");
}

// A regular file expat refuses is read again from its start; a pipe is read by Xerces alone.
TEST(Reading, FilesExpatRefusesAreReadAgainFromTheStart) {
    const std::string texts[] = {
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<orvaml projectName=\"caf\xE9\">" + kTerms + "</orvaml>",
        "<orvaml>\n  <textModel>\n</orvaml>",
    };
    for (const std::string& text : texts) {
        const std::string expected = readAsLibrary(text, ENCODING_UTF8);
        std::string path = testsupport::tempPath("orvaml_reading.orvaml");
        std::ofstream(path, std::ios::binary) << text;
        ORVAML fromFile;
        fromFile.setLossless(true);
        EXPECT_EQ(outcome(fromFile, [&] { fromFile.parseFromFile(path, ENCODING_UTF8); }), expected);
        std::remove(path.c_str());
#ifndef _WIN32 // Windows names no pipe by a path such as /dev/fd/N
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        std::thread writer([&] {
            std::size_t done = 0;
            while (done < text.size()) {
                ssize_t n = ::write(ends[1], text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            ::close(ends[1]);
        });
        ORVAML fromPipe;
        fromPipe.setLossless(true);
        std::string pipePath = "/dev/fd/" + std::to_string(ends[0]);
        EXPECT_EQ(outcome(fromPipe, [&] { fromPipe.parseFromFile(pipePath, ENCODING_UTF8); }), expected);
        writer.join();
        ::close(ends[0]);
#endif
    }
}

// The fuzz target's check of both parsers, on the inputs that took the most care.
TEST(Reading, FuzzCheckOfBothParsers) {
    const std::string texts[] = {
        std::string("\0<orvaml projectName=\"p\"/>", 26),
        std::string("\1<?xml version=\"1.0\" encoding=\"windows-1252\"?><orvaml projectName=\"\xE9\"/>"),
        std::string("\0<orvaml><textModel></orvaml>", 29),
    };
    for (const std::string& t : texts)
        EXPECT_EQ(fuzzcheck::bothParsersAgree(reinterpret_cast<const std::uint8_t*>(t.data()), t.size()), "");
}

TEST(Reading, TheScannerReadsAsExpatDoes) {
    std::ifstream in(std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml", std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string text = "<orvaml><textScore><index><file><doc id=\"d1\"><text>";
    const std::string textEnd = "</text></doc></file></index></textScore></orvaml>";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"the sample", sample},
        {"terms", "<orvaml>" + kTerms + "</orvaml>"},
        {"attribute values normalised",
         "<orvaml projectName=\"a\tb\nc\r\nd\re  f\" createdBy='&#9;&#10;&#13;&#32;|\r\n\r\n|'/>"},
        {"references", "<orvaml projectName=\"&lt;&gt;&amp;&quot;&apos;&#233;&#xe9;&#x1D11E;&#0065;\"/>"},
        {"UTF-8 of every length", "<orvaml projectName=\"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\"/>"},
        {"line ends in text", text + "a\r\nb\rc\n\r\r\nd &amp; &#13;e ]] ] >" + textEnd},
        {"a byte-order mark", "\xEF\xBB\xBF<orvaml projectName=\"p\"/>"},
        {"a byte-order mark and a declaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<orvaml/>"},
        {"a full declaration", "<?xml version='1.0' encoding='US-ASCII' standalone='yes' ?><orvaml projectName='p'/>"},
        {"comments and white space around", "<!-- a - b -->\n<orvaml><!--\xC3\xA9--><textModel/></orvaml>\r\n<!---->\n"},
        {"namespaces", "<o:orvaml xmlns:o=\"urn:o\" xmlns=\"urn:d\" xmlns:p='urn:o' o:projectName=\"p\" x=\"1\">"
                       "<o:textModel xmlns:o=\"urn:other\"/><textModel o:role=\"FULL\" p:x=\"1\"/></o:orvaml>"},
        {"white space inside tags", "<orvaml\n\tprojectName = \"p\"\r\n  createdBy\t=\t'c'  ><textModel ></textModel\n></orvaml >"},
        {"names in any case", "<ORVAML><TextModel><LEXGROUP ELEM=\"tm\"><Tm ID=\"t1\" F=\"a\"/></LEXGROUP></TextModel></ORVAML>"},
        {"unknown elements and names with '-', '.' and '_'", "<orvaml><a-b.c_d e.f-g_h=\"1\"><textModel/></a-b.c_d></orvaml>"},
    };
    for (const Case& c : cases) expectScannedAlike(c.text, c.what);
}

// Each a few bytes: the scanner hands them to the readers behind it, which read or refuse them as
// before; every one of these is refused.
TEST(Reading, TheScannerHandsOverWhatIsNotWellFormed) {
    const char* cases[] = {
        "<1a/>",
        "<orvaml -a=\"1\"/>",
        "<orvaml projectName=\"a\" projectName=\"b\"/>",
        "<orvaml xmlns:a=\"u\" xmlns:b=\"u\" a:x=\"1\" b:x=\"2\"/>",
        "<orvaml projectName=\"a<b\"/>",
        "<orvaml projectName=\"a&#0;\"/>",
        "<orvaml projectName=\"&#xD800;\"/>",
        "<orvaml projectName=\"&#x110000;\"/>",
        "<orvaml projectName=\"&#X41;\"/>",
        "<orvaml projectName=\"&unknown;\"/>",
        "<orvaml projectName=\"a & b\"/>",
        "<orvaml projectName=\"\xC0\xAF\"/>",
        "<orvaml projectName=\"\xE0\x80\xAF\"/>",
        "<orvaml projectName=\"\xED\xA0\x80\"/>",
        "<orvaml projectName=\"\xF4\x90\x80\x80\"/>",
        "<orvaml projectName=\"\xEF\xBF\xBE\"/>",
        "<orvaml projectName=\"\x01\"/>",
        "<orvaml projectName=\"caf\xC3\"/>",
        "<orvaml projectName=p/>",
        "<orvaml projectName=\"p\"createdBy=\"c\"/>",
        "<?xml version=\"1.0 \"?><orvaml/>",
        "<?xml version=\"1.0\"encoding=\"UTF-8\"?><orvaml/>",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"US-ASCII\"?><orvaml/>",
        "<?xml encoding=\"UTF-8\"?><orvaml/>",
        "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><orvaml projectName=\"\xC3\xA9\"/>",
        "<?xml version=\"1.0\" standalone=\"maybe\"?><orvaml/>",
        " <?xml version=\"1.0\"?><orvaml/>",
        "<orvaml/>text",
        "<orvaml/><orvaml/>",
        "text<orvaml/>",
        "<orvaml/><!-- unclosed",
        "<orvaml><!-- a -- b --></orvaml>",
        "<orvaml><!-- a ---></orvaml>",
        "<orvaml>a]]>b</orvaml>",
        "<orvaml>\x0C</orvaml>",
        "<orvaml><textModel></orvaml>",
        "<orvaml></orvaml",
        "<orvaml>",
        "<a:orvaml/>",
        "<orvaml a:b=\"1\"/>",
        "<orvaml xmlns:a=\"\"/>",
        "<orvaml xmlns:xmlns=\"u\"/>",
        "<orvaml xmlns:a=\"http://www.w3.org/2000/xmlns/\"/>",
        "<xmlns:orvaml xmlns:xmlns=\"u\"/>",
        "<orvaml a:b:c=\"1\" xmlns:a=\"u\"/>",
        "<:orvaml/>",
        "",
        " \n",
    };
    for (const char* text : cases) {
        std::string result;
        EXPECT_NE(handedOver(text, result), SaxHandler::Reader::Scanner) << text;
        EXPECT_EQ(result.substr(0, 4), "102 ") << text;
    }
}

// What the scanner does not read but the readers behind it do.
TEST(Reading, TheScannerHandsOverWhatItDoesNotRead) {
    const char* cases[] = {
        "<!DOCTYPE orvaml><orvaml/>",
        "<?xml version=\"1.1\"?><orvaml/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><orvaml projectName=\"\xE9\"/>",
        "<?pi?><orvaml/>",
        "<orvaml><?pi x?></orvaml>",
        "<orvaml><textScore><index><file><doc id=\"d1\"><text><![CDATA[<b>]]></text></doc></file></index></textScore></orvaml>",
        "<orvaml projectName=\"&#0000000000065;\"/>",
        "<orvaml n\xC3\xA9=\"1\"/>",
        "<orvaml xml:lang=\"en\"/>",
        "<orvaml xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"/>",
    };
    for (const char* text : cases) {
        std::string result;
        EXPECT_NE(handedOver(text, result), SaxHandler::Reader::Scanner) << text;
        EXPECT_EQ(result.compare(0, 7, "orvaml\n"), 0) << text << "\n" << result;
    }
    std::string many = "<orvaml";
    for (int i = 0; i < 100; ++i) many += " a" + std::to_string(i) + "=\"\"";
    std::string result;
    EXPECT_EQ(handedOver(many + "/>", result), SaxHandler::Reader::Expat);
}

// What a lossless reading of the file at `path` gives, from the scanner on or from expat on.
std::string readFileLosslessly(const std::string& path, bool scannerFirst, SaxHandler::Reader& by) {
    ORVAML d;
    d.setLossless(true);
    d.setToEncoding("utf-8");
    const bool was = SaxHandler::useScanner(scannerFirst);
    SaxHandler handler(d, detail::ReadOptions{"utf-8", true, {}});
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    std::string read = file ? outcome(d, [&] { handler.parse(file.get()); }) : "cannot open " + path;
    SaxHandler::useScanner(was);
    by = handler.readBy();
    return read;
}

// A file is scanned in blocks: a value, a text and an element longer than a block, and a fault
// met past the first blocks, which hands the file over from its start.
TEST(Reading, FilesAreScannedInBlocks) {
    std::string body;
    for (int i = 0; i < 20000; ++i) body += "<tm id=\"t" + std::to_string(i) + "\" f=\"caf\xC3\xA9 &amp; " + std::to_string(i) + "\"/>\r\n";
    const std::string text = "<orvaml projectName=\"" + std::string(600000, 'p') + "\"><textModel><lexGroup elem=\"tm\">" +
                             body + "</lexGroup></textModel><textScore><index><file><doc id=\"d1\"><text>" +
                             std::string(700000, 'x') + "\r\n</text></doc></file></index></textScore></orvaml>\n";
    for (const std::string& t : {text, text + "junk"}) {
        const std::string path = testsupport::tempPath("orvaml_scanned.orvaml");
        std::ofstream(path, std::ios::binary) << t;
        for (bool scannerFirst : {true, false}) {
            SaxHandler::Reader by;
            EXPECT_EQ(readFileLosslessly(path, scannerFirst, by), fuzzcheck::readingOf(t, ENCODING_UTF8, true, false))
                << scannerFirst;
            if (scannerFirst) {
                EXPECT_EQ(by, t == text ? SaxHandler::Reader::Scanner : SaxHandler::Reader::Xerces);
            }
        }
        std::remove(path.c_str());
    }
}

// A text that the end of a file's first block cuts, at each byte of its line ends, references and
// characters, reads as the same text in one piece.
TEST(Reading, TextsCutByABlockReadAsOnePiece) {
    const std::string text = "<orvaml><textScore><index><file><doc id=\"d1\"><text>a\r\nb\r]]c&amp;&#13;"
                             "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r</text></doc></file></index></textScore></orvaml>";
    const std::size_t block = 1 << 18; // what the scanner reads of a file first
    const std::size_t start = text.find("<text>") + 6;
    const std::string path = testsupport::tempPath("orvaml_cut_text.orvaml");
    for (std::size_t cut = 0; start + cut < text.find("</text>"); ++cut) {
        // The comment before the root ends the block at the text's byte `cut`.
        const std::string t = "<!--" + std::string(block - 7 - start - cut, 'c') + "-->" + text;
        std::ofstream(path, std::ios::binary) << t;
        SaxHandler::Reader by;
        EXPECT_EQ(readFileLosslessly(path, true, by), fuzzcheck::readingOf(t, ENCODING_UTF8, true, false)) << cut;
        EXPECT_EQ(by, SaxHandler::Reader::Scanner) << cut;
    }
    std::remove(path.c_str());
}

// What the readers behind the scanner used to read: refused with 102 on every reading path, from
// a text and from a file, leaving the document as it was.
TEST(Reading, WhatIsNotXmlIsRefusedOnEveryPath) {
    auto bigEndian = [](const std::string& text) {
        std::string wide;
        for (char c : text) wide += std::string(1, '\0') + c;
        return wide;
    };
    const std::string cases[] = {
        "<?xml version=\"1.0 \"?><orvaml/>",
        "<?xml version=\"1.0?\"?><orvaml/>",
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><orvaml/>",
        "\xEF\xBB\xBF<?xml version='1.0' encoding='iso-8859-1'?><orvaml/>",
        "<orvaml/>\xE2\x82",
        "<orvaml/>\n\xF0\x9F\x98",
        std::string("\xFF\xFE<\0o\0/\0>\0\n", 11),
        std::string("\xFF\xFE<\0o\0/\0>\0\0\0zz", 14),
        std::string("<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0'\0" "1\0.\0" "0\0'\0?\0>\0<\0o\0/\0>\0\0\0", 52),
        // UTF-16 without a byte-order mark and without a declaration: an instruction, or one whose
        // name looks like "xml" only in the low bytes.
        bigEndian("<?pi?><o/>"),
        bigEndian("<?x") + "\x80m" + bigEndian("l version='1.0'?><o/>"),
        "<!DOCTYPE x []><xmlns:foo/>",
        "<!DOCTYPE orvaml [<!ATTLIST orvaml xmlns:p NMTOKEN #IMPLIED>]>"
        "<orvaml xmlns:p=\" u \" xmlns:q=\"u\" p:x=\"1\" q:x=\"2\"/>",
    };
    const std::string path = testsupport::tempPath("orvaml_not_xml.orvaml");
    for (const std::string& text : cases) {
        for (bool scannerFirst : {true, false})
            EXPECT_EQ(fuzzcheck::readingOf(text, ENCODING_UTF8, false, scannerFirst).substr(0, 4), "102 ") << text;
        EXPECT_EQ(readByXerces(text, ENCODING_UTF8).substr(0, 4), "102 ") << text;
        std::ofstream(path, std::ios::binary) << text;
        ORVAML d;
        d.setProjectName("kept");
        EXPECT_EQ(outcome(d, [&] { d.parseFromFile(path, ENCODING_UTF8); }).substr(0, 4), "102 ") << text;
        EXPECT_EQ(d.getProjectName(), "kept");
        EXPECT_EQ(d.getRootElement(), "");
    }
    std::remove(path.c_str());
}

// A UTF-16 document needs no byte-order mark when it declares its byte order; its zero bytes are
// its characters, not its end.
TEST(Reading, UnmarkedUtf16IsRead) {
    std::string little, big;
    for (char c : std::string("<?xml version=\"1.1\" encoding=\"UTF-16LE\"?><orvaml projectName=\"p\"/>")) {
        little += std::string(1, c) + '\0';
        big += std::string(1, '\0') + c;
    }
    big.replace(big.find("L\0E", 0, 3), 3, std::string("B\0E", 3));
    for (const std::string& text : {little, big}) {
        ORVAML d = testsupport::parse(text);
        EXPECT_EQ(d.getProjectName(), "p");
        EXPECT_EQ(readAsLibrary(text, ENCODING_UTF8), readByXerces(text, ENCODING_UTF8));
    }
}

// A group's vector is reserved from its declared count, as far as the document could hold that
// many elements: a hostile count allocates nothing to speak of, on every reader.
TEST(Reading, GroupsReserveWhatTheyDeclareAsFarAsTheInputAllows) {
    const std::string terms = "<tm id=\"t1\"/><tm id=\"t2\"/><tm id=\"t3\"/>";
    for (bool scannerFirst : {true, false})
        for (const char* prolog : {"", "<!DOCTYPE orvaml []>"}) {
            const bool was = SaxHandler::useScanner(scannerFirst);
            ORVAML declared = testsupport::parse(std::string(prolog) + "<orvaml><textModel><lexGroup nbElements=\"3\">" +
                                                 terms + "</lexGroup></textModel></orvaml>");
            const std::string hostileText = std::string(prolog) +
                                            "<orvaml><textModel><lexGroup nbElements=\"2000000000\"/>"
                                            "<lexGroup nbElements=\"2000000000\"/></textModel></orvaml>";
            ORVAML hostile = testsupport::parse(hostileText);
            SaxHandler::useScanner(was);
            EXPECT_EQ(declared.getTextModel()->lexGroups.at(0)->elements.capacity(), 3u);
            std::size_t reserved = 0;
            for (const auto& g : hostile.getTextModel()->lexGroups) reserved += g->elements.capacity();
            EXPECT_LE(reserved, hostileText.size() / 14) << prolog;
        }
}
