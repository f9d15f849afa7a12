// Integer keys to 32-bit values, for the lookups that index a whole model at once (the id map,
// lead terms, the term-by-term merge). Ids are mostly numbered densely from 0 or 1 on, and
// entered in about that order: a direct array then takes them with writes in memory order, where
// a hash table of a large model costs a cache miss a key. Keys spread thinly are hashed.
#ifndef ORVAML_OPERATIONS_INT_INDEX_H
#define ORVAML_OPERATIONS_INT_INDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace LUMO {
namespace detail {

class IntIndex {
public:
    // Sets the index up, empty, for `count` keys between `lo` and `hi`; keys outside them are
    // taken too, at the price of a rebuild.
    void prepare(std::int64_t lo, std::int64_t hi, std::size_t count) {
        values.clear();
        keys.clear();
        used = 0;
        if (count > 0 && hi >= lo && static_cast<std::uint64_t>(hi - lo) < 2 * static_cast<std::uint64_t>(count) + 1024) {
            base = lo;
            values.assign(static_cast<std::size_t>(hi - lo) + 1, 0);
            dense = true;
        } else {
            dense = false;
            std::size_t size = 64;
            while (2 * size < 3 * count) size *= 2;
            values.assign(size, 0);
            keys.assign(size, 0);
        }
    }
    // The value of `key`, 0 when it has none; a caller sets it through the reference.
    std::uint32_t& at(std::int64_t key) {
        if (dense) {
            if (key >= base && static_cast<std::uint64_t>(key - base) < values.size())
                return values[static_cast<std::size_t>(key - base)];
            toHashed(1);
        } else if (2 * values.size() < 3 * (used + 1)) {
            toHashed(used + 1);
        }
        std::size_t i = probe(key);
        if (!values[i]) {
            keys[i] = key;
            ++used; // counted as taken: a caller that leaves it 0 wastes the slot, no more
        }
        return values[i];
    }
    std::uint32_t find(std::int64_t key) const {
        if (dense)
            return key >= base && static_cast<std::uint64_t>(key - base) < values.size()
                       ? values[static_cast<std::size_t>(key - base)]
                       : 0;
        return values.empty() ? 0 : values[probe(key)];
    }

private:
    std::size_t probe(std::int64_t key) const {
        std::uint64_t h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL;
        std::size_t i = static_cast<std::size_t>(h ^ (h >> 29)) & (values.size() - 1);
        while (values[i] && keys[i] != key) i = (i + 1) & (values.size() - 1);
        return i;
    }
    // Rebuilds as a hash table with room for `more` keys beyond those it holds.
    void toHashed(std::size_t more) {
        std::vector<std::int64_t> oldKeys;
        std::vector<std::uint32_t> oldValues;
        oldKeys.swap(keys);
        oldValues.swap(values);
        const bool wasDense = dense;
        const std::int64_t oldBase = base;
        std::size_t held = 0;
        for (std::uint32_t v : oldValues) held += v != 0;
        prepare(1, 0, 2 * (held + more)); // an empty range: hashed
        for (std::size_t i = 0; i < oldValues.size(); ++i)
            if (oldValues[i]) at(wasDense ? oldBase + static_cast<std::int64_t>(i) : oldKeys[i]) = oldValues[i];
    }

    bool dense = false;
    std::int64_t base = 0;
    std::vector<std::uint32_t> values;
    std::vector<std::int64_t> keys; // hashed only
    std::size_t used = 0;
};

} // namespace detail
} // namespace LUMO

#endif
