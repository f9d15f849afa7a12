// The orvaml Python module: conversions, enumerations, errors and the object base classes; the
// model classes are bound family by family in the other files of this folder.
#include <memory>
#include <set>
#include <sstream>
#include <typeindex>
#include <unordered_map>

#include "Bind.h"
#include "ORVAMLOutput.h"
#include "ORVAMLVersion.h"
#include "ORVAMLUtil.h"

namespace orvamlpy {

// Decodes the library's bytes without losing any. A byte that is not valid UTF-8, such as a lone
// 0xE9, becomes the surrogate U+DCE9, which toStd turns back into 0xE9. Text read and written back
// through the two functions therefore keeps its exact bytes.
py::str toPy(const std::string& s) {
    PyObject* o = PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), "surrogateescape");
    if (!o) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(o);
}

// The reverse of toPy, with bytes let through unchanged for callers whose strings are in another
// encoding. There is no fallback to str(): None, a number or a bool raises TypeError.
std::string toStd(py::handle o) {
    if (PyBytes_Check(o.ptr())) return std::string(PyBytes_AS_STRING(o.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(o.ptr())));
    if (!PyUnicode_Check(o.ptr()))
        throw py::type_error("expected str or bytes, not " + py::str(py::type::handle_of(o).attr("__name__")).cast<std::string>());
    // Surrogates from U+DC80 to U+DCFF turn back into the single bytes they stand for. Another
    // lone surrogate, such as U+D800, has no byte to return to, so the encoding fails and Python's
    // own error is passed on.
    PyObject* b = PyUnicode_AsEncodedString(o.ptr(), "utf-8", "surrogateescape");
    if (!b) throw py::error_already_set();
    // Takes over the new reference, so it is released on return, after the characters have been
    // copied. The explicit size keeps NUL bytes inside the text.
    py::bytes bytes = py::reinterpret_steal<py::bytes>(b);
    return std::string(PyBytes_AS_STRING(b), static_cast<std::size_t>(PyBytes_GET_SIZE(b)));
}

// Takes str, bytes or an os.PathLike object, as Python's open does, and gives the bytes for the
// file system. Path names need this instead of toStd because a str has to be encoded the way the
// system names files, which need not be UTF-8.
std::string toPath(py::handle o) {
    PyObject* fs = PyOS_FSPath(o.ptr());
    if (!fs) throw py::error_already_set();
    py::object path = py::reinterpret_steal<py::object>(fs);
    std::string file;
    if (PyBytes_Check(fs)) {
        file = toStd(path);
    } else {
        PyObject* b = PyUnicode_EncodeFSDefault(fs);
        if (!b) throw py::error_already_set();
        py::bytes bytes = py::reinterpret_steal<py::bytes>(b);
        file.assign(PyBytes_AS_STRING(b), static_cast<std::size_t>(PyBytes_GET_SIZE(b)));
    }
    // The system would stop the name at the first NUL and open another file; open() refuses it so.
    if (file.find('\0') != std::string::npos) throw py::value_error("embedded null byte");
    return file;
}

namespace {

// Built on first use, so a bind function can register into it without depending on the order in
// which the globals of different source files are set up.
std::unordered_map<std::type_index, Downcast>& downcasts() {
    static std::unordered_map<std::type_index, Downcast> table;
    return table;
}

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
            // repr does more than add quotes: it escapes the lone surrogates toPy may have made.
            // Without it the cast back to std::string would fail on text that is not valid UTF-8,
            // and so would printing the object.
            s += " " + py::repr(toPy(d->getSubstring())).cast<std::string>();
        } else {
            std::string id;
            // The prefix comes from the kind of the target, not from that of the descriptor, so a
            // descriptor that refers to term 12 shows "t12".
            LUMO::ORVAMLUtil::setIDToString(d->getRefObjectType(), d->getRefObjectID(), id);
            s += " " + id;
        }
    }
    // Term is tested first and the name is the alternative, so an object that is both shows just
    // its form. An empty form is still shown as '', while an empty name is left out.
    if (auto* t = dynamic_cast<LUMO::Term_*>(&o))
        s += " " + py::repr(toPy(t->getForm())).cast<std::string>();
    else if (auto* n = dynamic_cast<LUMO::Name_*>(&o); n && !n->getName().empty())
        s += " " + py::repr(toPy(n->getName())).cast<std::string>();
    // Separate from the chain above, so an object that has both a name and a role shows both.
    if (auto* r = dynamic_cast<LUMO::Role_*>(&o); r && !r->getRole().empty())
        s += " role=" + py::repr(toPy(r->getRole())).cast<std::string>();
    return s + ">";
}

} // namespace

