// Shared pieces of the Python module: strings, live list views, downcasting, property helpers.
#ifndef ORVAML_PYTHON_BIND_H
#define ORVAML_PYTHON_BIND_H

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
#define ORVAML_PROP(cls, T, pyName, getter, setter)                                                       \
    (cls).def_property(                                                                                   \
        pyName, [](T& o) { return ::orvamlpy::toPy(o.getter()); },                                        \
        [](T& o, typename ::orvamlpy::Arg<std::decay_t<decltype(std::declval<T&>().getter())> >::type v) { \
            o.setter(::orvamlpy::Arg<std::decay_t<decltype(std::declval<T&>().getter())> >::get(v));       \
        })
#define ORVAML_READONLY(cls, T, pyName, getter) \
    (cls).def_property_readonly(pyName, [](T& o) { return ::orvamlpy::toPy(o.getter()); })

// A live view of one vector of the graph: it keeps the vector's owner alive and reads and
// changes the vector itself, never a copy.
template <class E>
struct ListView {
    boost::shared_ptr<void> owner;
    std::vector<E>* items;
};

template <class E>
struct Element;
// An int, or TypeError (pybind11's own cast failure would be a RuntimeError).
int toInt(py::handle o);

template <>
struct Element<int> {
    static py::object out(int v) { return py::int_(v); }
    static int in(py::handle o) { return toInt(o); }
};
template <>
struct Element<std::string> {
    static py::object out(const std::string& v) { return toPy(v); }
    static std::string in(py::handle o) { return toStd(o); }
};
template <class T>
struct Element<boost::shared_ptr<T> > {
    static py::object out(const boost::shared_ptr<T>& v) { return wrap(v); }
    static boost::shared_ptr<T> in(py::handle o) {
        if (o.is_none()) throw py::type_error("None cannot be an element of the list");
        try {
            return o.cast<boost::shared_ptr<T> >();
        } catch (const py::cast_error&) {
            throw py::type_error("an element of this list cannot be a " +
                                 py::str(py::type::handle_of(o).attr("__name__")).cast<std::string>());
        }
    }
};

std::size_t checkedIndex(std::ptrdiff_t i, std::size_t size);

template <class E>
struct ListIterator {
    ListView<E> view;
    std::size_t next = 0;
};

template <class E>
void assignList(ListView<E>& v, const py::iterable& values) {
    std::vector<E> items;
    for (py::handle h : values) items.push_back(Element<E>::in(h));
    v.items->swap(items);
}

