// The document root: header defaults, reading and writing the header, copies, parse entry points.
#include <cstdio>
#include <fstream>
#include <iterator>

#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempPath.h"

#include "ORVAMLDef.h"
#include "support/SkipOnWindows.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::doc;
using testsupport::parse;
using testsupport::write;

namespace {

// The two line ends close the declaration and leave an empty line, which puts the root element on
// the third line.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n";

// Index 2 skips the declaration and the empty line. at() throws when the text has fewer lines,
// instead of reading past the end.
std::string rootOf(const std::string& written) { return testsupport::lines(written).at(2); }

} // namespace

TEST(Document, NewDocumentWritesDeclarationEmptyLineRootAndEnd) {
    ORVAML d;
    // The string starts filled to show that writing replaces its content rather than appending to
    // it.
    std::string out = "left over";
    d.writeToString(out);
    EXPECT_EQ(out, std::string(kDeclaration) +
                       "<orvaml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xsi:noNamespaceSchemaLocation=\"orvaml.xsd\" copyright=\"" +
                       d.getCopyright() +
                       "\" applicationName=\"LUMO\" applicationVersion=\"18.0\" lang=\"en\">\n</orvaml>\n");
    EXPECT_EQ(d.getToEncoding(), "windows-1252");
    // The default port of -1 means "not set": the root element expected above has no sessionPort
    // attribute.
    EXPECT_EQ(d.getSessionPort(), -1);
    EXPECT_EQ(d.getLocale(), LANG_EN);
}

TEST(Document, EveryHeaderFieldIsWrittenInOrderAndReadBack) {
    ORVAML d;
    d.setCopyright("c");
    d.setCreatedBy("me");
    // The ampersand must be escaped in the written attribute and come back as a plain character in
    // getProjectName().
    d.setProjectName("p&q");
    d.setReferenceTime("2026");
    d.setDebug(true);
    d.setSSLEnabled(true);
    d.setLanguage(LANG_FR);
    d.setSessionID("s1");
    d.setSessionHost("h");
    // Zero counts as a set port and is written, unlike the default -1.
    d.setSessionPort(0);
    d.setStatusPort(81);
    d.setSessionUser("u");
    d.setSessionPassword("pw");
    d.setExtracted(true);
    std::string text = write(d);
    EXPECT_EQ(rootOf(text),
              "<orvaml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"orvaml.xsd\""
              " copyright=\"c\" applicationName=\"LUMO\" applicationVersion=\"18.0\" createdBy=\"me\" projectName=\"p&amp;q\""
              " referenceTime=\"2026\" debug=\"1\" sslEnabled=\"1\" lang=\"fr\" sessionId=\"s1\" sessionHost=\"h\""
              " sessionPort=\"0\" statusPort=\"81\" sessionUser=\"u\" sessionPassword=\"pw\" extracted=\"1\">");
    ORVAML back = parse(text);
    EXPECT_EQ(back.getProjectName(), "p&q");
    EXPECT_EQ(back.getLanguage(), LANG_FR);
    // Only lang is in the text. Reading it sets the locale too, which is why both come back as
    // French.
    EXPECT_EQ(back.getLocale(), LANG_FR);
    EXPECT_EQ(back.getSessionPort(), 0);
    EXPECT_EQ(back.getStatusPort(), 81);
    EXPECT_TRUE(back.getDebug() && back.getSSLEnabled() && back.getExtracted());
    // Writing what was read must give the same bytes, so a field lost or changed on either side
    // shows here even without a check of its own.
    EXPECT_EQ(write(back), text);
}

