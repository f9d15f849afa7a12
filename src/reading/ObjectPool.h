// The memory of a parse's many small objects: they are made in chunks, and every object of a
// chunk shares the chunk's one control block (boost::shared_ptr's aliasing constructor), so there
// is neither a heap block nor a control block per object. To callers nothing changes: each object
// is a boost::shared_ptr that keeps it alive; its memory comes back when the last object of its
// chunk is released.
#ifndef ORVAML_READING_OBJECT_POOL_H
#define ORVAML_READING_OBJECT_POOL_H

#include <cstddef>
#include <new>
#include <tuple>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include "ORVAML.h"

namespace LUMO {
namespace detail {

template <class T>
class Chunk {
public:
    // Small enough that a small document wastes little, large enough to spread the block's cost.
    static constexpr std::size_t kObjects = 64;

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    ~Chunk() {
        for (std::size_t i = 0; i < made; ++i) at(i)->~T();
    }
    bool full() const { return made == kObjects; }
    T* make() {
        T* object = new (storage + made * sizeof(T)) T();
        ++made; // only once constructed, so a throwing constructor leaves nothing to destroy
        return object;
    }

private:
    T* at(std::size_t i) { return std::launder(reinterpret_cast<T*>(storage + i * sizeof(T))); }

    alignas(T) unsigned char storage[kObjects * sizeof(T)];
    std::size_t made = 0;
};

template <class... Pooled>
class BasicObjectPool {
public:
    // A new default object, from the chunk in hand when T is pooled.
    template <class T>
    boost::shared_ptr<T> make() {
        boost::shared_ptr<Chunk<T>>& chunk = std::get<boost::shared_ptr<Chunk<T>>>(chunks);
        if (!chunk || chunk->full()) chunk = boost::make_shared<Chunk<T>>();
        return boost::shared_ptr<T>(chunk, chunk->make());
    }

private:
    std::tuple<boost::shared_ptr<Chunk<Pooled>>...> chunks;
};

// The classes a large document holds by the hundred thousand.
typedef BasicObjectPool<Term_, Concept_, TermVector_, ConceptVector_, Descriptor_, Document_, Segment_, Match_,
                        LocalRefObject_>
    ObjectPool;

} // namespace detail
} // namespace LUMO

#endif