// A second call for the same type replaces the first in the table, but wrap remembers the cast it
// has already used for a class. Registration therefore has to come before the first object of the
// class is wrapped, which it does when it is part of the module's start-up.
void registerDowncast(std::type_index type, Downcast cast) { downcasts()[type] = cast; }

// Gives a model object to Python as its real class, although the pointer is typed as the base: a
// term held by an ObjectPtr comes out as a Term, with that class's methods. A null pointer becomes
// None, which the find methods rely on.
py::object wrap(const ObjectPtr& p) {
    if (!p) return py::none();
    const Object_& object = *p;
    // Applied to a reference of a polymorphic class, typeid gives the class of the object itself,
    // not Object_.
    const std::type_info& type = typeid(object);
    // Keyed by the type_info's address, which hashes for free; the first object of each class
    // finds its entry by the type's name. Only ever used with the interpreter lock held.
    static std::unordered_map<const std::type_info*, Downcast> byAddress;
    auto it = byAddress.find(&type);
    if (it == byAddress.end()) {
        auto named = downcasts().find(type);
        // A class with no registered cast is left to pybind11's own conversion. The miss is not
        // remembered, so a cast registered later is still found.
        if (named == downcasts().end()) return py::cast(p);
        // One class can have several type_info addresses when shared libraries each carry a copy.
        // Each address gets its own entry here, all leading to the cast found by type.
        it = byAddress.emplace(&type, named->second).first;
    }
    return it->second(p);
}

std::string typeName(py::handle o) { return py::type::handle_of(o).attr("__name__").cast<std::string>(); }

// The gate for what Python may put into a group's element list. The pointer returned shares the
// object, so the group and the Python variable go on referring to the same one. None is no
// instance of these classes and raises TypeError, which keeps null entries out; the list argument
// is there for the message.
ObjectPtr GroupElement::in(py::handle o, const char* list) {
    // By class, as the library tells elements apart: the kind is a field any object may be given.
    if (py::isinstance<LUMO::Term_>(o) || py::isinstance<LUMO::Concept_>(o) || py::isinstance<LUMO::TermVector_>(o) ||
        py::isinstance<LUMO::ConceptVector_>(o) || py::isinstance<LUMO::Cluster_>(o) || py::isinstance<LUMO::Category_>(o))
        return o.cast<ObjectPtr>();
    throw py::type_error(std::string(list) + " takes Term, Concept, TermVector, ConceptVector, Cluster or Category "
                         "objects, not " + typeName(o));
}

// The same gate for the entries of a rule. Accepting DescriptorContainer is what allows rules to
// be nested.
ObjectPtr RulePart::in(py::handle o, const char* list) {
    if (py::isinstance<LUMO::Descriptor_>(o) || py::isinstance<LUMO::DescriptorContainer_>(o)) return o.cast<ObjectPtr>();
    throw py::type_error(std::string(list) + " takes Descriptor or DescriptorContainer objects, not " + typeName(o));
}

// Python's comparison has three outcomes: 1, 0, and -1 when an __eq__ raised, which must not be
// taken for "equal". The same object counts as equal to itself without __eq__ being asked.
bool pyEqual(py::handle a, py::handle b) {
    int equal = PyObject_RichCompareBool(a.ptr(), b.ptr(), Py_EQ);
    if (equal < 0) throw py::error_already_set();
    return equal != 0;
}

