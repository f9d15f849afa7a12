// check and format.
#include <memory>
#include <vector>

#include "Commands.h"

namespace tool {

void addCheckCommands(CLI::App& app, int& status) {
    auto files = std::make_shared<std::vector<std::string> >();
    CLI::App* check = app.add_subcommand("check", "Parse each file; print FILE: OK, or the failure on standard error");
    check->add_option("files", *files, "ORVAML documents (- for standard input)")->required();
    check->callback([files, &status] {
        for (const std::string& file : *files) {
            LUMO::ORVAML doc;
            if (load(doc, file))
                emit((file == "-" ? std::string("<stdin>") : escaped(file)) + ": OK\n");
            else
                status = kExitFailed;
        }
    });

    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>("-");
    CLI::App* format = app.add_subcommand("format", "Parse a file and write it back");
    format->add_option("file", *in, "ORVAML document (- for standard input)")->required();
    format->add_option("-o,--output", *out, "Write here (atomically) instead of standard output (-)")
        ->check(nonEmptyOutput);
    format->callback([in, out, &status] {
        LUMO::ORVAML doc;
        if (!load(doc, *in) || !save(doc, *out)) status = kExitFailed;
    });
}

} // namespace tool
