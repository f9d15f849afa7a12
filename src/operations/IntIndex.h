// Integer keys to 32-bit values, for the lookups that index a whole model at once (the id map,
// lead terms, the term-by-term merge). Ids are mostly numbered densely, in runs (1 to n, then
// perhaps 10000001 on), and entered in about that order: direct arrays of 1024 values then take
// them with writes in memory order, where a hash table of a large model costs a cache miss a key.
// Keys spread thinly are hashed.
#ifndef ORVAML_OPERATIONS_INT_INDEX_H
#define ORVAML_OPERATIONS_INT_INDEX_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace LUMO {
namespace detail {

class IntIndex {
public:
    // Sets the index up, empty, for about `count` keys between `lo` and `hi`: room, no more. Any
    // key is taken, foreseen or not; keys in runs far apart stay in pages. An index never set up
    // starts empty too.
    void prepare(std::int64_t lo, std::int64_t hi, std::size_t count) {
        clear();
        expected = count;
        if (count > 0 && hi >= lo && !tooSparse(pageOf(hi) - pageOf(lo) + 1, count)) {
            const std::size_t pages = static_cast<std::size_t>(pageOf(hi) - pageOf(lo)) + 1;
            values.reserve(pages * kPageSize);
            growPageTable(pages);
        }
    }
    // The value of `key`, 0 when it has none; a caller sets it through the reference.
    std::uint32_t& at(std::int64_t key) {
        if (paged) {
            const std::int64_t page = pageOf(key);
            if (page != lastPage) {
                const std::size_t start = startOrMake(page);
                if (paged) {
                    lastPage = page;
                    lastStart = start;
                }
            }
            if (paged) {
                std::uint32_t& v = values[lastStart + offsetIn(key)];
                used += v == 0; // counted as taken: a caller that leaves it 0 wastes nothing
                return v;
            }
        }
        if (2 * values.size() < 3 * (used + 1)) rehash(2 * (used + 1));
        const std::size_t i = probe(key);
        if (!values[i]) {
            keys[i] = key;
            ++used;
        }
        return values[i];
    }
    std::uint32_t find(std::int64_t key) const {
        if (paged) {
            const std::size_t start = startOf(pageOf(key));
            return start == kNone ? 0 : values[start + offsetIn(key)];
        }
        return values.empty() ? 0 : values[probe(key)];
    }

private:
    static constexpr unsigned kPageBits = 10;
    static constexpr std::size_t kPageSize = std::size_t(1) << kPageBits;
    static constexpr std::size_t kNone = ~std::size_t(0);

    static std::int64_t pageOf(std::int64_t key) { return key >> kPageBits; } // floor, below 0 too
    static std::size_t offsetIn(std::int64_t key) { return static_cast<std::size_t>(key) & (kPageSize - 1); }
    // Pages are too sparse when they would hold fewer than an eighth of their values, beyond a
    // few pages allowed for strays.
    static bool tooSparse(std::int64_t pages, std::size_t keys) {
        return static_cast<std::uint64_t>(pages) > 8 * static_cast<std::uint64_t>(keys) / kPageSize + 64;
    }

    // Where a key's search starts in an open-addressed table of `size` (a power of two) slots.
    static std::size_t firstSlot(std::int64_t key, std::size_t size) {
        const std::uint64_t h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(h ^ (h >> 29)) & (size - 1);
    }

    void clear() {
        paged = true;
        values.clear();
        keys.clear();
        pageNumbers.clear();
        pageSlots.clear();
        pageCount = 0;
        used = 0;
        lastPage = kNoPage;
    }

