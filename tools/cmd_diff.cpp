// diff: the object-level differences between two documents.
#include <memory>
#include <string>

#include "Commands.h"
#include "Diff.h"

namespace tool {

// Loads two documents, has compareDocuments list their differences and prints the list as text or
// JSON. The callback runs while the command line is parsed and owns its option values jointly with
// this function. Its result leaves through `status`.
void addDiffCommand(CLI::App& app, int& status) {
    auto a = std::make_shared<std::string>();
    auto b = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    CLI::App* diff = app.add_subcommand(
        "diff", "Compare two documents object by object; exit 0 when they do not differ, 1 when they do");
    diff->add_option("a", *a, "The first document (- for standard input)")->required();
    diff->add_option("b", *b, "The second document")->required();
    diff->add_flag("--json", *json, "Print one JSON object instead of text");
    diff->callback([a, b, json, &status] {
        LUMO::ORVAML first, second;
        EndProcessHere end(status);
        // The second document is not read when the first one fails.
        if (!load(first, *a) || !load(second, *b)) {
            status = kExitFailed;
            return;
        }
        std::vector<Difference> differences = compareDocuments(first, second);
        auto shown = [](const std::string& path) { return path == "-" ? std::string("<stdin>") : escaped(path, true); };
        emit(*json ? dumpJson(diffJson(differences, shown(*a), shown(*b))) : diffText(differences));
        // The same status as a failed load; only the message on standard error tells the two
        // apart.
        if (!differences.empty()) status = kExitFailed;
    });
}

} // namespace tool
