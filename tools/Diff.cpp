// The printing of a comparison; the comparison itself is the library's.
#include "Diff.h"

#include "Commands.h"

namespace tool {

namespace {

using nlohmann::ordered_json;

// Indexed by the number of a LUMO::CompareKind, so the order here must follow that enumeration.
// diffText appends the entry to a std::string, and an entry left out at the end would be a null
// pointer there.
const char* const kKindPlurals[LUMO::COMPARE_KINDS] = {"header",     "types",    "terms",
                                                       "concepts",   "relations", "categories",
                                                       "services",   "parameter containers", "parameters"};

// A field's value in a line of text: strings quoted, a list in brackets, none as "none".
std::string shownValue(const LUMO::CompareValue& v) {
    // LIST leaves the switch instead of returning, and so would a kind without a case here: both
    // are shown as lists by the code below.
    switch (v.kind) {
    case LUMO::CompareValue::NONE: return "none";
    case LUMO::CompareValue::FLAG: return v.flag ? "true" : "false";
    case LUMO::CompareValue::NUMBER: return std::to_string(v.number);
    case LUMO::CompareValue::TEXT: return "\"" + escaped(v.text) + "\"";
    case LUMO::CompareValue::LIST: break;
    }
    std::string out;
    // The result so far is empty only before the first item, because even an empty text is shown
    // as a pair of quotes. A list of 1 and "x" becomes [1, "x"], and an empty one [].
    for (const LUMO::CompareValue& item : v.items) out += (out.empty() ? "" : ", ") + shownValue(item);
    return "[" + out + "]";
}

// The JSON counterpart of shownValue: types are kept, none becomes null, and text goes in
// unescaped because the JSON writer does its own escaping.
ordered_json jsonValue(const LUMO::CompareValue& v) {
    switch (v.kind) {
    case LUMO::CompareValue::NONE: return nullptr;
    case LUMO::CompareValue::FLAG: return v.flag;
    case LUMO::CompareValue::NUMBER: return v.number;
    case LUMO::CompareValue::TEXT: return v.text;
    case LUMO::CompareValue::LIST: break;
    }
    ordered_json out = ordered_json::array();
    for (const LUMO::CompareValue& item : v.items) out.push_back(jsonValue(item));
    return out;
}

LUMO::CompareKind kindAt(int k) { return static_cast<LUMO::CompareKind>(k); }

} // namespace

std::string diffText(const LUMO::Comparison& comparison) {
    std::string out;
    for (const LUMO::Difference& d : comparison.differences()) {
        out += LUMO::Comparison::kindWord(d.kind);
        out += std::string(" ") + LUMO::Comparison::changeWord(d.change) + " " + escaped(d.key);
        // The first field follows the key after a colon and later ones after a comma; a difference
        // without fields ends right after its key.
        const char* separator = ": ";
        for (const LUMO::CompareField& f : d.fields) {
            out += separator + f.name + " " + shownValue(f.a) + " -> " + shownValue(f.b);
            separator = ", ";
        }
        out += '\n';
        for (const std::string& x : d.descriptorsRemoved) out += "  - " + escaped(x) + '\n';
        for (const std::string& x : d.descriptorsAdded) out += "  + " + escaped(x) + '\n';
    }
    out += "Summary:";
    // Kinds with a count of 0 are listed too, so the summary has the same shape for any pair of
    // documents.
    for (int k = 0; k < LUMO::COMPARE_KINDS; ++k)
        out += std::string(k ? ", " : " ") + kKindPlurals[k] + " " + std::to_string(comparison.count(kindAt(k)));
    out += '\n';
    return out;
}

ordered_json diffJson(const LUMO::Comparison& comparison, const std::string& nameA, const std::string& nameB) {
    ordered_json summary = ordered_json::object();
    for (int k = 0; k < LUMO::COMPARE_KINDS; ++k)
        summary[LUMO::Comparison::kindName(kindAt(k))] = comparison.count(kindAt(k));
    ordered_json list = ordered_json::array();
    for (const LUMO::Difference& d : comparison.differences()) {
        ordered_json item;
        item["kind"] = LUMO::Comparison::kindWord(d.kind);
        item["change"] = LUMO::Comparison::changeWord(d.change);
        item["key"] = d.key;
        ordered_json fields = ordered_json::object();
        // Each field becomes an object with "a" and "b": the JSON library reads a list of pairs
        // that start with a string as an object. Fields are keyed by name, so a repeated name
        // would overwrite the earlier one.
        for (const LUMO::CompareField& f : d.fields) fields[f.name] = {{"a", jsonValue(f.a)}, {"b", jsonValue(f.b)}};
        item["fields"] = std::move(fields);
        // Empty descriptor lists are left out, whereas "fields" is present even when it is empty.
        if (!d.descriptorsRemoved.empty()) item["descriptorsRemoved"] = d.descriptorsRemoved;
        if (!d.descriptorsAdded.empty()) item["descriptorsAdded"] = d.descriptorsAdded;
        list.push_back(std::move(item));
    }
    ordered_json result;
    result["a"] = nameA;
    result["b"] = nameB;
    result["same"] = comparison.same();
    result["summary"] = std::move(summary);
    result["differences"] = std::move(list);
    return result;
}

} // namespace tool
