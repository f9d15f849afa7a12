// The document: header fields, reading and writing, lookups, inspection and merging.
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

// Builds a fresh document and fills it from memory. The document is returned only when parsing has
// finished; if the parser throws, the local pointer lets it go and Python gets the exception
// instead of a half-read document.
DocumentPtr parseString(const py::object& text, int encoding, bool lossless) {
    // str is handed over as UTF-8; bytes as they are, for documents declaring another encoding.
    std::string bytes = toStd(text);
    DocumentPtr doc = newDocument();
    // The mode has to be set before parsing, because it decides what the reader keeps. Setting
    // lossless on the finished document cannot bring back what was already dropped.
    doc->setLossless(lossless);
    // The document is not yet visible to any other thread.
    py::gil_scoped_release release;
    // From here to the end of the function no Python object may be touched, since the interpreter
    // lock is released. That is why the text was copied into a std::string first. The guard's
    // destructor takes the lock back on return and also when an exception passes through, before
    // pybind11 converts either for Python.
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

// Registers the document class and the two module-level parsers. The holder is a
// boost::shared_ptr, so a document stays alive as long as either Python or C++ code holds it. The
// classes behind properties such as text_model may be bound later than this, but must be
// registered by the time Python reads such a property.
void bindDocument(py::module_& m) {
    py::class_<ORVAML, DocumentPtr> doc(m, "Document", "An ORVAML document: header, text model, text score, text services");
    doc.def(py::init(&newDocument), "An empty document holding its strings in UTF-8");

    // Header.
    ORVAML_PROP(doc, ORVAML, "text_model", getTextModel, setTextModel);
    ORVAML_PROP(doc, ORVAML, "text_score", getTextScore, setTextScore);
    ORVAML_PROP(doc, ORVAML, "copyright", getCopyright, setCopyright);
    ORVAML_PROP(doc, ORVAML, "application_name", getApplicationName, setApplicationName);
    ORVAML_PROP(doc, ORVAML, "application_version", getApplicationVersion, setApplicationVersion);
    ORVAML_PROP(doc, ORVAML, "created_by", getCreatedBy, setCreatedBy);
    ORVAML_PROP(doc, ORVAML, "project_name", getProjectName, setProjectName);
    ORVAML_PROP(doc, ORVAML, "reference_time", getReferenceTime, setReferenceTime);
    ORVAML_PROP(doc, ORVAML, "session_id", getSessionID, setSessionID);
    ORVAML_PROP(doc, ORVAML, "language", getLanguage, setLanguage);
    ORVAML_PROP(doc, ORVAML, "locale", getLocale, setLocale);
    ORVAML_PROP(doc, ORVAML, "to_encoding", getToEncoding, setToEncoding);
    ORVAML_PROP(doc, ORVAML, "debug", getDebug, setDebug);
    ORVAML_PROP(doc, ORVAML, "ssl_enabled", getSSLEnabled, setSSLEnabled);
    ORVAML_PROP(doc, ORVAML, "session_host", getSessionHost, setSessionHost);
    ORVAML_PROP(doc, ORVAML, "session_port", getSessionPort, setSessionPort);
    ORVAML_PROP(doc, ORVAML, "status_port", getStatusPort, setStatusPort);
    ORVAML_PROP(doc, ORVAML, "session_user", getSessionUser, setSessionUser);
    ORVAML_PROP(doc, ORVAML, "session_password", getSessionPassword, setSessionPassword);
    ORVAML_PROP(doc, ORVAML, "extracted", getExtracted, setExtracted);
    // Lossless mode: reading and writing also keep what the default reading drops.
    ORVAML_PROP(doc, ORVAML, "lossless", getLossless, setLossless);
    ORVAML_LIST(doc, ORVAML, "text_services", textServices);
    ORVAML_LIST(doc, ORVAML, "document_type_containers", documentTypeContainers);

    // Writing.
    doc.def(
           "write_string",
           [](ORVAML& self) {
               // The whole text is built in memory and then decoded into a str. The interpreter
               // lock stays held, here and in the other writers, because the document is already
               // reachable from Python and another thread could otherwise change it halfway
               // through.
               std::string out;
               self.writeToString(out);
               return toPy(out);
           },
           "The document's text (always UTF-8)")
        .def(
            "write_bytes",
            [](ORVAML& self) {
                // Same text as write_string, but passed on without decoding. The bytes object is
                // built from the string's length, so the content arrives byte for byte.
                std::string out;
                self.writeToString(out);
                return py::bytes(out);
            },
            "The document's text as the bytes a file would hold")
        .def("write_file", [](ORVAML& self, const py::object& path) { self.writeToFile(toPath(path)); },
             py::arg("path"), "Writes the document; the file is replaced only once fully written");

    // Returns the new service, so the caller can fill in its fields without searching
    // text_services for it.
    doc.def("add_text_service", [](ORVAML& self, const py::object& name) { return wrap(self.addTextService(toStd(name))); },
            py::arg("name"), "Creates a text service of that name and appends it");

    // Lookup.
    doc.def(
           "objects",
           [](ORVAML& self, int mask, ObjectType owner) {
               // Called with no arguments, this walks everything: the default mask 0x3FFFFFF has
               // its low 26 bits set. A kind added with a higher bit would be left out until
               // kAllKinds is widened. Defaults are turned into Python objects at registration, so
               // ObjectType must be known to pybind11 before bindDocument runs.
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
                // Names need not be unique, hence a list. Lookups go through stored maps, so after
                // renaming or adding objects from Python, call set_lookup_maps_out_of_date first
                // or the result may reflect the earlier state. The role lookup below follows the
                // same rule.
                std::vector<ObjectPtr> out;
                self.findObjectsByName(toStd(name), kind, out);
                return objectList(out);
            },
            py::arg("name"), py::arg("kind"))
        .def(
            "find_objects_by_role",
            [](ORVAML& self, const py::object& role, ObjectType kind) {
                std::vector<ObjectPtr> out;
                self.findObjectsByRole(toStd(role), kind, out);
                return objectList(out);
            },
            py::arg("role"), py::arg("kind"))
        .def("set_id_map_out_of_date", [](ORVAML& self) { self.setIdMapOutOfDate(); },
             "Makes the next find_object_by_id see objects added or renumbered since")
        .def("set_lookup_maps_out_of_date", [](ORVAML& self) { self.setLookupMapsOutOfDate(); },
             "Makes the next lookups by id, name and role see the objects, names and roles of now");

    // Inspection.
    doc.def_property_readonly("model_type", [](ORVAML& self) { return self.getModelType(); })
        .def(
            "param_values",
            [](ORVAML& self, const py::object& name) {
                std::vector<std::string> out;
                self.getParamValues(toStd(name), out);
                return toList(out);
            },
            py::arg("name"))
        .def("types_map",
             [](ORVAML& self) {
                 // The C++ map is ordered by key and a Python dict keeps insertion order, so
                 // iterating over the result gives the type ids in ascending order. The dict is a
                 // copy: editing it does not rename a type.
                 std::map<int, std::string> out;
                 self.getTypesMap(out);
                 py::dict result;
                 for (const auto& entry : out) result[py::int_(entry.first)] = toPy(entry.second);
                 return result;
             })
        .def("check_for_string_descriptors", [](ORVAML& self) { return self.checkForStringDescriptors(); })
        .def("check_for_tla_descriptors", [](ORVAML& self) { return self.checkForTLADescriptors(); })
        .def("check_for_tla_patterns", [](ORVAML& self) { return self.checkForTLAPatterns(); });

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

    // Python's own repr quotes and escapes the project name, so a name with quotes or line breaks
    // still gives one readable line. A project called demo shows as <Document 'demo'>.
    doc.def("__repr__", [](ORVAML& self) {
        return "<Document " + py::repr(toPy(self.getProjectName())).cast<std::string>() + ">";
    });

    // The parsers are module functions, not methods, because each makes a new document and never
    // refills an existing one. The default encoding matches the one newDocument sets.
    m.def("parse_string", &parseString, py::arg("text"), py::arg("encoding") = ENCODING_UTF8,
          py::arg("lossless") = false,
          "Reads a document from str (as UTF-8 text) or bytes (for a document declaring another encoding); "
          "`encoding` is the code strings are held in (229: UTF-8); `lossless` keeps what the default reading drops");
    m.def("parse_file", &parseFile, py::arg("path"), py::arg("encoding") = ENCODING_UTF8, py::arg("lossless") = false,
          "Reads a document from a file; `encoding` is the code strings are held in (229: UTF-8); "
          "`lossless` keeps what the default reading drops");
}

} // namespace orvamlpy
