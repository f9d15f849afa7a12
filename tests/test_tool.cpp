// The command-line tool, run as a user would.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int status;
    std::string out;
};

ToolRun run(const std::string& args) {
    std::string cmd = std::string(ORVAML_TOOL) + " " + args + " 2>&1";
    ToolRun r{-1, ""};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string sample() { return std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml"; }

class Tool : public testing::Test {
protected:
    void SetUp() override {
        if (std::string(ORVAML_TOOL).empty()) GTEST_SKIP() << "the tool is not built";
    }
};

} // namespace

TEST_F(Tool, CheckReportsEachFile) {
    std::string bad = testing::TempDir() + "orvaml_bad.xml";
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
    std::string out = testing::TempDir() + "orvaml_formatted.xml";
    std::string again = testing::TempDir() + "orvaml_formatted2.xml";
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
