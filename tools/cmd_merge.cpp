// merge: merges documents into a base document and writes the result.
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"

namespace tool {

// Merges documents one after another into a base document in memory and writes the result once at
// the end. The order of the names matters, since each document meets what the earlier ones left in
// the base. If a load fails, the callback returns before save, so no output is written.
void addMergeCommand(CLI::App& app, int& status) {
    auto base = std::make_shared<std::string>();
    auto others = std::make_shared<std::vector<std::string> >();
    auto out = std::make_shared<std::string>();
    auto replace = std::make_shared<bool>(false);
    auto drop = std::make_shared<bool>(false);
    CLI::App* merge = app.add_subcommand("merge", "Merge each OTHER into BASE, in order, and write the result");
    merge->add_option("base", *base, "The document merged into (- for standard input)")->required();
    merge->add_option("others", *others, "Documents merged into BASE, in this order")->required();
    merge->add_option("-o,--output", *out, "Write the result here (atomically; - for standard output)")
        ->required()
        ->check(nonEmptyOutput);
    merge->add_flag("--replace", *replace,
                    "The extraction resources of each OTHER replace those of BASE instead of being merged");
    merge->add_flag("--drop-written-only", *drop, kDropWrittenOnlyHelp);
    merge->callback([base, others, out, replace, drop, &status] {
        LUMO::ORVAML doc;
        EndProcessHere end(status);
        doc.setLossless(!*drop);
        if (!load(doc, *base)) {
            status = kExitFailed;
            return;
        }
        for (const std::string& path : *others) {
            // Objects without a counterpart are shared with `doc`, so they outlive `other`.
            LUMO::ORVAML other;
            // The same choice as for `doc`, made before loading, so that base and merged documents
            // are read alike.
            other.setLossless(!*drop);
            // The first document that fails ends the command; load has already reported why.
            if (!load(other, path)) {
                status = kExitFailed;
                return;
            }
            doc.merge(other, *replace);
        }
        // Reached only when every input was loaded and merged.
        if (!save(doc, *out)) status = kExitFailed;
    });
}

} // namespace tool
