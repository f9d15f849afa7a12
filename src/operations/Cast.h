// The cast the operations use on group elements, which are nearly always of one of the model's
// own classes: an object of exactly class T is known by the address of its type_info, without
// the class-tree walk of dynamic_cast (or the name compare of type_info's ==, which a million
// elements of another class would pay). Anything else takes the full cast.
#ifndef ORVAML_OPERATIONS_CAST_H
#define ORVAML_OPERATIONS_CAST_H

#include <cstdint>
#include <typeinfo>

namespace LUMO {
namespace detail {

template <class T, class From>
T* elementAs(From* e) {
    if (!e) return nullptr;
    if (&typeid(*e) == &typeid(T)) return static_cast<T*>(e);
    return dynamic_cast<T*>(e);
}

// The cross-cast of many objects of a few classes to a part they share (Name_, Role_): where the
// part lies in an object depends on the object's own class alone, so it is found once for each
// class met, by dynamic_cast, and only added after that.
template <class To>
class CrossCast {
public:
    template <class From>
    To* operator()(From* e) {
        if (!e) return nullptr;
        const std::type_info* type = &typeid(*e);
        if (type != lastType) {
            To* to = dynamic_cast<To*>(e);
            lastType = type;
            found = to != nullptr;
            if (found) offset = reinterpret_cast<std::intptr_t>(to) - reinterpret_cast<std::intptr_t>(e);
            return to;
        }
        if (!found) return nullptr;
        return reinterpret_cast<To*>(reinterpret_cast<std::intptr_t>(e) + offset);
    }

private:
    const std::type_info* lastType = nullptr;
    bool found = false;
    std::intptr_t offset = 0;
};

} // namespace detail
} // namespace LUMO

#endif