TEST(Document, HeaderAttributesFollowTheirReadingRules) {
    // debug is read as a number and is true when that is not zero: "true" has no digits and gives
    // false, "-1" gives true. A port keeps its leading digits ("12ab" is 12), falls back to -1
    // when empty or negative, and stops at 2147483647 when too large. Attribute names match in any
    // case.
    struct Case {
        const char* attrs;
        bool debug;
        int sessionPort;
    } cases[] = {
        {"debug=\"true\"", false, -1}, {"debug=\"2\"", true, -1},      {"debug=\"-1\"", true, -1},
        {"debug=\" 3\"", true, -1},    {"sessionPort=\"-5\"", false, -1}, {"sessionPort=\"12ab\"", false, 12},
        {"sessionPort=\"\"", false, -1}, {"SESSIONPORT=\"7\"", false, 7},
        {"sessionPort=\"99999999999\"", false, 2147483647},
    };
    for (const Case& c : cases) {
        ORVAML d = parse(std::string("<orvaml ") + c.attrs + "/>");
        EXPECT_EQ(d.getDebug(), c.debug) << c.attrs;
        EXPECT_EQ(d.getSessionPort(), c.sessionPort) << c.attrs;
    }
}

TEST(Document, LangAndLocale) {
    // lang sets both language and locale, while locale sets just itself, so the order of the
    // attributes matters. Here the later locale wins with German; in the next document the later
    // lang overwrites it with French.
    ORVAML a = parse("<orvaml lang=\"fr\" locale=\"de\"/>");
    EXPECT_EQ(a.getLanguage(), LANG_FR);
    EXPECT_EQ(a.getLocale(), LANG_DE);
    ORVAML b = parse("<orvaml locale=\"de\" lang=\"fr\"/>");
    EXPECT_EQ(b.getLocale(), LANG_FR);
    ORVAML c = parse("<x:orvaml xmlns:x=\"urn:x\" LANG=\"FR\"/>");
    EXPECT_EQ(c.getLanguage(), LANG_FR);
    ORVAML d;
    // 7 stands for a language value without a name. It is written as "unknown", and reading that
    // back gives English, the language a new document has.
    d.setLanguage(static_cast<eLang>(7));
    std::string text = write(d);
    EXPECT_NE(rootOf(text).find(" lang=\"unknown\""), std::string::npos);
    EXPECT_EQ(parse(text).getLanguage(), LANG_EN);
}

TEST(Document, ParsingOverwritesOnlyTheAttributesMet) {
    ORVAML d;
    d.setCreatedBy("kept");
    d.setSessionPort(5);
    d.parseFromString("<orvaml projectName=\"p\"/>", 229);
    // The outer root has no attributes, so the header keeps its values. The nested root element
    // writes into the same header, which is how sessionHost arrives.
    d.parseFromString("<orvaml><orvaml sessionHost=\"h\"/></orvaml>", 229);
    EXPECT_EQ(d.getCreatedBy(), "kept");
    EXPECT_EQ(d.getProjectName(), "p");
    EXPECT_EQ(d.getSessionHost(), "h");
    EXPECT_EQ(d.getSessionPort(), 5);
    EXPECT_EQ(d.getToEncoding(), "utf-8");
}

TEST(Document, CopySharesTheGraphButNotTheHeader) {
    ORVAML d;
    d.setTextModel(boost::make_shared<TextModel_>());
    d.addTextService("EXTRACTOR");
    ORVAML copy(d);
    // The group is added through the copy but counted through the original below, so both must
    // point to the same text model. The project name set next stays with the copy.
    copy.getTextModel()->lexGroups.push_back(boost::make_shared<lexGroup_>());
    copy.setProjectName("changed");
    EXPECT_EQ(d.getTextModel()->lexGroups.size(), 1u);
    EXPECT_EQ(d.getProjectName(), "");
    EXPECT_EQ(copy.textServices.at(0), d.textServices.at(0));
    // Assigning through a second reference makes this a self-assignment, which must return the
    // same object and leave its header intact.
    ORVAML& alias = copy;
    ORVAML& self = (copy = alias);
    EXPECT_EQ(&self, &copy);
    EXPECT_EQ(copy.getProjectName(), "changed");
}