// For positions that may lie outside the list, as in list.insert: with size 3, -1 gives 2, -9
// gives 0 and 7 gives 3. The result can equal the size, so it marks a place between elements and
// must not be used to read one.
std::size_t clippedIndex(std::ptrdiff_t i, std::size_t size) {
    std::ptrdiff_t n = static_cast<std::ptrdiff_t>(size);
    if (i < 0) i = i + n < 0 ? 0 : i + n;
    return static_cast<std::size_t>(i > n ? n : i);
}

// A negative step arrives wrapped in the unsigned variable, and adding it to an unsigned index
// still steps down. For size 5, [::-2] gives start 4 and length 3, so the indexes 4, 2, 0. Loop by
// length and not by comparing with stop, which is why stop is not returned. A step of 0 raises
// ValueError.
SliceRange sliceRange(const py::slice& s, std::size_t size) {
    std::size_t start = 0, stop = 0, step = 0, length = 0;
    if (!s.compute(size, &start, &stop, &step, &length)) throw py::error_already_set();
    return SliceRange{start, step, length};
}

// Goes through Python's setattr, so the conversions and checks of each property apply as in a
// normal assignment. The values are set in the order given; if one is refused, its error is raised
// and those before it stay set.
void setProperties(py::object self, const py::kwargs& values) {
    for (auto item : values) py::setattr(self, item.first, item.second);
}

// The strict counterpart of clippedIndex, for reaching an existing element. With size 3, -1 gives
// 2 and -3 gives 0, while -4 and 3 raise IndexError. An empty list has no valid index at all.
std::size_t checkedIndex(std::ptrdiff_t i, std::size_t size) {
    std::ptrdiff_t n = static_cast<std::ptrdiff_t>(size);
    if (i < 0) i += n;
    if (i < 0 || i >= n) throw py::index_error("list index out of range");
    return static_cast<std::size_t>(i);
}

// pybind11 would report a failed cast as a RuntimeError; this turns it into the TypeError a Python
// caller expects. Floats are refused, even 1.0, and so is 2147483648, one more than a 32-bit int
// holds.
int toInt(py::handle o) {
    try {
        return o.cast<int>();
    } catch (const py::cast_error&) {
        throw py::type_error("expected an int fitting 32 bits, not " + std::string(py::repr(o)));
    }
}

// The result is local until all values are converted, so a bad one in the middle leaves the caller
// with the exception and no half-filled list.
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

// A std::map runs by ascending key and a Python dict keeps the order of insertion, so Python sees
// the ids in ascending order.
py::dict toDict(const std::map<int, int>& map) {
    py::dict out;
    for (const auto& entry : map) out[py::int_(entry.first)] = entry.second;
    return out;
}

namespace {

// An enumeration whose constructor, and every conversion from int, takes its own values alone
// (an ObjectType also 0, the owner "none"): another int would load an invalid value.
template <class E>
void bindEnum(py::module_& m, const char* name, const char* doc,
              std::initializer_list<std::pair<const char*, E> > values) {
    // py::arithmetic gives the members integer operators, which the ObjectType masks need.
    // Combining two members gives a plain int, not a member.
    py::enum_<E> cls(m, name, py::arithmetic(), doc);
    // Shared because the constructor lambda below keeps using the set after this function has
    // returned.
    auto valid = std::make_shared<std::set<int> >();
    if (std::is_same<E, LUMO::ObjectType>::value) valid->insert(0);
    for (const auto& value : values) {
        cls.value(value.first, value.second);
        valid->insert(static_cast<int>(value.second));
    }
    // py::enum_ has already defined a constructor that takes any int. A further def would just add
    // an overload behind it, and the old one would go on accepting every number, so it has to be
    // removed first.
    py::delattr(cls, "__init__");
    // Keeps the name pointer for later messages, not a copy of the text, so callers must pass a
    // string that lives as long as the module, such as a literal.
    cls.def(py::init([valid, name](int value) {
                if (!valid->count(value))
                    throw py::value_error(std::to_string(value) + " is not a valid " + name);
                return static_cast<E>(value);
            }),
            py::arg("value"), "The member of that value; ValueError for any other int");
    // The conversion calls the constructor above, so the same check applies. pybind11 clears the
    // error of a failed conversion and reports that the arguments do not match: a bad int passed
    // to a converted argument ends as TypeError, while calling the class directly gives
    // ValueError.
    py::implicitly_convertible<int, E>();
}

} // namespace

