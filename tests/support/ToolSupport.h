// Running the command-line tool from a test, as a user would.
#ifndef ORVAML_TOOL_SUPPORT_H
#define ORVAML_TOOL_SUPPORT_H

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace toolsupport {

struct ToolRun {
    int status;
    std::string out;
};

// Runs the tool with `args`; `out` holds standard output, and standard error too unless
// `withErrors` is false.
inline ToolRun run(const std::string& args, bool withErrors = true) {
    std::string cmd = std::string(ORVAML_TOOL) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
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

inline std::string sample() { return std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml"; }

// Tests of the tool are skipped in builds without it.
class ToolTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::string(ORVAML_TOOL).empty()) GTEST_SKIP() << "the tool is not built";
    }
};

} // namespace toolsupport

#endif
