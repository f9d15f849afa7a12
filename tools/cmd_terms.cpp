// terms: the lead terms of a document's text model, each followed by its follow terms. Rows are
// written as they are made, text or JSON alike, so the command needs little beyond the document.
#include <memory>
#include <string>

#include "Commands.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLTextModel.h"
#include "ORVAMLUtil.h"

namespace tool {

namespace {

// An id with its kind's prefix, as find takes it; empty for none (-1).
std::string prefixed(LUMO::ObjectType kind, int id) {
    std::string text;
    if (id != -1) LUMO::ORVAMLUtil::setIDToString(kind, id, text);
    return text;
}

// A JSON string as dumpJson writes it. A string value holds no children, so neither making nor
// destroying it allocates beyond the text.
std::string jsonString(const std::string& s) {
    return nlohmann::ordered_json(s).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
std::string jsonId(const std::string& id) { return id.empty() ? "null" : jsonString(id); }

// Output in pieces of about a megabyte.
class Rows {
public:
    void add(const std::string& s) {
        out += s;
        if (out.size() >= (1u << 20)) flush();
    }
    void flush() {
        emit(out);
        out.clear();
    }

private:
    std::string out;
};

} // namespace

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
        if (boost::shared_ptr<LUMO::TextModel_> model = doc.getTextModel()) model->getLeadFollowTerms(list);
        Rows rows;
        if (*json) {
            rows.add("{\n  \"file\": " + jsonString(shownName(*file, true)) + ",\n  \"terms\": [");
            const char* separator = "\n";
            for (const auto& entry : list) {
                const LUMO::Term_& t = *entry.first;
                rows.add(separator + std::string("    {\n      \"id\": ") + jsonId(prefixed(LUMO::OT_TERM, t.getID())) +
                         ",\n      \"form\": " + jsonString(t.getForm()) +
                         ",\n      \"type\": " + jsonId(prefixed(LUMO::OT_TYPE, entry.second)) +
                         ",\n      \"lead\": " + jsonId(prefixed(LUMO::OT_TERM, t.getLeadTerm())) + "\n    }");
                separator = ",\n";
            }
            rows.add(list.empty() ? "]\n}\n" : "\n  ]\n}\n");
        } else {
            auto column = [](const std::string& id) { return id.empty() ? std::string("-") : id; };
            rows.add("id\tform\ttype\tlead\n");
            for (const auto& entry : list) {
                const LUMO::Term_& t = *entry.first;
                rows.add(column(prefixed(LUMO::OT_TERM, t.getID())) + '\t' + escaped(t.getForm()) + '\t' +
                         column(prefixed(LUMO::OT_TYPE, entry.second)) + '\t' +
                         column(prefixed(LUMO::OT_TERM, t.getLeadTerm())) + '\n');
            }
        }
        rows.flush();
    });
}

} // namespace tool