TEST(Document, MovesTakeTheGraphHeaderAndCachesWithoutCopying) {
    // std::vector moves its elements on growth only if their move cannot throw; otherwise it
    // copies them where it can. The push_back and emplace_back below rely on this.
    static_assert(std::is_nothrow_move_constructible<ORVAML>::value && std::is_nothrow_move_assignable<ORVAML>::value,
                  "a document moves without throwing");
    static_assert(std::is_nothrow_move_constructible<CException>::value &&
                      std::is_nothrow_move_assignable<CException>::value,
                  "an exception moves without throwing");
    ORVAML d = parse("<orvaml projectName='p'><textModel><lexGroup><tm id='t1' f='a'/></lexGroup></textModel></orvaml>");
    const std::string before = write(d);
    const TextModel_* model = d.getTextModel().get();
    // A lookup before the move fills the ID map, so that the move has a cache to carry along with
    // the graph.
    ASSERT_TRUE(d.findObjectByID("t1"));
    std::vector<ORVAML> documents;
    documents.push_back(std::move(d));
    documents.emplace_back(); // reallocates: the first document moves again
    ORVAML moved = std::move(documents.front());
    // Comparing addresses proves that the model itself changed hands; equal output alone would
    // also pass for a deep copy.
    EXPECT_EQ(moved.getTextModel().get(), model);
    EXPECT_EQ(write(moved), before);
    EXPECT_TRUE(moved.findObjectByID("t1"));
    documents.front() = std::move(moved); // a moved-from document takes a new value
    EXPECT_EQ(write(documents.front()), before);
    // A document moved from after a lookup has no maps left: read again, it answers from its new graph.
    moved.parseFromString("<orvaml><textModel><lexGroup><tm id='t2' f='b'/></lexGroup></textModel></orvaml>",
                          ENCODING_UTF8);
    EXPECT_TRUE(moved.findObjectByID("t2"));

    // A moved exception must give the same text through both getFullMessage() and what().
    CException e(105, "cannot open", "src/ORVAML", 217);
    const std::string full = e.getFullMessage();
    CException taken = std::move(e);
    EXPECT_EQ(taken.getFullMessage(), full);
    EXPECT_STREQ(taken.what(), full.c_str());
}

TEST(Document, AddTextServiceAppendsEvenWithTheSameName) {
    ORVAML d;
    // The call does not search for an existing name. Two calls give two objects, so a caller that
    // wants one service must keep the first pointer.
    boost::shared_ptr<TextService_> a = d.addTextService("X");
    boost::shared_ptr<TextService_> b = d.addTextService("X");
    EXPECT_NE(a, b);
    ASSERT_EQ(d.textServices.size(), 2u);
    EXPECT_EQ(d.textServices[1]->getName(), "X");
}

TEST(Document, ReadingStopsAtTheFirstZeroByte) {
    std::string text = "<orvaml projectName=\"a\"/>";
    // The zero has to be pushed as a character, since appending a C string would stop before it.
    // The string's size still covers the garbage, so the reader itself must stop at the zero.
    text.push_back('\0');
    text += "garbage that is not XML";
    EXPECT_EQ(parse(text).getProjectName(), "a");
}

TEST(Document, FilesAreReadUpToTheirFirstZeroByte) {
    std::string path = testsupport::tempPath("orvaml_zero.xml");
    std::string text = doc("<textService name=\"s\"/>");
    {
        // The inner scope closes the stream, which flushes the file before it is parsed.
        std::ofstream out(path, std::ios::binary);
        out << text;
        out.put('\0');
        out << "<not xml";
    }
    ORVAML d;
    d.parseFromFile(path, 229);
    ASSERT_EQ(d.textServices.size(), 1u);
    EXPECT_EQ(d.getToEncoding(), "utf-8");
    std::remove(path.c_str());
}

