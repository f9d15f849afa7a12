// terms: the lead terms of a document's text model, each followed by its follow terms.
#include <memory>
#include <string>

#include "Commands.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLTextModel.h"
#include "ORVAMLUtil.h"

namespace tool {

namespace {

using nlohmann::ordered_json;

// An id with its kind's prefix, as find takes it; none is -1.
ordered_json prefixed(LUMO::ObjectType kind, int id) {
    // Null and not a string, so that JSON output shows a real null and column can turn it into a
    // dash.
    if (id == -1) return nullptr;
    std::string text;
    LUMO::ORVAMLUtil::setIDToString(kind, id, text);
    return text;
}

// Takes only null or a string, which is what prefixed returns; get would throw for a number.
std::string column(const ordered_json& value) { return value.is_null() ? "-" : value.get<std::string>(); }

} // namespace

// Builds one JSON row a term and derives both output forms from these rows. The order is the one
// in which getLeadFollowTerms fills the list.
void addTermsCommand(CLI::App& app, int& status) {
    auto file = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    CLI::App* terms = app.add_subcommand(
        "terms", "List each lead term followed by its follow terms: id, form, type, lead (tab-separated, - for none)");
    terms->add_option("file", *file, "ORVAML document (- for standard input)")->required();
    terms->add_flag("--json", *json, "Print one JSON object instead of text");
    terms->callback([file, json, &status] {
        LUMO::ORVAML doc;
        EndProcessHere end(status);
        if (!load(doc, *file)) {
            status = kExitFailed;
            return;
        }
        LUMO::TermPairList list;
        // Without a text model the list stays empty: the text output is then the heading line
        // alone and the JSON has an empty "terms" array.
        if (boost::shared_ptr<LUMO::TextModel_> model = doc.getTextModel()) model->getLeadFollowTerms(list);
        ordered_json rows = ordered_json::array();
        for (const auto& entry : list) {
            LUMO::Term_& t = *entry.first;
            // Each inner pair begins with a string, so the library makes an object of the list and
            // not an array of arrays.
            rows.push_back({{"id", prefixed(LUMO::OT_TERM, t.getID())},
                            {"form", t.getForm()},
                            {"type", prefixed(LUMO::OT_TYPE, entry.second)},
                            {"lead", prefixed(LUMO::OT_TERM, t.getLeadTerm())}});
        }
        if (*json) {
            // The form goes into the JSON unescaped; dumpJson takes care of control characters and
            // of invalid UTF-8.
            emit(dumpJson({{"file", *file == "-" ? std::string("<stdin>") : escaped(*file, true)}, {"terms", rows}}));
            return;
        }
        std::string out = "id\tform\ttype\tlead\n";
        for (const ordered_json& row : rows)
            out += column(row["id"]) + '\t' + escaped(row["form"].get<std::string>()) + '\t' + column(row["type"]) +
                   '\t' + column(row["lead"]) + '\n';
        emit(out);
    });
}

} // namespace tool
