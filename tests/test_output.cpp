// The output context and the print primitives.
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include "support/TempPath.h"
#include "support/TestSupport.h"

using namespace LUMO;
typedef ORVAMLUtil U;

namespace {

// Runs `f` with a context and a stream of its own, so no call sees what an earlier one left.
// `encoding` is that of the bytes held in memory, not of the result, which is UTF-8 whatever is
// passed. The text is taken while `ctx` is still alive, so a primitive must have delivered its
// bytes to the stream by the time it returns.
template <class F>
std::string printed(F f, const std::string& encoding = "utf-8") {
    ORVAMLOutput ctx(encoding);
    std::ostringstream out;
    f(out, &ctx);
    return out.str();
}

// What the XML library's transcoder and formatter make of one attribute value: the reference the
// library's shortcuts must match byte for byte.
std::string formatterReference(const std::string& value, const std::string& encoding, bool escape) {
    using namespace xercesc;
    // Paired with the Terminate below. The inner block ends first, so the transcoder, formatter
    // and target are gone before the library may be shut down under them.
    XMLPlatformUtils::Initialize();
    std::string result;
    {
        XMLTransService::Codes res;
        std::unique_ptr<XMLTranscoder> tc(XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encoding.c_str(), res, 16384));
        // Room for four UTF-16 units per input byte, more than a conversion needs. The extra one
        // keeps the vector non-empty for an empty value: 3 bytes give 13 slots, of which 12 are
        // offered to the transcoder.
        std::vector<XMLCh> units(value.size() * 4 + 1, 0);
        std::vector<unsigned char> sizes(units.size());
        XMLSize_t eaten = 0;
        // Returns the number of units produced. Only those go on to the formatter; `eaten` and
        // `sizes` are filled because the call demands them and are not read.
        XMLSize_t n = tc->transcodeFrom(reinterpret_cast<const XMLByte*>(value.data()), value.size(), units.data(),
                                        value.size() * 4, eaten, sizes.data());
        MemBufFormatTarget target(1023);
        // The formatter writes into `target`, so `target` has to be declared first. The escape
        // mode given here is only a default, which the call below overrides.
        XMLFormatter f("UTF-8", "1.0", &target, XMLFormatter::NoEscapes, XMLFormatter::UnRep_Fail);
        // StdEscapes turns the five characters & < > " ' into entities, as an attribute needs;
        // NoEscapes is the reference for element text.
        f.formatBuf(units.data(), n, escape ? XMLFormatter::StdEscapes : XMLFormatter::NoEscapes);
        // Copied out with its length, because the buffer dies with `target` at the end of the
        // block.
        result.assign(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
    }
    XMLPlatformUtils::Terminate();
    return result;
}

} // namespace

TEST(Primitives, StringAttributeModes) {
    auto attr = [](const std::string& v, bool writeIfEmpty, bool preEscaped) {
        // The last two arguments are the ones under test: `writeIfEmpty` decides whether an empty
        // value still yields the attribute, `preEscaped` selects the second mode of writing.
        return printed([&](std::ostream& o, void* c) { U::printAttribute("name", v, o, c, writeIfEmpty, preEscaped); });
    };
    EXPECT_EQ(attr("", false, false), "");
    EXPECT_EQ(attr("", true, false), " name=\"\"");
    EXPECT_EQ(attr("a<b", false, false), " name=\"a&lt;b\"");
    EXPECT_EQ(attr("O'Neil", false, false), " name=\"O&apos;Neil\"");
    // Despite its name, `preEscaped` does not pass the value through untouched: a plain & still
    // becomes &amp;, and quotes and > are replaced too.
    EXPECT_EQ(attr("a&b\"c>", false, true), " name=\"a&amp;b&quot;c&gt;\"");
    EXPECT_EQ(attr("", false, true), "");
    // Tab, line feed and carriage return become character references, since an XML parser turns
    // raw ones inside an attribute into spaces.
    EXPECT_EQ(attr("a\tb\nc\rd&", false, true), " name=\"a&#9;b&#10;c&#13;d&amp;\"");
}

