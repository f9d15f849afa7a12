// Reads a document, changes it, saves it, and reads the saved file back to show the changes.
//
//     read_change_save IN OUT
#include <iostream>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "ORVAMLUtil.h"

using namespace LUMO;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: read_change_save IN OUT\n";
        return 2;
    }
    try {
        ORVAML doc;
        doc.setLossless(true); // read every field the writer writes, so that saving loses nothing
        doc.parseFromFile(argv[1], ENCODING_UTF8); // hold the strings in UTF-8

        // Header fields: string getters return a reference that may be changed in place.
        doc.getProjectName() += " (reviewed)";
        doc.setSessionPassword(""); // an empty string attribute is not written

        // Every term of every group: upper-case the first letter of each form.
        std::vector<boost::shared_ptr<Object_> > terms;
        doc.getObjects(OT_TERM, terms);
        for (const boost::shared_ptr<Object_>& object : terms) {
            Term_& term = static_cast<Term_&>(*object);
            std::string& form = term.getForm();
            if (!form.empty() && form[0] >= 'a' && form[0] <= 'z') form[0] = char(form[0] - 'a' + 'A');
        }

        // A new lead term in the first lead-term group of the text model.
        boost::shared_ptr<TextModel_> model = doc.getTextModel();
        for (const boost::shared_ptr<lexGroup_>& group : model->lexGroups)
            if (group->getRole() == ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS) {
                group->elements.push_back(boost::make_shared<Term_>("Opening hours", 1, -1, 1, 99));
                break;
            }
        // The id map was filled by no lookup yet; after adding objects to a document that has
        // been looked up, mark it out of date so that the new ids are found.
        doc.setIdMapOutOfDate();

        doc.writeToFile(argv[2]);

        ORVAML saved;
        saved.parseFromFile(argv[2], ENCODING_UTF8);
        std::cout << "project: " << saved.getProjectName() << "\n";
        std::vector<boost::shared_ptr<Object_> > savedTerms;
        saved.getObjects(OT_TERM, savedTerms);
        std::cout << "terms: " << terms.size() << " before, " << savedTerms.size() << " after\n";
        for (const boost::shared_ptr<Object_>& object : savedTerms) {
            const Term_& term = static_cast<const Term_&>(*object);
            std::cout << "  t" << term.getID() << " " << term.getForm() << "\n";
        }
    } catch (const CException& e) {
        std::cerr << e.getFullMessage() << "\n";
        return 1;
    }
    return 0;
}
