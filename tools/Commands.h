// The tool's subcommands, one file per group; each registers itself on the application and sets
// the exit status when it runs.
#ifndef ORVAML_TOOL_COMMANDS_H
#define ORVAML_TOOL_COMMANDS_H

#include <string>

#include <CLI/CLI.hpp>

#include "ORVAML.h"

namespace tool {

// Strings are held in UTF-8 while the tool works on a document.
constexpr int kUtf8 = 229;

// Parses `path` into `doc`; on failure prints the message to standard error and returns false.
bool load(LUMO::ORVAML& doc, const std::string& path);

void addCheckCommands(CLI::App& app, int& status);   // check, format
void addInspectCommands(CLI::App& app, int& status); // info, find
void addTermsCommand(CLI::App& app, int& status);    // terms
void addMergeCommand(CLI::App& app, int& status);    // merge

} // namespace tool

#endif