TEST(Primitives, TagsValuesComments) {
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printAttribute("used", false, o, c); }), " used=\"0\"");
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printAttribute("used", true, o, c); }), " used=\"1\"");
    // printStartElement leaves the tag open so that attributes can follow. It is then finished
    // either by printCloseTag, which writes ">" and a line end for an element with content, or by
    // the printEndElement without a name, which writes "/>". The named printEndElement writes the
    // separate end tag.
    EXPECT_EQ(printed([](std::ostream& o, void* c) {
                  U::printStartElement("a", o, c);
                  U::printCloseTag(o, c);
                  U::printStartElement("b", o, c);
                  U::printEndElement(o, c);
                  U::printEndElement("a", o, c);
              }),
              "<a>\n<b/>\n</a>\n");
    // printValue escapes no markup, so "<&>" comes out as it went in; a caller with arbitrary text
    // has to make it fit for XML first, for which encodeForXml replaces the five special
    // characters.
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printValue("<&>", o, c); }), "<&>");
    // An empty comment leaves no trace, not even the line end that follows a written one.
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printComment("", o, c); }), "");
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printComment("x", o, c); }), "<!--x-->\n");
    EXPECT_EQ(U::encodeForXml("a&b\"c"), "a&amp;b&quot;c");
    EXPECT_EQ(U::encodeForXml("<'>"), "&lt;&apos;&gt;");
}

TEST(Primitives, InMemoryBytesBecomeUtf8InBothModes) {
    // The single byte E9 is é in windows-1252 and must come out as the two UTF-8 bytes C3 A9; the
    // second check asks the same with `preEscaped` set, so neither mode may skip the conversion.
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printAttribute("n", std::string("\xE9"), o, c); }, "windows-1252"),
              " n=\"\xC3\xA9\"");
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printAttribute("n", std::string("\xE9"), o, c, false, true); },
                      "windows-1252"),
              " n=\"\xC3\xA9\"");
}

