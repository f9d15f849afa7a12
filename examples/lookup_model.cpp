// Reads a document and answers the usual questions about it: what it holds, objects by id, name
// and role, the model type, parameter values, types, descriptors, and one object as XML.
//
//     lookup_model IN
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "ORVAMLOutput.h"
#include "ORVAMLUtil.h"

using namespace LUMO;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lookup_model IN\n";
        return 2;
    }
    try {
        ORVAML doc;
        doc.parseFromFile(argv[1], ENCODING_UTF8);
        std::cout << "project " << doc.getProjectName() << ", language " << ORVAMLUtil::langToStr(doc.getLanguage())
                  << "\n";

        // getObjects walks the whole graph on every call; a mask may combine kinds.
        const struct {
            ObjectType kind;
            const char* name;
        } kinds[] = {{OT_TERM, "terms"},       {OT_CONCEPT, "concepts"},  {OT_TYPE, "types"},
                     {OT_CATEGORY, "categories"}, {OT_LEX_GROUP, "lexical groups"}, {OT_PARAMETER, "parameters"}};
        std::vector<boost::shared_ptr<Object_> > found;
        for (const auto& k : kinds) {
            doc.getObjects(k.kind, found); // empties `found` first
            std::cout << k.name << ": " << found.size() << "\n";
        }
        doc.getObjects(OT_LEX_GROUP, found, OT_TEXT_MODEL);
        std::cout << "lexical groups of the text model: " << found.size() << "\n";

        // By id: the string form ("t2") or the number and the kind.
        boost::shared_ptr<Object_> object = doc.findObjectByID("t2");
        if (object) std::cout << "t2 is the term " << static_cast<Term_&>(*object).getForm() << "\n";
        object = doc.findObjectByID(1, OT_TYPE);
        if (object) std::cout << "y1 is the type " << static_cast<Type_&>(*object).getName() << "\n";
        std::cout << "t999 " << (doc.findObjectByID("t999") ? "exists" : "does not exist") << "\n";

        // By name and by role: the results are appended to the list.
        found.clear();
        doc.findObjectsByName("service", OT_CONCEPT, found);
        doc.findObjectsByRole(ORVAMLDef::_PARAM_LEXGROUP_ROLE_TAXONOMY, OT_LEX_GROUP, found);
        for (const boost::shared_ptr<Object_>& o : found)
            std::cout << "found " << (o->getObjectType() == OT_CONCEPT ? "the concept " : "the lexical group ")
                      << dynamic_cast<Name_&>(*o).getName() << "\n";

        static const char* const modelTypes[] = {"none", "boolean, by document frequency", "boolean", "not boolean"};
        std::cout << "model type: " << modelTypes[doc.getModelType()] << "\n";

        std::vector<std::string> values;
        doc.getParamValues("fileExtensions", values);
        std::cout << "fileExtensions:";
        for (const std::string& v : values) std::cout << " " << v;
        std::cout << "\n";

        std::map<int, std::string> types;
        doc.getTypesMap(types);
        for (const auto& t : types) std::cout << "document type y" << t.first << ": " << t.second << "\n";

        // 1: a GETVIEW category group uses it; 2: a TAXONOMY category group does.
        std::cout << "string descriptors: " << doc.checkForStringDescriptors()
                  << ", text-link rules: " << doc.checkForTLADescriptors() << "\n";

        // One object as XML, through an output context for the document's encoding.
        ORVAMLOutput context(doc.getToEncoding());
        boost::shared_ptr<Type_> person = boost::static_pointer_cast<Type_>(doc.findObjectByID("y1"));
        person->toXML(std::cout, &context);
    } catch (const CException& e) {
        std::cerr << e.getFullMessage() << "\n";
        return 1;
    }
    return 0;
}
