// orvaml: checks, formats, inspects, compares and merges ORVAML documents from the command line.
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

const char kFooter[] =
    "FILE may be - for standard input; -o - writes standard output.\n"
    "Exit status: 0 success, 1 a document failed (for diff: the documents differ), 2 a usage error (for diff\n"
    "also a document that cannot be read, or output that cannot be written).\n";

// The one-line answer to a bad command line, pointing to the help of what was being used.
int usageError(CLI::App& app, const CLI::ParseError& e) {
    std::string help = "orvaml";
    for (const CLI::App* sub : app.get_subcommands()) help += " " + sub->get_name();
    std::string message = e.what();
    std::vector<std::string> extra = app.remaining();
    if (help == "orvaml" && !extra.empty())
        message = (extra.front()[0] == '-' ? "unknown option '" : "unknown subcommand '") + extra.front() + "'";
    std::cerr << "orvaml: " << tool::escaped(message) << " (see '" << help << " --help')\n";
    return tool::kExitUsage;
}

int run(int argc, char** argv) {
    // Standard output is written only through tool::emit, which notices a failed write; a message
    // must not flush it behind the tool's back.
    std::cerr.tie(nullptr);
    CLI::App app{"Reads, checks, inspects, compares, merges and writes ORVAML documents.", "orvaml"};
    app.require_subcommand(1);
    app.fallthrough();
    app.footer(kFooter);
    app.set_version_flag("--version", std::string("orvaml ") + LUMO::getLibraryVersion(), "Print the library's version");
    tool::Settings& settings = tool::settings();
    app.add_flag("--verbose", settings.verbose, "Failures keep the library's source place and memory figures");
    app.add_flag_callback("--progress", [&settings] { settings.progress = 1; },
                          "Show a progress line while reading, whatever the input's size");
    app.add_flag_callback("--no-progress", [&settings] { settings.progress = 0; }, "Never show a progress line");
    int status = tool::kExitOk;
    tool::addCheckCommands(app, status);
    tool::addInspectCommands(app, status);
    tool::addTermsCommand(app, status);
    tool::addMergeCommand(app, status);
    tool::addDiffCommand(app, status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        std::ostringstream out, err; // help and version, on standard output
        int status = app.exit(e, out, err);
        tool::emit(out.str());
        if (!err.str().empty()) std::cerr << err.str();
        return status;
    } catch (const CLI::ParseError& e) {
        return usageError(app, e);
    }
    return status;
}

} // namespace

#ifdef _WIN32
// The arguments in UTF-8, as the library takes file names, whatever the system's code page.
static std::vector<std::string> utf8Arguments(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    int n = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (!wide) return args;
    for (int i = 0; n == argc && i < n; ++i) {
        int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        if (size <= 0) continue;
        std::string& arg = args[static_cast<std::size_t>(i)];
        arg.assign(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, &arg[0], size, nullptr, nullptr);
        arg.pop_back(); // the terminating zero
    }
    ::LocalFree(wide);
    return args;
}
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Documents are bytes: no line-end translation on the standard streams.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args = utf8Arguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& arg : args) pointers.push_back(&arg[0]);
    pointers.push_back(nullptr);
    argv = pointers.data();
#endif
    int status;
    // Nothing escapes: whatever goes wrong is a message and status 1.
    try {
        status = run(argc, argv);
    } catch (const LUMO::CException& e) {
        tool::report("", e);
        status = tool::kExitFailed;
    } catch (const std::bad_alloc&) {
        std::cerr << "orvaml: error: out of memory\n";
        status = tool::kExitFailed;
    } catch (const std::exception& e) {
        std::cerr << "orvaml: error: " << tool::escaped(e.what()) << "\n";
        status = tool::kExitFailed;
    } catch (...) {
        std::cerr << "orvaml: error: unexpected failure\n";
        status = tool::kExitFailed;
    }
    return tool::finish(status);
}