TEST(Primitives, ShortcutsGiveTheFormattersBytes) {
    struct {
        std::string value;
        const char* encoding;
    } cases[] = {
        {"plain ascii", "utf-8"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", "utf-8"},
        {"\xE9\x80\x9F", "windows-1252"},
        {"\xE9\xB9", "windows-1250"},
        {"\xE9", "iso-8859-1"},
        {"\x82\xA0", "shift_jis"},
        {"\xA4\xA2", "euc-jp"},
        {"\x85", "cp850"},
        // Text with escapes after a character beyond ASCII takes its own road when held as UTF-8.
        {"caf\xC3\xA9 & <b> \"q\" 'a'", "utf-8"},
        {"\xE2\x82\xAC&", "utf-8"},
        {"&\xF0\x9D\x84\x9E>\xDF\xBF", "utf-8"},
    };
    std::string ascii;
    // The 96 characters from 0x20 to 0x7F, which include the five that need escapes. Control
    // characters are left to the next test, because there the expected text is not the
    // formatter's.
    for (int c = 0x20; c < 0x80; ++c) ascii.push_back(static_cast<char>(c));
    for (const char* enc : {"utf-8", "windows-1252", "iso-8859-2", "us-ascii"}) {
        for (bool escape : {true, false}) {
            std::string got = printed(
                [&](std::ostream& o, void* c) {
                    if (escape)
                        U::printAttribute("v", ascii, o, c);
                    else
                        U::printValue(ascii, o, c);
                },
                enc);
            // The reference covers the value alone, so the attribute's name and quotes are put
            // around it here; printValue adds nothing and is compared as it is.
            std::string expected =
                escape ? " v=\"" + formatterReference(ascii, enc, true) + "\"" : formatterReference(ascii, enc, false);
            EXPECT_EQ(got, expected) << enc << " escape=" << escape;
        }
    }
    for (const auto& c : cases) {
        std::string got = printed([&](std::ostream& o, void* ctx) { U::printAttribute("v", c.value, o, ctx); }, c.encoding);
        EXPECT_EQ(got, " v=\"" + formatterReference(c.value, c.encoding, true) + "\"") << c.encoding;
    }
}

TEST(Primitives, WhatXmlCannotCarryRawIsWrittenSoThatItReadsBack) {
    struct {
        std::string value;
        const char* encoding;
        const char* attribute;
        const char* text;
    } cases[] = {
        {"a\tb\nc\rd", "utf-8", " v=\"a&#9;b&#10;c&#13;d\"", "a\tb\nc\rd"},
        {"a\tb\n\xE9", "windows-1252", " v=\"a&#9;b&#10;\xC3\xA9\"", "a\tb\n\xC3\xA9"},
        {"x\x01y\x1Az\x7F", "utf-8", " v=\"x?y?z\x7F\"", "x?y?z\x7F"},
        {"\x1A\xE9", "windows-1252", " v=\"?\xC3\xA9\"", "?\xC3\xA9"},
        {"\xEF\xBF\xBE<\xEF\xBF\xBF", "utf-8", " v=\"?&lt;?\"", "?<?"},
        {"\xC3\xA9\tb<\x01", "utf-8", " v=\"\xC3\xA9&#9;b&lt;?\"", "\xC3\xA9\tb<?"},
        {"&\xC3\xA9\xEF\xBF\xBE", "utf-8", " v=\"&amp;\xC3\xA9?\"", "&\xC3\xA9?"},
    };
    for (const auto& c : cases) {
        // The same held value goes through both routes. An attribute gets references for tab and
        // line ends and entities for markup, while text keeps them raw. Characters XML 1.0 does
        // not allow, such as 0x01, 0x1A or U+FFFE, become "?" in both; 0x7F is allowed and stays.
        EXPECT_EQ(printed([&](std::ostream& o, void* x) { U::printAttribute("v", c.value, o, x); }, c.encoding), c.attribute);
        EXPECT_EQ(printed([&](std::ostream& o, void* x) { U::printValue(c.value, o, x); }, c.encoding), c.text);
    }
    // So values survive a round trip, and a substitution byte does not break the document.
    LUMO::ORVAML d = testsupport::parse("<orvaml projectName=\"a&#10;b&#9;\" createdBy=\"&#x4E2D;\"/>", 238);
    // The parser resolves the references, so the document holds a real line feed and tab; they
    // have to be turned into references again on writing for the second parse to find them.
    EXPECT_EQ(d.getProjectName(), "a\nb\t");
    std::string written = testsupport::write(d);
    EXPECT_EQ(testsupport::parse(written, 238).getProjectName(), "a\nb\t");
    // U+4E2D has no byte in windows-1252, the encoding in which code 238 holds text, so the
    // character is lost on reading and a "?" is written for it.
    EXPECT_NE(written.find("createdBy=\"?\""), std::string::npos);
}

// Text that is not well-formed in its in-memory encoding loses nothing but the bad bytes: each
// ill-formed sequence (by the maximal-subpart rule) is one U+FFFD, a zero byte is one "?" like
// the other characters XML cannot carry, and the rest of the value is written.
TEST(Primitives, IllFormedTextBecomesOneReplacementEach) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        const char* encoding;
        std::string held;
        std::string written;
    } cases[] = {
        {"utf-8", "Caf\xE9 au lait", "Caf" + r + " au lait"},
        {"utf-8", "bad\xFF" "byte", "bad" + r + "byte"},
        {"utf-8", std::string("\0mid", 4), "?mid"},
        {"utf-8", std::string("<\xC3\xA9\0cd", 6), "&lt;\xC3\xA9?cd"},
        {"utf-8", "ab\xED\xA0\x80z", "ab" + r + r + r + "z"},      // an encoded surrogate
        {"utf-8", "ab\xC0\xAFz", "ab" + r + r + "z"},               // an overlong "/"
        {"utf-8", "ab\xF4\x90\x80\x80z", "ab" + r + r + r + r + "z"}, // above U+10FFFF
        {"utf-8", "ab\xE2\x82z\xF0\x9F\x98", "ab" + r + "z" + r}, // characters cut short
        {"utf-8", "\xFF" "ab\xC3", r + "ab" + r},
        {"utf-8", "caf\xC3\xA9 \xF0\x9D\x84\x9E", "caf\xC3\xA9 \xF0\x9D\x84\x9E"}, // well-formed: unchanged
        {"us-ascii", "ab\xE9z\xFF", "ab" + r + "z" + r},
        {"windows-1252", std::string("a\0b\xE9", 4), "a?b\xC3\xA9"},
        {"windows-1252", "ab\x81z", "ab\xC2\x81z"}, // every byte is a character there
        {"shift_jis", std::string("\x82\xA0\0\x82\xA0", 5), "\xE3\x81\x82?\xE3\x81\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.held);
        EXPECT_EQ(printed([&](std::ostream& o, void* x) { U::printAttribute("v", c.held, o, x); }, c.encoding),
                  " v=\"" + c.written + "\"");
        std::string asText = c.written;
        for (std::size_t at = asText.find("&lt;"); at != std::string::npos; at = asText.find("&lt;")) asText.replace(at, 4, "<");
        EXPECT_EQ(printed([&](std::ostream& o, void* x) { U::printValue(c.held, o, x); }, c.encoding), asText);
    }
}

