// The format's schema: what the writer emits is valid, for the library's validator and for
// xmllint; documents that depart from the written form are rejected at the right line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../bench/Generator.h"
#include "ORVAMLSchema.h"
#include "support/TempPath.h"
#include "support/TestSupport.h"
#include "support/ToolSupport.h"

using LUMO::ORVAMLSchema;
using LUMO::SchemaViolation;
using testsupport::doc;
using testsupport::rewrite;

namespace {

// ORVAML_SOURCE_DIR makes the path independent of the directory the tests are started from.
std::string schemaPath() { return std::string(ORVAML_SOURCE_DIR) + "/schema/orvaml.xsd"; }

// An empty reason means the tool can be run. Tests guard their tool checks with this, so the
// library checks beside them run either way.
bool haveTool() { return toolsupport::whyNoTool().empty(); }

// The line `orvaml check --strict` names first for `text`, or 0 when it says OK.
int strictLine(const std::string& text) {
    std::string in = toolsupport::file("orvaml_strict_in.xml", text);
    toolsupport::SplitRun r = toolsupport::runSplit("check --strict " + in);
    std::remove(in.c_str());
    if (r.status == 0 && r.out == in + ": OK\n") return 0;
    // Each violation is a failure line like any other: orvaml: FILE:LINE:COLUMN: error: message.
    std::string prefix = "orvaml: " + in + ":";
    // -1 stands for any outcome in neither expected form. The tests compare with 0 or a positive
    // line number, so it cannot match by accident.
    if (r.status != 1 || r.err.compare(0, prefix.size(), prefix) != 0) return -1;
    // The search starts after the prefix so that nothing in the path can match, and the marker has
    // to come before the first line break, or it belongs to a later violation.
    std::size_t error = r.err.find(": error: ", prefix.size());
    if (error == std::string::npos || error > r.err.find('\n')) return -1;
    // The prefix ends just before the line number and atoi stops at the next colon: for "orvaml:
    // F:4:7: error: ..." it reads 4.
    return std::atoi(r.err.c_str() + prefix.size());
}

bool haveXmllint() {
    // The static is set on the first call, so the shell is asked once per process however many
    // cases consult it.
    static const bool have = std::system("command -v xmllint >/dev/null 2>&1") == 0;
    return have;
}

// The line xmllint names in its first complaint about `text`, or 0 when it accepts it.
int xmllintLine(const std::string& text) {
    std::string in = testsupport::tempPath("orvaml_schema_in.xml");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint opens it.
    std::ofstream(in, std::ios::binary) << text;
    // xmllint complains on standard error while popen hands back standard output, hence the 2>&1.
    std::string cmd = "xmllint --noout --schema " + schemaPath() + " " + in + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = ::pclose(p);
    std::remove(in.c_str());
    if (status == 0) return 0;
    // A complaint starts "PATH:LINE:", so the number after the first colon is the line. This holds
    // as long as the temporary path has no colon of its own. Output without a colon gives -1,
    // which no test expects.
    std::size_t colon = out.find(':');
    return colon == std::string::npos ? -1 : std::atoi(out.c_str() + colon + 1);
}

std::string fileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST(Schema, EmbeddedTextIsTheInstalledFile) {
    // The comparison is byte for byte, so a change to the .xsd, even in white space, must also
    // reach the embedded text.
    EXPECT_EQ(ORVAMLSchema::text(), fileText(schemaPath()));
}

TEST(Schema, SampleAndItsWrittenFormAreValid) {
    std::string sample = std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml";
    EXPECT_TRUE(ORVAMLSchema::validateFile(sample).empty());
    if (haveTool()) {
        EXPECT_EQ(strictLine(fileText(sample)), 0);
        EXPECT_EQ(toolsupport::run("check --strict -").status, 2) << "standard input cannot be read twice";
    }
    LUMO::ORVAML d;
    d.parseFromFile(sample, 229);
    // The sample is read and written again here, so this covers the writer's output as well as the
    // hand-kept file above.
    EXPECT_TRUE(testsupport::wellFormed(testsupport::write(d)));
}

// Every word, language and encoding name the writer can put in an attribute is in the schema.
TEST(Schema, EveryWrittenWordIsValid) {
    // The body has no assertion of its own: what is checked is checked inside testsupport::write
    // and rewrite. Each value from 0 to 12 gets a fresh document, so nothing carries over from the
    // language before. A language added past 12 needs this bound raised.
    for (int l = 0; l <= 12; ++l) {
        LUMO::ORVAML d = testsupport::parse(doc(""));
        d.setLanguage(static_cast<LUMO::eLang>(l));
        testsupport::write(d);
    }
    const char* words[] = {"A", "S", "E", "S_OR_E", "ENT", "ENT_S", "ENT_E", "ENT_S_OR_E", "ENT_A"};
    for (const char* w : words) rewrite(std::string("<types><type kwa=\"") + w + "\"/></types>\n");
    const char* ops[] = {"OR", "AND", "NOT", "NOR", "NAND", "SEQUENCE", "TL"};
    for (const char* op : ops)
        rewrite(std::string("<textModel><lexGroup elem=\"category\"><category><descriptors op=\"") + op +
                "\" scope=\"CLAUSE\"><td t=\"t1\" boolStat=\"SUFF\"/><sd s=\"x\" aStar=\"START_AND_END\"/>"
                "</descriptors></category></lexGroup></textModel>\n");
    const char* kinds[] = {"tm", "ct", "cv", "tv", "cluster", "category"};
    // The same word goes into elem and mElem, so both attributes are covered for each kind.
    for (const char* k : kinds)
        rewrite(std::string("<textModel><lexGroup elem=\"") + k + "\"/><index><match conf=\"1\" m=\"t1\" mElem=\"" +
                k + "\" boolQual=\"ABS\"/></index></textModel>\n");
    std::set<std::string> names;
    // The range takes in negative codes as well. Codes that share a name collapse in the set, so
    // each distinct name is written once rather than once for each of the 293 codes.
    for (int code = -2; code <= 290; ++code) names.insert(LUMO::ORVAMLUtil::encodingToStr(code));
    for (const std::string& name : names)
        rewrite("<textModel><index><file path=\"p\" enc=\"" + name + "\"/></index></textModel>\n");
}

TEST(Schema, LargeGeneratedDocumentIsValid) {
    // The generated text is parsed and written out first, so what gets validated is the writer's
    // output and not the generator's.
    LUMO::ORVAML d = testsupport::parse(benchgen::richDocument(3 << 20));
    std::string written;
    d.writeToString(written);
    EXPECT_TRUE(ORVAMLSchema::validateString(written).empty());
    if (haveXmllint()) {
        EXPECT_EQ(xmllintLine(written), 0);
    }
    if (haveTool()) {
        EXPECT_EQ(strictLine(written), 0);
    }
}

// Each departure from the written form, and the line both validators name.
TEST(Schema, DeparturesAreRejectedAtTheirLine) {
    struct Case {
        const char* what;
        const char* inner;
        int line;
        int libraryLine = 0; // Xerces names a wrong order at the parent's end tag
    } cases[] = {
        {"children out of order", "<textModel/>\n<types/>\n", 4, 5},
        {"unknown element", "<textModel>\n<lexGroup>\n<term id=\"t1\"/>\n</lexGroup>\n</textModel>\n", 5},
        {"id without its prefix", "<types>\n<type id=\"12\"/>\n</types>\n", 4},
        {"id with another kind's prefix", "<textModel>\n<lexGroup>\n<tm id=\"c1\"/>\n</lexGroup>\n</textModel>\n", 5},
        {"word of no enumeration", "<types>\n<type kwa=\"ANYWHERE\"/>\n</types>\n", 4},
        {"flag written as a word", "<textModel bOntologyLinksAvailable=\"true\"/>\n", 3},
        {"number that is not one", "<textModel>\n<lexGroup nbElements=\"many\"/>\n</textModel>\n", 4},
        {"unknown attribute", "<textModel>\n<index colour=\"red\"/>\n</textModel>\n", 4},
        {"missing required attribute", "<textModel>\n<index>\n<match/>\n</index>\n</textModel>\n", 5},
    };
    for (const Case& c : cases) {
        std::string text = doc(c.inner);
        std::vector<SchemaViolation> found = ORVAMLSchema::validateString(text);
        // An ASSERT, because found[0] is read next. It leaves the test, so later cases do not run.
        ASSERT_FALSE(found.empty()) << c.what;
        EXPECT_EQ(found[0].line, c.libraryLine ? c.libraryLine : c.line) << c.what << ": " << found[0].message;
        EXPECT_GT(found[0].column, 0) << c.what;
        if (haveXmllint()) {
            EXPECT_EQ(xmllintLine(text), c.line) << c.what;
        }
        if (haveTool()) {
            // The tool is held to the library's line, not to c.line: for the wrong order that is
            // 5, not 4.
            EXPECT_EQ(strictLine(text), found[0].line) << c.what;
        }
    }
    std::vector<SchemaViolation> html = ORVAMLSchema::validateString("<html/>");
    ASSERT_EQ(html.size(), 1u);
    EXPECT_NE(html[0].message.find("html"), std::string::npos) << html[0].message;
    // Text that is not well formed also comes back as violations, not as an exception.
    EXPECT_FALSE(ORVAMLSchema::validateString("<orvaml><textModel></orvaml>").empty());
}

// The document's own schema location is never followed, nor its DTD: an external one is reported
// as not opened.
TEST(Schema, NothingTheDocumentNamesIsLoaded) {
    // This schema declares orvaml an xs:int. Were it followed, the <textModel/> child below would
    // be invalid, so an empty result shows that the hint was ignored.
    std::string other = testsupport::tempPath("orvaml_other.xsd");
    std::ofstream(other) << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                            "<xs:element name=\"orvaml\" type=\"xs:int\"/></xs:schema>";
    std::string root = "<orvaml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xsi:noNamespaceSchemaLocation=\"" + other + "\">\n<textModel/>\n</orvaml>\n";
    EXPECT_TRUE(ORVAMLSchema::validateString("<?xml version=\"1.0\"?>\n" + root).empty());
    std::vector<SchemaViolation> found =
        ORVAMLSchema::validateString("<?xml version=\"1.0\"?>\n<!DOCTYPE orvaml SYSTEM \"" + other + "\">\n" + root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_NE(found[0].message.find("unable to open"), std::string::npos) << found[0].message;
    std::remove(other.c_str());
}

TEST(Schema, ManyViolationsAreCapped) {
    std::string inner;
    for (int i = 0; i < 3000; ++i) inner += "<types><type kwa=\"X\"/></types>\n";
    std::vector<SchemaViolation> found = ORVAMLSchema::validateString(doc(inner));
    // The closing "too many" entry counts towards the cap, so at most kMaxViolations - 1 entries
    // describe real violations.
    ASSERT_EQ(found.size(), ORVAMLSchema::kMaxViolations);
    EXPECT_NE(found.back().message.find("too many"), std::string::npos);
}

TEST(Schema, UnreadableFileIs105WithPathAndSystemReason) {
    // The two paths fail at different steps: the first cannot be opened, while a directory can be
    // opened for reading on Linux and fails with EISDIR once it is read.
    const struct {
        const char* path;
        int systemError;
    } cases[] = {{"/nonexistent/x.orvaml", ENOENT}, {"/", EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            ORVAMLSchema::validateFile(c.path);
            FAIL();
        } catch (const LUMO::CException& e) {
            EXPECT_EQ(e.getErrorCode(), 105);
            // Only the start is compared, since the memory figures that follow vary from run to
            // run.
            EXPECT_EQ(e.getMessage().rfind(std::string("cannot read the file ") + c.path + " - Memory : ", 0), 0u);
            EXPECT_EQ(e.getSource(), c.path);
            EXPECT_EQ(e.getSystemError(), c.systemError);
            EXPECT_EQ(e.getReason(), std::strerror(c.systemError));
        }
    }
}
