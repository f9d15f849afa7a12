// Whole-process figures, side by side with their references: `orvaml check` against bare expat
// and Xerces scans with the library's own reader settings and against pugixml's load, `orvaml format` minus `check` against
// pugixml's save minus its load, and the peak resident memory of `check` with and without the
// baseline of a process that parses a minimal document. The write is `format
// --drop-written-only`, which reads as `check` does, so that the difference is the write alone;
// the tool's default lossless `format`, which also reads what the default reading skips, is
// shown beside it. `diff` of a generated pair is shown beside the checks of its two documents,
// `terms` (text and JSON) beside one check.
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

// Times external commands on generated documents and prints their costs as ratios. For each size
// the report writes a file, then runs every command on it in a fresh child process, once per
// round, collecting wall time and peak memory. The reference commands start this same program with
// a helper flag, which leads to the Xerces scan or the pugixml load and save here. The medians of
// the rounds then feed the ratios, and a failed child ends the whole report.
int scanOf(const char* path) {
    xercesc::XMLPlatformUtils::Initialize();
    {
        // The enclosing braces destroy the input source before Terminate, because Xerces objects
        // must not outlive the platform. The transcoded name is allocated by Xerces and has to be
        // released by hand.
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
        // Writing to the null device keeps disk speed out of the figure while the whole document
        // is still serialised.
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
    // Measured in MiB: ru_maxrss is in kilobytes on Linux, so 204800 becomes 200.
    double peakMB;
};

// Runs `args` with standard output to /dev/null; its wall time and peak resident memory. Exit
// status 0 is success, and so is 1 for `diff` (the documents differ).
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
    const bool differ = args.size() > 1 && args[1] == "diff" && WIFEXITED(status) && WEXITSTATUS(status) == 1;
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && !differ)) {
        std::fprintf(stderr, "failed: %s\n", args[0].c_str());
        std::exit(1);
    }
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The second of a generated pair: every type renumbered (ids and references alike) and one header
// field changed, so that `diff` matches everything and reports little.
std::string pairedDocument(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 50);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != 'y' || i == 0 || (text[i - 1] != '"' && text[i - 1] != ' ')) continue;
        std::size_t end = i + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == i + 1 || (text[end] != '"' && text[end] != ' ')) continue;
        out += std::to_string(std::stol(text.substr(i + 1, end - i - 1)) + 100);
        i = end - 1;
    }
    const std::string from = "applicationName=\"LUMO\"";
    std::size_t at = out.find(from);
    if (at != std::string::npos) out.replace(at, from.size(), "applicationName=\"LUMO 2\"");
    return out;
}

// Sorts its own copy. Five values give the third, and an even count gives the upper of the middle
// two; an empty list is not allowed.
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
        const std::string pairPath = path + ".pair";
        std::ofstream(pairPath, std::ios::binary) << pairedDocument(text);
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
            {"checkPair", {tool, "check", pairPath}},
            {"diff", {tool, "diff", path, pairPath}},
            {"terms", {tool, "terms", path}},
            {"termsJson", {tool, "terms", "--json", path}},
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
        // diff beside the two checks of its documents: the time after both parses, and the peak
        // against holding both (each check's peak above the baseline, twice, plus the baseline).
        const double reads = t("check") + t("checkPair");
        const double both = p("check") + p("checkPair") - p("baseline");
        std::printf("         diff %.3f s: %.2f x the two checks, %.3f s after them (%.1f ms/MB); peak %.1f MiB, "
                    "%.2f x holding both (%.1f MiB)\n",
                    t("diff"), t("diff") / reads, t("diff") - reads, (t("diff") - reads) * 1000 / fileMB, p("diff"),
                    p("diff") / both, both);
        std::printf("         terms %.3f s, --json %.3f s: %.2f x, %.2f x check; peak %.1f MiB, %.1f MiB: %.2f x, %.2f x "
                    "check\n",
                    t("terms"), t("termsJson"), t("terms") / t("check"), t("termsJson") / t("check"), p("terms"),
                    p("termsJson"), p("terms") / p("check"), p("termsJson") / p("check"));
        std::remove(path.c_str());
        std::remove(pairPath.c_str());
    }
    std::remove(minimal.c_str());
    return 0;
}