template <class E>
void bindListView(py::module_& m, const char* name) {
    using View = ListView<E>;
    using Iter = ListIterator<E>;
    py::class_<Iter>(m, (std::string(name) + "Iterator").c_str(), py::module_local())
        .def("__iter__", [](Iter& it) -> Iter& { return it; })
        .def("__next__", [](Iter& it) {
            if (it.next >= it.view.items->size()) throw py::stop_iteration();
            return Element<E>::out((*it.view.items)[it.next++]);
        });
    py::class_<View>(m, name, "A live list-like view of a collection of the document")
        .def("__len__", [](const View& v) { return v.items->size(); })
        .def("__bool__", [](const View& v) { return !v.items->empty(); })
        .def("__iter__", [](const View& v) { return Iter{v, 0}; })
        .def("__getitem__",
             [](const View& v, std::ptrdiff_t i) {
                 return Element<E>::out((*v.items)[checkedIndex(i, v.items->size())]);
             })
        .def("__getitem__",
             [](const View& v, const py::slice& s) {
                 std::size_t start = 0, stop = 0, step = 0, length = 0;
                 if (!s.compute(v.items->size(), &start, &stop, &step, &length)) throw py::error_already_set();
                 py::list out;
                 for (std::size_t k = 0; k < length; ++k, start += step) out.append(Element<E>::out((*v.items)[start]));
                 return out;
             })
        .def("__setitem__",
             [](View& v, std::ptrdiff_t i, py::handle value) {
                 E item = Element<E>::in(value);
                 (*v.items)[checkedIndex(i, v.items->size())] = std::move(item);
             })
        .def("__delitem__",
             [](View& v, std::ptrdiff_t i) {
                 v.items->erase(v.items->begin() + static_cast<std::ptrdiff_t>(checkedIndex(i, v.items->size())));
             })
        .def("__delitem__",
             [](View& v, const py::slice& s) {
                 std::size_t start = 0, stop = 0, step = 0, length = 0;
                 if (!s.compute(v.items->size(), &start, &stop, &step, &length)) throw py::error_already_set();
                 std::vector<bool> drop(v.items->size(), false);
                 for (std::size_t k = 0; k < length; ++k, start += step) drop[start] = true;
                 std::vector<E> kept;
                 for (std::size_t k = 0; k < v.items->size(); ++k)
                     if (!drop[k]) kept.push_back(std::move((*v.items)[k]));
                 v.items->swap(kept);
             })
        .def(
            "append", [](View& v, py::handle value) { v.items->push_back(Element<E>::in(value)); }, py::arg("value"))
        .def(
            "insert",
            [](View& v, std::ptrdiff_t i, py::handle value) {
                E item = Element<E>::in(value);
                std::ptrdiff_t n = static_cast<std::ptrdiff_t>(v.items->size());
                if (i < 0) i = i + n < 0 ? 0 : i + n;
                if (i > n) i = n;
                v.items->insert(v.items->begin() + i, std::move(item));
            },
            py::arg("index"), py::arg("value"))
        .def(
            "extend",
            [](View& v, const py::iterable& values) {
                std::vector<E> items;
                for (py::handle h : values) items.push_back(Element<E>::in(h));
                v.items->insert(v.items->end(), items.begin(), items.end());
            },
            py::arg("values"))
        .def(
            "pop",
            [](View& v, std::ptrdiff_t i) {
                std::size_t at = checkedIndex(i, v.items->size());
                py::object out = Element<E>::out((*v.items)[at]);
                v.items->erase(v.items->begin() + static_cast<std::ptrdiff_t>(at));
                return out;
            },
            py::arg("index") = -1)
        .def("clear", [](View& v) { v.items->clear(); })
        .def("__repr__", [name](const View& v) {
            std::string s = std::string(name) + "([";
            std::size_t shown = v.items->size() < 10 ? v.items->size() : 10;
            for (std::size_t k = 0; k < shown; ++k) {
                if (k) s += ", ";
                s += std::string(py::repr(Element<E>::out((*v.items)[k])));
            }
            if (shown < v.items->size()) s += ", ... " + std::to_string(v.items->size() - shown) + " more";
            return s + "])";
        });
}

// A property over a vector member: reading gives the live view, assigning an iterable replaces
// the contents.
#define ORVAML_LIST(cls, T, pyName, member)                                                            \
    (cls).def_property(                                                                                \
        pyName,                                                                                        \
        [](const boost::shared_ptr<T>& o) {                                                            \
            return ::orvamlpy::ListView<typename decltype(o->member)::value_type>{o, &o->member};      \
        },                                                                                             \
        [](const boost::shared_ptr<T>& o, const ::pybind11::iterable& values) {                        \
            ::orvamlpy::ListView<typename decltype(o->member)::value_type> v{o, &o->member};           \
            ::orvamlpy::assignList(v, values);                                                         \
        })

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
    }));
    registerDowncast(typeid(T), [](const ObjectPtr& p) -> py::object { return py::cast(boost::static_pointer_cast<T>(p)); });
    return cls;
}

// The name and role every named or role-carrying class shares.
template <class Cls>
void addName(Cls& cls) {
    using T = typename Cls::type;
    ORVAML_PROP(cls, T, "name", getName, setName);
}
template <class Cls>
void addRole(Cls& cls) {
    using T = typename Cls::type;
    ORVAML_PROP(cls, T, "role", getRole, setRole);
    cls.def("has_role", [](T& o, const py::object& role) { return o.hasRole(toStd(role)); }, py::arg("role"));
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
