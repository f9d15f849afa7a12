// The document: header fields, reading and writing, lookups, inspection and merging.
#include <cctype>

#include "Bind.h"
#include "ORVAMLUtil.h"

namespace orvamlpy {

using namespace LUMO;

namespace {

using DocumentPtr = boost::shared_ptr<ORVAML>;

// Documents made in Python hold their strings in UTF-8, as Python gives them.
DocumentPtr newDocument() {
    // Both parsers and the Python constructor start here, so a document made from Python has its
    // target encoding set before any string is put into it.
    DocumentPtr doc = boost::make_shared<ORVAML>();
    doc->setToEncoding(ORVAMLUtil::encodingToStr(ENCODING_UTF8));
    return doc;
}

// The encoding a text's XML declaration names, or "" when it names none.
std::string declaredEncoding(const std::string& text) {
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (text.compare(start, 5, "<?xml") != 0) return "";
    std::size_t end = text.find("?>", start);
    std::size_t at = text.find("encoding", start);
    if (at == std::string::npos || at > end) return "";
    at = text.find_first_of("\"'", at);
    if (at == std::string::npos || at > end) return "";
    std::size_t close = text.find(text[at], at + 1);
    if (close == std::string::npos || close > end) return "";
    return text.substr(at + 1, close - at - 1);
}

DocumentPtr parseString(const py::object& text, int encoding, bool lossless) {
    // str is handed over as UTF-8; bytes as they are, for documents declaring another encoding.
    std::string bytes = toStd(text);
    if (PyUnicode_Check(text.ptr())) {
        // The parser would read the UTF-8 of the str as the declared encoding.
        std::string declared = declaredEncoding(bytes);
        std::string name;
        for (char c : declared)
            if (c != '-' && c != '_') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!declared.empty() && name != "utf8" && ORVAMLUtil::encodingFromStr(declared) != ENCODING_UTF8)
            throw py::value_error("the text declares the encoding " + declared +
                                  ": pass bytes for a document that declares its encoding");
    }
    DocumentPtr doc = newDocument();
    doc->setLossless(lossless);
    // The document is not yet visible to any other thread.
    py::gil_scoped_release release;
    doc->parseFromString(bytes, encoding);
    return doc;
}

DocumentPtr parseFile(const py::object& path, int encoding, bool lossless) {
    // The path is converted while the interpreter lock is still held, as it arrives as a Python
    // object. Write_file uses the same conversion, so a path accepted for reading is accepted for
    // writing too.
    std::string file = toPath(path);
    DocumentPtr doc = newDocument();
    doc->setLossless(lossless);
    // Other Python threads can run during the file access and the parsing. As in parseString, the
    // document is still known only to this call.
    py::gil_scoped_release release;
    doc->parseFromFile(file, encoding);
    return doc;
}

// Collects the results of the lookups that can find several objects. The vector holds base
// pointers to objects of mixed kinds, so each goes through wrap, as the single-object lookups do.
// No match gives an empty list, not None.
py::list objectList(const std::vector<ObjectPtr>& objects) {
    py::list out;
    for (const ObjectPtr& o : objects) out.append(wrap(o));
    return out;
}

// Every kind: the mask that lists the whole graph.
const int kAllKinds = 0x3FFFFFF;

} // namespace

