// diff: the object-level differences between two documents.
#include <memory>
#include <new>
#include <string>

#include "Commands.h"
#include "Diff.h"

namespace tool {

// Loads both documents, compares them and prints the result in one piece. Status keeps its
// incoming value when they are the same, and the option values sit in shared pointers because the
// callback runs after this function returns.
void addDiffCommand(CLI::App& app, int& status) {
    auto a = std::make_shared<std::string>();
    auto b = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    CLI::App* diff = app.add_subcommand(
        "diff", "Compare two documents object by object; exit 0 when they do not differ, 1 when they do, 2 when one "
        "cannot be read");
    diff->add_option("a", *a, "The first document (- for standard input)")->required();
    diff->add_option("b", *b, "The second document")->required();
    diff->add_flag("--json", *json, "Print one JSON object instead of text");
    diff->callback([a, b, json, &status] {
        LUMO::ORVAML first, second;
        EndProcessHere end(status);
        // As diff(1) and cmp(1): trouble is 2, so that 1 always means the documents differ.
        settings().writeFailed = kExitUsage;
        // A failure of the first document skips the second, so only one is reported.
        if (!load(first, *a) || !load(second, *b)) {
            status = kExitUsage;
            return;
        }
        try {
            const LUMO::Comparison comparison = LUMO::compare(first, second);
            emit(*json ? dumpJson(diffJson(comparison, shownName(*a, true), shownName(*b, true))) : diffText(comparison));
            // Differing is a result and not trouble, hence a status of its own.
            if (!comparison.same()) status = kExitFailed;
        } catch (const LUMO::CException& e) {
            // No file name is given, since a failed comparison belongs to neither document alone.
            report("", e);
            status = kExitUsage;
        } catch (const std::bad_alloc&) {
            report("", "out of memory");
            status = kExitUsage;
        }
    });
}

} // namespace tool
