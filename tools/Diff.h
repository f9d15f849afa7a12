// The object-level comparison behind `orvaml diff`: what differs between two documents, object by
// object, matched the way a merge would match them. Uses only the library's public API.
#ifndef ORVAML_TOOL_DIFF_H
#define ORVAML_TOOL_DIFF_H

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ORVAML.h"

namespace tool {

// The kinds compared, in the order they are reported.
enum class DiffKind { Header, Type, Term, Concept, Relation, Category, Service, ParameterContainer, Parameter };
constexpr int kDiffKinds = 9;

struct FieldChange {
    std::string name;
    nlohmann::ordered_json before; // as in the first document: a string, number, flag, list or null
    nlohmann::ordered_json after;  // as in the second
};

struct Difference {
    DiffKind kind;
    std::string change; // "added", "removed", "changed", "renumbered" (types) or "moved" (categories)
    std::string key;    // how the object is known in both documents
    std::vector<FieldChange> fields;
    std::vector<std::string> descriptorsAdded;   // categories: descriptors as XML, only in the second
    std::vector<std::string> descriptorsRemoved; // only in the first
};

// Every difference between `a` and `b`: header fields; types by name (letter case ignored); terms
// by form and type within the lead, follow and pseudo-term groups; concepts by name; relations by
// their terms; categories by id, else name, through the whole tree; text services, their parameter
// containers and parameters by name. Ids are compared by what they refer to.
std::vector<Difference> compareDocuments(LUMO::ORVAML& a, LUMO::ORVAML& b);

// One line a difference (descriptor changes on indented lines of their own), then the summary.
std::string diffText(const std::vector<Difference>& differences);
// The same as one JSON object: the two names, "same", "summary" (counts per kind), "differences".
nlohmann::ordered_json diffJson(const std::vector<Difference>& differences, const std::string& nameA,
                                const std::string& nameB);

} // namespace tool

#endif