#ifndef _WIN32
TEST(Document, PipesAndOtherStreamsAreReadAsTheyCome) {
    const std::string text = doc("<textService name=\"streamed\"/>");
    // A pipe, as a shell's process substitution gives it (/dev/fd/N), and a named one.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string fifo = testsupport::tempPath("orvaml_fifo");
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {"/dev/fd/" + std::to_string(ends[0]), fifo}) {
        // Opening a named pipe for writing waits until someone opens it for reading, so the writer
        // needs a thread of its own beside parseFromFile.
        std::thread writer([&] {
            // The named pipe is opened here, while the plain one already has its write end. Either
            // is closed after the last byte, because the reader sees the end of the stream only
            // when no write end is left open.
            int fd = path == fifo ? ::open(fifo.c_str(), O_WRONLY) : ends[1];
            // A read may return a single byte here, so the reader must not take a short read for
            // the end of the input.
            for (char c : text) ASSERT_EQ(::write(fd, &c, 1), 1); // in the smallest pieces
            ::close(fd);
        });
        ORVAML d;
        d.parseFromFile(path, 229);
        writer.join();
        ASSERT_EQ(d.textServices.size(), 1u) << path;
        EXPECT_EQ(d.textServices[0]->getName(), "streamed");
    }
    ::close(ends[0]);
    ::unlink(fifo.c_str());
    // Failures name the system's reason; a stream that ends at once is empty.
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[1]);
    // The unnamed pipe was made anew and its write end closed, so it ends without a byte.
    // /proc/self/mem and the root directory can be opened but not read, while the last path cannot
    // even be opened.
    const struct {
        std::string path, message;
    } failures[] = {
        {"/dev/fd/" + std::to_string(ends[0]), "the file /dev/fd/" + std::to_string(ends[0]) + " is empty"},
        {"/proc/self/mem", "cannot read the file /proc/self/mem: Input/output error"},
        {"/", "cannot read the file /: Is a directory"},
        {"/nonexistent/x", "cannot open the file /nonexistent/x: No such file or directory"},
    };
    for (const auto& f : failures) {
        ORVAML d;
        try {
            d.parseFromFile(f.path, 229);
            ADD_FAILURE() << f.path << " was read";
        } catch (const CException& e) {
            EXPECT_EQ(e.getErrorCode(), 105);
            // rfind with position 0 tests for a prefix, so whatever follows the dash is left open.
            EXPECT_EQ(e.getMessage().rfind(f.message + " - ", 0), 0u) << e.getMessage();
        }
    }
    ::close(ends[0]);
}
#else
ORVAML_SKIPPED_ON_WINDOWS(Document, PipesAndOtherStreamsAreReadAsTheyCome,
                          "pipes named by /dev/fd paths, named pipes made by mkfifo, /proc")
#endif

TEST(Document, UnknownElementsAreSkippedButTheirChildrenRead) {
    // The service inside the unknown element is taken as if it stood directly under the root.
    ORVAML d = parse(doc("<foo><textService name=\"s\"/></foo><bar/>"));
    ASSERT_EQ(d.textServices.size(), 1u);
    EXPECT_EQ(d.textServices[0]->getName(), "s");
}

TEST(Document, ElementsWithoutContextUnderTheRootAreDropped) {
    ORVAML d = parse(doc("<lexGroup><tm f=\"x\"/></lexGroup><tm f=\"y\"/><param name=\"p\"><val v=\"1\"/></param>"
                         "<descriptors><td t=\"t1\"/></descriptors><index/><file/><match/><t t=\"t1\"/><val v=\"x\"/>"));
    // Without the parent that gives them meaning, none of these elements creates a model or a
    // service, and the document writes an empty body.
    EXPECT_FALSE(d.getTextModel());
    EXPECT_TRUE(d.textServices.empty());
    EXPECT_EQ(testsupport::body(write(d)), "");
}

