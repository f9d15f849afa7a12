// The output context and the print primitives.
#include <sstream>

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include "support/TestSupport.h"

using namespace LUMO;
typedef ORVAMLUtil U;

namespace {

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
    XMLPlatformUtils::Initialize();
    std::string result;
    {
        XMLTransService::Codes res;
        std::unique_ptr<XMLTranscoder> tc(XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encoding.c_str(), res, 16384));
        std::vector<XMLCh> units(value.size() * 4 + 1, 0);
        std::vector<unsigned char> sizes(units.size());
        XMLSize_t eaten = 0;
        XMLSize_t n = tc->transcodeFrom(reinterpret_cast<const XMLByte*>(value.data()), value.size(), units.data(),
                                        value.size() * 4, eaten, sizes.data());
        MemBufFormatTarget target(1023);
        XMLFormatter f("UTF-8", "1.0", &target, XMLFormatter::NoEscapes, XMLFormatter::UnRep_Fail);
        f.formatBuf(units.data(), n, escape ? XMLFormatter::StdEscapes : XMLFormatter::NoEscapes);
        result.assign(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
    }
    XMLPlatformUtils::Terminate();
    return result;
}

} // namespace

TEST(Primitives, StringAttributeModes) {
    auto attr = [](const std::string& v, bool writeIfEmpty, bool preEscaped) {
        return printed([&](std::ostream& o, void* c) { U::printAttribute("name", v, o, c, writeIfEmpty, preEscaped); });
    };
    EXPECT_EQ(attr("", false, false), "");
    EXPECT_EQ(attr("", true, false), " name=\"\"");
    EXPECT_EQ(attr("a<b", false, false), " name=\"a&lt;b\"");
    EXPECT_EQ(attr("O'Neil", false, false), " name=\"O&apos;Neil\"");
    EXPECT_EQ(attr("a&b\"c>", false, true), " name=\"a&amp;b&quot;c&gt;\"");
    EXPECT_EQ(attr("", false, true), "");
}

TEST(Primitives, TagsValuesComments) {
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printAttribute("used", false, o, c); }), " used=\"0\"");
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printAttribute("used", true, o, c); }), " used=\"1\"");
    EXPECT_EQ(printed([](std::ostream& o, void* c) {
                  U::printStartElement("a", o, c);
                  U::printCloseTag(o, c);
                  U::printStartElement("b", o, c);
                  U::printEndElement(o, c);
                  U::printEndElement("a", o, c);
              }),
              "<a>\n<b/>\n</a>\n");
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printValue("<&>", o, c); }), "<&>");
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printComment("", o, c); }), "");
    EXPECT_EQ(printed([](std::ostream& o, void* c) { U::printComment("x", o, c); }), "<!--x-->\n");
    EXPECT_EQ(U::encodeForXml("a&b\"c"), "a&amp;b&quot;c");
    EXPECT_EQ(U::encodeForXml("<'>"), "&lt;&apos;&gt;");
}

TEST(Primitives, InMemoryBytesBecomeUtf8InBothModes) {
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
    };
    std::string ascii;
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printed([&](std::ostream& o, void* x) { U::printAttribute("v", c.value, o, x); }, c.encoding), c.attribute);
        EXPECT_EQ(printed([&](std::ostream& o, void* x) { U::printValue(c.value, o, x); }, c.encoding), c.text);
    }
    // So values survive a round trip, and a substitution byte does not break the document.
    LUMO::ORVAML d = testsupport::parse("<orvaml projectName=\"a&#10;b&#9;\" createdBy=\"&#x4E2D;\"/>", 238);
    EXPECT_EQ(d.getProjectName(), "a\nb\t");
    std::string written = testsupport::write(d);
    EXPECT_EQ(testsupport::parse(written, 238).getProjectName(), "a\nb\t");
    EXPECT_NE(written.find("createdBy=\"?\""), std::string::npos);
}

TEST(Primitives, InvalidUtf8HeldAsUtf8KeepsWhatConverts) {
    std::string got = printed([](std::ostream& o, void* c) { U::printAttribute("v", std::string("ab\xFF"), o, c); });
    EXPECT_EQ(got.rfind(" v=\"ab", 0), 0u);
    EXPECT_EQ(got.back(), '"');
}

TEST(Primitives, ZeroByteEndsAValueButNotTheAttribute) {
    std::string value("ab\0cd", 5);
    EXPECT_EQ(printed([&](std::ostream& o, void* c) { U::printAttribute("v", value, o, c); }), " v=\"ab\"");
}

TEST(Primitives, OneContextWritesSeveralObjects) {
    ORVAMLOutput ctx("utf-8");
    std::ostringstream a, b;
    Term_ t;
    t.setForm("x");
    t.toXML(a, &ctx);
    t.toXML(b, &ctx);
    EXPECT_EQ(a.str(), "<tm f=\"x\"/>\n");
    EXPECT_EQ(b.str(), a.str());
}