    // ---- paged: the values of each page of keys one after another, found through a small hash
    // table of the page numbers
    std::size_t pageSlotOf(std::int64_t page) const {
        std::size_t i = firstSlot(page, pageSlots.size());
        while (pageSlots[i] && pageNumbers[i] != page) i = (i + 1) & (pageSlots.size() - 1);
        return i;
    }
    std::size_t startOf(std::int64_t page) const {
        if (pageSlots.empty()) return kNone;
        const std::size_t i = pageSlotOf(page);
        return pageSlots[i] ? (pageSlots[i] - 1) * kPageSize : kNone;
    }
    // The start of `page`'s values, made when it has none; kNone, and the index hashed, when
    // another page would make the pages too sparse.
    std::size_t startOrMake(std::int64_t page) {
        const std::size_t start = startOf(page);
        if (start != kNone) return start;
        if (tooSparse(static_cast<std::int64_t>(pageCount) + 1, used + 1)) {
            toHashed();
            return kNone;
        }
        if (2 * (pageCount + 1) > pageSlots.size()) growPageTable(pageCount + 1);
        const std::size_t i = pageSlotOf(page);
        pageNumbers[i] = page;
        pageSlots[i] = ++pageCount;
        values.resize(pageCount * kPageSize, 0);
        return (pageCount - 1) * kPageSize;
    }
    void growPageTable(std::size_t pages) {
        std::size_t size = 16;
        while (size < 2 * pages) size *= 2;
        if (size <= pageSlots.size()) return;
        std::vector<std::int64_t> oldNumbers(size, 0);
        std::vector<std::size_t> oldSlots(size, 0);
        oldNumbers.swap(pageNumbers);
        oldSlots.swap(pageSlots);
        for (std::size_t i = 0; i < oldSlots.size(); ++i)
            if (oldSlots[i]) {
                const std::size_t j = pageSlotOf(oldNumbers[i]);
                pageNumbers[j] = oldNumbers[i];
                pageSlots[j] = oldSlots[i];
            }
    }
    void toHashed() {
        std::vector<std::uint32_t> oldValues;
        oldValues.swap(values);
        std::vector<std::int64_t> firstKeys(pageCount);
        for (std::size_t i = 0; i < pageSlots.size(); ++i)
            if (pageSlots[i]) firstKeys[pageSlots[i] - 1] = pageNumbers[i] * static_cast<std::int64_t>(kPageSize);
        const std::size_t room = std::max(expected, 2 * (used + 1));
        clear();
        makeHashed(room);
        for (std::size_t i = 0; i < oldValues.size(); ++i)
            if (oldValues[i]) at(firstKeys[i / kPageSize] + static_cast<std::int64_t>(i % kPageSize)) = oldValues[i];
    }

    // ---- hashed: open addressing, at most two thirds full
    void makeHashed(std::size_t count) {
        paged = false;
        std::size_t size = 64;
        while (2 * size < 3 * count) size *= 2;
        values.assign(size, 0);
        keys.assign(size, 0);
    }
    std::size_t probe(std::int64_t key) const {
        std::size_t i = firstSlot(key, values.size());
        while (values[i] && keys[i] != key) i = (i + 1) & (values.size() - 1);
        return i;
    }
    void rehash(std::size_t count) {
        std::vector<std::int64_t> oldKeys;
        std::vector<std::uint32_t> oldValues;
        oldKeys.swap(keys);
        oldValues.swap(values);
        used = 0;
        makeHashed(count);
        for (std::size_t i = 0; i < oldValues.size(); ++i)
            if (oldValues[i]) at(oldKeys[i]) = oldValues[i];
    }

    static constexpr std::int64_t kNoPage = INT64_MIN; // below every page: keys are shifted down

    bool paged = true;
    std::vector<std::uint32_t> values;      // pages one after another, or the hash table's values
    std::vector<std::int64_t> keys;         // hashed: the keys beside `values`
    std::vector<std::int64_t> pageNumbers;  // paged: the page table
    std::vector<std::size_t> pageSlots;     // beside it: page index + 1, or 0
    std::size_t pageCount = 0;
    std::size_t used = 0;     // keys taken
    std::size_t expected = 0; // keys foreseen by prepare
    std::int64_t lastPage = kNoPage; // the page of the last `at`, and where its values start
    std::size_t lastStart = 0;
};

} // namespace detail
} // namespace LUMO

#endif
