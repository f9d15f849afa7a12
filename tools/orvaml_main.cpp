// orvaml: check, format (and more) ORVAML documents from the command line.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "ORVAML.h"

namespace {

// The encoding code strings are held in while a document is processed: UTF-8.
constexpr int kUtf8 = 229;

int check(const std::vector<std::string>& files) {
    int status = 0;
    for (const std::string& file : files) {
        try {
            LUMO::ORVAML doc;
            doc.parseFromFile(file, kUtf8);
            std::cout << file << ": OK\n";
        } catch (const LUMO::CException& e) {
            std::cout << file << ": " << e.getFullMessage() << "\n";
            status = 1;
        }
    }
    return status;
}

int format(const std::string& file, const std::string& output) {
    try {
        LUMO::ORVAML doc;
        doc.parseFromFile(file, kUtf8);
        if (output.empty()) {
            std::string text;
            doc.writeToString(text);
            std::cout << text;
        } else {
            doc.writeToFile(output);
        }
        return 0;
    } catch (const LUMO::CException& e) {
        std::cerr << file << ": " << e.getFullMessage() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Reads, checks and writes ORVAML documents."};
    app.require_subcommand(1);

    std::vector<std::string> checkFiles;
    CLI::App* checkCmd = app.add_subcommand("check", "Parse each file; print OK or the failure");
    checkCmd->add_option("files", checkFiles, "ORVAML documents")->required();

    std::string formatFile, formatOut;
    CLI::App* formatCmd = app.add_subcommand("format", "Parse a file and write it back");
    formatCmd->add_option("file", formatFile, "ORVAML document")->required();
    formatCmd->add_option("-o,--output", formatOut, "Write here instead of standard output");

    CLI11_PARSE(app, argc, argv);

    if (*checkCmd) return check(checkFiles);
    if (*formatCmd) return format(formatFile, formatOut);
    return 2;
}
