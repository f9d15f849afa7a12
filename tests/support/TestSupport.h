// Small helpers shared by the tests: parse a text, write a document or one object, compare lines.
#ifndef ORVAML_TEST_SUPPORT_H
#define ORVAML_TEST_SUPPORT_H

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "ORVAML.h"
#include "ORVAMLOutput.h"
#include "ORVAMLSchema.h"
#include "ORVAMLUtil.h"

namespace testsupport {

// A document text around `inner`: declaration, an "orvaml" root with no attributes, `inner`.
inline std::string doc(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orvaml>\n" + inner + "</orvaml>\n";
}

// With ORVAML_DUMP_FIXTURES naming a folder, every text the tests parse is saved there (with
// the fuzz target's encoding byte in front) to seed the fuzzer.
inline void dumpFixture(const std::string& text, int encoding) {
    const char* dir = std::getenv("ORVAML_DUMP_FIXTURES");
    if (!dir || text.size() > (64u << 10)) return; // seeds stay small
    std::string path = std::string(dir) + "/" + std::to_string(std::hash<std::string>()(text)) + "-" +
                       std::to_string(encoding);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fputc(encoding == 238 ? 1 : 0, f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Parses `text` into a new document, holding strings in `encoding` (229 = utf-8).
inline LUMO::ORVAML parse(const std::string& text, int encoding = 229) {
    dumpFixture(text, encoding);
    LUMO::ORVAML d;
    d.parseFromString(text, encoding);
    return d;
}

// Every document the library writes is valid against the format's schema, for the library's
// own validator and for an independent one.
inline ::testing::AssertionResult wellFormed(const std::string& text) {
    std::vector<LUMO::SchemaViolation> found = LUMO::ORVAMLSchema::validateString(text);
    if (!found.empty())
        return ::testing::AssertionFailure() << "line " << found[0].line << ": " << found[0].message << " in:\n"
                                             << text;
    static const bool haveXmllint = std::system("command -v xmllint >/dev/null 2>&1") == 0;
    if (!haveXmllint) return ::testing::AssertionSuccess();
    FILE* p = ::popen("xmllint --noout --schema " ORVAML_SOURCE_DIR "/schema/orvaml.xsd - >/dev/null 2>&1", "w");
    if (!p) return ::testing::AssertionFailure() << "cannot run xmllint";
    std::fwrite(text.data(), 1, text.size(), p);
    int status = ::pclose(p);
    if (status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "xmllint rejects:\n" << text;
}

inline std::string write(LUMO::ORVAML& d) {
    std::string out;
    d.writeToString(out);
    EXPECT_TRUE(wellFormed(out));
    return out;
}

// What the writer puts between the root element's start and end tags.
inline std::string body(const std::string& written) {
    std::size_t start = written.find("<orvaml");
    start = written.find('\n', start) + 1;
    std::size_t end = written.rfind("</orvaml>");
    return written.substr(start, end - start);
}

// The body of the document that `inner` reads into, written back.
inline std::string rewrite(const std::string& inner, int encoding = 229) {
    LUMO::ORVAML d = parse(doc(inner), encoding);
    return body(write(d));
}

// The XML of one object, written with an output context for `encoding`.
template <class T>
std::string xmlOf(T& object, const std::string& encoding = "utf-8") {
    LUMO::ORVAMLOutput ctx(encoding);
    std::ostringstream out;
    object.toXML(out, &ctx);
    return out.str();
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// Compares two texts line by line, so that a failure names the first lines that differ.
inline void expectSameLines(const std::string& expected, const std::string& actual) {
    std::vector<std::string> e = lines(expected), a = lines(actual);
    for (std::size_t i = 0; i < e.size() || i < a.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(i < e.size() ? e[i] : "<missing>", i < a.size() ? a[i] : "<missing>");
    }
}

} // namespace testsupport

#endif
