// The orvaml Python module: conversions, enumerations, errors and the object base classes; the
// model classes are bound family by family in the other files of this folder.
#include <sstream>
#include <typeindex>
#include <unordered_map>

#include "Bind.h"
#include "ORVAMLOutput.h"
#include "ORVAMLVersion.h"
#include "ORVAMLUtil.h"

namespace orvamlpy {

py::str toPy(const std::string& s) {
    PyObject* o = PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), "surrogateescape");
    if (!o) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(o);
}

std::string toStd(py::handle o) {
    if (PyBytes_Check(o.ptr())) return std::string(PyBytes_AS_STRING(o.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(o.ptr())));
    if (!PyUnicode_Check(o.ptr()))
        throw py::type_error("expected str or bytes, not " + py::str(py::type::handle_of(o).attr("__name__")).cast<std::string>());
    PyObject* b = PyUnicode_AsEncodedString(o.ptr(), "utf-8", "surrogateescape");
    if (!b) throw py::error_already_set();
    py::bytes bytes = py::reinterpret_steal<py::bytes>(b);
    return std::string(PyBytes_AS_STRING(b), static_cast<std::size_t>(PyBytes_GET_SIZE(b)));
}

std::string toPath(py::handle o) {
    PyObject* fs = PyOS_FSPath(o.ptr());
    if (!fs) throw py::error_already_set();
    py::object path = py::reinterpret_steal<py::object>(fs);
    if (PyBytes_Check(fs)) return toStd(path);
    PyObject* b = PyUnicode_EncodeFSDefault(fs);
    if (!b) throw py::error_already_set();
    py::bytes bytes = py::reinterpret_steal<py::bytes>(b);
    return std::string(PyBytes_AS_STRING(b), static_cast<std::size_t>(PyBytes_GET_SIZE(b)));
}

namespace {

std::unordered_map<std::type_index, Downcast>& downcasts() {
    static std::unordered_map<std::type_index, Downcast> table;
    return table;
}

py::handle errorType;

// "<Term t1 'form'>": the class, the id string when the object has one (a descriptor: its
// target), its form, name or role.
std::string describe(py::handle self, Object_& o) {
    std::string s = "<" + py::str(py::type::handle_of(self).attr("__name__")).cast<std::string>();
    if (auto* r = dynamic_cast<LUMO::RefObject_*>(&o); r && r->getID() >= 0) {
        std::string id;
        LUMO::ORVAMLUtil::setIDToString(o.getObjectType(), r->getID(), id);
        s += " " + id;
    }
    if (auto* d = dynamic_cast<LUMO::Descriptor_*>(&o)) {
        // What the descriptor refers to.
        if (d->getRefObjectType() == LUMO::OT_STRING) {
            s += " " + py::repr(toPy(d->getSubstring())).cast<std::string>();
        } else {
            std::string id;
            LUMO::ORVAMLUtil::setIDToString(d->getRefObjectType(), d->getRefObjectID(), id);
            s += " " + id;
        }
    }
    if (auto* t = dynamic_cast<LUMO::Term_*>(&o))
        s += " " + py::repr(toPy(t->getForm())).cast<std::string>();
    else if (auto* n = dynamic_cast<LUMO::Name_*>(&o); n && !n->getName().empty())
        s += " " + py::repr(toPy(n->getName())).cast<std::string>();
    if (auto* r = dynamic_cast<LUMO::Role_*>(&o); r && !r->getRole().empty())
        s += " role=" + py::repr(toPy(r->getRole())).cast<std::string>();
    return s + ">";
}

} // namespace

void registerDowncast(std::type_index type, Downcast cast) { downcasts()[type] = cast; }

py::object wrap(const ObjectPtr& p) {
    if (!p) return py::none();
    const Object_& object = *p;
    auto it = downcasts().find(typeid(object));
    if (it != downcasts().end()) return it->second(p);
    return py::cast(p);
}

void setProperties(py::object self, const py::kwargs& values) {
    for (auto item : values) py::setattr(self, item.first, item.second);
}

std::size_t checkedIndex(std::ptrdiff_t i, std::size_t size) {
    std::ptrdiff_t n = static_cast<std::ptrdiff_t>(size);
    if (i < 0) i += n;
    if (i < 0 || i >= n) throw py::index_error("list index out of range");
    return static_cast<std::size_t>(i);
}

int toInt(py::handle o) {
    try {
        return o.cast<int>();
    } catch (const py::cast_error&) {
        throw py::type_error("expected an int fitting 32 bits, not " + std::string(py::repr(o)));
    }
}

std::vector<int> toIntVector(const py::iterable& values) {
    std::vector<int> out;
    for (py::handle h : values) out.push_back(toInt(h));
    return out;
}

std::map<int, int> toIntMap(const py::dict& values) {
    std::map<int, int> out;
    for (auto item : values) out[toInt(item.first)] = toInt(item.second);
    return out;
}

py::dict toDict(const std::map<int, int>& map) {
    py::dict out;
    for (const auto& entry : map) out[py::int_(entry.first)] = entry.second;
    return out;
}