// Each table is also the list of numbers its constructor accepts. An enumerator added to the
// library has to be added here too, or Python cannot make it from its int.
void bindEnums(py::module_& m) {
    bindEnum<LUMO::ObjectType>(m, "ObjectType", "The kind of a model object, one bit each; or them into a mask for Document.objects",
                         {{"TERM", LUMO::OT_TERM}, {"CONCEPT", LUMO::OT_CONCEPT}, {"TYPE", LUMO::OT_TYPE},
                          {"STRING", LUMO::OT_STRING}, {"CONCEPT_VECTOR", LUMO::OT_CONCEPT_VECTOR},
                          {"TERM_VECTOR", LUMO::OT_TERM_VECTOR}, {"CLUSTER", LUMO::OT_CLUSTER},
                          {"CATEGORY", LUMO::OT_CATEGORY}, {"SEGMENT", LUMO::OT_SEGMENT},
                          {"DOCUMENT", LUMO::OT_DOCUMENT}, {"FILE", LUMO::OT_FILE},
                          {"VIEW", LUMO::OT_VIEW}, {"LEX_GROUP", LUMO::OT_LEX_GROUP},
                          {"INDEX", LUMO::OT_INDEX}, {"TEXT_SERVICE", LUMO::OT_TEXT_SERVICE},
                          {"TEXT_MODEL", LUMO::OT_TEXT_MODEL}, {"TEXT_SCORE", LUMO::OT_TEXT_SCORE},
                          {"PARAMETER", LUMO::OT_PARAMETER}, {"REPORT", LUMO::OT_REPORT},
                          {"DEF", LUMO::OT_DEF}, {"DEF_GROUP", LUMO::OT_DEF_GROUP},
                          {"MATCH", LUMO::OT_MATCH}, {"DESCRIPTOR", LUMO::OT_DESCRIPTOR},
                          {"PARAMETER_CONTAINER", LUMO::OT_PARAMETER_CONTAINER},
                          {"TYPE_CONTAINER", LUMO::OT_TYPE_CONTAINER},
                          {"DESCRIPTOR_CONTAINER", LUMO::OT_DESCRIPTOR_CONTAINER}});
    bindEnum<LUMO::eLang>(m, "Lang", "The languages of documents, groups and type containers",
                         {{"ALL", LUMO::LANG_ALL}, {"FR", LUMO::LANG_FR}, {"EN", LUMO::LANG_EN},
                          {"EN_FR", LUMO::LANG_EN_FR}, {"DE", LUMO::LANG_DE}, {"ES", LUMO::LANG_ES},
                          {"NL", LUMO::LANG_NL}, {"PT", LUMO::LANG_PT}, {"IT", LUMO::LANG_IT},
                          {"LW", LUMO::LANG_LW}, {"JP", LUMO::LANG_JP}});
    bindEnum<LUMO::TextModelRole>(m, "TextModelRole", "The role of a text model",
                         {{"SUMMARY", LUMO::TM_ROLE_SUMMARY}, {"FULL", LUMO::TM_ROLE_FULL}});
    bindEnum<LUMO::BoolOp>(m, "BoolOp", "The operator of a rule or definition group",
                         {{"OR", LUMO::BOOL_OP_OR}, {"AND", LUMO::BOOL_OP_AND}, {"NOT", LUMO::BOOL_OP_NOT},
                          {"NOR", LUMO::BOOL_OP_NOR}, {"NAND", LUMO::BOOL_OP_NAND},
                          {"SEQUENCE", LUMO::BOOL_OP_SEQUENCE}, {"TL", LUMO::BOOL_OP_TL},
                          {"NONE", LUMO::BOOL_OP_NONE}});
    bindEnum<LUMO::BoolQualifier>(m, "BoolQualifier", "The qualifier of a match",
                         {{"NONE", LUMO::BOOL_QUAL_NONE}, {"MAND", LUMO::BOOL_QUAL_MAND},
                          {"ABS", LUMO::BOOL_QUAL_ABS}});
    bindEnum<LUMO::BoolStat>(m, "BoolStat", "How a descriptor counts in its rule",
                         {{"NONE", LUMO::BOOL_STAT_NONE}, {"MAND", LUMO::BOOL_STAT_MAND},
                          {"SUFF", LUMO::BOOL_STAT_SUFF}, {"NOT", LUMO::BOOL_STAT_NOT}});
    bindEnum<LUMO::Scope>(m, "Scope", "The scope of a rule",
                         {{"TL", LUMO::SCOPE_TL}, {"TU", LUMO::SCOPE_TU}, {"CLAUSE", LUMO::SCOPE_CLAUSE}});
    bindEnum<LUMO::TypeAnchor>(m, "TypeAnchor", "Where a term or type is anchored",
                         {{"NONE", LUMO::ANCHOR_NONE}, {"A", LUMO::ANCHOR_A}, {"S", LUMO::ANCHOR_S},
                          {"E", LUMO::ANCHOR_E}, {"S_OR_E", LUMO::ANCHOR_S_OR_E},
                          {"ENT", LUMO::ANCHOR_ENT}, {"ENT_S", LUMO::ANCHOR_ENT_S},
                          {"ENT_E", LUMO::ANCHOR_ENT_E}, {"ENT_S_OR_E", LUMO::ANCHOR_ENT_S_OR_E},
                          {"ENT_A", LUMO::ANCHOR_ENT_A}});
    bindEnum<LUMO::WildcardPos>(m, "WildcardPos", "Where a wildcard stands",
                         {{"START", LUMO::WILDCARD_START}, {"END", LUMO::WILDCARD_END},
                          {"START_AND_END", LUMO::WILDCARD_START_AND_END}, {"NONE", LUMO::WILDCARD_NONE}});
    bindEnum<LUMO::ModelType>(m, "ModelType", "The kind of model a document holds (Document.model_type)",
                         {{"NONE", LUMO::MODEL_TYPE_NONE},
                          {"BOOLEAN_DOC_FREQUENCY", LUMO::MODEL_TYPE_BOOLEAN_DOC_FREQUENCY},
                          {"BOOLEAN", LUMO::MODEL_TYPE_BOOLEAN},
                          {"NOT_BOOLEAN", LUMO::MODEL_TYPE_NOT_BOOLEAN}});
}

