// terms: the lead terms of a document's text model, each followed by its follow terms.
#include <iostream>
#include <memory>
#include <string>

#include "Commands.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLTextModel.h"

namespace tool {

void addTermsCommand(CLI::App& app, int& status) {
    auto file = std::make_shared<std::string>();
    CLI::App* terms = app.add_subcommand(
        "terms", "List each lead term followed by its follow terms: id, form, type, lead id (tab-separated)");
    terms->add_option("file", *file, "ORVAML document")->required();
    terms->callback([file, &status] {
        LUMO::ORVAML doc;
        if (!load(doc, *file)) {
            status = 1;
            return;
        }
        boost::shared_ptr<LUMO::TextModel_> model = doc.getTextModel();
        if (!model) return;
        LUMO::TermPairList list;
        model->getLeadFollowTerms(list);
        std::string out;
        for (const auto& entry : list) {
            LUMO::Term_& t = *entry.first;
            out += std::to_string(t.getID());
            out += '\t';
            out += t.getForm();
            out += '\t';
            out += std::to_string(entry.second);
            out += '\t';
            out += std::to_string(t.getLeadTerm());
            out += '\n';
        }
        std::cout << out;
    });
}

} // namespace tool
