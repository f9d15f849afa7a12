// A program of another project: it sees only the installed headers and library.
#include <iostream>
#include <string>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "ORVAMLUtil.h"

int main() {
    LUMO::ORVAML doc;
    boost::shared_ptr<LUMO::TextService_> service = doc.addTextService(LUMO::ORVAMLDef::_TEXTSERVICE_NAME_EXTRACTOR_STR);
    service->addParameter("General")->addParameter(LUMO::ORVAMLDef::_PARAM_NAME_LANGUAGE_STR, "en");
    std::string text;
    doc.writeToString(text);
    LUMO::ORVAML back;
    try {
        back.parseFromString(text, 229);
        back.parseFromString("<orvaml>", 229);
    } catch (const LUMO::CException& e) {
        std::cout << "caught " << e.getErrorCode() << "\n";
    }
    std::cout << back.textServices.size() << " " << back.textServices[0]->getName() << "\n";
    return back.textServices.size() == 1 ? 0 : 1;
}