void bindErrors(py::module_&) {
    // The classes live in the package (orvaml/__init__.py), which makes each error from its record.
    py::register_exception_translator([](std::exception_ptr p) {
        // Another kind of exception is not caught here: it leaves the translator, and pybind11
        // offers it to the next one. That is how the type_error and value_error thrown in these
        // bindings keep their usual meaning.
        try {
            if (p) std::rethrow_exception(p);
        } catch (const LUMO::CException& e) {
            // The library's own texts may be in the default encoding: decoded leniently.
            auto text = [](const std::string& s) {
                // Bytes that cannot be decoded become U+FFFD, so a message in another encoding
                // cannot raise a second error that hides the first. Unlike the result of toPy,
                // this text cannot be turned back into its original bytes.
                return py::reinterpret_steal<py::str>(
                    PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), "replace"));
            };
            // The path as the file system gave it: str with surrogateescape, as os.fsdecode makes it.
            py::object source = py::none();
            if (!e.getSource().empty()) {
                // Matches the encoding done in toPath, so a caller can use the path from the error
                // to open the same file again.
                PyObject* path = PyUnicode_DecodeFSDefaultAndSize(e.getSource().data(),
                                                                  static_cast<Py_ssize_t>(e.getSource().size()));
                if (!path) throw py::error_already_set();
                source = py::reinterpret_steal<py::object>(path);
            }
            // The import runs when an error is translated, not while the extension loads, so the
            // package may import this module before it has defined _error_from itself. The
            // arguments are passed by position and must keep the order that function expects.
            py::object error = py::module_::import("orvaml").attr("_error_from")(
                e.getErrorCode(), text(e.getFullMessage()), text(e.getMessage()), text(e.getFileName()),
                e.getLineNumber(), text(e.getReason()), e.getDocumentLine(), e.getDocumentColumn(), source,
                e.getSystemError());
            // The class is taken from the object that was made, so _error_from decides which
            // except clause will catch the error.
            PyErr_SetObject(py::type::handle_of(error).ptr(), error.ptr());
        }
    });
}

