// Lead, follow and pseudo terms of a text model: the two lookup maps, term sets, counts, tokens,
// the lead-term type map and the order of the lexical groups.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "operations/Cast.h"
#include "operations/IntIndex.h"
#include "operations/TermRoles.h"
#include "ORVAML.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLTextModel.h"
#include "errors/Errors.h"

namespace LUMO {

namespace {

using detail::kFollowTerms;
using detail::kLeadTerms;
using detail::kPseudoTerms;
using detail::kRelations;

bool hasRole(const boost::shared_ptr<lexGroup_>& g, const std::string& role) { return g && g->getRole() == role; }

// The groups of the term roles should hold terms only; anything else (or an empty pointer) is
// passed over rather than read as a term. `f(element, term)` gets the element as held and the term
// it is.
template <class F>
void forEachTerm(const lexGroup_& g, F f) {
    for (const boost::shared_ptr<Object_>& e : g.elements)
        if (Term_* t = detail::elementAs<Term_>(e.get())) f(e, *t);
}

// A pointer to `t` that shares ownership with `e`, the element that is `t`.
boost::shared_ptr<Term_> held(const boost::shared_ptr<Object_>& e, Term_& t) { return boost::shared_ptr<Term_>(e, &t); }

// Calls `f(group, element, term)` for every term of every group of `role`, groups and terms in order.
template <class F>
void forEachTermOfRole(const std::vector<boost::shared_ptr<lexGroup_> >& groups, const std::string& role, F f) {
    for (const boost::shared_ptr<lexGroup_>& g : groups)
        if (hasRole(g, role))
            forEachTerm(*g, [&](const boost::shared_ptr<Object_>& e, Term_& t) { f(*g, e, t); });
}

// How many elements the groups of `role` hold: room for what is collected from them.
std::size_t elementsOfRole(const std::vector<boost::shared_ptr<lexGroup_> >& groups, const std::string& role) {
    std::size_t n = 0;
    for (const boost::shared_ptr<lexGroup_>& g : groups)
        if (hasRole(g, role)) n += g->elements.size();
    return n;
}

} // namespace

// The loads collect apart and splice in at the end, so a load that runs out of memory adds nothing.
void TextModel_::loadLeadTermsInMap() try {
    decltype(leadTermsMap) loaded;
    forEachTermOfRole(lexGroups, kLeadTerms, [&](const lexGroup_&, const boost::shared_ptr<Object_>& e, Term_& t) {
        loaded.emplace(t.getForm(), held(e, t));
    });
    leadTermsMap.merge(loaded);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::unloadLeadTermsMap() { leadTermsMap.clear(); }

void TextModel_::loadFollowTermsInMap() try {
    decltype(followTermsMap) loaded;
    forEachTermOfRole(lexGroups, kFollowTerms, [&](const lexGroup_& g, const boost::shared_ptr<Object_>& e, Term_& t) {
        // Follow terms usually come sorted by lead term: the end is then the right place, and a
        // wrong hint still lands after the equal keys already there.
        loaded.emplace_hint(loaded.end(), t.getLeadTerm(), std::make_pair(held(e, t), g.getType()));
    });
    followTermsMap.merge(loaded);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::unloadFollowTermsMap() { followTermsMap.clear(); }

void TextModel_::findLeadTermByForm(std::string form, int type, boost::shared_ptr<Term_>& out) try {
    auto range = leadTermsMap.equal_range(form);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->getType() != type) out = it->second;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::findTermsHavingLeadTerm(int leadTermId, TermPairList& out) try {
    out.clear();
    auto range = followTermsMap.equal_range(leadTermId);
    for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getLeadFollowTerms(TermPairList& out) try {
    if (followTermsMap.empty()) {
        // The cache would be loaded and emptied again: the follow terms are chained by lead id
        // here instead, each chain in walk order, as the cache would give them.
        TermPairList follows;
        std::vector<int> leadOf;
        // Lists made at their size: grown by doubling, a large model's would be copied and their
        // fresh pages faulted in again at each step.
        const std::size_t followCount = elementsOfRole(lexGroups, kFollowTerms);
        follows.reserve(followCount);
        leadOf.reserve(followCount);
        out.reserve(out.size() + elementsOfRole(lexGroups, kLeadTerms) + followCount);
        forEachTermOfRole(lexGroups, kFollowTerms, [&](const lexGroup_& g, const boost::shared_ptr<Object_>& e, Term_& t) {
            follows.emplace_back(held(e, t), g.getType());
            leadOf.push_back(t.getLeadTerm());
        });
        // Each lead id's chain: its first follow term (index + 1) in the index, its last in `last`.
        const std::uint32_t none = std::uint32_t(-1);
        std::vector<std::uint32_t> next(follows.size(), none), last(follows.size(), none);
        detail::IntIndex chains;
        if (!leadOf.empty()) {
            auto range = std::minmax_element(leadOf.begin(), leadOf.end());
            chains.prepare(*range.first, *range.second, leadOf.size());
        }
        for (std::uint32_t i = 0; i < follows.size(); ++i) {
            std::uint32_t& first = chains.at(leadOf[i]);
            if (!first) first = i + 1, last[i] = i;
            else next[last[first - 1]] = i, last[first - 1] = i;
        }
        forEachTermOfRole(lexGroups, kLeadTerms, [&](const lexGroup_& g, const boost::shared_ptr<Object_>& e, Term_& lead) {
            out.emplace_back(held(e, lead), g.getType());
            const std::uint32_t first = chains.find(lead.getID());
            if (!first) return;
            for (std::uint32_t i = first - 1; i != none; i = next[i]) out.push_back(follows[i]);
        });
        return;
    }
    loadFollowTermsInMap();
    TermPairList follow;
    forEachTermOfRole(lexGroups, kLeadTerms, [&](const lexGroup_& g, const boost::shared_ptr<Object_>& e, Term_& lead) {
        findTermsHavingLeadTerm(lead.getID(), follow);
        out.emplace_back(held(e, lead), g.getType());
        out.insert(out.end(), follow.begin(), follow.end());
    });
    unloadFollowTermsMap();
} catch (...) {
    unloadFollowTermsMap();
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getLeadTermIDs(std::vector<int>& out) try {
    forEachTermOfRole(lexGroups, kLeadTerms,
                      [&](const lexGroup_&, const boost::shared_ptr<Object_>&, Term_& t) { out.push_back(t.getID()); });
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getLeadTermForms(std::set<std::string>& out) try {
    forEachTermOfRole(lexGroups, kLeadTerms,
                      [&](const lexGroup_&, const boost::shared_ptr<Object_>&, Term_& t) { out.insert(t.getForm()); });
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

int TextModel_::getPseudoTermForms(std::set<std::string>& out) try {
    forEachTermOfRole(lexGroups, kPseudoTerms,
                      [&](const lexGroup_&, const boost::shared_ptr<Object_>&, Term_& t) { out.insert(t.getForm()); });
    return static_cast<int>(out.size());
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getLeadTermAndPseudoTermForms(std::set<std::string>& out) try {
    getLeadTermForms(out);
    getPseudoTermForms(out);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getPseudoTerms(TermPairList& out) try {
    forEachTermOfRole(lexGroups, kPseudoTerms, [&](const lexGroup_& g, const boost::shared_ptr<Object_>& e, Term_& t) {
        out.emplace_back(held(e, t), g.getType());
    });
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getTermCounts(int& lead, int& follow, int& pseudo, int& relation) try {
    lead = follow = pseudo = relation = 0;
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups) {
        if (!g) continue;
        const std::string& role = g->getRole();
        int* count = role == kLeadTerms     ? &lead
                     : role == kFollowTerms ? &follow
                     : role == kPseudoTerms ? &pseudo
                     : role == kRelations   ? &relation
                                            : nullptr;
        if (count) *count += static_cast<int>(g->elements.size());
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getTermTokens(std::set<std::string>& out) try {
    std::string token; // reused: a token already in the set costs no allocation
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups) {
        if (!hasRole(g, kLeadTerms) && !hasRole(g, kFollowTerms)) continue;
        forEachTerm(*g, [&](const boost::shared_ptr<Object_>&, Term_& t) {
            const std::string& form = t.getForm();
            std::size_t i = 0;
            const std::size_t n = form.size();
            while (i < n) {
                while (i < n && form[i] == ' ') ++i;
                std::size_t end = i;
                while (end < n && form[end] != ' ') ++end;
                if (end > i) {
                    token.assign(form, i, end - i);
                    out.insert(token);
                }
                i = end;
            }
        });
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getTermTypeMap(ORVAML& document, std::map<int, boost::shared_ptr<Type_> >& out) try {
    // Only the document's own type containers name the types of the model's groups.
    std::unordered_map<int, boost::shared_ptr<Type_> > types;
    for (const boost::shared_ptr<TypeContainer_>& c : document.documentTypeContainers) {
        if (!c) continue;
        for (const boost::shared_ptr<Type_>& y : c->types)
            if (y) types.try_emplace(y->getID(), y);
    }
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups) {
        if (!hasRole(g, kLeadTerms)) continue;
        auto found = types.find(g->getType());
        boost::shared_ptr<Type_> type = found == types.end() ? boost::shared_ptr<Type_>() : found->second;
        forEachTerm(*g, [&](const boost::shared_ptr<Object_>&, Term_& t) { out.try_emplace(t.getID(), type); });
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::sortLexGroups() try {
    // Stable, so that equivalent groups keep their order on every platform; empty pointers go last.
    std::stable_sort(lexGroups.begin(), lexGroups.end(),
                     [](const boost::shared_ptr<lexGroup_>& a, const boost::shared_ptr<lexGroup_>& b) {
                         if (!a || !b) return a && !b;
                         const ObjectType ta = a->getGroupObjectType(), tb = b->getGroupObjectType();
                         if (ta != tb) return ta < tb;
                         // Term groups by descending role: lead, then follow, then pseudo terms.
                         return ta == OT_TERM && b->getRole() < a->getRole();
                     });
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

} // namespace LUMO
