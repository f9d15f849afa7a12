// Merging lexicon objects: terms, term vectors, types, type containers, lexical groups, and the
// term-by-term merge of lead-term, follow-term, pseudo-term and relation groups.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <typeinfo>
#include <unordered_map>

#include "operations/TermRoles.h"
#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "ORVAMLUtil.h"
#include "operations/Cast.h"
#include "operations/IntIndex.h"
#include "operations/MergeIndex.h"
#include "vocab/Text.h"
#include "errors/Errors.h"

namespace LUMO {

namespace {

using detail::kFollowTerms;
using detail::kLeadTerms;
using detail::kPseudoTerms;
using detail::kRelations;

// Terms and term vectors, the usual elements with ids, are known without a cross-cast.
RefObject_* asRef(Object_* e) {
    // typeid of a dereferenced null pointer would throw, so null elements are answered first.
    if (!e) return nullptr;
    // The comparison is on the exact dynamic type, which is what makes the static casts below
    // valid. An object of a class derived from Term_ or TermVector_ matches neither and takes the
    // dynamic_cast, as does every other kind of element; the result is null for one that has no
    // RefObject_ part.
    const std::type_info* type = &typeid(*e);
    if (type == &typeid(Term_)) return static_cast<Term_*>(e);
    if (type == &typeid(TermVector_)) return static_cast<TermVector_*>(e);
    return dynamic_cast<RefObject_*>(e);
}

// The four counts are replaced, not added up: a receiving term with 3 occurrences that meets an
// incoming one with 5 ends with 5. The used flag can only be switched on, so a term used on either
// side stays used.
void takeTerm(Term_& to, const Term_& from) {
    to.setOccurrences(from.getOccurrences());
    to.setDocuments(from.getDocuments());
    to.setGlobalOccurrences(from.getGlobalOccurrences());
    to.setGlobalDocuments(from.getGlobalDocuments());
    if (from.getUsed()) to.setUsed(true);
}

void takeTermVector(TermVector_& to, const TermVector_& from) {
    if (from.getUsed()) to.setUsed(true);
}

struct IdSequenceHash {
    std::size_t operator()(const std::vector<int>* v) const {
        std::size_t h = v->size();
        // The running value is mixed into each step, so order matters as well as content: {1, 2}
        // and {2, 1} are different sequences and normally land on different hashes.
        for (int id : *v) h ^= std::hash<int>()(id) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};

struct IdSequenceEqual {
    // The keys are pointers, but equality is on the ids they point to, so a relation of the
    // incoming side can find a receiving one held in another vector. The vectors pointed to must
    // stay alive and unchanged as long as the index is in use.
    bool operator()(const std::vector<int>* a, const std::vector<int>* b) const { return *a == *b; }
};

// Relations by their term-id sequence; the first relation in ascending id order keeps the key.
typedef std::unordered_map<const std::vector<int>*, TermVector_*, IdSequenceHash, IdSequenceEqual> RelationIndex;

} // namespace

// ---- per-object rules

void Term_::merge(const boost::shared_ptr<Term_>& other) try {
    if (other && other.get() != this) takeTerm(*this, *other);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TermVector_::merge(const boost::shared_ptr<TermVector_>& other) try {
    if (other && other.get() != this) takeTermVector(*this, *other);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

// Everything but the used flag is overwritten, the id included. A caller that has to renumber
// references to this type must therefore note the old id before the call, as TypeContainer_::merge
// does.
void Type_::merge(const boost::shared_ptr<Type_>& other) try {
    if (!other || other.get() == this) return;
    id = other->id;
    name = other->name;
    code = other->code;
    color = other->color;
    poses = other->poses;
    inflect = other->inflect;
    anchor = other->anchor;
    occurrences = other->occurrences;
    documents = other->documents;
    if (other->used) used = true;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TypeContainer_::merge(const boost::shared_ptr<TypeContainer_>& other, std::map<int, int>& typeIdMap) try {
    if (!other || other.get() == this) return;
    language = other->language;
    role = other->role;
    userDefined = other->userDefined;

    // The first type of each name up to letter case, types appended below included; a merged
    // type takes a name that differs at most in case, so its key stays.
    std::unordered_map<std::string, Type_*> byName;
    // Reserved for the case that no name matches and every incoming type is appended, so that the
    // table need not rehash on the way.
    byName.reserve(types.size() + other->types.size());
    // emplace leaves an existing entry alone, which is how the first of several types with the
    // same name stays the one that is matched.
    for (const boost::shared_ptr<Type_>& t : types)
        if (t) byName.emplace(detail::toLowerAscii(t->getName()), t.get());
    for (std::size_t i = 0, n = other->types.size(); i < n; ++i) {
        const boost::shared_ptr<Type_> incoming = other->types[i];
        if (!incoming) continue;
        std::string key = detail::toLowerAscii(incoming->getName());
        std::unordered_map<std::string, Type_*>::iterator found = byName.find(key);
        if (found == byName.end()) {
            // The type object itself is shared with the incoming container from here on, not
            // copied. Entering it in byName lets a later incoming type of the same name merge into
            // it instead of being appended again.
            types.push_back(incoming);
            byName.emplace(std::move(key), incoming.get());
            continue;
        }
        Type_* receiving = found->second;
        if (receiving == incoming.get()) continue;
        // Must come before the merge, which overwrites the receiving id. If the receiving type has
        // id 5 and the incoming one 9, the pair 5 -> 9 is recorded and references to 5 can be
        // renumbered later. Equal ids need no pair, and an old id already in the map keeps its
        // first entry.
        if (receiving->getID() != incoming->getID()) typeIdMap.emplace(receiving->getID(), incoming->getID());
        receiving->merge(incoming);
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

// The receiving group takes over the whole element list rather than combining the two. Only the
// pointers are copied, so afterwards both groups refer to the same element objects.
void lexGroup_::merge(const boost::shared_ptr<lexGroup_>& other) try {
    if (!other || other.get() == this) return;
    name = other->name;
    role = other->role;
    language = other->language;
    type = other->type;
    groupObjectType = other->groupObjectType;
    userDefined = other->userDefined;
    ordered = other->ordered;
    numOfElements = other->numOfElements;
    numOfRecursElements = other->numOfRecursElements;
    origin = other->origin;
    prop = other->prop;
    elements = other->elements;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

// ---- matching

void ORVAMLUtil::testTypeContainerMerge(const boost::shared_ptr<TypeContainer_>& incoming,
                                        std::vector<boost::shared_ptr<TypeContainer_> >& list,
                                        std::map<int, int>& typeIdMap) try {
    if (!incoming) return;
    for (const boost::shared_ptr<TypeContainer_>& c : list) {
        // Language is not part of the match, so a container of another language can be the
        // counterpart and then takes the incoming language. The first match in list order wins.
        if (!c || c->getUserDefined() != incoming->getUserDefined() ||
            !detail::equalsIgnoreCase(c->getRole(), incoming->getRole()))
            continue;
        c->merge(incoming, typeIdMap); // does nothing when c is the incoming container itself
        return;
    }
    list.push_back(incoming);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAMLUtil::testLexGroupMerge(const boost::shared_ptr<lexGroup_>& incoming,
                                   std::vector<boost::shared_ptr<lexGroup_> >& list) try {
    // The index is built for this one call and covers the whole list. To match many incoming
    // groups against one list, keep a single LexGroupMatcher instead. With no model given, an
    // appended group is not adopted by any.
    detail::LexGroupMatcher(list).merge(incoming);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

namespace detail {

std::size_t LexGroupMatcher::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.name);
    h = h * 31 + std::hash<std::string>()(k.role);
    h = h * 31 + static_cast<std::size_t>(k.type);
    h = h * 31 + static_cast<std::size_t>(k.language);
    return h * 31 + static_cast<std::size_t>(k.kind);
}

// Name and role are folded to lower case here, so that plain string comparison and hashing of the
// key ignore letter case.
LexGroupMatcher::Key LexGroupMatcher::keyOf(const lexGroup_& g) {
    return Key{toLowerAscii(g.getName()), toLowerAscii(g.getRole()), g.getType(), static_cast<int>(g.getLanguage()),
               static_cast<int>(g.getGroupObjectType())};
}

LexGroupMatcher::LexGroupMatcher(std::vector<boost::shared_ptr<lexGroup_> >& list, const TextModel_* model)
    : list(list), model(model) {
    members.reserve(list.size());
    for (const boost::shared_ptr<lexGroup_>& g : list) {
        if (!g) continue;
        // The index holds raw pointers and the list keeps the groups alive, so no group may be
        // dropped from the list while the matcher is in use.
        byKey[keyOf(*g)].push_back(g.get());
        members.insert(g.get());
    }
}

void LexGroupMatcher::append(const boost::shared_ptr<lexGroup_>& g, const Key& key) {
    list.push_back(g);
    if (model) model->adoptLexGroup(g);
    byKey[key].push_back(g.get());
    members.insert(g.get());
}

void LexGroupMatcher::merge(const boost::shared_ptr<lexGroup_>& incoming) {
    if (!incoming) return;
    const std::string& role = incoming->getRole();
    const Key key = keyOf(*incoming);
    // These roles are compared exactly, unlike the role in the key, which is folded to lower case.
    if (role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_SYNONYM_TERMS ||
        role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_FUZZY_EXCLUDE_TERMS ||
        role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_FORCED_EXTRACT_TERM) {
        // Never merged; but a group already in the list is not added a second time.
        if (!members.count(incoming.get())) append(incoming, key);
        return;
    }
    bool keyMatchSeen = false;
    auto bucket = byKey.find(key);
    if (bucket != byKey.end()) {
        for (lexGroup_* g : bucket->second) {
            if (g == incoming.get()) return; // its own counterpart
            // An empty side has no first element to compare, so equal keys are enough here. An
            // empty incoming group only clears the receiving elements and leaves its other fields
            // alone; a filled one is merged as a whole.
            if (g->elements.empty() || incoming->elements.empty()) {
                if (incoming->elements.empty())
                    g->elements.clear();
                else
                    g->merge(incoming);
                return;
            }
            const Object_* mine = g->elements.front().get();
            const Object_* theirs = incoming->elements.front().get();
            // The first element stands for the kind of the whole group; a null first element
            // counts as type 0.
            if ((mine ? mine->getObjectType() : 0) == (theirs ? theirs->getObjectType() : 0)) {
                g->merge(incoming);
                return;
            }
            // Remembers that the keys were present although the element types differ. If no later
            // group of the bucket fits either, the incoming group is neither merged nor appended.
            keyMatchSeen = true;
        }
    }
    if (!keyMatchSeen) append(incoming, key);
}

} // namespace detail

// ---- term-by-term merge

void TextModel_::getTermSetForType(std::map<int, boost::shared_ptr<RefObject_> >& out, int type,
                                   const std::string& role) try {
    const lexGroup_* group = nullptr;
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups)
        if (g && g->getType() == type && g->getRole() == role) {
            group = g.get();
            break;
        }
    if (!group) return;
    for (const boost::shared_ptr<Object_>& e : group->elements) {
        RefObject_* r = asRef(e.get());
        if (!r) continue;
        // An id already in the map keeps its entry, whether it came from the caller or from an
        // earlier element. With ids 3, 7, 5, 7 the first two go in at the end, 5 is placed by a
        // normal search, and the second 7 is ignored. The two-argument shared_ptr shares ownership
        // with the element while pointing to its RefObject_ part.
        const int id = r->getID();
        // Groups are usually in ascending id order: then each entry goes in at the end directly.
        if (out.empty() || out.rbegin()->first < id)
            out.emplace_hint(out.end(), id, boost::shared_ptr<RefObject_>(e, r));
        else
            out.emplace(id, boost::shared_ptr<RefObject_>(e, r));
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::mergeTermLexGroups(const boost::shared_ptr<lexGroup_>& group, bool replace) try {
    if (!group) return;
    const std::string& role = group->getRole();
    const bool relations = role == kRelations;
    if (!relations && role != kLeadTerms && role != kFollowTerms && role != kPseudoTerms) return;

    lexGroup_* found = nullptr;
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups)
        if (g && g->getType() == group->getType() && g->getRole() == role) {
            found = g.get();
            break;
        }
    if (!found) {
        // A relation group without a counterpart is not added; groups of the other three roles
        // are.
        if (!relations) {
            lexGroups.push_back(group);
            adoptLexGroup(group);
        }
        return;
    }
    if (found == group.get()) return; // its own counterpart
    if (replace) {
        // Only the elements are taken over; the receiving group's name and other fields stay as
        // they are.
        found->elements = group->elements;
        return;
    }

    // The receiving terms, the first of each id (as getTermSetForType keeps them).
    std::vector<std::pair<int, RefObject_*> > mine;
    // The raw pointers stay valid when elements are appended later, since reallocation moves the
    // shared pointers and not the objects.
    mine.reserve(found->elements.size());
    for (const boost::shared_ptr<Object_>& e : found->elements)
        if (RefObject_* r = asRef(e.get())) mine.emplace_back(r->getID(), r);
    const std::vector<boost::shared_ptr<Object_> >& incoming = group->elements;

    if (relations) {
        // The first relation of each term sequence in ascending id order stands for it. Groups are
        // usually in that order already: then nothing is sorted.
        auto byId = [](const std::pair<int, RefObject_*>& a, const std::pair<int, RefObject_*>& b) {
            return a.first < b.first;
        };
        // The sort has to be stable so that relations with the same id keep their list order. Ids
        // 4, 2, 4 become 2, 4, 4 with the earlier 4 in front, and the loop below skips the other.
        if (!std::is_sorted(mine.begin(), mine.end(), byId)) std::stable_sort(mine.begin(), mine.end(), byId);
        RelationIndex bySequence;
        bySequence.reserve(mine.size());
        for (std::size_t i = 0; i < mine.size(); ++i) {
            if (i > 0 && mine[i].first == mine[i - 1].first) continue; // a later one of the same id
            // If relations 2 and 4 have the same term sequence, 2 is entered first and emplace
            // rejects 4.
            if (TermVector_* v = detail::elementAs<TermVector_>(mine[i].second)) bySequence.emplace(&v->termIds, v);
        }
        // Incoming relations are matched by their terms, not by their ids. A match only passes on
        // the used flag, and a relation without a match is not added.
        for (const boost::shared_ptr<Object_>& e : incoming) {
            TermVector_* v = detail::elementAs<TermVector_>(e.get());
            if (!v) continue;
            RelationIndex::const_iterator match = bySequence.find(&v->termIds);
            if (match != bySequence.end() && match->second != v) takeTermVector(*match->second, *v);
        }
        return;
    }

    // Each id's first receiving term (index + 1).
    detail::IntIndex byId;
    if (!mine.empty()) {
        auto byIdOrder = [](const std::pair<int, RefObject_*>& a, const std::pair<int, RefObject_*>& b) {
            return a.first < b.first;
        };
        // Needs at least one term, since the range ends are dereferenced. The lowest and highest
        // id and the number of terms are given to the index before it is filled.
        auto range = std::minmax_element(mine.begin(), mine.end(), byIdOrder);
        byId.prepare(range.first->first, range.second->first, mine.size());
    }
    for (std::size_t i = 0; i < mine.size(); ++i) {
        std::uint32_t& first = byId.at(mine[i].first);
        // Zero means "no entry", hence the index + 1. Receiving ids 5, 8, 5 give 5 -> 1 and 8 ->
        // 2; the second 5 finds its slot taken.
        if (!first) first = static_cast<std::uint32_t>(i + 1);
    }
    // Appending may reallocate found->elements, never the incoming list (found is not group);
    // appended terms are not looked up by the later incoming ones.
    for (std::size_t i = 0, n = incoming.size(); i < n; ++i) {
        const boost::shared_ptr<Object_>& e = incoming[i];
        RefObject_* r = asRef(e.get());
        if (!r) {
            // Elements without an id cannot be matched, so they are always appended; null entries
            // are dropped.
            if (e) found->elements.push_back(e);
            continue;
        }
        const std::uint32_t m = byId.find(r->getID());
        if (!m) {
            // Two incoming terms with the same new id are both appended, because byId knows only
            // the terms the group started with.
            found->elements.push_back(e);
            continue;
        }
        RefObject_* match = mine[m - 1].second;
        Term_* to = detail::elementAs<Term_>(match);
        Term_* from = detail::elementAs<Term_>(e.get());
        // Counts are taken only if both sides are terms. On an id match of any other kind the
        // receiving element stays unchanged and the incoming one is not added.
        if (to && from && to != from) takeTerm(*to, *from);
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

} // namespace LUMO
