// Running the command-line tool from a test, as a user would.
#ifndef ORVAML_TOOL_SUPPORT_H
#define ORVAML_TOOL_SUPPORT_H

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Sanitized.h"
#include "support/TempPath.h"

namespace toolsupport {

struct ToolRun {
    int status;
    std::string out;
};

// Runs a shell command line; `out` holds what it writes to standard output.
inline ToolRun shell(const std::string& cmd) {
    ToolRun r{-1, ""};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
#ifdef _WIN32
    r.status = st;
#else
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
#endif
    return r;
}

// Runs the tool with `args`; `out` holds standard output, and standard error too unless
// `withErrors` is false.
inline ToolRun run(const std::string& args, bool withErrors = true) {
    return shell(std::string(ORVAML_TOOL) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null"));
}

struct SplitRun {
    int status;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs the tool with `args` (shell words; redirections are allowed), keeping standard output and
// standard error apart. With `input`, standard input is a pipe carrying it.
inline SplitRun runSplit(const std::string& args, const std::string* input = nullptr) {
    const std::string errPath = testsupport::tempPath("tool_stderr.txt");
    std::string cmd = std::string(ORVAML_TOOL) + " " + args + " 2>'" + errPath + "'";
    if (input) {
        const std::string inPath = testsupport::tempPath("tool_stdin.txt");
        std::ofstream(inPath, std::ios::binary) << *input;
        cmd = "cat '" + inPath + "' | " + cmd;
    }
    ToolRun plain = shell(cmd);
    std::ifstream err(errPath, std::ios::binary);
    return SplitRun{plain.status, plain.out,
                    std::string((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>())};
}

// Writes `text` to a file of that name in this process's temporary folder; returns its path.
inline std::string file(const std::string& name, const std::string& text) {
    std::string path = testsupport::tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

inline std::string sample() { return std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml"; }

using testsupport::sanitized; // a sanitized tool reserves more address space than any limit below leaves it

// Runs the tool with `args` under address-space limits from `fromKb` up to `toKb` (ulimit -v),
// `steps` of them; the exit status and standard error of each run that got as far as starting
// (below some limit the loader cannot map the libraries).
inline std::vector<SplitRun> underMemoryLimits(const std::string& args, long fromKb, long toKb, int steps) {
    std::vector<SplitRun> runs;
    for (int i = 0; i < steps; ++i) {
        const long limit = fromKb + (toKb - fromKb) * i / (steps > 1 ? steps - 1 : 1);
        const std::string errPath = testsupport::tempPath("tool_limited_stderr.txt");
        ToolRun r = shell("(ulimit -v " + std::to_string(limit) + " && " + std::string(ORVAML_TOOL) + " " + args +
                          " >/dev/null 2>'" + errPath + "')");
        if (r.status == 127) continue;
        std::ifstream err(errPath, std::ios::binary);
        runs.push_back(SplitRun{r.status, "", std::string((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>())});
    }
    return runs;
}

// A document of `count` lead terms, each with a follow term.
inline std::string manyTerms(int count) {
    std::string lead, follow;
    for (int i = 1; i <= count; ++i) {
        lead += "<tm id=\"t" + std::to_string(i) + "\" f=\"lead term number " + std::to_string(i) + "\"/>\n";
        follow += "<tm id=\"t" + std::to_string(i + count) + "\" f=\"follow " + std::to_string(i) + "\" l=\"t" +
                  std::to_string(i) + "\"/>\n";
    }
    return "<orvaml>\n<textModel>\n<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n" + lead +
           "</lexGroup>\n<lexGroup role=\"XT_FOLLOW_TERMS\" elem=\"tm\">\n" + follow + "</lexGroup>\n</textModel>\n</orvaml>\n";
}

// Why the tool's tests cannot run here; empty when they can.
inline std::string whyNoTool() {
    if (std::string(ORVAML_TOOL).empty()) return "the tool is not built";
#ifdef _WIN32
    return "not on Windows: these tests drive the tool through a POSIX shell (build-windows.sh --test compares the "
           "tool's output under Wine with the Linux tool's)";
#else
    return "";
#endif
}

// Tests of the tool are skipped where it cannot run.
class ToolTest : public testing::Test {
protected:
    void SetUp() override {
        if (!whyNoTool().empty()) GTEST_SKIP() << whyNoTool();
    }
};

} // namespace toolsupport

#endif
