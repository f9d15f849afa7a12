// Whole-process figures, side by side with their references: `orvaml check` against bare expat
// and Xerces scans with the library's own reader settings and against pugixml's load, `orvaml format` minus `check` against
// pugixml's save minus its load, and the peak resident memory of `check` with and without the
// baseline of a process that parses a minimal document. The write is `format
// --drop-written-only`, which reads as `check` does, so that the difference is the write alone;
// the tool's default lossless `format`, which also reads what the default reading skips, is
// shown beside it.
#include "ProcessReport.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include "BareScan.h"
#include "Generator.h"

namespace {

int scanOf(const char* path) {
    xercesc::XMLPlatformUtils::Initialize();
    {
        XMLCh* name = xercesc::XMLString::transcode(path);
        xercesc::LocalFileInputSource input(name);
        benchscan::bareScan(input);
        xercesc::XMLString::release(&name);
    }
    xercesc::XMLPlatformUtils::Terminate();
    return 0;
}

int pugixmlOf(const char* path, bool save) {
    pugi::xml_document d;
    if (!d.load_file(path)) return 1;
    if (save) {
        FILE* out = std::fopen("/dev/null", "wb");
        struct Sink : pugi::xml_writer {
            FILE* f;
            void write(const void* data, size_t size) override { std::fwrite(data, 1, size, f); }
        } sink;
        sink.f = out;
        d.save(sink, "", pugi::format_raw);
        std::fclose(out);
    }
    return 0;
}

struct Measure {
    double seconds;
    double peakMB;
};

// Runs `args` with standard output to /dev/null; its wall time and peak resident memory.
Measure runProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage;
    ::wait4(pid, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", args[0].c_str());
        std::exit(1);
    }
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int runHelperMode(int argc, char** argv) {
    if (argc != 3) return -1;
    std::string mode = argv[1];
    if (mode == "--scan-of") return scanOf(argv[2]);
    if (mode == "--expat-scan-of") return benchscan::bareExpatScan(argv[2]) ? 0 : 1;
    if (mode == "--pugixml-load-of") return pugixmlOf(argv[2], false);
    if (mode == "--pugixml-save-of") return pugixmlOf(argv[2], true);
    return -1;
}

int processReport(int argc, char** argv, const char* self) {
    std::string tool = ORVAML_BENCH_TOOL;
    if (tool.empty()) {
        std::fprintf(stderr, "the report needs the orvaml tool (build with ORVAML_BUILD_TOOL=ON)\n");
        return 1;
    }
    int rounds = 5;
    std::vector<double> sizes;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else sizes.push_back(std::atof(argv[i]));
    }
    if (sizes.empty()) sizes = {29, 100};

    std::string minimal = "/tmp/orvaml_proc_minimal.orvaml";
    std::ofstream(minimal, std::ios::binary) << benchgen::headerDocument();
    std::printf("%-8s %10s %10s %10s %10s %10s %10s %10s %10s\n", "MB", "check s", "expat s", "expat x", "xerces x",
                "pugixml x", "write x", "RSS x", "RSS-base x");
    for (double mb : sizes) {
        std::string path = "/tmp/orvaml_proc_" + std::to_string(static_cast<int>(mb)) + ".orvaml";
        std::string text = benchgen::richDocument(static_cast<std::size_t>(mb * 1e6));
        double fileMB = static_cast<double>(text.size()) / 1e6;
        std::ofstream(path, std::ios::binary) << text;
        text.clear();
        text.shrink_to_fit();

        std::map<std::string, std::vector<std::string>> commands = {
            {"baseline", {tool, "check", minimal}},
            {"check", {tool, "check", path}},
            {"format", {tool, "format", "--drop-written-only", path}},
            {"formatLossless", {tool, "format", path}},
            {"scan", {self, "--scan-of", path}},
            {"expatScan", {self, "--expat-scan-of", path}},
            {"pugiLoad", {self, "--pugixml-load-of", path}},
            {"pugiSave", {self, "--pugixml-save-of", path}},
        };
        std::map<std::string, std::vector<double>> seconds, peaks;
        for (int r = 0; r < rounds; ++r)
            for (const auto& c : commands) {
                Measure m = runProcess(c.second);
                seconds[c.first].push_back(m.seconds);
                peaks[c.first].push_back(m.peakMB);
            }
        auto t = [&](const char* k) { return median(seconds[k]); };
        auto p = [&](const char* k) { return median(peaks[k]); };
        double parse = t("check") / t("scan");
        double parseExpat = t("check") / t("expatScan");
        double parsePugixml = t("check") / t("pugiLoad");
        double write = (t("format") - t("check")) / (t("pugiSave") - t("pugiLoad"));
        double writeLossless = (t("formatLossless") - t("check")) / (t("pugiSave") - t("pugiLoad"));
        double rss = p("check") * 1.048576 / fileMB;
        double rssBase = (p("check") - p("baseline")) * 1.048576 / fileMB;
        std::printf("%-8.1f %10.3f %10.3f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f\n", fileMB, t("check"),
                    t("expatScan"), parseExpat, parse, parsePugixml, write, rss, rssBase);
        std::printf("         medians of %d rounds: Xerces scan %.3f s, format %.3f s, pugixml load %.3f s, save %.3f s; "
                    "peak RSS check %.1f MiB, baseline %.1f MiB, Xerces scan %.1f MiB\n",
                    rounds, t("scan"), t("format"), t("pugiLoad"), t("pugiSave"), p("check"), p("baseline"), p("scan"));
        std::printf("         lossless format (the tool's default) %.3f s: write x %.2f\n", t("formatLossless"),
                    writeLossless);
        std::remove(path.c_str());
    }
    std::remove(minimal.c_str());
    return 0;
}
