// The command-line tool, run as a user would.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempPath.h"

#include "support/ToolSupport.h"

using toolsupport::run;
using toolsupport::sample;
using toolsupport::ToolRun;

namespace {

class Tool : public toolsupport::ToolTest {};

} // namespace

TEST_F(Tool, CheckReportsEachFile) {
    std::string bad = testsupport::tempPath("orvaml_bad.xml");
    std::ofstream(bad) << "<orvaml><textModel></orvaml>";
    ToolRun ok = run("check " + sample());
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, sample() + ": OK\n");
    ToolRun mixed = run("check " + sample() + " " + bad + " /nonexistent.xml");
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.out.find(bad + ": src/SaxHandler:93 - 102 - "), std::string::npos) << mixed.out;
    EXPECT_NE(mixed.out.find("/nonexistent.xml: src/ORVAML:217 - 105 - "), std::string::npos) << mixed.out;
}

TEST_F(Tool, FormatWritesTheDocumentBack) {
    std::string out = testsupport::tempPath("orvaml_formatted.xml");
    std::string again = testsupport::tempPath("orvaml_formatted2.xml");
    ASSERT_EQ(run("format " + sample() + " -o " + out).status, 0);
    ASSERT_EQ(run("format " + out + " -o " + again).status, 0);
    ToolRun printed = run("format " + out);
    EXPECT_EQ(printed.status, 0);
    std::ifstream a(out), b(again);
    std::string first((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    std::string second((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    EXPECT_EQ(first, second);
    EXPECT_EQ(printed.out, first);
    EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<orvaml ", 0), 0u);
}

TEST_F(Tool, BadArgumentsAreRefusedClearly) {
    ToolRun none = run("");
    EXPECT_NE(none.status, 0);
    ToolRun unknown = run("frobnicate");
    EXPECT_NE(unknown.status, 0);
    ToolRun help = run("format --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--output"), std::string::npos);
}