// Names are compared once converted into the document's encoding: fullwidth letters have no
// windows-1252 form, and the converter's best fit for them is the ASCII letter.
TEST(Document, NonAsciiNamesAreComparedAfterConversion) {
    const std::string fullwidthTm = "\xEF\xBD\x94\xEF\xBD\x8D", fullwidthF = "\xEF\xBD\x86";
    const std::string fullwidthLang = "\xEF\xBD\x8C\xEF\xBD\x81\xEF\xBD\x8E\xEF\xBD\x87";
    std::string text = "<orvaml " + fullwidthLang + "=\"fr\"><textModel><lexGroup><" + fullwidthTm + " " + fullwidthF +
                       "=\"x\"/></lexGroup></textModel></orvaml>";
    // With 238 the fullwidth names turn into lang, tm and f before the comparison, so the
    // language, the term and its form are all recognised.
    ORVAML latin = parse(text, 238);
    EXPECT_EQ(latin.getLanguage(), LANG_FR);
    ASSERT_EQ(latin.getTextModel()->lexGroups.at(0)->elements.size(), 1u);
    boost::shared_ptr<Term_> term = boost::dynamic_pointer_cast<Term_>(latin.getTextModel()->lexGroups[0]->elements[0]);
    ASSERT_TRUE(term);
    EXPECT_EQ(term->getForm(), "x");
    // In utf-8 the same names stay fullwidth and match nothing: the language keeps its default and
    // the group stays empty.
    ORVAML utf8 = parse(text, 229);
    EXPECT_EQ(utf8.getLanguage(), LANG_EN);
    EXPECT_TRUE(utf8.getTextModel()->lexGroups.at(0)->elements.empty());
}

TEST(Document, ParsingTwiceAppendsServicesAndReplacesTheModel) {
    std::string text = doc("<textService name=\"s\"/><textModel/>");
    ORVAML d;
    d.parseFromString(text, 229);
    // Holding the first model keeps its address in use, so the second one cannot land on it and
    // make the comparison below fail by chance.
    boost::shared_ptr<TextModel_> first = d.getTextModel();
    d.parseFromString(text, 229);
    EXPECT_EQ(d.textServices.size(), 2u);
    EXPECT_NE(d.getTextModel(), first);
}

TEST(Document, ChildrenAreWrittenInTheirFixedOrder) {
    // The input order is score, model, service, types; the output puts types first, then service,
    // model and score.
    ORVAML d = parse(doc("<textScore/><textModel/><textService name=\"s\"/><types/>"));
    EXPECT_EQ(testsupport::body(write(d)),
              "<types>\n</types>\n<textService name=\"s\">\n</textService>\n<textModel>\n</textModel>\n"
              "<textScore>\n</textScore>\n");
}

TEST(Document, ValuesAreHeldUnescapedInTheChosenEncoding) {
    ORVAML utf8 = parse("<orvaml projectName=\"a&amp;b \xC3\xA9\"/>", 229);
    EXPECT_EQ(utf8.getProjectName(), "a&b \xC3\xA9");
    // The two UTF-8 bytes C3 A9 become the single windows-1252 byte E9 in memory.
    ORVAML latin = parse("<orvaml projectName=\"\xC3\xA9\"/>", 238);
    EXPECT_EQ(latin.getToEncoding(), "windows-1252");
    EXPECT_EQ(latin.getProjectName(), "\xE9");
    // Written back as UTF-8 whatever the in-memory encoding.
    EXPECT_NE(rootOf(write(latin)).find("projectName=\"\xC3\xA9\""), std::string::npos);
    // This character has no place in windows-1250. Whatever replaces it must not be 0x1A, the
    // substitute control character.
    ORVAML czech = parse("<orvaml projectName=\"&#x4E2D;\"/>", 236);
    EXPECT_EQ(czech.getToEncoding(), "windows-1250");
    EXPECT_EQ(czech.getProjectName().find('\x1A'), std::string::npos);
}

