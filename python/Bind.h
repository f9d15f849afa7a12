// Shared pieces of the Python module: strings, live list views, downcasting, property helpers.
#ifndef ORVAML_PYTHON_BIND_H
#define ORVAML_PYTHON_BIND_H

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <pybind11/pybind11.h>

#include "ORVAML.h"

// Every object crosses the boundary with the library's own shared ownership.
PYBIND11_DECLARE_HOLDER_TYPE(T, boost::shared_ptr<T>)

namespace orvamlpy {

namespace py = pybind11;
using LUMO::Object_;
using ObjectPtr = boost::shared_ptr<Object_>;

// Strings are held as bytes in the document's in-memory encoding. They come out decoded as
// UTF-8; a byte that is not part of valid UTF-8 comes out as a lone surrogate (surrogateescape),
// so every held string reaches Python, and goes back, unchanged.
py::str toPy(const std::string& s);
// Accepts str (encoded as UTF-8 with surrogateescape) or bytes (taken as they are).
std::string toStd(py::handle o);
// A file path: str, bytes or os.PathLike, in the file-system encoding.
std::string toPath(py::handle o);

// The Python object of the most derived class of `p` (None for an empty pointer).
py::object wrap(const ObjectPtr& p);
template <class T>
py::object wrap(const boost::shared_ptr<T>& p) {
    return wrap(boost::static_pointer_cast<Object_>(p));
}
using Downcast = py::object (*)(const ObjectPtr&);
void registerDowncast(std::type_index type, Downcast cast);

// Converting a field's value to Python and back: strings as above, objects through wrap, the
// rest as pybind11 converts them.
template <class V>
V toPy(V v) {
    return v;
}
template <class T>
py::object toPy(const boost::shared_ptr<T>& p) {
    return wrap(p);
}
template <class V>
struct Arg {
    using type = V;
    static V get(V v) { return v; }
};
template <>
struct Arg<std::string> {
    using type = py::object;
    static std::string get(const py::object& o) { return toStd(o); }
};

// A read-write property over a getter and setter pair. Lambdas instead of member pointers, so
// overloads added to the headers later (const getters) do not make the names ambiguous.
#define ORVAML_PROP(cls, T, pyName, getter, setter, doc)                                                     \
    (cls).def_property(                                                                                   \
        pyName, [](T& o) { return ::orvamlpy::toPy(o.getter()); },                                        \
        [](T& o, typename ::orvamlpy::Arg<std::decay_t<decltype(std::declval<T&>().getter())> >::type v) { \
            o.setter(::orvamlpy::Arg<std::decay_t<decltype(std::declval<T&>().getter())> >::get(v));       \
        },                                                                                                \
        doc)
#define ORVAML_READONLY(cls, T, pyName, getter, doc) \
    (cls).def_property_readonly(pyName, [](T& o) { return ::orvamlpy::toPy(o.getter()); }, doc)

// What a list takes and gives: strings as above, objects through wrap, ints as 32-bit ints. `in`
// converts a Python value for the list called `list`, or raises TypeError naming both kinds.
template <class E>
struct Element;
// An int, or TypeError (pybind11's own cast failure would be a RuntimeError).
int toInt(py::handle o);
// The Python name of the class of `o`.
std::string typeName(py::handle o);

template <>
struct Element<int> {
    static py::object out(int v) { return py::int_(v); }
    static int in(py::handle o, const char*) { return toInt(o); }
};
template <>
struct Element<std::string> {
    static py::object out(const std::string& v) { return toPy(v); }
    static std::string in(py::handle o, const char*) { return toStd(o); }
};
template <class T>
struct Element<boost::shared_ptr<T> > {
    static py::object out(const boost::shared_ptr<T>& v) { return wrap(v); }
    static boost::shared_ptr<T> in(py::handle o, const char* list) {
        if (!o.is_none() && py::isinstance<T>(o)) return o.cast<boost::shared_ptr<T> >();
        throw py::type_error(std::string(list) + " takes " + py::type::of<T>().attr("__name__").template cast<std::string>() +
                             " objects, not " + typeName(o));
    }
};
// The elements of a lexical group: the kinds the format lets a group hold, mixed or not.
struct GroupElement {
    static py::object out(const ObjectPtr& v) { return wrap(v); }
    static ObjectPtr in(py::handle o, const char* list);
};
// The parts of a rule: descriptors and nested descriptor containers.
struct RulePart {
    static py::object out(const ObjectPtr& v) { return wrap(v); }
    static ObjectPtr in(py::handle o, const char* list);
};

// A live view of one vector of the graph: it keeps the vector's owner alive and reads and
// changes the vector itself, never a copy.
template <class E, class P = Element<E> >
struct ListView {
    using Policy = P;
    boost::shared_ptr<void> owner;
    std::vector<E>* items;
};

// An index as Python reads it (negative from the end), or IndexError.
std::size_t checkedIndex(std::ptrdiff_t i, std::size_t size);
// A slice's positions over `size` items.
struct SliceRange {
    std::size_t start = 0, step = 0, length = 0;
};
SliceRange sliceRange(const py::slice& s, std::size_t size);
// Python's equality of two objects.
bool pyEqual(py::handle a, py::handle b);
// index() and count() bounds as list takes them: negative from the end, clipped to the list.
std::size_t clippedIndex(std::ptrdiff_t i, std::size_t size);

// The Python name of a view class, for its error messages; set when the class is bound.
template <class View>
const char*& viewName() {
    static const char* name = "list";
    return name;
}

template <class View>
struct ListIterator {
    View view;
    std::size_t next = 0;
};

template <class View>
std::vector<typename std::remove_pointer_t<decltype(View::items)>::value_type> convertAll(const py::iterable& values) {
    std::vector<typename std::remove_pointer_t<decltype(View::items)>::value_type> items;
    for (py::handle h : values) items.push_back(View::Policy::in(h, viewName<View>()));
    return items;
}

// Replaces the contents; every value is checked before the list changes.
template <class View>
void assignList(View& v, const py::iterable& values) {
    auto items = convertAll<View>(values);
    v.items->swap(items);
}

// Appends the values; every value is checked before the list changes.
template <class View>
void extendList(View& v, const py::iterable& values) {
    auto items = convertAll<View>(values);
    v.items->insert(v.items->end(), items.begin(), items.end());
}

// A full mutable sequence over the vector, checked on the way in. Registered as a
// collections.abc.MutableSequence by the package.
template <class E, class P = Element<E> >
void bindListView(py::module_& m, const char* name, const char* doc) {
    using View = ListView<E, P>;
    using Iter = ListIterator<View>;
    viewName<View>() = name;
    auto out = [](const View& v, std::size_t k) { return P::out((*v.items)[k]); };
    py::class_<Iter>(m, (std::string(name) + "Iterator").c_str(), "An iterator over a live list")
        .def("__iter__", [](Iter& it) -> Iter& { return it; })
        .def("__next__", [out](Iter& it) {
            if (it.next >= it.view.items->size()) throw py::stop_iteration();
            return out(it.view, it.next++);
        });
    py::class_<View> cls(m, name, doc);
    cls.def("__len__", [](const View& v) { return v.items->size(); })
        .def("__bool__", [](const View& v) { return !v.items->empty(); })
        .def("__iter__", [](const View& v) { return Iter{v, 0}; })
        .def("__getitem__", [out](const View& v, std::ptrdiff_t i) { return out(v, checkedIndex(i, v.items->size())); },
             py::arg("index"))
        .def(
            "__getitem__",
            [out](const View& v, const py::slice& s) {
                SliceRange r = sliceRange(s, v.items->size());
                py::list items;
                for (std::size_t k = 0; k < r.length; ++k) items.append(out(v, r.start + k * r.step));
                return items;
            },
            py::arg("index"))
        .def(
            "__setitem__",
            [](View& v, std::ptrdiff_t i, py::handle value) {
                E item = P::in(value, viewName<View>());
                (*v.items)[checkedIndex(i, v.items->size())] = std::move(item);
            },
            py::arg("index"), py::arg("value"))
        .def(
            "__setitem__",
            [](View& v, const py::slice& s, const py::iterable& values) {
                // The values first: taking them may run code that changes this very list.
                auto items = convertAll<View>(values);
                SliceRange r = sliceRange(s, v.items->size());
                if (r.step == 1) {
                    auto at = v.items->begin() + static_cast<std::ptrdiff_t>(r.start);
                    at = v.items->erase(at, at + static_cast<std::ptrdiff_t>(r.length));
                    v.items->insert(at, items.begin(), items.end());
                    return;
                }
                if (items.size() != r.length)
                    throw py::value_error("attempt to assign a sequence of size " + std::to_string(items.size()) +
                                          " to an extended slice of size " + std::to_string(r.length));
                for (std::size_t k = 0; k < r.length; ++k) (*v.items)[r.start + k * r.step] = std::move(items[k]);
            },
            py::arg("index"), py::arg("values"))
        .def(
            "__delitem__",
            [](View& v, std::ptrdiff_t i) {
                v.items->erase(v.items->begin() + static_cast<std::ptrdiff_t>(checkedIndex(i, v.items->size())));
            },
            py::arg("index"))
        .def(
            "__delitem__",
            [](View& v, const py::slice& s) {
                SliceRange r = sliceRange(s, v.items->size());
                std::vector<bool> drop(v.items->size(), false);
                for (std::size_t k = 0; k < r.length; ++k) drop[r.start + k * r.step] = true;
                std::vector<E> kept;
                for (std::size_t k = 0; k < v.items->size(); ++k)
                    if (!drop[k]) kept.push_back(std::move((*v.items)[k]));
                v.items->swap(kept);
            },
            py::arg("index"))
        .def(
            "__contains__",
            [out](const View& v, py::handle value) {
                for (std::size_t k = 0; k < v.items->size(); ++k)
                    if (pyEqual(out(v, k), value)) return true;
                return false;
            },
            py::arg("value"))
        .def(
            "index",
            [out](const View& v, py::handle value, std::ptrdiff_t start, std::ptrdiff_t stop) {
                std::size_t end = clippedIndex(stop, v.items->size());
                // A comparison may shrink the list: its size is checked anew at every step.
                for (std::size_t k = clippedIndex(start, v.items->size()); k < end && k < v.items->size(); ++k)
                    if (pyEqual(out(v, k), value)) return k;
                throw py::value_error(std::string(py::repr(value)) + " is not in the list");
            },
            py::arg("value"), py::arg("start") = 0, py::arg("stop") = PY_SSIZE_T_MAX,
            "The position of the first element equal to `value`; ValueError when there is none")
        .def(
            "count",
            [out](const View& v, py::handle value) {
                std::size_t n = 0;
                for (std::size_t k = 0; k < v.items->size(); ++k) n += pyEqual(out(v, k), value);
                return n;
            },
            py::arg("value"), "How many elements equal `value`")
        .def(
            "remove",
            [out](View& v, py::handle value) {
                for (std::size_t k = 0; k < v.items->size(); ++k)
                    if (pyEqual(out(v, k), value)) {
                        // The comparison may have shrunk the list.
                        if (k < v.items->size()) v.items->erase(v.items->begin() + static_cast<std::ptrdiff_t>(k));
                        return;
                    }
                throw py::value_error(std::string(py::repr(value)) + " is not in the list");
            },
            py::arg("value"), "Removes the first element equal to `value`; ValueError when there is none")
        .def(
            "append", [](View& v, py::handle value) { v.items->push_back(P::in(value, viewName<View>())); }, py::arg("value"),
            "Appends `value`; TypeError when the list cannot hold it")
        .def(
            "insert",
            [](View& v, std::ptrdiff_t i, py::handle value) {
                E item = P::in(value, viewName<View>());
                v.items->insert(v.items->begin() + static_cast<std::ptrdiff_t>(clippedIndex(i, v.items->size())),
                                std::move(item));
            },
            py::arg("index"), py::arg("value"), "Inserts `value` before position `index`, as list.insert")
        .def(
            "extend",
            [](View& v, const py::iterable& values) { extendList(v, values); }, py::arg("values"),
            "Appends every value; nothing is added when one of them cannot be held")
        .def(
            "__iadd__",
            [](py::object self, const py::iterable& values) {
                // `view += values` keeps the name bound to this very view.
                extendList(self.cast<View&>(), values);
                return self;
            },
            py::arg("values"))
        .def(
            "pop",
            [out](View& v, std::ptrdiff_t i) {
                std::size_t at = checkedIndex(i, v.items->size());
                py::object item = out(v, at);
                v.items->erase(v.items->begin() + static_cast<std::ptrdiff_t>(at));
                return item;
            },
            py::arg("index") = -1, "Removes and returns the element at `index` (the last by default)")
        .def("clear", [](View& v) { v.items->clear(); }, "Removes every element")
        .def("reverse", [](View& v) { std::reverse(v.items->begin(), v.items->end()); }, "Reverses the list in place")
        .def(
            "__reversed__",
            [out](const View& v) {
                py::list items;
                for (std::size_t k = v.items->size(); k-- > 0;) items.append(out(v, k));
                return py::iter(items);
            })
        .def(
            "copy",
            [out](const View& v) {
                py::list items;
                for (std::size_t k = 0; k < v.items->size(); ++k) items.append(out(v, k));
                return items;
            },
            "A plain list of the elements, detached from the document")
        .def(
            "__eq__",
            [out](const View& v, py::handle other) -> py::object {
                if (!py::isinstance<py::list>(other) && !py::isinstance<View>(other)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                if (static_cast<std::size_t>(py::len(other)) != v.items->size()) return py::bool_(false);
                std::size_t k = 0;
                for (py::handle item : other) {
                    // A comparison may shrink the list: then it is equal no more.
                    if (k >= v.items->size() || !pyEqual(out(v, k++), item)) return py::bool_(false);
                }
                return py::bool_(k == v.items->size());
            },
            py::arg("other"), "Equal to a list or a view of the same elements, in the same order")
        .def("__repr__", [name, out](const View& v) {
            std::string s = std::string(name) + "([";
            std::size_t shown = v.items->size() < 10 ? v.items->size() : 10;
            for (std::size_t k = 0; k < shown; ++k) {
                if (k) s += ", ";
                s += std::string(py::repr(out(v, k)));
            }
            if (shown < v.items->size()) s += ", ... " + std::to_string(v.items->size() - shown) + " more";
            return s + "])";
        });
    cls.attr("__hash__") = py::none();
}

// A property over a vector member: reading gives the live view, assigning an iterable replaces
// the contents. ORVAML_LIST_OF names the policy of a list of Object_ pointers.
#define ORVAML_LIST_OF(cls, T, pyName, member, Policy, doc)                                            \
    (cls).def_property(                                                                                \
        pyName,                                                                                        \
        [](const boost::shared_ptr<T>& o) {                                                            \
            return ::orvamlpy::ListView<typename decltype(o->member)::value_type, Policy>{o, &o->member}; \
        },                                                                                             \
        [](const boost::shared_ptr<T>& o, const ::pybind11::iterable& values) {                        \
            ::orvamlpy::ListView<typename decltype(o->member)::value_type, Policy> v{o, &o->member};   \
            ::orvamlpy::assignList(v, values);                                                 \
        },                                                                                             \
        doc)
#define ORVAML_LIST(cls, T, pyName, member, doc) \
    ORVAML_LIST_OF(cls, T, pyName, member, ::orvamlpy::Element<typename decltype(std::declval<T&>().member)::value_type>, doc)

// Sets each keyword argument as a property of the new object.
void setProperties(py::object self, const py::kwargs& values);

// A model class, registered for downcasting. Its constructor takes properties as keywords:
// Term(id=5, form="help desk").
template <class T, class... Bases>
py::class_<T, Bases..., boost::shared_ptr<T> > defineClass(py::module_& m, const char* name, const char* doc) {
    py::class_<T, Bases..., boost::shared_ptr<T> > cls(m, name, doc);
    cls.def(py::init([](const py::kwargs& values) {
                boost::shared_ptr<T> p = boost::make_shared<T>();
                if (values) setProperties(py::cast(p), values);
                return p;
            }),
            "A new object; keywords set its properties (AttributeError for a name it does not have)");
    // The fields alone: the copy shares the objects this one refers to (the package's __copy__
    // and __deepcopy__ start from it).
    cls.def("_copy_fields", [](const T& o) { return boost::make_shared<T>(o); });
    registerDowncast(typeid(T), [](const ObjectPtr& p) -> py::object {
        // pybind11's record of the class, found once: a cast through it skips the lookup by type name.
        static const py::detail::type_info* record = py::detail::get_type_info(typeid(T), true);
        boost::shared_ptr<T> holder = boost::static_pointer_cast<T>(p);
        return py::reinterpret_steal<py::object>(py::detail::type_caster_generic::cast(
            holder.get(), py::return_value_policy::take_ownership, py::handle(), record, nullptr, nullptr, &holder));
    });
    return cls;
}

// The name and role every named or role-carrying class shares.
template <class Cls>
void addName(Cls& cls) {
    using T = typename Cls::type;
    ORVAML_PROP(cls, T, "name", getName, setName, "The name (str; empty when it has none)");
}
template <class Cls>
void addRole(Cls& cls) {
    using T = typename Cls::type;
    ORVAML_PROP(cls, T, "role", getRole, setRole, "The role (str; empty when it has none)");
    cls.def(
        "has_role", [](T& o, const py::object& role) { return o.hasRole(toStd(role)); }, py::arg("role"),
        "Whether the role is `role` (str or bytes)");
}

// Conversions of the containers the operations take and give.
std::vector<int> toIntVector(const py::iterable& values);
std::map<int, int> toIntMap(const py::dict& values);
py::dict toDict(const std::map<int, int>& map);
template <class C>
py::list toList(const C& items) {
    py::list out;
    for (const auto& item : items) out.append(toPy(item));
    return out;
}

// One function per family of classes, in the order the module registers them.
void bindErrors(py::module_& m);
void bindEnums(py::module_& m);
void bindObjects(py::module_& m);
void bindLexicon(py::module_& m);
void bindCategories(py::module_& m);
void bindIndex(py::module_& m);
void bindServices(py::module_& m);
void bindTextModel(py::module_& m);
void bindDocument(py::module_& m);
void bindCompare(py::module_& m);

} // namespace orvamlpy

#endif
