// check and format.
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "ORVAMLSchema.h"

namespace tool {

namespace {

// Reports each place where `file` departs from the format's schema on standard error, as
// orvaml: FILE:LINE:COLUMN: error: message; true when there is none.
bool valid(const std::string& file) {
    std::vector<LUMO::SchemaViolation> found;
    try {
        // An exception means the file could not be validated at all, which counts as not valid;
        // violations come back in the list instead.
        found = LUMO::ORVAMLSchema::validateFile(file);
    } catch (const LUMO::CException& e) {
        report(file, e);
        return false;
    }
    for (const LUMO::SchemaViolation& v : found)
        report(file + ":" + std::to_string(v.line) + ":" + std::to_string(v.column), v.message);
    return found.empty();
}

} // namespace

void addCheckCommands(CLI::App& app, int& status) {
    // The options and the callback are used after this function has returned, so their values live
    // in shared pointers that the callback copies. `status` is held by reference and must outlive
    // the app's parse.
    auto files = std::make_shared<std::vector<std::string> >();
    auto strict = std::make_shared<bool>(false);
    auto quiet = std::make_shared<bool>(false);
    CLI::App* check = app.add_subcommand("check", "Parse each file; print FILE: OK, or the failure on standard error");
    check->add_option("files", *files, "ORVAML documents (- for standard input)")->required();
    check->add_flag("--strict", *strict,
                    "Also validate each file against the format's schema (the written form), printing each "
                    "violation as a failure at its FILE:LINE:COLUMN; not for standard input");
    check->add_flag("-q,--quiet", *quiet, "Print no FILE: OK lines; failures are still reported");
    check->callback([files, strict, quiet, &status] {
        // All names are looked at before any file is loaded, so a - anywhere stops the command
        // before it prints a result. Validation opens the file by name, after load has already
        // read it.
        if (*strict)
            for (const std::string& file : *files)
                if (file == "-") throw CLI::ValidationError("--strict", "needs file names, not standard input");
        for (const std::string& file : *files) {
            LUMO::ORVAML doc;
            // Only the last round ends the process. Addresses are compared, not names, so "check a
            // b a" does not stop after its first file.
            EndProcessHere end(status, &file == &files->back());
            if (load(doc, file) && (!*strict || valid(file))) {
                if (!*quiet) emit(shownName(file) + ": OK\n");
            } else {
                // Never set back, so one bad file fails the whole run even when later ones are
                // fine.
                status = kExitFailed;
            }
        }
    });

    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>("-");
    auto drop = std::make_shared<bool>(false);
    CLI::App* format = app.add_subcommand("format", "Parse a file and write it back, keeping everything it holds");
    format->add_option("file", *in, "ORVAML document (- for standard input)")->required();
    format->add_option("-o,--output", *out, "Write here (atomically) instead of standard output (-)")
        ->check(nonEmptyOutput);
    format->add_flag("--drop-written-only", *drop, kDropWrittenOnlyHelp);
    format->callback([in, out, drop, &status] {
        LUMO::ORVAML doc;
        EndProcessHere end(status);
        // Set before load because the choice affects what is read as well as what is written.
        doc.setLossless(!*drop);
        // When loading fails, save is not called, so an existing output file stays as it was.
        if (!load(doc, *in) || !save(doc, *out)) status = kExitFailed;
    });
}

} // namespace tool