// Everything a reader needs works through a const document: the header, the graph, writing.
TEST(Document, ConstDocumentsAreReadAndWritten) {
    const std::string text = doc(
        "<textModel>\n"
        "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm id=\"t1\" f=\"paris\" poses=\"N\"/>\n</lexGroup>\n"
        "<lexGroup role=\"TAXONOMY\" elem=\"category\">\n<category id=\"cat1\" name=\"C\" iCode=\"k\" label=\"L\"/>\n"
        "</lexGroup>\n</textModel>\n");
    ORVAML parsed = parse(text);
    parsed.setProjectName("p");
    const ORVAML& d = parsed;
    EXPECT_EQ(d.getProjectName(), "p");
    EXPECT_EQ(d.getToEncoding(), "utf-8");
    EXPECT_EQ(d.getApplicationName(), "LUMO");
    const lexGroup_& leads = *d.getTextModel()->lexGroups.at(0);
    EXPECT_EQ(leads.getRole(), ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS);
    // The static cast relies on the text above, where this group holds a tm; it makes no check at
    // run time.
    const Term_& term = static_cast<const Term_&>(*leads.elements.at(0));
    EXPECT_EQ(term.getForm(), "paris");
    EXPECT_EQ(term.getPoses(), "N");
    const lexGroup_& taxonomy = *d.getTextModel()->lexGroups.at(1);
    EXPECT_EQ(taxonomy.getRole(), ORVAMLDef::_PARAM_LEXGROUP_ROLE_TAXONOMY);
    const Category_& category = static_cast<const Category_&>(*taxonomy.elements.at(0));
    EXPECT_EQ(category.getCode(), "k");
    EXPECT_EQ(category.getLabel(), "L");

    std::string fromConst;
    d.writeToString(fromConst);
    // The const document and the object it refers to must write the same bytes, and the file
    // written below must match them as well.
    EXPECT_EQ(fromConst, write(parsed));
    const std::string path = testsupport::tempPath("const-document.orvaml");
    d.writeToFile(path);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), fromConst);
    std::remove(path.c_str());
}

TEST(Document, LibraryVersionIsTheHeadersVersion) {
    // The function's answer is compared with the header's macro, so a library built from another
    // version than the header fails here.
    EXPECT_STREQ(getLibraryVersion(), ORVAML_VERSION_STRING);
    EXPECT_EQ(std::string(ORVAML_VERSION_STRING), std::to_string(ORVAML_VERSION_MAJOR) + "." +
                                                      std::to_string(ORVAML_VERSION_MINOR) + "." +
                                                      std::to_string(ORVAML_VERSION_PATCH));
}

TEST(Document, TheRootElementIsRecordedForEachParse) {
    ORVAML d;
    EXPECT_EQ(d.getRootElement(), "");
    d.parseFromString("<html><textModel/></html>", 229);
    EXPECT_EQ(d.getRootElement(), "html");
    EXPECT_TRUE(d.getTextModel()) << "the reader still takes any root";
    // The declaration and the comment are passed over and the prefix is dropped, but the letter
    // case stays as written.
    d.parseFromString("<?xml version=\"1.0\"?>\n<!-- c -->\n<x:ORVAML xmlns:x=\"u\"/>", 229);
    EXPECT_EQ(d.getRootElement(), "ORVAML");
    EXPECT_THROW(d.parseFromString("no markup", 229), CException);
    // A failed parse clears the name, so "ORVAML" from the parse before does not linger.
    EXPECT_EQ(d.getRootElement(), "");
}

TEST(Document, ParseProgressCountsEveryByteOfAFileAndAString) {
    std::string path = testsupport::tempPath("orvaml_progress.xml");
    // The 300000 spaces make the file larger than one read block, so progress is reported more
    // than once.
    std::string text = doc(std::string(300000, ' ') + "<textService name=\"s\"/>\n");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is parsed.
    std::ofstream(path, std::ios::binary) << text;
    std::vector<std::pair<std::uint64_t, std::uint64_t> > calls;
    ORVAML d;
    d.setParseProgress([&calls](std::uint64_t consumed, std::uint64_t total) { calls.emplace_back(consumed, total); });
    d.parseFromFile(path, 229);
    ASSERT_GT(calls.size(), 1u) << "a large file is read in several blocks";
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_GE(calls[i].first, calls[i - 1].first);
    EXPECT_EQ(calls.back(), std::make_pair(std::uint64_t(text.size()), std::uint64_t(text.size())));
    calls.clear();
    d.parseFromString(text, 229);
    // A string is reported in a single call with the full size, whereas the file took several.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.back().first, text.size());
    // An empty function switches the reports off: the count stays at the one call left from the
    // string.
    d.setParseProgress(ORVAML::ParseProgress());
    d.parseFromFile(path, 229);
    EXPECT_EQ(calls.size(), 1u);
    std::remove(path.c_str());
}