void bindEnums(py::module_& m) {
    py::enum_<LUMO::ObjectType>(m, "ObjectType", py::arithmetic(), "The kind of a model object; or them into masks")
        .value("TERM", LUMO::OT_TERM)
        .value("CONCEPT", LUMO::OT_CONCEPT)
        .value("TYPE", LUMO::OT_TYPE)
        .value("STRING", LUMO::OT_STRING)
        .value("CONCEPT_VECTOR", LUMO::OT_CONCEPT_VECTOR)
        .value("TERM_VECTOR", LUMO::OT_TERM_VECTOR)
        .value("CLUSTER", LUMO::OT_CLUSTER)
        .value("CATEGORY", LUMO::OT_CATEGORY)
        .value("SEGMENT", LUMO::OT_SEGMENT)
        .value("DOCUMENT", LUMO::OT_DOCUMENT)
        .value("FILE", LUMO::OT_FILE)
        .value("VIEW", LUMO::OT_VIEW)
        .value("LEX_GROUP", LUMO::OT_LEX_GROUP)
        .value("INDEX", LUMO::OT_INDEX)
        .value("TEXT_SERVICE", LUMO::OT_TEXT_SERVICE)
        .value("TEXT_MODEL", LUMO::OT_TEXT_MODEL)
        .value("TEXT_SCORE", LUMO::OT_TEXT_SCORE)
        .value("PARAMETER", LUMO::OT_PARAMETER)
        .value("REPORT", LUMO::OT_REPORT)
        .value("DEF", LUMO::OT_DEF)
        .value("DEF_GROUP", LUMO::OT_DEF_GROUP)
        .value("MATCH", LUMO::OT_MATCH)
        .value("DESCRIPTOR", LUMO::OT_DESCRIPTOR)
        .value("PARAMETER_CONTAINER", LUMO::OT_PARAMETER_CONTAINER)
        .value("TYPE_CONTAINER", LUMO::OT_TYPE_CONTAINER)
        .value("DESCRIPTOR_CONTAINER", LUMO::OT_DESCRIPTOR_CONTAINER);
    py::enum_<LUMO::eLang>(m, "Lang", py::arithmetic(), "Languages")
        .value("ALL", LUMO::LANG_ALL)
        .value("FR", LUMO::LANG_FR)
        .value("EN", LUMO::LANG_EN)
        .value("EN_FR", LUMO::LANG_EN_FR)
        .value("DE", LUMO::LANG_DE)
        .value("ES", LUMO::LANG_ES)
        .value("NL", LUMO::LANG_NL)
        .value("PT", LUMO::LANG_PT)
        .value("IT", LUMO::LANG_IT)
        .value("LW", LUMO::LANG_LW)
        .value("JP", LUMO::LANG_JP);
    py::enum_<LUMO::TextModelRole>(m, "TextModelRole", py::arithmetic())
        .value("SUMMARY", LUMO::TM_ROLE_SUMMARY)
        .value("FULL", LUMO::TM_ROLE_FULL);
    py::enum_<LUMO::BoolOp>(m, "BoolOp", py::arithmetic())
        .value("OR", LUMO::BOOL_OP_OR)
        .value("AND", LUMO::BOOL_OP_AND)
        .value("NOT", LUMO::BOOL_OP_NOT)
        .value("NOR", LUMO::BOOL_OP_NOR)
        .value("NAND", LUMO::BOOL_OP_NAND)
        .value("SEQUENCE", LUMO::BOOL_OP_SEQUENCE)
        .value("TL", LUMO::BOOL_OP_TL)
        .value("NONE", LUMO::BOOL_OP_NONE);
    py::enum_<LUMO::BoolQualifier>(m, "BoolQualifier", py::arithmetic())
        .value("NONE", LUMO::BOOL_QUAL_NONE)
        .value("MAND", LUMO::BOOL_QUAL_MAND)
        .value("ABS", LUMO::BOOL_QUAL_ABS);
    py::enum_<LUMO::BoolStat>(m, "BoolStat", py::arithmetic())
        .value("NONE", LUMO::BOOL_STAT_NONE)
        .value("MAND", LUMO::BOOL_STAT_MAND)
        .value("SUFF", LUMO::BOOL_STAT_SUFF)
        .value("NOT", LUMO::BOOL_STAT_NOT);
    py::enum_<LUMO::Scope>(m, "Scope", py::arithmetic())
        .value("TL", LUMO::SCOPE_TL)
        .value("TU", LUMO::SCOPE_TU)
        .value("CLAUSE", LUMO::SCOPE_CLAUSE);
    py::enum_<LUMO::TypeAnchor>(m, "TypeAnchor", py::arithmetic())
        .value("NONE", LUMO::ANCHOR_NONE)
        .value("A", LUMO::ANCHOR_A)
        .value("S", LUMO::ANCHOR_S)
        .value("E", LUMO::ANCHOR_E)
        .value("S_OR_E", LUMO::ANCHOR_S_OR_E)
        .value("ENT", LUMO::ANCHOR_ENT)
        .value("ENT_S", LUMO::ANCHOR_ENT_S)
        .value("ENT_E", LUMO::ANCHOR_ENT_E)
        .value("ENT_S_OR_E", LUMO::ANCHOR_ENT_S_OR_E)
        .value("ENT_A", LUMO::ANCHOR_ENT_A);
    py::enum_<LUMO::WildcardPos>(m, "WildcardPos", py::arithmetic())
        .value("START", LUMO::WILDCARD_START)
        .value("END", LUMO::WILDCARD_END)
        .value("START_AND_END", LUMO::WILDCARD_START_AND_END)
        .value("NONE", LUMO::WILDCARD_NONE);
    py::enum_<LUMO::ModelType>(m, "ModelType", py::arithmetic())
        .value("NONE", LUMO::MODEL_TYPE_NONE)
        .value("BOOLEAN_DOC_FREQUENCY", LUMO::MODEL_TYPE_BOOLEAN_DOC_FREQUENCY)
        .value("BOOLEAN", LUMO::MODEL_TYPE_BOOLEAN)
        .value("NOT_BOOLEAN", LUMO::MODEL_TYPE_NOT_BOOLEAN);
    // Plain integers are accepted wherever an enumeration is expected.
    py::implicitly_convertible<int, LUMO::ObjectType>();
    py::implicitly_convertible<int, LUMO::eLang>();
    py::implicitly_convertible<int, LUMO::TextModelRole>();
    py::implicitly_convertible<int, LUMO::BoolOp>();
    py::implicitly_convertible<int, LUMO::BoolQualifier>();
    py::implicitly_convertible<int, LUMO::BoolStat>();
    py::implicitly_convertible<int, LUMO::Scope>();
    py::implicitly_convertible<int, LUMO::TypeAnchor>();
    py::implicitly_convertible<int, LUMO::WildcardPos>();
}

