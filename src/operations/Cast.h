// The cast the operations use on group elements, which are nearly always of one of the model's
// own classes: an object of exactly class T is known by the address of its type_info, without
// the class-tree walk of dynamic_cast (or the name compare of type_info's ==, which a million
// elements of another class would pay). Anything else takes the full cast.
#ifndef ORVAML_OPERATIONS_CAST_H
#define ORVAML_OPERATIONS_CAST_H

#include <typeinfo>

namespace LUMO {
namespace detail {

template <class T, class From>
T* elementAs(From* e) {
    if (!e) return nullptr;
    if (&typeid(*e) == &typeid(T)) return static_cast<T*>(e);
    return dynamic_cast<T*>(e);
}

} // namespace detail
} // namespace LUMO

#endif
