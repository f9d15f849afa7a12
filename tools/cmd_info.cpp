// info and find.
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "ORVAMLOutput.h"
#include "ORVAMLUtil.h"

namespace tool {

namespace {

using nlohmann::ordered_json;

// Pairs a type with the name it gets in both the JSON and the text output of info.
struct Kind {
    LUMO::ObjectType type;
    const char* name;
};

// Every kind getObjects collects, in the order of the enumeration.
const Kind kKinds[] = {
    {LUMO::OT_TERM, "terms"},
    {LUMO::OT_CONCEPT, "concepts"},
    {LUMO::OT_TYPE, "types"},
    {LUMO::OT_CONCEPT_VECTOR, "conceptVectors"},
    {LUMO::OT_TERM_VECTOR, "termVectors"},
    {LUMO::OT_CLUSTER, "clusters"},
    {LUMO::OT_CATEGORY, "categories"},
    {LUMO::OT_SEGMENT, "segments"},
    {LUMO::OT_DOCUMENT, "documents"},
    {LUMO::OT_FILE, "files"},
    {LUMO::OT_VIEW, "views"},
    {LUMO::OT_LEX_GROUP, "lexGroups"},
    {LUMO::OT_INDEX, "indexes"},
    {LUMO::OT_TEXT_SERVICE, "textServices"},
    {LUMO::OT_TEXT_MODEL, "textModels"},
    {LUMO::OT_TEXT_SCORE, "textScores"},
    {LUMO::OT_PARAMETER, "parameters"},
    {LUMO::OT_REPORT, "reports"},
    {LUMO::OT_DEF, "defs"},
    {LUMO::OT_DEF_GROUP, "defGroups"},
    {LUMO::OT_MATCH, "matches"},
    {LUMO::OT_DESCRIPTOR, "descriptors"},
    {LUMO::OT_PARAMETER_CONTAINER, "parameterContainers"},
    {LUMO::OT_TYPE_CONTAINER, "typeContainers"},
    {LUMO::OT_DESCRIPTOR_CONTAINER, "descriptorContainers"},
};

// The switch has no default, so a value outside the listed ones falls through to "UNKNOWN".
const char* modelTypeName(LUMO::ModelType t) {
    switch (t) {
    case LUMO::MODEL_TYPE_NONE: return "NONE";
    case LUMO::MODEL_TYPE_BOOLEAN_DOC_FREQUENCY: return "BOOLEAN_DOC_FREQUENCY";
    case LUMO::MODEL_TYPE_BOOLEAN: return "BOOLEAN";
    case LUMO::MODEL_TYPE_NOT_BOOLEAN: return "NOT_BOOLEAN";
    }
    return "UNKNOWN";
}

// A negative number stands for no port and becomes null, which plain prints as "not set"; 0 is
// kept as a number.
ordered_json port(int n) { return n >= 0 ? ordered_json(n) : ordered_json(nullptr); }

} // namespace

// The members keep the order in which they are added, and printText lists them in that same order,
// so moving a line here changes both outputs.
ordered_json headerJson(LUMO::ORVAML& doc) {
    ordered_json header;
    header["copyright"] = doc.getCopyright();
    header["applicationName"] = doc.getApplicationName();
    header["applicationVersion"] = doc.getApplicationVersion();
    header["createdBy"] = doc.getCreatedBy();
    header["projectName"] = doc.getProjectName();
    header["referenceTime"] = doc.getReferenceTime();
    header["debug"] = doc.getDebug();
    header["sslEnabled"] = doc.getSSLEnabled();
    header["lang"] = LUMO::ORVAMLUtil::langToStr(doc.getLanguage());
    header["locale"] = LUMO::ORVAMLUtil::langToStr(doc.getLocale());
    header["sessionId"] = doc.getSessionID();
    header["sessionHost"] = doc.getSessionHost();
    header["sessionPort"] = port(doc.getSessionPort());
    header["statusPort"] = port(doc.getStatusPort());
    header["sessionUser"] = doc.getSessionUser();
    // Tells only whether there is a password; the password itself is never put into the output.
    header["sessionPasswordSet"] = !doc.getSessionPassword().empty();
    header["extracted"] = doc.getExtracted();
    return header;
}

namespace {

// Everything `info` reports.
ordered_json describe(LUMO::ORVAML& doc, const std::string& path) {
    ordered_json header = headerJson(doc);

    ordered_json objects = ordered_json::object();
    // One vector serves every kind. The counts rely on getObjects leaving just the objects of the
    // asked kind in it.
    std::vector<boost::shared_ptr<LUMO::Object_> > found;
    for (const Kind& k : kKinds) {
        doc.getObjects(k.type, found);
        objects[k.name] = found.size();
    }

    ordered_json info;
    // Control characters stay as they are here, since the JSON writer escapes them; printText
    // makes them visible itself for the text form.
    info["file"] = shownName(path, true);
    info["header"] = header;
    info["objects"] = objects;
    info["modelType"] = modelTypeName(doc.getModelType());
    ordered_json terms;
    // The counts start at 0 and stay so for a document without a text model, so "termCounts" has
    // the same members either way.
    int lead = 0, follow = 0, pseudo = 0, relation = 0;
    if (boost::shared_ptr<LUMO::TextModel_> model = doc.getTextModel())
        model->getTermCounts(lead, follow, pseudo, relation);
    terms["lead"] = lead;
    terms["follow"] = follow;
    terms["pseudo"] = pseudo;
    terms["relation"] = relation;
    info["termCounts"] = terms;
    return info;
}

// Strings come out without quotes and flags as yes or no; what remains, such as a port number, is
// dumped as JSON, so 8080 prints as 8080.
std::string plain(const ordered_json& value) {
    if (value.is_null()) return "not set";
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
    return value.dump();
}

// Works from the object that describe built, so text and JSON show the same data. Each member
// named here must exist in it: reading a missing key from a const JSON object is undefined.
std::string printText(const ordered_json& info) {
    std::string out = "File: " + escaped(info["file"].get<std::string>()) + "\nHeader:\n";
    // Escaped after plain has turned the value into text, so a line break inside a header value
    // cannot start a new output line.
    for (const auto& field : info["header"].items()) out += "  " + field.key() + ": " + escaped(plain(field.value())) + "\n";
    out += "Objects:\n";
    for (const auto& count : info["objects"].items()) out += "  " + count.key() + ": " + count.value().dump() + "\n";
    out += "Model type: " + info["modelType"].get<std::string>() + "\n";
    out += "Terms:\n";
    for (const auto& count : info["termCounts"].items()) out += "  " + count.key() + ": " + count.value().dump() + "\n";
    return out;
}

// The kinds that have an id prefix of their own, as the id finder knows them.
const LUMO::ObjectType kPrefixedKinds[] = {LUMO::OT_TERM,     LUMO::OT_CONCEPT,  LUMO::OT_TYPE,
                                           LUMO::OT_CONCEPT_VECTOR, LUMO::OT_TERM_VECTOR, LUMO::OT_CLUSTER,
                                           LUMO::OT_CATEGORY, LUMO::OT_DOCUMENT, LUMO::OT_DESCRIPTOR_CONTAINER};

// An id string as a document may write it: the kind's prefix, then the number in any form the
// reader takes ("t01", "t+1" and "t1" are the same term).
boost::shared_ptr<LUMO::Object_> findById(LUMO::ORVAML& doc, const std::string& id) {
    // Splits the id after its leading letters: "cat7" gives the prefix "cat" and the number text
    // "7". Taking the whole run of letters keeps "cat7" from being read as a concept with the
    // prefix "c".
    std::size_t letters = 0;
    while (letters < id.size() && std::isalpha(static_cast<unsigned char>(id[letters]))) ++letters;
    const std::string prefix = id.substr(0, letters);
    // The prefix must match exactly, case included, and the first kind that has it decides. An
    // unknown prefix, or an id without letters that no kind's prefix matches, ends in a null
    // pointer.
    for (LUMO::ObjectType kind : kPrefixedKinds)
        if (LUMO::ORVAMLUtil::objectTypeToPrefix(kind) == prefix)
            return doc.findObjectByID(LUMO::ORVAMLUtil::getIDFromString(id.substr(letters)), kind);
    return boost::shared_ptr<LUMO::Object_>();
}

} // namespace

void addInspectCommands(CLI::App& app, int& status) {
    // These values are shared with the callback, which runs once this function has returned; info
    // and find keep separate file names.
    auto infoFile = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    CLI::App* info = app.add_subcommand("info", "Print the header, the number of objects of each kind and the model type");
    info->add_option("file", *infoFile, "ORVAML document (- for standard input)")->required();
    info->add_flag("--json", *json, "Print one JSON object instead of text");
    info->callback([infoFile, json, &status] {
        LUMO::ORVAML doc;
        // Declared after the document and so destroyed before it: the process ends there without
        // spending time on taking the document apart. The early return below passes through it as
        // well.
        EndProcessHere end(status);
        if (!load(doc, *infoFile)) {
            status = kExitFailed;
            return;
        }
        ordered_json described = describe(doc, *infoFile);
        // Both forms are built whole before anything is written.
        emit(*json ? dumpJson(described) : printText(described));
    });

    auto findFile = std::make_shared<std::string>();
    auto id = std::make_shared<std::string>();
    CLI::App* find = app.add_subcommand("find", "Print the XML of the object with an id string (t12, c3, y1, cat7, ...)");
    find->add_option("file", *findFile, "ORVAML document (- for standard input)")->required();
    find->add_option("id", *id, "Id string: the kind's prefix and the number")->required();
    find->callback([findFile, id, &status] {
        LUMO::ORVAML doc;
        EndProcessHere end(status);
        if (!load(doc, *findFile)) {
            status = kExitFailed;
            return;
        }
        boost::shared_ptr<LUMO::Object_> found = findById(doc, *id);
        // The cast gives null for a null pointer too, so one test covers an unknown id and an
        // object that cannot be written as XML. `found` keeps the object alive while the bare
        // pointer is in use.
        LUMO::Serializable_* object = dynamic_cast<LUMO::Serializable_*>(found.get());
        if (!object) {
            report(*findFile, "no object with id \"" + *id + "\"");
            status = kExitFailed;
            return;
        }
        try {
            // The output context is made for the document's own target encoding.
            LUMO::ORVAMLOutput context(doc.getToEncoding());
            std::ostringstream xml;
            // Written to a string first, so that an exception halfway leaves no partial XML on
            // standard output.
            object->toXML(xml, &context);
            std::string text = xml.str();
            // Elements without children end without a line break.
            if (text.empty() || text.back() != '\n') text += '\n';
            emit(text);
        } catch (const LUMO::CException& e) {
            report(*findFile, e);
            status = kExitFailed;
        }
    });
}

} // namespace tool
