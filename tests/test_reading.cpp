// The reading frame and its two parsers: expat reads what it can, Xerces reads what expat
// refuses, and a document reads to the same objects, failures and messages either way.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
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

// What a parse gives: the failure's code and message, else the root's name and the text written.
std::string outcome(ORVAML& d, const std::function<void()>& parse) {
    try {
        parse();
    } catch (const CException& e) {
        std::string m = e.getMessage();
        return std::to_string(e.getErrorCode()) + " " + m.substr(0, m.find(" - Memory : "));
    }
    std::string written;
    d.writeToString(written);
    return d.getRootElement() + "\n" + written;
}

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
        SaxHandler handler(d);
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