// Read objects share memory in chunks; each still lives as long as anyone holds it, after its
// document, its group and its neighbours are gone, and changes to it stay its own.
TEST(Document, ReadObjectsOutliveTheirDocumentOneByOne) {
    std::string terms;
    for (int i = 1; i <= 200; ++i) terms += "<tm id=\"t" + std::to_string(i) + "\" f=\"form " + std::to_string(i) + "\"/>\n";
    std::vector<boost::shared_ptr<Object_> > kept;
    {
        ORVAML d = parse(doc("<textModel><lexGroup>" + terms + "</lexGroup><index><file path=\"p\"><doc><seg>"
                             "<t t=\"t7\"/><r tv=\"r1\"/></seg></doc></file></index></textModel>\n"));
        std::vector<boost::shared_ptr<Object_> >& all = d.getTextModel()->lexGroups.at(0)->elements;
        // Indexes 0, 63, 64, 130 and 199 hold the terms t1, t64, t65, t131 and t200. The first,
        // the last and two direct neighbours are among them.
        for (std::size_t i : {0u, 63u, 64u, 130u, 199u}) kept.push_back(all.at(i));
        kept.push_back(d.getTextModel()->getIndex()->files.at(0)->docs.at(0)->segments.at(0)->refs.at(1));
    }
    // The bound leaves out the last entry, which is a term vector and must not be cast to Term_.
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        Term_& t = static_cast<Term_&>(*kept[i]);
        t.setForm(t.getForm() + "!");
    }
    EXPECT_EQ(static_cast<Term_&>(*kept[0]).getForm(), "form 1!");
    EXPECT_EQ(static_cast<Term_&>(*kept[2]).getForm(), "form 65!");
    EXPECT_EQ(static_cast<Term_&>(*kept[4]).getForm(), "form 200!");
    EXPECT_EQ(kept.back()->getObjectType(), OT_TERM_VECTOR);
    // Dropping the first three leaves index 130 in front, hence "form 131!". Releasing its
    // neighbours must not disturb it.
    kept.erase(kept.begin(), kept.begin() + 3);
    EXPECT_EQ(static_cast<Term_&>(*kept[0]).getForm(), "form 131!");
}

// A std::shared_ptr from the bridge keeps the object alive on its own and shares it with the boost pointers.
TEST(Document, StdPointersShareTheObjectsOfTheGraph) {
    std::shared_ptr<Term_> term;
    boost::weak_ptr<Term_> watch;
    {
        ORVAML d = parse("<orvaml><textModel><lexGroup><tm id='t1' f='kept'/></lexGroup></textModel></orvaml>");
        std::vector<boost::shared_ptr<Term_> > terms = d.getObjects<Term_>();
        ASSERT_EQ(terms.size(), 1u);
        term = toStd(terms[0]);
        // The weak pointer watches the object without owning it, so it shows when the last owner
        // is gone.
        watch = terms[0];
        EXPECT_EQ(term.get(), terms[0].get());
        std::shared_ptr<Object_> base = term; // converts like any std::shared_ptr
        EXPECT_EQ(base.get(), static_cast<Object_*>(terms[0].get()));
    }
    ASSERT_FALSE(watch.expired()); // the document and its lists are gone; the std pointer holds the term
    EXPECT_EQ(term->getForm(), "kept");
    // The document, the list and base ended with the block, so this is the last owner and
    // releasing it must destroy the term.
    term.reset();
    EXPECT_TRUE(watch.expired());
    // An empty boost pointer converts to an empty std pointer.
    EXPECT_FALSE(toStd(boost::shared_ptr<Term_>()));
}