// A character cut short at the end of one value is replaced there, not joined with the start of
// the next ("\xA4\xA2" is one character in euc-jp, "\x82\xA0" in shift_jis).
TEST(Primitives, ACutCharacterStaysInItsValue) {
    const struct {
        const char* encoding;
        const char* cut;
        const char* rest;
        const char* written;
    } cases[] = {
        {"utf-8", "x\xE3", "\x81\x82y", " a=\"x\xEF\xBF\xBD\" b=\"\xEF\xBF\xBD\xEF\xBF\xBDy\""},
        {"euc-jp", "x\xA4", "\xA2y", " a=\"x?\" b=\"?y\""},
        {"shift_jis", "x\x82", "\xA0y", " a=\"x?\" b=\"?y\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        EXPECT_EQ(printed(
                      [&](std::ostream& o, void* x) {
                          U::printAttribute("a", std::string(c.cut), o, x);
                          U::printAttribute("b", std::string(c.rest), o, x);
                      },
                      c.encoding),
                  c.written);
    }
}

// Values far longer than the transcoder's block, with or without bytes it gives up on, are
// converted whole.
TEST(Primitives, LongValuesAreConvertedWhole) {
    auto times = [](const std::string& s, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += s;
        return out;
    };
    const struct {
        const char* encoding;
        std::string unit;
        std::string written;
    } cases[] = {
        {"shift_jis", "\x82\xA0", "\xE3\x81\x82"},
        {"euc-jp", "\xA4\xA2", "\xE3\x81\x82"},
        {"us-ascii", "a\xE9", "a\xEF\xBF\xBD"},
        {"windows-1252", "\xE9", "\xC3\xA9"},
        {"utf-8", "a\xFF", "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::size_t n = 200000;
        EXPECT_EQ(printed([&](std::ostream& o, void* x) { U::printValue(times(c.unit, n), o, x); }, c.encoding),
                  times(c.written, n));
    }
}

// The faults as a caller meets them: a whole document with such values is written in full and
// reads back with the replacements in place.
TEST(Primitives, IllFormedValuesOfADocumentAreWrittenInFull) {
    for (int code : {229, 238}) {
        SCOPED_TRACE(code);
        ORVAML d;
        d.setToEncoding(ORVAMLUtil::encodingToStr(code));
        d.setProjectName("bad\xFF" "byte");
        d.setCreatedBy(std::string("\0mid", 4));
        boost::shared_ptr<TextModel_> m = boost::make_shared<TextModel_>();
        boost::shared_ptr<lexGroup_> g = boost::make_shared<lexGroup_>();
        boost::shared_ptr<Term_> t = boost::make_shared<Term_>();
        t->setForm("Caf\xE9 au lait");
        g->elements.push_back(t);
        m->lexGroups.push_back(g);
        d.setTextModel(m);
        boost::shared_ptr<TextScore_> score = boost::make_shared<TextScore_>();
        score->setIndex(boost::make_shared<Index_>());
        score->getIndex()->files.push_back(boost::make_shared<File_>("dir/\xFF.txt", "", 229));
        d.setTextScore(score);
        ORVAML back = testsupport::parse(testsupport::write(d), code);
        // In windows-1252 every byte is a character, so only the zero byte is replaced there.
        const std::string r = code == 229 ? "\xEF\xBF\xBD" : "\xFF";
        EXPECT_EQ(back.getProjectName(), "bad" + r + "byte");
        EXPECT_EQ(back.getCreatedBy(), "?mid");
        EXPECT_EQ(boost::dynamic_pointer_cast<Term_>(back.getTextModel()->lexGroups.at(0)->elements.at(0))->getForm(),
                  code == 229 ? "Caf" + r + " au lait" : std::string("Caf\xE9 au lait"));
        EXPECT_EQ(back.getTextScore()->getIndex()->files.at(0)->getPath(), "dir/" + r + ".txt");
    }
}

TEST(Primitives, OneContextWritesSeveralObjects) {
    ORVAMLOutput ctx("utf-8");
    std::ostringstream a, b;
    Term_ t;
    t.setForm("x");
    // Both calls share one context but write to different streams, so the context must not hold on
    // to the first stream or to any text meant for it.
    t.toXML(a, &ctx);
    t.toXML(b, &ctx);
    EXPECT_EQ(a.str(), "<tm f=\"x\"/>\n");
    EXPECT_EQ(b.str(), a.str());
}

// The "path" and "fPath" of a file are written in the second mode: their tabs and line ends are
// kept as references, like those of every other attribute, so that they read back.
TEST(SecondMode, FilePathsKeepTabsAndLineEnds) {
    const struct {
        const char* written; // in the document, UTF-8
        const char* held229;
        const char* held238;
    } cases[] = {
        {"a&#9;b&#10;c&#13;d", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"&#13;&#10;", "\r\n", "\r\n"},
        {"&#9;caf\xC3\xA9&amp;&lt;&#10;", "\tcaf\xC3\xA9&<\n", "\tcaf\xE9&<\n"},
    };
    for (const auto& c : cases) {
        for (int code : {229, 238}) {
            SCOPED_TRACE(std::string(c.written) + " in " + std::to_string(code));
            // `inner` is both the input and the expected output, so it has to follow the writer's
            // own layout: attribute order, line ends and the spelling of references.
            std::string inner = std::string("<textScore>\n<index nbFiles=\"1\">\n<file path=\"") + c.written +
                                "\" fPath=\"" + c.written + "\" enc=\"utf-8\"/>\n</index>\n</textScore>\n";
            ORVAML d = testsupport::parse(testsupport::doc(inner), code);
            // `f` refers into an object that `d` owns, so it is good only while `d` lives and its
            // list of files is unchanged.
            const File_& f = *d.getTextScore()->getIndex()->files.at(0);
            const char* held = code == 229 ? c.held229 : c.held238;
            EXPECT_EQ(f.getPath(), held);
            EXPECT_EQ(f.getFPath(), held);
            std::string written = testsupport::write(d);
            EXPECT_EQ(testsupport::body(written), inner);
            // Read back with the same code, since the code decides which bytes are held: é is C3
            // A9 under 229 and E9 under 238.
            ORVAML again = testsupport::parse(written, code);
            EXPECT_EQ(again.getTextScore()->getIndex()->files.at(0)->getPath(), held);
        }
    }
}

// A reference or tuple entry that refers to nothing (-1) is written as the bare "-1", which reads
// back as -1 ("t-1" would read as 1). Ids left out when -1 stay left out.
TEST(References, ToNothingAreWrittenAsTheBareMinusOne) {
    const char* const cases[] = {
        ("<textModel>\n<lexGroup nbElements=\"4\" elem=\"tm\">\n<ct ts=\"t1 -1 t3\" sns=\"-1 2\"/>\n<cv cs=\"-1\"/>\n"
         "<tv ts=\"t2 -1\" arity=\"2\"/>\n<category>\n<descriptors op=\"OR\">\n<td t=\"-1\"/>\n<cd c=\"-1\"/>\n<yd y=\"-1\"/>\n<ld l=\"-1\"/>\n</descriptors>\n"
         "</category>\n</lexGroup>\n</textModel>\n"),
        "<textService>\n<defGroup types=\"-1 y4\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n</textService>\n",
        ("<textScore>\n<index>\n<match conf=\"0\">\n<t t=\"-1\"/>\n<c c=\"-1\"/>\n<y y=\"-1\"/>\n<r tv=\"-1\"/>\n"
         "</match>\n</index>\n</textScore>\n"),
    };
    for (const char* inner : cases) {
        for (int code : {229, 238}) {
            SCOPED_TRACE(std::string(inner) + " in " + std::to_string(code));
            testsupport::expectSameLines(inner, testsupport::rewrite(inner, code));
        }
    }
    ORVAML d = testsupport::parse(testsupport::doc(cases[0]));
    const lexGroup_& g = *d.getTextModel()->lexGroups.at(0);
    // The -1 keeps its place in the list: "t1 -1 t3" is held as 1, -1, 3. The cast to a reference
    // throws if the element is of another type, so it also checks that the elements kept their
    // order.
    EXPECT_EQ(dynamic_cast<const Concept_&>(*g.elements.at(0)).termIds, (std::vector<int>{1, -1, 3}));
    EXPECT_EQ(dynamic_cast<const TermVector_&>(*g.elements.at(2)).termIds, (std::vector<int>{2, -1}));
    // Read back, a written term with no id and no lead term still has neither.
    Term_ t;
    t.setForm("x");
    EXPECT_EQ(testsupport::xmlOf(t), "<tm f=\"x\"/>\n");
}

// When the transcoder gives up on a byte of a value, what it converted before that byte is
// written, and read back.
namespace {

// A caller's own elements: one writes to the stream itself, one mixes the primitives with
// writes of its own.
class DirectTerm : public Term_ {
public:
    // Ignores the context and writes to the stream directly, so whatever comes before this element
    // must already be in the stream when it is called.
    void toXML(std::ostream& out, void*) override { out << "<tm f=\"direct\"/>\n"; }
};

class MixedTerm : public Term_ {
public:
    // Alternates between primitives and raw writes inside one tag. If a primitive held its text
    // back, "used" would land ahead of "poses" or outside the tag.
    void toXML(std::ostream& out, void* context) override {
        ORVAMLUtil::printStartElement("tm", out, context);
        out << " f=\"mixed\"";
        ORVAMLUtil::printAttribute("poses", std::string("N"), out, context, false, false);
        out << " used=\"1\"";
        ORVAMLUtil::printEndElement(out, context);
    }
};

// One that adds to what its base class writes.
class FollowedTerm : public Term_ {
public:
    // The base class's text must have reached the stream when its toXML returns, or "after" would
    // come out before it.
    void toXML(std::ostream& out, void* context) override {
        Term_::toXML(out, context);
        out << "<tm f=\"after\"/>\n";
    }
};

// Replaces a whole section, so the order is checked between the parts of the document as well as
// between elements of a group.
class DirectScore : public TextScore_ {
public:
    void toXML(std::ostream& out, void*) override { out << "<textScore>\n</textScore>\n"; }
};

} // namespace

TEST(Primitives, WhatACallerWritesToTheStreamStaysInItsPlace) {
    ORVAML d = testsupport::parse(testsupport::doc("<textModel>\n<lexGroup>\n<tm f=\"a\"/>\n</lexGroup>\n</textModel>\n"));
    std::vector<boost::shared_ptr<Object_> >& elements = d.getTextModel()->lexGroups.at(0)->elements;
    elements.push_back(boost::make_shared<DirectTerm>());
    elements.push_back(boost::make_shared<MixedTerm>());
    boost::shared_ptr<FollowedTerm> followed = boost::make_shared<FollowedTerm>();
    followed->setForm("base");
    elements.push_back(followed);
    boost::shared_ptr<Term_> last = boost::make_shared<Term_>();
    last->setForm("b");
    elements.push_back(last);
    d.setTextScore(boost::make_shared<DirectScore>());
    std::string written = testsupport::write(d);
    // The part before the root element is checked on its own at the end: text of a caller's
    // element that overtook the library's would show up there.
    std::string start = written.substr(0, written.find("<orvaml"));
    // The count is that of the elements held, not of the lines written: one parsed and four added
    // make 5, although the FollowedTerm writes two tags and six stand in the group.
    testsupport::expectSameLines("<textModel>\n<lexGroup nbElements=\"5\" elem=\"tm\">\n<tm f=\"a\"/>\n"
                                 "<tm f=\"direct\"/>\n<tm f=\"mixed\" poses=\"N\" used=\"1\"/>\n<tm f=\"base\"/>\n"
                                 "<tm f=\"after\"/>\n<tm f=\"b\"/>\n</lexGroup>\n"
                                 "</textModel>\n<textScore>\n</textScore>\n",
                                 testsupport::body(written));
    EXPECT_EQ(start, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n");
}

// A string or a file takes the text straight into its buffer, a caller's stream gets it object by
// object: the same bytes either way, also past a file's write block and with a caller's elements.
TEST(Primitives, EveryStreamGetsTheSameBytes) {
    ORVAML d = testsupport::parse(testsupport::doc("<textModel>\n<lexGroup>\n</lexGroup>\n</textModel>\n"));
    std::vector<boost::shared_ptr<Object_> >& elements = d.getTextModel()->lexGroups.at(0)->elements;
    for (int i = 0; i < 4000; ++i) {
        boost::shared_ptr<Term_> t;
        // The four kinds take turns, 1000 of each, so library text and a caller's own text keep
        // meeting throughout the output.
        switch (i % 4) {
        case 0: t = boost::make_shared<DirectTerm>(); break;
        case 1: t = boost::make_shared<MixedTerm>(); break;
        case 2: t = boost::make_shared<FollowedTerm>(); break;
        default: t = boost::make_shared<Term_>(); break;
        }
        t->setID(i);
        t->setForm("f&" + std::to_string(i));
        // Every third term gets a lead term, the others none: 3 gives 1, written as l="t1", while
        // 4 gives -1 and no attribute. The & in the form makes the plain terms need an escape.
        t->setLeadTerm(i % 3 ? -1 : i / 3);
        elements.push_back(t);
    }
    std::string toString;
    d.writeToString(toString);
    // More than 131072 bytes are required, so that the file comparison below really covers a text
    // written in several blocks; with less the test would pass without testing that.
    ASSERT_GT(toString.size(), 1u << 17);
    // Looks at one place where the kinds meet: element 2 ends with its "after" tag, element 3 is a
    // plain term and element 4 writes directly.
    EXPECT_NE(toString.find("<tm f=\"after\"/>\n<tm id=\"t3\" f=\"f&amp;3\" l=\"t1\"/>\n<tm f=\"direct\"/>\n"),
              std::string::npos);

    const std::string path = testsupport::tempPath("every-stream.orvaml");
    d.writeToFile(path);
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy the bytes as they are, white space included, and the file is
    // opened as binary, so any difference in a line end would show.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), toString);
    std::remove(path.c_str());
    std::ostringstream toStream;
    d.writeToStream(toStream);
    EXPECT_EQ(toStream.str(), toString);

    // The third way in: a caller prints only the text model, with a context of its own. The values
    // are plain ASCII, so naming windows-1252 here does not change the bytes.
    ORVAMLOutput ctx("windows-1252");
    std::ostringstream callers;
    d.getTextModel()->toXML(callers, &ctx);
    const std::size_t from = toString.find("<textModel");
    const std::string end = "</textModel>\n";
    // Cuts the same section out of the full text, from its start tag through the line end after
    // its end tag, which toXML writes too.
    EXPECT_EQ(callers.str(), toString.substr(from, toString.find(end) + end.size() - from));
}
