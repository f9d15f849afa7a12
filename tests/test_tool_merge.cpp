// The tool's merge command, run as a user would.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/TempPath.h"

#include "support/ToolSupport.h"

#include "ORVAML.h"

using toolsupport::file;
using toolsupport::run;
using toolsupport::sample;
using toolsupport::ToolRun;

namespace {

// Binary mode keeps line ends as they are on disk, so the text can be compared byte for byte with
// a string built in memory. A file that cannot be opened gives an empty string, not an error,
// which then shows up as a failed comparison in the caller.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The same merges done in this process; the tool reads and writes losslessly unless told not to.
std::string mergedHere(const std::string& base, const std::string& a, const std::string& b, bool replace,
                       bool lossless = true) {
    LUMO::ORVAML d, first, second;
    // The mode is set on all three documents before anything is parsed, because it governs reading
    // as well as writing.
    for (LUMO::ORVAML* x : {&d, &first, &second}) x->setLossless(lossless);
    d.parseFromFile(base, 229);
    first.parseFromFile(a, 229);
    second.parseFromFile(b, 229);
    d.merge(first, replace);
    // The order matters: the header of the document merged last wins, so `b` must follow `a` just
    // as it does on the command line.
    d.merge(second, replace);
    std::string out;
    d.writeToString(out);
    return out;
}

// Writes both input files afresh for each test. The skip returns from SetUp at once, so without
// the tool neither file is written and no test body runs.
class ToolMerge : public testing::Test {
protected:
    void SetUp() override {
        if (!toolsupport::whyNoTool().empty()) GTEST_SKIP() << toolsupport::whyNoTool();
        base = file("orvaml_merge_base.xml",
                    "<orvaml projectName=\"base\">\n<textService name=\"EXTRACTOR\">\n"
                    "<parameters name=\"General\">\n<param name=\"p\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
                    "<report name=\"r\" cpu=\"1\"/>\n</textService>\n"
                    "<textModel>\n<lexGroup name=\"g\" elem=\"tm\">\n<tm id=\"t1\" f=\"a\"/>\n</lexGroup>\n</textModel>\n"
                    "</orvaml>\n");
        // The report differs from the base's in case (R against r) and in cpu (3 against 1), so
        // finding R with 3 in a result proves that this document's values were taken.
        second = file("orvaml_merge_second.xml",
                      "<orvaml projectName=\"second\">\n<textService name=\"EXTRACTOR\">\n"
                      "<report name=\"R\" cpu=\"3\"/>\n</textService>\n</orvaml>\n");
    }
    std::string base, second;
};

TEST_F(ToolMerge, MergesEachDocumentInOrderAndWritesTheResult) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        std::string out = testsupport::tempPath("orvaml_merged.xml");
        // Both passes use the same output path. Removing the file first ensures that what is read
        // back was written by this run.
        std::remove(out.c_str());
        ToolRun r = run("merge " + base + " " + sample() + " " + second + " -o " + out + (replace ? " --replace" : ""));
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out, "");
        const std::string written = slurp(out);
        // Equality alone would also hold if the tool and the library were wrong in the same way,
        // so the checks below pin down parts of the content.
        EXPECT_EQ(written, mergedHere(base, sample(), second, replace));
        // The last document's header wins. Its report merges into the base's, or, with replace,
        // is the only one left.
        EXPECT_NE(written.find("projectName=\"second\""), std::string::npos);
        EXPECT_NE(written.find("<report name=\"R\" cpu=\"3\"/>"), std::string::npos) << written;
        // Neither base nor second has a report called "extraction", so it can only come from the
        // sample. Without replace it must be found (false == false); with replace it must be gone
        // (true == true).
        EXPECT_EQ(written.find("<report name=\"extraction\"") == std::string::npos, replace) << written;
    }
}

TEST_F(ToolMerge, FailuresWriteNothing) {
    std::string out = testsupport::tempPath("orvaml_merge_never.xml");
    std::remove(out.c_str());
    // The closing tag does not match the open textModel. `<orvaml>` fills columns 1 to 8 and
    // `<textModel>` 9 to 19, so the name in `</orvaml>` starts at column 22, the position expected
    // below.
    std::string bad = file("orvaml_merge_bad.xml", "<orvaml><textModel></orvaml>");
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"merge " + base + " /nonexistent.xml -o " + out, "orvaml: /nonexistent.xml: error 105: "},
        {"merge " + base + " " + bad + " -o " + out, "orvaml: " + bad + ":1:22: error 102: "},
        {"merge /nonexistent.xml " + base + " -o " + out, "orvaml: /nonexistent.xml: error 105: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // The output path was cleared once before the loop, so a file left by any of the cases
        // would be seen here.
        EXPECT_FALSE(std::ifstream(out).good());
    }
    // Both inputs are readable here, so the failure comes from writing: 107 instead of the 105 of
    // an unreadable input.
    ToolRun unwritable = run("merge " + base + " " + second + " -o /nonexistent-dir/out.xml");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.out.find("orvaml: /nonexistent-dir/out.xml: error 107: "), std::string::npos) << unwritable.out;
}

TEST_F(ToolMerge, DashWritesTheResultToStandardOutput) {
    ToolRun r = run("merge " + base + " " + sample() + " " + second + " -o -", false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, mergedHere(base, sample(), second, false));
}

TEST_F(ToolMerge, KeepsTheWrittenOnlyFieldsUnlessToldToDropThem) {
    const std::string args = "merge " + base + " " + sample() + " " + second + " -o -";
    // The two runs differ only in the flag, so a difference in the output is due to it alone.
    const std::string kept = run(args, false).out, dropped = run(args + " --drop-written-only", false).out;
    EXPECT_NE(kept.find("<text>\nLe service"), std::string::npos) << kept;
    // The last two arguments turn off replace and then lossless mode, which is the in-process
    // counterpart of the flag.
    EXPECT_EQ(dropped, mergedHere(base, sample(), second, false, false));
    EXPECT_EQ(dropped.find("<text>"), std::string::npos) << dropped;
}

TEST_F(ToolMerge, ArgumentsAreRequired) {
    EXPECT_NE(run("merge " + base + " " + second).status, 0);     // no output
    EXPECT_NE(run("merge " + base + " -o x.xml").status, 0);       // nothing to merge
    ToolRun help = run("merge --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--replace"), std::string::npos);
}

} // namespace
