// orvaml info and orvaml find, run as a user would.

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempPath.h"

#include "support/ToolSupport.h"
#include <nlohmann/json.hpp>

using toolsupport::run;
using toolsupport::sample;
using toolsupport::SplitRun;
using toolsupport::ToolRun;

namespace {

// Runs the info and find commands, mostly on the shared sample, and checks status and output. Info
// must give the same facts as text and as JSON; find must print the XML of one object or a clear
// error. The expected counts and XML belong to the sample, so a change there has to be carried
// over here.
class ToolInspect : public toolsupport::ToolTest {};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(ToolInspect, InfoPrintsHeaderCountsAndModelType) {
    ToolRun r = run("info " + sample());
    ASSERT_EQ(r.status, 0) << r.out;
    // The line break at the end of each entry pins the value: "terms: 5" would otherwise also
    // match 50. The four roles add up to the five terms.
    for (const char* line : {"  projectName: Customer feedback\n", "  sessionPort: 8099\n", "  statusPort: not set\n",
                             "  sessionPasswordSet: no\n", "  extracted: yes\n", "  terms: 5\n", "  categories: 3\n",
                             "  matches: 1\n", "  lexGroups: 10\n", "Model type: BOOLEAN_DOC_FREQUENCY\n",
                             "Terms:\n  lead: 2\n  follow: 1\n  pseudo: 1\n  relation: 1\n"})
        EXPECT_TRUE(contains(r.out, line)) << line << " in\n" << r.out;
}

// Absent and typed values differ from the text form: statusPort is null instead of "not set", and
// extracted is a boolean instead of "yes".
TEST_F(ToolInspect, InfoJsonIsOneObjectWithTheSameFacts) {
    ToolRun r = run("info --json " + sample());
    ASSERT_EQ(r.status, 0) << r.out;
    nlohmann::json info = nlohmann::json::parse(r.out);
    EXPECT_EQ(info["file"], sample());
    EXPECT_EQ(info["header"]["projectName"], "Customer feedback");
    EXPECT_EQ(info["header"]["sessionPort"], 8099);
    EXPECT_TRUE(info["header"]["statusPort"].is_null());
    EXPECT_EQ(info["header"]["lang"], "en");
    EXPECT_EQ(info["header"]["extracted"], true);
    EXPECT_EQ(info["objects"]["terms"], 5);
    EXPECT_EQ(info["objects"]["types"], 3);
    EXPECT_EQ(info["objects"]["descriptors"], 6);
    EXPECT_EQ(info["objects"]["parameters"], 3);
    EXPECT_EQ(info["modelType"], "BOOLEAN_DOC_FREQUENCY");
    EXPECT_EQ(info["termCounts"], nlohmann::json({{"lead", 2}, {"follow", 1}, {"pseudo", 1}, {"relation", 1}}));
}

TEST_F(ToolInspect, InfoNeverShowsTheSessionPassword) {
    std::string path = testsupport::tempPath("orvaml_password.xml");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the tool reads it.
    std::ofstream(path) << "<orvaml sessionUser=\"ann\" sessionPassword=\"s3cr3t-pw\" lang=\"fr\"></orvaml>";
    ToolRun text = run("info " + path, true);
    ToolRun json = run("info --json " + path, true);
    ASSERT_EQ(text.status, 0) << text.out;
    ASSERT_EQ(json.status, 0) << json.out;
    // Searches for just the first part of the password, so printing it cut short would fail as
    // well. That one is set may be shown, and is checked below.
    EXPECT_FALSE(contains(text.out, "s3cr3t")) << text.out;
    EXPECT_FALSE(contains(json.out, "s3cr3t")) << json.out;
    EXPECT_TRUE(contains(text.out, "  sessionPasswordSet: yes\n")) << text.out;
    nlohmann::json info = nlohmann::json::parse(json.out);
    EXPECT_EQ(info["header"]["sessionPasswordSet"], true);
    EXPECT_EQ(info["header"]["sessionUser"], "ann");
    EXPECT_EQ(info["objects"]["terms"], 0);
    // A document without any content still gets a full answer, with zero counts and NONE as its
    // model type.
    EXPECT_EQ(info["modelType"], "NONE");
}

// The status here is 1, whereas diff uses 2 for trouble because 1 already has a meaning there.
TEST_F(ToolInspect, InfoOnABadFileFails) {
    ToolRun r = run("info /nonexistent.xml", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.out, "/nonexistent.xml: ")) << r.out;
}

// Compares the output exactly, so formatting counts too: an empty category takes two lines, a type
// or term one.
TEST_F(ToolInspect, FindPrintsTheObjectsXml) {
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"cat2", "<category id=\"cat2\" name=\"Quality\">\n</category>\n"},
        {"y3", "<type id=\"y3\" name=\"Unknown\" inf=\"2\" poses=\"n\"/>\n"},
        {"t3", "<tm id=\"t3\" f=\"services\" l=\"t2\" occ=\"2\" nbD=\"2\"/>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ToolRun r = run("find " + sample() + " " + c.id);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.expected);
    }
    // Every form of the number the reader takes.
    for (const char* id : {"t01", "t+3", "t0003"}) {
        SCOPED_TRACE(id);
        // The plain id is "t" and the last character of the form, so "t+3" and "t0003" are both
        // compared with "t3". This works for numbers of one digit only.
        EXPECT_EQ(run("find " + sample() + " " + id).out, run("find " + sample() + " t" + std::string(id).substr(std::string(id).size() - 1)).out);
    }
    EXPECT_EQ(run("find " + sample() + " y01").out, run("find " + sample() + " y1").out);
    ToolRun category = run("find " + sample() + " cat1");
    // The whole category is not compared, just its beginning and one of its descriptors, which
    // shows that the content is printed along with the opening tag.
    EXPECT_EQ(category.out.rfind("<category id=\"cat1\"", 0), 0u) << category.out;
    EXPECT_TRUE(contains(category.out, "<sd s=\"help desk\" aStar=\"START\" wStar=\"END\"/>\n")) << category.out;
}

TEST_F(ToolInspect, FindFailsClearlyOnAMiss) {
    // The first is well formed but absent. The other two have a prefix in the wrong case and an
    // unknown one, and get the same message instead of being taken for t1.
    for (const char* id : {"t99", "T1", "tm1"}) {
        SCOPED_TRACE(id);
        SplitRun r = toolsupport::runSplit("find " + sample() + " " + id);
        EXPECT_EQ(r.status, 1);
        // Nothing goes to standard output on a miss, so a script reading it cannot mistake the
        // message for an object.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "orvaml: " + sample() + ": error: no object with id \"" + id + "\"\n");
    }
    // Leaving out the id is an error as well.
    EXPECT_NE(run("find " + sample()).status, 0);
}

} // namespace
