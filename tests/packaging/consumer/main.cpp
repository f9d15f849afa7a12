// A program of another project: it sees only the installed headers and library. It prints what
// it found; the packaging check compares the output.
#include <orvaml/ORVAML.h>
#include <orvaml/ORVAMLCompare.h>
#include <orvaml/ORVAMLDef.h>
#include <orvaml/ORVAMLUtil.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <string>

// Defined in plain_includes.cpp, which includes the headers without the folder prefix, so both
// include styles have to link into one program.
std::string projectNameOf(const std::string& text);

namespace {

const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<orvaml projectName=\"caf\xC3\xA9\">\n<textModel>\n"
    "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm id=\"t1\" f=\"paris\"/>\n<tm id=\"t2\" f=\"rome\"/>\n</lexGroup>\n"
    "</textModel>\n</orvaml>\n";

// Reads through a const document only.
void show(const LUMO::ORVAML& doc) {
    std::cout << doc.getProjectName() << " " << doc.getToEncoding();
    // The role is tested before the unchecked cast to Term_: in kDocument the lead group holds
    // only tm elements, here paris and rome.
    for (const auto& group : doc.getTextModel()->lexGroups)
        if (group->getRole() == LUMO::ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS)
            for (const auto& element : group->elements)
                std::cout << " " << static_cast<const LUMO::Term_&>(*element).getForm();
    std::cout << "\n";
}

} // namespace

int main(int argc, char** argv) {
    // No handler surrounds this parse, so the unclosed root's exception leaves main and ends the
    // process.
    if (argc > 1 && std::strcmp(argv[1], "uncaught") == 0) {
        LUMO::ORVAML doc;
        doc.parseFromString("<orvaml>", LUMO::ENCODING_UTF8); // std::terminate shows what()
    }
    // The macro is fixed when this program compiles, while the function answers from the library
    // it runs with; a mismatch ends the run before anything is parsed.
    if (std::strcmp(LUMO::getLibraryVersion(), ORVAML_VERSION_STRING) != 0) {
        std::cout << "headers " << ORVAML_VERSION_STRING << ", library " << LUMO::getLibraryVersion() << "\n";
        return 1;
    }
    LUMO::ORVAML parsed;
    parsed.parseFromString(kDocument, LUMO::ENCODING_UTF8);
    const LUMO::ORVAML& doc = parsed;
    show(doc);
    std::string written;
    doc.writeToString(written);
    std::cout << projectNameOf(written) << "\n";
    // The comparison's classes cross too.
    const LUMO::Comparison withEmpty = LUMO::compare(doc, LUMO::ORVAML());
    // Calling back() needs a non-empty list; the terms that only doc holds see to that.
    std::cout << (LUMO::compare(doc, doc).same() ? "same" : "differs") << " "
              << withEmpty.count(LUMO::COMPARE_TERM) << " " << LUMO::Comparison::changeWord(withEmpty.differences().back().change)
              << "\n";
    try {
        LUMO::ORVAML broken;
        broken.parseFromString("<orvaml>", LUMO::ENCODING_UTF8);
    } catch (const std::exception& e) {
        // The cast yields null unless the exception's type is recognised across the library
        // boundary, and then "?: " is printed.
        const auto* failure = dynamic_cast<const LUMO::CException*>(&e);
        // Only the literal's length counts: the first 23 characters of the message are kept, and a
        // shorter message is printed whole.
        std::cout << (failure && failure->getErrorCode() == LUMO::ERROR_PARSE_FATAL ? "not well-formed: " : "?: ")
                  << std::string(e.what()).substr(0, std::strlen("src/SaxHandler:93 - 102")) << "\n";
    }
    return 0;
}
