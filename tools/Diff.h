// How `orvaml diff` shows a comparison of two documents (LUMO::compare): as lines of text or as
// one JSON object.
#ifndef ORVAML_TOOL_DIFF_H
#define ORVAML_TOOL_DIFF_H

#include <string>

#include <nlohmann/json.hpp>

#include "ORVAML.h"

namespace tool {

// One line a difference (descriptor changes on indented lines of their own), then the summary.
std::string diffText(const LUMO::Comparison& comparison);
// The same as one JSON object: the two names, "same", "summary" (counts per kind), "differences"
// (each with "kind", "change", "key" and "fields", and for categories "descriptorsRemoved" and
// "descriptorsAdded" when there are any).
nlohmann::ordered_json diffJson(const LUMO::Comparison& comparison, const std::string& nameA, const std::string& nameB);

} // namespace tool

#endif