void bindErrors(py::module_& m) {
    PyObject* type = PyErr_NewExceptionWithDoc(
        "orvaml.Error", "A failure of the library: .code, .file, .line and .message as it reported them", nullptr, nullptr);
    if (!type) throw py::error_already_set();
    errorType = type;
    py::object cls = py::reinterpret_borrow<py::object>(type);
    cls.attr("code") = 0;
    cls.attr("file") = "";
    cls.attr("line") = 0;
    cls.attr("message") = "";
    m.add_object("Error", cls);
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const LUMO::CException& e) {
            auto text = [](const std::string& s) {
                return py::reinterpret_steal<py::str>(
                    PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), "replace"));
            };
            py::object error = py::reinterpret_borrow<py::object>(errorType)(text(e.getFullMessage()));
            error.attr("code") = e.getErrorCode();
            error.attr("file") = text(e.getFileName());
            error.attr("line") = e.getLineNumber();
            error.attr("message") = text(e.getMessage());
            PyErr_SetObject(errorType.ptr(), error.ptr());
        }
    });
}

void bindObjects(py::module_& m) {
    py::class_<Object_, ObjectPtr> object(m, "Object", "The base of every model object");
    ORVAML_PROP(object, Object_, "object_type", getObjectType, setObjectType);
    object
        .def(
            "to_xml",
            [](Object_& o, const std::string& encoding, bool lossless) {
                auto* s = dynamic_cast<LUMO::Serializable_*>(&o);
                if (!s) throw py::type_error("this object has no XML form of its own");
                LUMO::ORVAMLOutput context(encoding);
                context.setLossless(lossless);
                std::ostringstream out;
                s->toXML(out, &context);
                return toPy(out.str());
            },
            py::arg("encoding") = "utf-8", py::arg("lossless") = false,
            "The object's XML; `encoding` names the encoding its strings are held in (Document.to_encoding)")
        .def("__repr__", [](py::handle self) { return describe(self, self.cast<Object_&>()); })
        .def("__eq__", [](const Object_& a, py::handle b) {
            return py::isinstance<Object_>(b) && &a == &b.cast<const Object_&>();
        })
        .def("__hash__", [](const Object_& o) { return std::hash<const void*>()(&o); });

    py::class_<LUMO::RefObject_, Object_, boost::shared_ptr<LUMO::RefObject_> > ref(m, "RefObject",
                                                                                  "A model object with a numeric id");
    ORVAML_PROP(ref, LUMO::RefObject_, "id", getID, setID);
}

} // namespace orvamlpy

PYBIND11_MODULE(orvaml, m) {
    using namespace orvamlpy;
    m.doc() = "The ORVAML document object model: read, inspect, change, merge and write documents";
    // The version of the library the module runs with.
    m.attr("__version__") = LUMO::getLibraryVersion();
    m.attr("ENCODING_UTF8") = LUMO::ENCODING_UTF8;
    m.attr("ENCODING_WINDOWS_1252") = LUMO::ENCODING_WINDOWS_1252;
    bindErrors(m);
    bindEnums(m);
    bindListView<ObjectPtr>(m, "ObjectList");
    bindListView<int>(m, "IntList");
    bindListView<std::string>(m, "StringList");
    bindObjects(m);
    bindLexicon(m);
    bindCategories(m);
    bindIndex(m);
    bindServices(m);
    bindTextModel(m);
    bindDocument(m);
    bindCompare(m);
}
