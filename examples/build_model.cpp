// Builds a small document in code, saves it, and prints the text that was written.
//
//     build_model [OUT]        (OUT defaults to model.orvaml)
#include <iostream>
#include <string>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLDef.h"

using namespace LUMO;

namespace {

// A term as an extraction counts it: occurrences and documents, here and in the whole corpus.
boost::shared_ptr<Term_> term(const std::string& form, int id, int occurrences, int documents, int leadTerm = -1) {
    boost::shared_ptr<Term_> t = boost::make_shared<Term_>(form, occurrences, leadTerm, 1, id);
    t->setDocuments(documents);
    t->setGlobalOccurrences(occurrences);
    t->setGlobalDocuments(documents);
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "model.orvaml";
    try {
        ORVAML doc;
        // Every string below is UTF-8, so the document holds its strings in UTF-8.
        doc.setToEncoding("utf-8");
        doc.setProjectName("Café reviews");
        doc.setCreatedBy("build_model");

        // A document-level type, referred to by its id (1, written "y1").
        boost::shared_ptr<TypeContainer_> types = boost::make_shared<TypeContainer_>(LANG_EN, "NONLING", false);
        types->types.push_back(boost::make_shared<Type_>("Person", "PER", "#ff0000", -1, ANCHOR_NONE, 1));
        doc.documentTypeContainers.push_back(types);

        // The text model: one lead-term group of type 1 and one follow term.
        boost::shared_ptr<TextModel_> model = boost::make_shared<TextModel_>(TM_ROLE_FULL);
        //                          language  name  role  userDefined ordered  element kind  type
        boost::shared_ptr<lexGroup_> leads = boost::make_shared<lexGroup_>(
            LANG_EN, "lead terms", ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS, false, false, OT_TERM, 1);
        leads->elements.push_back(term("espresso", 1, 4, 3));
        leads->elements.push_back(term("crème brûlée", 2, 2, 2));
        boost::shared_ptr<lexGroup_> follows = boost::make_shared<lexGroup_>(
            LANG_EN, "follow terms", ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_FOLLOW_TERMS, false, false, OT_TERM, 1);
        follows->elements.push_back(term("espressos", 3, 1, 1, 1)); // its lead term is t1
        model->lexGroups.push_back(leads);
        model->lexGroups.push_back(follows);
        doc.setTextModel(model);

        // A text service with one parameter.
        boost::shared_ptr<TextService_> service = doc.addTextService(ORVAMLDef::_TEXTSERVICE_NAME_EXTRACTOR_STR);
        service->addParameter(ORVAMLDef::_PARAMETERS_NAME_GENERAL_STR)
            ->addParameter(ORVAMLDef::_PARAM_NAME_LANGUAGE_STR, "en");

        doc.writeToFile(out); // the file is replaced only once it is fully written

        std::string text;
        doc.writeToString(text);
        std::cout << text;
    } catch (const CException& e) {
        std::cerr << e.getFullMessage() << "\n";
        return 1;
    }
    return 0;
}
