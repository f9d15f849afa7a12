// Casts for the walks over group elements, which are nearly always of a few of the model's own
// classes: what dynamic_cast would find by walking the class tree (or type_info's == by comparing
// names) is known from the address of an object's type_info, or found once for each class met.
#ifndef ORVAML_OPERATIONS_CAST_H
#define ORVAML_OPERATIONS_CAST_H

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace LUMO {
namespace detail {

// An object of exactly class T without a cross-cast; anything else takes the full cast.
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

// Which of a few classes an object is, for a walk that treats each in its own way (Kinds in the
// order they are tried): the answer for each class met is found once, since the elements of a
// group are nearly always of one or two classes, and a cross-cast for each of millions of them
// would outweigh the walk.
template <class... Kinds>
class KindOf {
public:
    // The index in `Kinds` of the first kind `e` is, or sizeof...(Kinds) when none.
    template <class Base>
    std::size_t operator()(Base& e) {
        const std::type_info* type = &typeid(e);
        if (type != lastType) {
            lastType = type;
            lastKind = find<Kinds...>(e, 0);
        }
        return lastKind;
    }

private:
    template <class First, class... Rest, class Base>
    static std::size_t find(Base& e, std::size_t i) {
        if (dynamic_cast<First*>(&e)) return i;
        if constexpr (sizeof...(Rest) > 0)
            return find<Rest...>(e, i + 1);
        else
            return i + 1;
    }

    const std::type_info* lastType = nullptr;
    std::size_t lastKind = 0;
};

} // namespace detail
} // namespace LUMO

#endif
