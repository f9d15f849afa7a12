// Merges a new extraction into a project: the term groups term by term, everything else with the
// document merge; then lists the lead terms with their follow terms.
//
//     merge_extraction PROJECT EXTRACTION OUT
#include <iostream>
#include <string>
#include <vector>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "ORVAMLUtil.h"

using namespace LUMO;

namespace {

bool isTermGroup(const lexGroup_& g) {
    const std::string& role = g.getRole();
    return role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS ||
           role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_FOLLOW_TERMS ||
           role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_PSEUDO_TERM ||
           role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_RELATION;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: merge_extraction PROJECT EXTRACTION OUT\n";
        return 2;
    }
    try {
        ORVAML project, extraction;
        project.parseFromFile(argv[1], ENCODING_UTF8);
        extraction.parseFromFile(argv[2], ENCODING_UTF8);
        boost::shared_ptr<TextModel_> model = project.getTextModel();

        // The term groups, term by term: a known term takes the new counts, a new one is
        // appended, terms the extraction lacks stay. They are taken out of the extraction first:
        // the document merge would match each group and replace its elements wholesale.
        std::vector<boost::shared_ptr<lexGroup_> >& incoming = extraction.getTextModel()->lexGroups;
        for (std::size_t i = 0; i < incoming.size();) {
            if (isTermGroup(*incoming[i])) {
                model->mergeTermLexGroups(incoming[i], false);
                incoming.erase(incoming.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }

        // Everything else: header, types, services. A project type matched by name takes the
        // extraction's id; the project's service groups are renumbered with it.
        project.merge(extraction, false);
        for (const auto& pair : project.getTypeIdMap())
            std::cout << "type y" << pair.first << " is now y" << pair.second << "\n";

        int lead, follow, pseudo, relation;
        model->getTermCounts(lead, follow, pseudo, relation);
        std::cout << lead << " lead terms, " << follow << " follow terms\n";

        // Each lead term, then its follow terms (the follow-term map is loaded and unloaded).
        TermPairList terms;
        model->getLeadFollowTerms(terms);
        for (const auto& pair : terms) {
            const Term_& term = *pair.first;
            if (term.getLeadTerm() == -1)
                std::cout << "t" << term.getID() << " " << term.getForm() << " (occ " << term.getOccurrences()
                          << ", type y" << pair.second << ")\n";
            else
                std::cout << "    t" << term.getID() << " " << term.getForm() << "\n";
        }

        project.writeToFile(argv[3]);
    } catch (const CException& e) {
        std::cerr << e.getFullMessage() << "\n";
        return 1;
    }
    return 0;
}
