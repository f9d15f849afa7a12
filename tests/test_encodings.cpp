// In-memory encodings: each supported one holds a document's text faithfully or is refused; and
// documents in UTF-16 and UTF-32 with a byte order mark.
#include <cstdio>
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "support/TempPath.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::doc;

namespace {

int failureCode(const std::function<void()>& f, std::string* message = nullptr) {
    try {
        f();
    } catch (const CException& e) {
        if (message) *message = e.getMessage();
        return e.getErrorCode();
    }
    return 0;
}

// A document whose every kind of text (attribute, second-mode path, term form) holds `sample`.
std::string sampleDocument(const std::string& sample) {
    return "<textModel>\n<lexGroup name=\"" + sample + "\" nbElements=\"1\" elem=\"tm\">\n<tm f=\"" + sample +
           "\"/>\n</lexGroup>\n</textModel>\n<textScore>\n<index nbFiles=\"1\">\n<file path=\"" + sample +
           "\" enc=\"utf-8\"/>\n</index>\n</textScore>\n";
}

// UTF-8 text in another encoding, by the conversion library.
std::string convertTo(const char* encoding, const std::string& utf8) {
    UErrorCode err = U_ZERO_ERROR;
    std::string out(utf8.size() * 4 + 4, '\0');
    int32_t n = ucnv_convert(encoding, "utf-8", &out[0], static_cast<int32_t>(out.size()), utf8.data(),
                             static_cast<int32_t>(utf8.size()), &err);
    EXPECT_TRUE(U_SUCCESS(err)) << encoding;
    out.resize(static_cast<std::size_t>(n));
    return out;
}

} // namespace

// Every supported code: the characters of a sample it can hold come back byte for byte through a
// read and a write, or the code is refused before anything is read or written.
TEST(InMemoryEncodings, EverySupportedCodeRoundTripsOrIsRefused) {
    // UTF-8 samples of characters each encoding holds; null for the codes that are refused.
    const std::map<int, const char*> samples = {
        {4, "plain &amp; &lt;ascii&gt;"}, // no character beyond ASCII exists in it
        {40, "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9"},
        {91, "\xC3\xA9\xC3\xBC\xC3\x9F"},
        {126, nullptr},
        {153, "\xC3\xA9\xC3\xBF\xC3\x9F"},
        {154, "\xC5\x91\xC5\x82\xC3\xA9"},
        {213, "\xE6\x97\xA5\xE6\x9C\xAC\xEF\xBD\xB1"},
        {222, nullptr},
        {229, "\xC3\xA9\xE6\x97\xA5\xF0\x9D\x84\x9E"},
        {236, "\xC5\x91\xC5\x82\xE2\x82\xAC\xC3\xA9"},
        {238, "\xC3\xA9\xE2\x82\xAC\xC5\x93"},
        {-2, nullptr}, // a name the XML library has no converter for
    };
    int walked = 0;
    for (int code = -2; code <= 300; ++code) {
        std::string name = ORVAMLUtil::encodingToStr(code);
        if (name == "unsupported" || name == "unknown") continue;
        SCOPED_TRACE(std::to_string(code) + " " + name);
        ++walked;
        auto sample = samples.find(code);
        ASSERT_NE(sample, samples.end()) << "a supported code without a sample";
        if (sample->second) {
            std::string inner = sampleDocument(sample->second);
            testsupport::expectSameLines(inner, testsupport::rewrite(inner, code));
            continue;
        }
        ORVAML d;
        std::string message;
        EXPECT_EQ(failureCode([&] { d.parseFromString(doc(sampleDocument("x")), code); }, &message), 103);
        EXPECT_FALSE(d.getTextModel()); // nothing was read
        if (code != -2) {
            EXPECT_NE(message.find("cannot be held in memory in the encoding " + name + ":"), std::string::npos) << message;
        }
        EXPECT_EQ(failureCode([&] { ORVAMLOutput context(name); }), 106);
    }
    EXPECT_EQ(walked, static_cast<int>(samples.size()));
}

// A text that starts with a UTF-16 or UTF-32 byte order mark is read whole, from a string and
// from a file; its values are held and written as those of the same document in UTF-8.
TEST(DocumentEncodings, WideTextsWithAByteOrderMarkAreRead) {
    const std::string body = "<orvaml projectName=\"caf\xC3\xA9 \xE2\x82\xAC\"><textModel/></orvaml>";
    const struct {
        const char* encoding;
        const char* declared;
        const char* mark;
    } cases[] = {
        {"UTF-16BE", "UTF-16", "\xFE\xFF"},
        {"UTF-16LE", "UTF-16", "\xFF\xFE"},
        {"UTF-32BE", "UTF-32", "\x00\x00\xFE\xFF"},
        {"UTF-32LE", "UTF-32", "\xFF\xFE\x00\x00"},
    };
    const std::string file = testsupport::tempPath("orvaml_wide.orvaml");
    for (const auto& c : cases) {
        for (bool declaration : {false, true}) {
            std::string utf8 = declaration ? std::string("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>\n" + body : body;
            std::string text = std::string(c.mark, c.encoding[4] == '1' ? 2 : 4) + convertTo(c.encoding, utf8);
            std::ofstream(file, std::ios::binary) << text;
            for (int code : {229, 238}) {
                SCOPED_TRACE(std::string(c.encoding) + (declaration ? " declared" : "") + " in " + std::to_string(code));
                ORVAML reference = testsupport::parse(body, code);
                std::string expected = testsupport::write(reference);
                ORVAML fromString = testsupport::parse(text, code);
                EXPECT_EQ(fromString.getProjectName(), code == 229 ? "caf\xC3\xA9 \xE2\x82\xAC" : "caf\xE9 \x80");
                EXPECT_TRUE(fromString.getTextModel());
                EXPECT_EQ(testsupport::write(fromString), expected);
                ORVAML fromFile;
                fromFile.parseFromFile(file, code);
                EXPECT_EQ(testsupport::write(fromFile), expected);
            }
        }
    }
    std::remove(file.c_str());
    // Without a byte order mark the text still ends at its first zero byte.
    std::string bare = convertTo("UTF-16LE", body);
    ORVAML d;
    EXPECT_EQ(failureCode([&] { d.parseFromString(bare, 229); }), 102);
}

// A character beyond 16 bits that the in-memory encoding cannot hold is one replacement, as a
// character of 16 bits is (U+0E01 is in none of these encodings); UTF-8 keeps it.
TEST(InMemoryEncodings, ACharacterItCannotHoldIsReplacedOnce) {
    auto formOf = [](const std::string& form, int code) {
        ORVAML d = testsupport::parse(doc("<textModel>\n<lexGroup>\n<tm f=\"" + form + "\"/>\n</lexGroup>\n</textModel>\n"), code);
        return boost::dynamic_pointer_cast<Term_>(d.getTextModel()->lexGroups.at(0)->elements.at(0))->getForm();
    };
    for (int code : {238, 236, 153, 91, 4, 213}) {
        SCOPED_TRACE(code);
        const std::string once = formOf("x&#xE01;y", code);
        EXPECT_EQ(formOf("x&#x1F600;y", code), once);
        EXPECT_EQ(formOf("x\xF0\x9D\x84\x9Ey", code), once);
    }
    EXPECT_EQ(formOf("x&#x1F600;y\xF0\x9D\x84\x9E", 229), "x\xF0\x9F\x98\x80y\xF0\x9D\x84\x9E");
}
