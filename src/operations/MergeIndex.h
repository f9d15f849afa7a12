// Counterpart lookup shared by the merge operations: each receiving list is indexed once per
// merge, so that matching many incoming objects costs no more than one pass over the list.
#ifndef ORVAML_OPERATIONS_MERGE_INDEX_H
#define ORVAML_OPERATIONS_MERGE_INDEX_H

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAMLLexicon.h"
#include "ORVAMLServices.h"
#include "ORVAMLTextModel.h"
#include "operations/IntIndex.h"
#include "vocab/Text.h"

namespace LUMO {

class ORVAML;

namespace detail {

inline int renumbered(const std::map<int, int>& typeIdMap, int id) {
    std::map<int, int>::const_iterator it = typeIdMap.find(id);
    return it == typeIdMap.end() ? id : it->second;
}

// Lexical-group matching against one receiving list. The keys of a group (name and role up to
// letter case, type, language, element kind) do not change when it merges a counterpart, so the
// index stays valid for the whole run; every append to the list must go through it. Groups
// appended to a text model's list are adopted by that model (its lead-term form set).
class LexGroupMatcher {
public:
    explicit LexGroupMatcher(std::vector<boost::shared_ptr<lexGroup_> >& list, const TextModel_* model = nullptr);
    void merge(const boost::shared_ptr<lexGroup_>& incoming);

private:
    struct Key {
        std::string name;
        std::string role;
        int type;
        int language;
        int kind;
        bool operator==(const Key& o) const {
            return type == o.type && language == o.language && kind == o.kind && name == o.name && role == o.role;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static Key keyOf(const lexGroup_& g);
    void append(const boost::shared_ptr<lexGroup_>& g, const Key& key);

    std::vector<boost::shared_ptr<lexGroup_> >& list;
    const TextModel_* model;
    // Groups with the same keys, in list order.
    std::unordered_map<Key, std::vector<lexGroup_*>, KeyHash> byKey;
    std::unordered_set<const lexGroup_*> members;
};

// A set of object addresses: a bitmap for each 64 KB region of memory, found by the region's
// number. Objects made together (a group's elements) share a region's bitmap, which a walk over
// them reads in order, so marking millions of them costs little more than touching the objects;
// a slot per address would miss the cache at each one. The bitmaps take 1/64 of the regions they
// cover. Addresses are aligned to a pointer's size, as every polymorphic object is.
class AddressSet {
public:
    // True when `p` was not in the set yet.
    bool insert(const void* p) {
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
        assert(a % sizeof(void*) == 0);
        const std::int64_t region = regionOf(a);
        if (region != lastRegion) {
            std::uint32_t& bitmap = regions.at(region);
            if (!bitmap) {
                bits.resize(bits.size() + kWords, 0);
                bitmap = static_cast<std::uint32_t>(bits.size() / kWords);
            }
            lastWords = &bits[(bitmap - 1) * kWords];
            lastRegion = region;
        }
        const std::size_t bit = bitOf(a);
        std::uint64_t& word = lastWords[bit / 64];
        const std::uint64_t mask = std::uint64_t(1) << (bit % 64);
        if (word & mask) return false;
        word |= mask;
        return true;
    }
    bool contains(const void* p) const {
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
        const std::uint32_t bitmap = regions.find(regionOf(a));
        if (!bitmap) return false;
        const std::size_t bit = bitOf(a);
        return (bits[(bitmap - 1) * kWords + bit / 64] >> (bit % 64)) & 1;
    }

private:
    static constexpr unsigned kRegionShift = 16;
    static constexpr unsigned kAlignShift = sizeof(void*) == 8 ? 3 : 2;
    static constexpr std::size_t kWords = (std::size_t(1) << (kRegionShift - kAlignShift)) / 64;

    static std::int64_t regionOf(std::uintptr_t a) { return static_cast<std::int64_t>(a >> kRegionShift); }
    static std::size_t bitOf(std::uintptr_t a) { return (a >> kAlignShift) & (kWords * 64 - 1); }

    IntIndex regions;                  // region number -> its bitmap (index + 1)
    std::vector<std::uint64_t> bits;   // the bitmaps, kWords words each
    std::int64_t lastRegion = -1;      // the region of the last insert (none is -1), and its bitmap
    std::uint64_t* lastWords = nullptr;
};

// Renumbering of the type references of receiving objects through type-id pairs (old id to new):
// a lexical group's type, the types of its terms, the type descriptors of its categories (whole
// trees) and the groups of its clusters; a definition group's type ids, with its sub-groups. Each
// object is renumbered at most once by one instance, and objects kept (the incoming side's) never.
// Iterative throughout: trees may nest as deep as the reader allows.
class TypeRenumbering {
public:
    // `g` with its elements; `d` with its sub-groups; every group of `s` or of `doc` the same way.
    void keep(const lexGroup_& g);
    void keep(const defGroup_& d);
    void keep(const TextService_& s);
    void keep(const ORVAML& doc);
    bool kept(const void* object) const { return done.contains(object); }

    void renumber(const std::vector<boost::shared_ptr<lexGroup_> >& list, const std::map<int, int>& pairs);
    void renumber(const std::vector<boost::shared_ptr<defGroup_> >& list, const std::map<int, int>& pairs);

private:
    AddressSet done;
};

// Definition-group matching for one merge operation, with the renumbering of type ids: every
// receiving group is renumbered once, when its list is first compared, and groups that come from
// the incoming side never (their ids are already the new ones).
class DefGroupMerger {
public:
    explicit DefGroupMerger(std::map<int, int>& typeIdMap);
    ~DefGroupMerger();
    DefGroupMerger(const DefGroupMerger&) = delete;
    DefGroupMerger& operator=(const DefGroupMerger&) = delete;

    // `g` and every group below it come from the incoming side.
    void markIncoming(const boost::shared_ptr<defGroup_>& g);
    // Renumbers the entries of `list` that are neither incoming nor renumbered yet, each with its
    // sub-groups.
    void renumber(std::vector<boost::shared_ptr<defGroup_> >& list);
    // Finds the counterpart of `incoming` in `list` and merges into it, or appends.
    void match(const boost::shared_ptr<defGroup_>& incoming, std::vector<boost::shared_ptr<defGroup_> >& list);
    // The steps of defGroup_::merge.
    void mergeInto(defGroup_& receiving, const boost::shared_ptr<defGroup_>& incoming);

private:
    // The counterpart of `incoming` in `list`; null when it was appended or is in the list itself.
    defGroup_* counterpartOrAppend(const boost::shared_ptr<defGroup_>& incoming,
                                   std::vector<boost::shared_ptr<defGroup_> >& list);

private:
    struct ListIndex;
    ListIndex& indexOf(std::vector<boost::shared_ptr<defGroup_> >& list);

    std::map<int, int>& typeIdMap;
    // Knows the groups whose type ids are in the new numbering: incoming ones and renumbered ones.
    TypeRenumbering settled;
    std::unordered_map<const void*, std::unique_ptr<ListIndex> > lists;
};

// The steps of a text-service merge after the type containers and the renumbering: the name,
// then lexical groups, definition groups (with no renumbering), parameter containers, reports.
void mergeServiceContents(TextService_& receiving, const boost::shared_ptr<TextService_>& incoming);

} // namespace detail
} // namespace LUMO

#endif
