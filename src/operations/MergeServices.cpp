// Merging the objects of a text service: the service itself, definition groups and definitions,
// parameter containers and parameters, reports.
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "ORVAML.h"
#include "ORVAMLUtil.h"
#include "operations/MergeIndex.h"
#include "vocab/Text.h"
#include "errors/Errors.h"

namespace LUMO {

namespace {

// Merges each incoming entry into the first entry of `list` with its name up to letter case, as a
// scan from the front would find it, or appends it; an appended entry is the first of its name
// for the incoming entries after it. A counterpart's name changes only in letter case, so the
// index stays valid. Null entries are skipped.
template <class T>
void mergeByName(const std::vector<boost::shared_ptr<T> >& incoming, std::vector<boost::shared_ptr<T> >& list) {
    std::unordered_map<std::string, T*> first;
    first.reserve(list.size() + incoming.size());
    for (const boost::shared_ptr<T>& e : list)
        if (e) first.emplace(detail::toLowerAscii(e->getName()), e.get());
    for (std::size_t i = 0, n = incoming.size(); i < n; ++i) {
        const boost::shared_ptr<T> in = incoming[i];
        if (!in) continue;
        std::string key = detail::toLowerAscii(in->getName());
        typename std::unordered_map<std::string, T*>::iterator found = first.find(key);
        if (found != first.end()) {
            found->second->merge(in); // does nothing when it is the incoming entry itself
        } else {
            list.push_back(in);
            first.emplace(std::move(key), in.get());
        }
    }
}

} // namespace

// ---- per-object rules

void Def_::merge(const boost::shared_ptr<Def_>& other) try {
    // Merging an object with itself changes nothing, and a null counterpart is accepted. Otherwise
    // the incoming name and values replace the ones held here; values are not appended.
    if (!other || other.get() == this) return;
    name = other->name;
    values = other->values;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void Parameter_::merge(const boost::shared_ptr<Parameter_>& other) try {
    if (!other || other.get() == this) return;
    name = other->name;
    values = other->values;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

// The figures are taken over as they come: nothing is summed, and the peak is not the larger of
// the two.
void Report_::merge(const boost::shared_ptr<Report_>& other) try {
    if (!other || other.get() == this) return;
    name = other->name;
    CPU = other->CPU;
    memPeak = other->memPeak;
    warningValue = other->warningValue;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ParameterContainer_::merge(const boost::shared_ptr<ParameterContainer_>& other) try {
    if (!other || other.get() == this) return;
    name = other->name;
    mergeByName(other->parameters, parameters);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

// The ids of this group itself need no renumbering, because mergeInto overwrites them with the
// incoming ones. Only its sub-groups are passed through the map.
void defGroup_::merge(const boost::shared_ptr<defGroup_>& other, std::map<int, int>& typeIdMap) try {
    if (!other || other.get() == this) return;
    detail::DefGroupMerger merger(typeIdMap);
    // Must come before renumber: a sub-group that both sides hold already has its new ids and must
    // not be mapped again.
    merger.markIncoming(other);
    // The sub-groups follow the types they name, whether or not an incoming sub-group meets them.
    merger.renumber(subGroups);
    merger.mergeInto(*this, other);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

// Type containers are merged first because that is what enters the pairs into typeIdMap.
// Renumbering the groups any earlier would miss the pairs found here, and groups of one type would
// then fail to match.
void TextService_::merge(const boost::shared_ptr<TextService_>& other, std::map<int, int>& typeIdMap) try {
    if (!other || other.get() == this) return;
    for (std::size_t i = 0, n = other->typeContainers.size(); i < n; ++i)
        ORVAMLUtil::testTypeContainerMerge(other->typeContainers[i], typeContainers, typeIdMap);

    // What the service held before takes the new ids, once and before any group is matched;
    // what it shares with the incoming service already carries them.
    if (!typeIdMap.empty()) {
        detail::TypeRenumbering renumbering;
        renumbering.keep(*other);
        renumbering.renumber(lexGroups, typeIdMap);
        renumbering.renumber(defGroups, typeIdMap);
    }
    detail::mergeServiceContents(*this, other);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void detail::mergeServiceContents(TextService_& receiving, const boost::shared_ptr<TextService_>& incoming) {
    if (!incoming || incoming.get() == &receiving) return;
    const TextService_& other = *incoming;
    receiving.setName(other.getName());
    {
        LexGroupMatcher matcher(receiving.lexGroups);
        for (std::size_t i = 0, n = other.lexGroups.size(); i < n; ++i) matcher.merge(other.lexGroups[i]);
    }
    {
        // The receiving groups are in the new numbering already.
        std::map<int, int> none;
        DefGroupMerger merger(none);
        for (const boost::shared_ptr<defGroup_>& g : other.defGroups) merger.markIncoming(g);
        for (std::size_t i = 0, n = other.defGroups.size(); i < n; ++i) merger.match(other.defGroups[i], receiving.defGroups);
    }
    mergeByName(other.parameterContainers, receiving.parameterContainers);
    mergeByName(other.reports, receiving.reports);
}

// ---- matching

void ORVAMLUtil::testDefGroupMerge(const boost::shared_ptr<defGroup_>& incoming,
                                   std::vector<boost::shared_ptr<defGroup_> >& list, std::map<int, int>& typeIdMap) try {
    // The merger lives for this call only: it renumbers the list through typeIdMap, indexes it and
    // matches the one incoming group.
    detail::DefGroupMerger merger(typeIdMap);
    merger.match(incoming, list);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAMLUtil::testParameterContainerMerge(const boost::shared_ptr<ParameterContainer_>& incoming,
                                             std::vector<boost::shared_ptr<ParameterContainer_> >& list) try {
    if (!incoming) return;
    // The first container of the name takes the merge; null entries are passed over, and later
    // containers of the same name are not touched.
    for (const boost::shared_ptr<ParameterContainer_>& c : list)
        if (c && detail::equalsIgnoreCase(c->getName(), incoming->getName())) {
            c->merge(incoming); // does nothing when c is the incoming container itself
            return;
        }
    list.push_back(incoming);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAMLUtil::testReportMerge(const boost::shared_ptr<Report_>& incoming,
                                 std::vector<boost::shared_ptr<Report_> >& list) try {
    if (!incoming) return;
    for (const boost::shared_ptr<Report_>& r : list)
        if (r && detail::equalsIgnoreCase(r->getName(), incoming->getName())) {
            r->merge(incoming);
            return;
        }
    // The list now shares the report object with whoever passed it in, so a later merge into it
    // shows on both sides.
    list.push_back(incoming);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

namespace detail {

// The keys of a group that do not change when it merges a counterpart: name and role up to
// letter case, language, and the number of type ids (a counterpart has as many).
struct DefGroupMerger::ListIndex {
    struct Key {
        std::string name;
        std::string role;
        int language;
        std::size_t typeCount;
        // Plain string comparison is enough, since keyOf has already lowered both strings. The
        // integers go first as the cheaper test.
        bool operator==(const Key& o) const {
            return language == o.language && typeCount == o.typeCount && name == o.name && role == o.role;
        }
    };
    struct KeyHash {
        // Uses the same four fields as operator==, so that equal keys have equal hashes; a field
        // added to one must not make the two disagree.
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<std::string>()(k.name);
            h = h * 31 + std::hash<std::string>()(k.role);
            h = h * 31 + static_cast<std::size_t>(k.language);
            return h * 31 + k.typeCount;
        }
    };
    static Key keyOf(const defGroup_& g) {
        return Key{toLowerAscii(g.getName()), toLowerAscii(g.getRole()), static_cast<int>(g.getLanguage()),
                   g.typeIds.size()};
    }
    // Groups with the same keys, in list order.
    std::unordered_map<Key, std::vector<defGroup_*>, KeyHash> byKey;
};

DefGroupMerger::DefGroupMerger(std::map<int, int>& typeIdMap) : typeIdMap(typeIdMap) {}

// Defined here, after ListIndex is complete, because destroying the unique_ptr entries of lists
// needs the full type.
DefGroupMerger::~DefGroupMerger() = default;

void DefGroupMerger::markIncoming(const boost::shared_ptr<defGroup_>& g) {
    if (g && !settled.kept(g.get())) settled.keep(*g);
}

void DefGroupMerger::renumber(std::vector<boost::shared_ptr<defGroup_> >& list) { settled.renumber(list, typeIdMap); }

// Built on first use and kept per list address. While the merger lives, groups must enter an
// indexed list through counterpartOrAppend, or the index will not know them.
DefGroupMerger::ListIndex& DefGroupMerger::indexOf(std::vector<boost::shared_ptr<defGroup_> >& list) {
    std::unique_ptr<ListIndex>& slot = lists[&list];
    if (!slot) {
        // Ids are compared directly when groups are matched, so the list has to be in the new
        // numbering before the first lookup.
        renumber(list);
        slot.reset(new ListIndex);
        for (const boost::shared_ptr<defGroup_>& g : list)
            if (g) slot->byKey[ListIndex::keyOf(*g)].push_back(g.get());
    }
    return *slot;
}

void DefGroupMerger::match(const boost::shared_ptr<defGroup_>& incoming,
                           std::vector<boost::shared_ptr<defGroup_> >& list) {
    if (defGroup_* counterpart = counterpartOrAppend(incoming, list)) mergeInto(*counterpart, incoming);
}

// Returns the group that the caller still has to merge into. Null means that nothing is left to
// do: the incoming group is null, is already its own counterpart, or has just been appended.
defGroup_* DefGroupMerger::counterpartOrAppend(const boost::shared_ptr<defGroup_>& incoming,
                                               std::vector<boost::shared_ptr<defGroup_> >& list) {
    if (!incoming) return nullptr;
    // Has to precede indexOf, whose first call renumbers the whole list, and that list may already
    // contain the incoming group.
    markIncoming(incoming);
    ListIndex& index = indexOf(list);
    ListIndex::Key key = ListIndex::keyOf(*incoming);
    auto bucket = index.byKey.find(key);
    if (bucket != index.byKey.end()) {
        // A copy is sorted, so the incoming group keeps the order of its ids.
        std::vector<int> theirs(incoming->typeIds);
        std::sort(theirs.begin(), theirs.end());
        // The key already guarantees equal id counts, so one direction is tested: each receiving
        // id must occur among the incoming ones. Receiving {5, 3} meets incoming {3, 5}, but {5,
        // 4} does not. Two groups without ids match on the key alone.
        for (defGroup_* g : bucket->second) {
            if (g == incoming.get()) return nullptr; // its own counterpart
            bool covered = true;
            for (int id : g->typeIds)
                if (!std::binary_search(theirs.begin(), theirs.end(), id)) {
                    covered = false;
                    break;
                }
            if (covered) return g;
        }
    }
    list.push_back(incoming);
    // Keeps the index in step with the list, so a later incoming group with the same keys can meet
    // the one just appended.
    index.byKey[key].push_back(incoming.get());
    return nullptr;
}

namespace {

// Step 1 and 2 of a definition-group merge: the group's fields and type ids.
void takeFields(defGroup_& receiving, const defGroup_& incoming) {
    // After a match, name and role can differ only in letter case and the id count is equal, so
    // the key under which the receiving group is indexed still holds.
    receiving.setLanguage(incoming.getLanguage());
    receiving.setBoolOp(incoming.getBoolOp());
    receiving.setName(incoming.getName());
    receiving.setOrdered(incoming.getOrdered());
    receiving.setRole(incoming.getRole());
    receiving.typeIds = incoming.typeIds;
}

// Step 4: the incoming definitions, later ones of a name folded into the first of that name.
void takeDefinitions(defGroup_& receiving, const defGroup_& incoming) {
    // Definitions are replaced, not joined: what the receiving group had is dropped, even names
    // the incoming group lacks. Incoming "A", "b", "a" gives two entries, the first spelled "a"
    // with the values of the last, then "b".
    std::vector<boost::shared_ptr<Def_> > defs;
    defs.reserve(incoming.defs.size());
    std::unordered_map<std::string, Def_*> byName;
    for (const boost::shared_ptr<Def_>& d : incoming.defs) {
        if (!d) continue;
        std::string key = toLowerAscii(d->getName());
        std::unordered_map<std::string, Def_*>::iterator first = byName.find(key);
        if (first == byName.end()) {
            defs.push_back(d);
            byName.emplace(std::move(key), d.get());
        } else {
            // The first definition belongs to the incoming group as well, so folding a later one
            // into it changes that group too.
            first->second->merge(d);
        }
    }
    // The new list is complete before it is swapped in, so an exception while building it leaves
    // the receiving list as it was.
    receiving.defs.swap(defs);
}

} // namespace

// The merge recurses through the sub-groups (step 3) before the definitions (step 4); an explicit
// stack keeps that order without a stack frame per level of nesting.
void DefGroupMerger::mergeInto(defGroup_& receiving, const boost::shared_ptr<defGroup_>& incoming) {
    if (&receiving == incoming.get()) return;
    struct Step {
        defGroup_* receiving;
        boost::shared_ptr<defGroup_> incoming;
        std::size_t next; // the next incoming sub-group to match
    };
    takeFields(receiving, *incoming);
    // Each step holds a shared pointer to its incoming group, which keeps that group alive while
    // its sub-groups are worked through.
    std::vector<Step> steps(1, Step{&receiving, incoming, 0});
    while (!steps.empty()) {
        Step& top = steps.back();
        if (top.next < top.incoming->subGroups.size()) {
            // The position advances before a step is pushed, so this level resumes with the next
            // sub-group once the nested one is finished.
            boost::shared_ptr<defGroup_> sub = top.incoming->subGroups[top.next++];
            // An appended sub-group is taken whole with everything below it, so only a matched one
            // needs a step of its own.
            if (defGroup_* counterpart = counterpartOrAppend(sub, top.receiving->subGroups)) {
                takeFields(*counterpart, *sub);
                // May reallocate the stack and leave top dangling; the loop therefore continues at
                // once and fetches top again.
                steps.push_back(Step{counterpart, sub, 0});
            }
            continue;
        }
        // Reached when no incoming sub-group is left. For a group G with matched sub-groups A and
        // B the order is fields of G, fields and definitions of A, fields and definitions of B,
        // then definitions of G.
        takeDefinitions(*top.receiving, *top.incoming);
        steps.pop_back();
    }
}

} // namespace detail
} // namespace LUMO