// No constructor is bound for Object or RefObject, so Python cannot create either directly; they
// serve as bases for isinstance tests and shared properties. Both use shared pointers as holders,
// as pybind11 needs base and derived classes to be held the same way.
void bindObjects(py::module_& m) {
    py::class_<Object_, ObjectPtr> object(m, "Object", "The base of every model object");
    ORVAML_PROP(object, Object_, "object_type", getObjectType, setObjectType,
                "The object's kind, one ObjectType bit; each class sets its own. Changing it changes how lookups, merges and groups treat the object.");
    object
        .def(
            "to_xml",
            [](Object_& o, const std::string& encoding, bool lossless) {
                // Being writable as XML is a separate base class that not every Object_ has to
                // have, so it is tested at run time. An object without it raises TypeError instead
                // of giving an empty string.
                auto* s = dynamic_cast<LUMO::Serializable_*>(&o);
                if (!s) throw py::type_error("this object has no XML form of its own");
                // A new context for each call, so the encoding and the lossless setting of one
                // call do not carry over to the next. The setting has to be made before toXML
                // reads the context.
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
            // Equality is identity of the C++ object: two terms with the same form are not equal,
            // while two Python wrappers of one term are. The isinstance test comes first, so
            // comparing with None or a str gives False instead of a cast error. The hash below
            // uses the same address, and has to be bound as well because pybind11 makes a class
            // with __eq__ and no __hash__ unhashable.
            return py::isinstance<Object_>(b) && &a == &b.cast<const Object_&>();
        })
        .def("__hash__", [](const Object_& o) { return std::hash<const void*>()(&o); });

    py::class_<LUMO::RefObject_, Object_, boost::shared_ptr<LUMO::RefObject_> > ref(m, "RefObject",
                                                                                  "A model object with a numeric id");
    ORVAML_PROP(ref, LUMO::RefObject_, "id", getID, setID, "The numeric id (written with its prefix, \"t12\"); -1 for none");
}

} // namespace orvamlpy

// The name has to match the file name of the built extension, as Python looks for an
// initialisation function made from it.
PYBIND11_MODULE(_orvaml, m) {
    using namespace orvamlpy;
    m.doc() = "The ORVAML document object model: read, inspect, change, merge and write documents";
    // The version of the library the module runs with.
    m.attr("__version__") = LUMO::getLibraryVersion();
    m.attr("ENCODING_UTF8") = LUMO::ENCODING_UTF8;
    m.attr("ENCODING_WINDOWS_1252") = LUMO::ENCODING_WINDOWS_1252;
    bindErrors(m);
    bindEnums(m);
    // This list and the next both hold ObjectPtr; the second template argument sets them apart.
    // GroupElement and RulePart decide which classes each list accepts, so a descriptor cannot be
    // put into a group or a term into a rule.
    bindListView<ObjectPtr, GroupElement>(m, "GroupElementList", "The elements of a lexical group: terms, concepts, term and concept vectors, clusters and categories (live)");
    bindListView<ObjectPtr, RulePart>(m, "RuleList", "The entries of a rule: descriptors and nested descriptor containers (live)");
    bindListView<int>(m, "IntList", "A live list of 32-bit ints of the document (ids, sense numbers)");
    bindListView<std::string>(m, "StringList", "A live list of strings of the document (values)");
    // Has to come before the families below, whose classes name Object_ as their base; pybind11
    // fails the import when a base is not yet registered.
    bindObjects(m);
    bindLexicon(m);
    bindCategories(m);
    bindIndex(m);
    bindServices(m);
    bindTextModel(m);
    bindDocument(m);
    bindCompare(m);
}