void bindDocument(py::module_& m) {
    py::class_<ORVAML, DocumentPtr> doc(m, "Document", "An ORVAML document: header, text model, text score, text services");
    doc.def(py::init(&newDocument), "An empty document holding its strings in UTF-8");

    // Header.
    ORVAML_PROP(doc, ORVAML, "text_model", getTextModel, setTextModel,
                "The text model, or None (the default). Setting shares the object; the lookup maps are not refreshed.");
    ORVAML_PROP(doc, ORVAML, "text_score", getTextScore, setTextScore,
                "The text score, or None (the default). Setting shares the object.");
    ORVAML_PROP(doc, ORVAML, "copyright", getCopyright, setCopyright,
                "The copyright notice (attribute \"copyright\"); a new document holds the library's own.");
    ORVAML_PROP(doc, ORVAML, "application_name", getApplicationName, setApplicationName,
                "The name of the application that produced the document (\"applicationName\"), \"LUMO\" by default.");
    ORVAML_PROP(doc, ORVAML, "application_version", getApplicationVersion, setApplicationVersion,
                "The version of that application (\"applicationVersion\"), \"18.0\" by default.");
    ORVAML_PROP(doc, ORVAML, "created_by", getCreatedBy, setCreatedBy,
                "Who created the document (\"createdBy\").");
    ORVAML_PROP(doc, ORVAML, "project_name", getProjectName, setProjectName,
                "The name of the project (\"projectName\").");
    ORVAML_PROP(doc, ORVAML, "reference_time", getReferenceTime, setReferenceTime,
                "The reference time of the session, as text (\"referenceTime\").");
    ORVAML_PROP(doc, ORVAML, "session_id", getSessionID, setSessionID,
                "The session id (\"sessionId\").");
    ORVAML_PROP(doc, ORVAML, "language", getLanguage, setLanguage,
                "The language of the document (\"lang\"), Lang.EN by default. A value without a code is written as \"unknown\", which reads back as Lang.EN.");
    ORVAML_PROP(doc, ORVAML, "locale", getLocale, setLocale,
                "The locale, Lang.EN by default. Not written: reading \"lang\" sets both language and locale, \"locale\" sets the locale only.");
    ORVAML_PROP(doc, ORVAML, "to_encoding", getToEncoding, setToEncoding,
                "The encoding in which every string of the document is held in memory, e.g. \"utf-8\" or \"windows-1252\". Each parse sets it from its encoding code (parse_string(text, 238) holds them in the default encoding, windows-1252 unless the default-encoding file names another); Document() holds them in UTF-8. Set it before filling in text in another encoding. Writing converts from it to UTF-8, and fails with 106 when it cannot.");
    ORVAML_PROP(doc, ORVAML, "debug", getDebug, setDebug,
                "The debug flag (\"debug\", written only when true).");
    ORVAML_PROP(doc, ORVAML, "ssl_enabled", getSSLEnabled, setSSLEnabled,
                "Whether the session uses SSL (\"sslEnabled\", written only when true).");
    ORVAML_PROP(doc, ORVAML, "session_host", getSessionHost, setSessionHost,
                "The host of the session (\"sessionHost\").");
    ORVAML_PROP(doc, ORVAML, "session_port", getSessionPort, setSessionPort,
                "The port of the session (\"sessionPort\"); -1, the default, or any negative value is not written.");
    ORVAML_PROP(doc, ORVAML, "status_port", getStatusPort, setStatusPort,
                "The status port (\"statusPort\"); -1, the default, or any negative value is not written.");
    ORVAML_PROP(doc, ORVAML, "session_user", getSessionUser, setSessionUser,
                "The user of the session (\"sessionUser\").");
    ORVAML_PROP(doc, ORVAML, "session_password", getSessionPassword, setSessionPassword,
                "The password of the session (\"sessionPassword\"), held and written as given: clear it before writing a document you hand on.");
    ORVAML_PROP(doc, ORVAML, "extracted", getExtracted, setExtracted,
                "Whether the document is the result of an extraction (\"extracted\", written only when true).");
    // Lossless mode: reading and writing also keep what the default reading drops.
    ORVAML_PROP(doc, ORVAML, "lossless", getLossless, setLossless,
                "Lossless mode, off by default and copied with the document. When on, reading also takes the fields that are otherwise written only (the document's id, text and translation, the extraction flags and counts, a segment's document references, ...) and keeps the sign of negative numbers, and writing also writes every value that reading would not restore otherwise. A text read and written in this mode then reads and writes back to the same bytes.");
    ORVAML_LIST(doc, ORVAML, "text_services", textServices,
                "The text services, in the order they are written. Live: changing it changes the document.");
    ORVAML_LIST(doc, ORVAML, "document_type_containers", documentTypeContainers,
                "The type containers that stand directly under the root element; they are written first. Live: changing it changes the document.");

    // Writing.
    doc.def(
           "write_string",
           [](ORVAML& self) {
               std::string out;
               self.writeToString(out);
               return toPy(out);
           },
           "The document's text (always UTF-8)")
        .def(
            "write_bytes",
            [](ORVAML& self) {
                std::string out;
                self.writeToString(out);
                return py::bytes(out);
            },
            "The document's text as the bytes a file would hold")
        .def("write_file", [](ORVAML& self, const py::object& path) { self.writeToFile(toPath(path)); },
             py::arg("path"),
             "Writes the document; the file is replaced only once fully written. Raises FileError "
             "(FileNotFoundError, PermissionError, IsADirectoryError, ...) when it cannot be");

    doc.def("add_text_service", [](ORVAML& self, const py::object& name) { return wrap(self.addTextService(toStd(name))); },
            py::arg("name"), "Creates a text service of that name and appends it");

    // Lookup.
    doc.def(
           "objects",
           [](ORVAML& self, int mask, ObjectType owner) {
               std::vector<ObjectPtr> out;
               self.getObjects(mask, out, owner);
               return objectList(out);
           },
           py::arg("kind_mask") = kAllKinds, py::arg("owner") = ObjectType(0),
           "The objects whose kind is in the mask, in the document's fixed walk order")
        .def(
            "find_object_by_id",
            [](ORVAML& self, const py::object& id) { return wrap(self.findObjectByID(toStd(id))); }, py::arg("id"),
            "The object of that id string (t12, c3, y1, cat7, ...) or None")
        .def(
            "find_object_by_id",
            [](ORVAML& self, int id, ObjectType kind) { return wrap(self.findObjectByID(id, kind)); }, py::arg("id"),
            py::arg("kind"), "The object of that kind and number, or None")
        .def(
            "find_objects_by_name",
            [](ORVAML& self, const py::object& name, ObjectType kind) {
                std::vector<ObjectPtr> out;
                self.findObjectsByName(toStd(name), kind, out);
                return objectList(out);
            },
            py::arg("name"), py::arg("kind"),
             "Every object of exactly the kind `kind` (one bit) whose name is `name`, byte for byte. Answers from a map filled on the first call: later renames and additions are seen after set_lookup_maps_out_of_date()")
        .def(
            "find_objects_by_role",
            [](ORVAML& self, const py::object& role, ObjectType kind) {
                std::vector<ObjectPtr> out;
                self.findObjectsByRole(toStd(role), kind, out);
                return objectList(out);
            },
            py::arg("role"), py::arg("kind"),
             "Every lexical group, index, definition group or type container of exactly the kind `kind` whose role is `role`. Answers from a map kept until set_lookup_maps_out_of_date()")
        .def("set_id_map_out_of_date", [](ORVAML& self) { self.setIdMapOutOfDate(); },
             "Makes the next find_object_by_id see objects added or renumbered since")
        .def("set_lookup_maps_out_of_date", [](ORVAML& self) { self.setLookupMapsOutOfDate(); },
             "Makes the next lookups by id, name and role see the objects, names and roles of now");

    // Inspection.
    doc.def_property_readonly("model_type", [](ORVAML& self) { return self.getModelType(); },
             "The kind of category model the text model holds, from its first lexical group of role TAXONOMY: ModelType.NONE without one")
        .def(
            "param_values",
            [](ORVAML& self, const py::object& name) {
                std::vector<std::string> out;
                self.getParamValues(toStd(name), out);
                return toList(out);
            },
            py::arg("name"),
             "Every value of every parameter named `name` (byte for byte), in walk order: the text services' parameter containers, then the view. Parameters added after the first call are not seen")
        .def("types_map",
             [](ORVAML& self) {
                 std::map<int, std::string> out;
                 self.getTypesMap(out);
                 py::dict result;
                 for (const auto& entry : out) result[py::int_(entry.first)] = toPy(entry.second);
                 return result;
             },
             "Type id to name, for every type of the document-level type containers (document_type_containers)")
        .def("check_for_string_descriptors", [](ORVAML& self) { return self.checkForStringDescriptors(); },
             "Whether the categories use string descriptors: bit 1 for a category group of role GETVIEW, bit 2 for one of role TAXONOMY, 0 for none")
        .def("check_for_tla_descriptors", [](ORVAML& self) { return self.checkForTLADescriptors(); },
             "The same bits for text-link rules (sequence or text-link operator, text-link scope)")
        .def("check_for_tla_patterns", [](ORVAML& self) { return self.checkForTLAPatterns(); },
             "Whether text-link patterns apply: the document is Japanese, a Language parameter has the value jp, or a definition group has the role TLA");

    // Merging.
    doc.def(
           "merge", [](ORVAML& self, ORVAML& other, bool replace) { self.merge(other, replace); }, py::arg("other"),
           py::arg("replace") = false, "Merges `other` into this document; objects without a counterpart are shared")
        .def(
            "merge_object",
            [](ORVAML& self, ObjectPtr object, ObjectType owner) { self.merge(object, owner); }, py::arg("object"),
            py::arg("owner"), "Merges one object into the lists of the owner kind")
        .def_property_readonly("type_id_map", [](ORVAML& self) { return toDict(self.getTypeIdMap()); },
                               "Old type id to new, as the last merge renumbered them");

    // Pickling and copying go through the lossless text, the in-memory encoding and the mode:
    // the copy reads back to the same objects and writes the same text.
    doc.def(py::pickle(
        [](ORVAML& self) {
            bool lossless = self.getLossless();
            std::string text;
            self.setLossless(true);
            try {
                self.writeToString(text);
            } catch (...) {
                self.setLossless(lossless);
                throw;
            }
            self.setLossless(lossless);
            return py::make_tuple(py::bytes(text), toPy(self.getToEncoding()), lossless);
        },
        [](const py::tuple& state) {
            if (state.size() != 3) throw py::value_error("not the state of a Document");
            std::string text = state[0].cast<std::string>();
            std::string encoding = toStd(state[1]);
            int code = ORVAMLUtil::encodingFromStr(encoding);
            // A document held in an encoding the library does not know cannot have been written.
            if (code <= 0) throw py::value_error("not the state of a Document: unknown encoding " + encoding);
            DocumentPtr copy = newDocument();
            copy->setLossless(true);
            {
                py::gil_scoped_release release;
                copy->parseFromString(text, code);
            }
            copy->setToEncoding(encoding);
            copy->setLossless(state[2].cast<bool>());
            return copy;
        }));
    doc.def(
           "__copy__", [](py::handle self) { return py::module_::import("copy").attr("deepcopy")(self); },
           "A separate document, as copy.deepcopy gives: documents never share their objects through a copy")
        .def(
            "__deepcopy__",
            [](py::handle self, const py::dict&) {
                return py::module_::import("pickle").attr("loads")(py::module_::import("pickle").attr("dumps")(self));
            },
            py::arg("memo"), "A separate document that writes the same text");

    doc.def("__repr__", [](ORVAML& self) {
        return "<Document " + py::repr(toPy(self.getProjectName())).cast<std::string>() + ">";
    });

    m.def("parse_string", &parseString, py::arg("text"), py::arg("encoding") = ENCODING_UTF8,
          py::arg("lossless") = false,
          "Reads a document from str (as UTF-8 text) or bytes (for a document declaring another encoding); "
          "`encoding` is the code strings are held in (229: UTF-8); `lossless` keeps what the default reading drops. "
          "Raises ParseError (with lineno and column) for a document that cannot be read, Error for an unknown "
          "encoding code, ValueError for a str whose declaration names an encoding other than UTF-8");
    m.def("parse_file", &parseFile, py::arg("path"), py::arg("encoding") = ENCODING_UTF8, py::arg("lossless") = false,
          "Reads a document from a file (str, bytes or os.PathLike); `encoding` is the code strings are held in "
          "(229: UTF-8); `lossless` keeps what the default reading drops. Raises ParseError (with lineno, column "
          "and filename) for a document that cannot be read, FileError (FileNotFoundError, PermissionError, ...) "
          "for a file that cannot be opened");
}

} // namespace orvamlpy
