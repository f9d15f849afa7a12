// check and format.
#include <iostream>
#include <memory>
#include <vector>

#include "Commands.h"

namespace tool {

bool load(LUMO::ORVAML& doc, const std::string& path) {
    try {
        doc.parseFromFile(path, kUtf8);
        return true;
    } catch (const LUMO::CException& e) {
        std::cerr << path << ": " << e.getFullMessage() << "\n";
        return false;
    }
}

void addCheckCommands(CLI::App& app, int& status) {
    auto files = std::make_shared<std::vector<std::string> >();
    CLI::App* check = app.add_subcommand("check", "Parse each file; print OK or the failure");
    check->add_option("files", *files, "ORVAML documents")->required();
    check->callback([files, &status] {
        for (const std::string& file : *files) {
            try {
                LUMO::ORVAML doc;
                doc.parseFromFile(file, kUtf8);
                std::cout << file << ": OK\n";
            } catch (const LUMO::CException& e) {
                std::cout << file << ": " << e.getFullMessage() << "\n";
                status = 1;
            }
        }
    });

    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    CLI::App* format = app.add_subcommand("format", "Parse a file and write it back");
    format->add_option("file", *in, "ORVAML document")->required();
    format->add_option("-o,--output", *out, "Write here (atomically) instead of standard output");
    format->callback([in, out, &status] {
        LUMO::ORVAML doc;
        if (!load(doc, *in)) {
            status = 1;
            return;
        }
        try {
            if (out->empty()) {
                std::string text;
                doc.writeToString(text);
                std::cout << text;
            } else {
                doc.writeToFile(*out);
            }
        } catch (const LUMO::CException& e) {
            std::cerr << *out << ": " << e.getFullMessage() << "\n";
            status = 1;
        }
    });
}

} // namespace tool
