// The tool's subcommands, one file per group; each registers itself on the application and sets
// the exit status when it runs. Also the few things every subcommand shares: loading a document,
// reporting a failure, writing results, escaping names.
#ifndef ORVAML_TOOL_COMMANDS_H
#define ORVAML_TOOL_COMMANDS_H

#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "ORVAML.h"

namespace tool {

// Strings are held in UTF-8 while the tool works on a document.
constexpr int kUtf8 = 229;

// Exit statuses: success, a document failed (or, for diff, the documents differ), a usage error.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Set by the options every subcommand takes.
struct Settings {
    bool verbose = false; // failures keep the library's memory figures and source place
    int progress = -1;    // 1 always, 0 never, -1 when standard error is a terminal and the input large
    // The status when standard output cannot be written; diff makes it 2, its 1 meaning "differ".
    int writeFailed = kExitFailed;
};
Settings& settings();

// Parses `path` ("-": standard input) into `doc` and checks that its root element is "orvaml";
// on failure reports it and returns false.
bool load(LUMO::ORVAML& doc, const std::string& path);

// `s` with control characters, and bytes that are not UTF-8, written as \n, \t, \r or \xNN, so a
// name cannot break or forge a line of output. With `forJson`, only the bytes that are not UTF-8
// (JSON escapes the rest itself).
std::string escaped(const std::string& s, bool forJson = false);
// A path as messages and output name it: <stdin> for -, otherwise escaped as above.
std::string shownName(const std::string& path, bool forJson = false);

// "orvaml: WHERE: error CODE: message" on standard error; line and column come first when the
// message carries them, the memory figures only with --verbose. An empty WHERE names no place:
// "orvaml: error CODE: message".
void report(const std::string& where, const LUMO::CException& e);
// "orvaml: WHERE: error: message" on standard error ("orvaml: error: message" for an empty WHERE).
void report(const std::string& where, const std::string& message);

// The header fields as `info` shows them; the session password itself is never taken, only
// whether one is set.
nlohmann::ordered_json headerJson(LUMO::ORVAML& doc);

// Results go to standard output through here, so that a failed write is noticed.
void emit(const std::string& text);
// `value` as indented JSON and a line end; bytes that are not UTF-8 become U+FFFD.
std::string dumpJson(const nlohmann::ordered_json& value);
// Flushes standard output; a failed write is reported and makes the status settings().writeFailed.
int finish(int status);
// Declared after a command's documents: when the command ends (on every path but an exception)
// the process ends there with finish's code, before those documents are destroyed. Their memory
// goes back with the process at once instead of object by object. `last` is false for a document
// that more work follows.
class EndProcessHere {
public:
    explicit EndProcessHere(const int& status, bool last = true) : status(status), last(last) {}
    ~EndProcessHere();
    EndProcessHere(const EndProcessHere&) = delete;
    EndProcessHere& operator=(const EndProcessHere&) = delete;

private:
    const int& status;
    bool last;
};

// The help of --drop-written-only, which format and merge take: they read losslessly by default.
extern const char* const kDropWrittenOnlyHelp;

// Writes `doc` to `path`, or to standard output for "-"; false (reported) on failure.
bool save(LUMO::ORVAML& doc, const std::string& path);
// Refuses an empty output name at parse time.
std::string nonEmptyOutput(const std::string& value);

void addCheckCommands(CLI::App& app, int& status);   // check, format
void addInspectCommands(CLI::App& app, int& status); // info, find
void addTermsCommand(CLI::App& app, int& status);    // terms
void addMergeCommand(CLI::App& app, int& status);    // merge
void addDiffCommand(CLI::App& app, int& status);     // diff

} // namespace tool

#endif
