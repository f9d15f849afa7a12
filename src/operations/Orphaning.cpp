// Keeping a text model consistent after a new extraction: orphaned lead terms, concepts with new
// or renumbered terms, category descriptors renumbered or gone, and what the categories use.
#include <algorithm>
#include <unordered_set>

#include "operations/Cast.h"
#include "operations/TermRoles.h"
#include "ORVAML.h"
#include "ORVAMLCategories.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLTextModel.h"
#include "errors/Errors.h"

namespace LUMO {

namespace {

typedef boost::shared_ptr<DescriptorContainer_> ContainerPtr;

bool hasRole(const boost::shared_ptr<lexGroup_>& g, const std::string& role) { return g && g->getRole() == role; }

bool holds(const boost::shared_ptr<lexGroup_>& g, ObjectType kind) { return g && g->getGroupObjectType() == kind; }

// Calls `f(container)` for the descriptor containers of every category of every category group:
// each category element, then its sub-categories, in depth-first pre-order. Iterative, so that
// trees as deep as the reader allows cannot exhaust the stack. `f` returns false to stop.
template <class F>
void forEachCategoryContainer(const std::vector<boost::shared_ptr<lexGroup_> >& groups, F f) {
    std::vector<Category_*> pending;
    for (const boost::shared_ptr<lexGroup_>& g : groups) {
        if (!holds(g, OT_CATEGORY)) continue;
        for (const boost::shared_ptr<Object_>& e : g->elements) {
            Category_* root = dynamic_cast<Category_*>(e.get());
            if (!root) continue;
            pending.assign(1, root);
            while (!pending.empty()) {
                Category_* c = pending.back();
                pending.pop_back();
                for (const ContainerPtr& d : c->descriptorContainers)
                    if (d && !f(d)) return;
                for (auto s = c->subCategories.rbegin(); s != c->subCategories.rend(); ++s)
                    if (*s) pending.push_back(s->get());
            }
        }
    }
}

// Walks a container tree without recursion, so that deep nesting cannot exhaust the stack: each
// container's own descriptors (`visit(descriptor)`) before its nested containers, which follow in
// order, depth first.
template <class Visit>
void walkDescriptors(const ContainerPtr& root, Visit visit) {
    std::vector<DescriptorContainer_*> pending{root.get()};
    std::vector<DescriptorContainer_*> nested;
    while (!pending.empty()) {
        DescriptorContainer_* c = pending.back();
        pending.pop_back();
        if (!c) continue;
        nested.clear();
        for (const boost::shared_ptr<Object_>& e : c->descriptors) {
            if (Descriptor_* d = dynamic_cast<Descriptor_*>(e.get())) {
                visit(*d);
            } else if (DescriptorContainer_* n = dynamic_cast<DescriptorContainer_*>(e.get())) {
                nested.push_back(n);
            }
        }
        pending.insert(pending.end(), nested.rbegin(), nested.rend());
    }
}

// Appends the type ids of one container tree that `seen` does not hold yet.
void collectTypeIds(const ContainerPtr& root, std::vector<int>& out, std::unordered_set<int>& seen) {
    walkDescriptors(root, [&](Descriptor_& d) {
        if (d.getRefObjectType() == OT_TYPE && seen.insert(d.getRefObjectID()).second) out.push_back(d.getRefObjectID());
    });
}

} // namespace

void lexGroup_::findAndOrphanizedLeadTermIdGreaterThan(int maxId) try {
    for (const boost::shared_ptr<Object_>& e : elements) {
        Term_* t = detail::elementAs<Term_>(e.get());
        if (t && t->getID() > maxId) t->setXtr(false);
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::orphanizeLeadTermsHavingIdGreaterThan(int maxId) try {
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups)
        if (hasRole(g, detail::kLeadTerms) || hasRole(g, detail::kPseudoTerms)) g->findAndOrphanizedLeadTermIdGreaterThan(maxId);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void lexGroup_::getConceptsHavingLeadTermIdGreaterThan(int maxId, std::vector<int>& out) try {
    for (const boost::shared_ptr<Object_>& e : elements) {
        Concept_* c = detail::elementAs<Concept_>(e.get());
        if (!c) continue;
        if (std::any_of(c->termIds.begin(), c->termIds.end(), [maxId](int id) { return id > maxId; }))
            out.push_back(c->getID());
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getConceptsHavingLeadTermIdGreaterThan(int maxId, std::vector<int>& out) try {
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups)
        if (holds(g, OT_CONCEPT)) g->getConceptsHavingLeadTermIdGreaterThan(maxId, out);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void lexGroup_::getConceptsHavingTermWithNewType(
    const boost::shared_ptr<lexGroup_>& self, std::map<int, int>& termIdMap,
    std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > >& out) try {
    for (const boost::shared_ptr<Object_>& e : elements) {
        Concept_* c = detail::elementAs<Concept_>(e.get());
        if (!c) continue;
        bool renumbered = false;
        for (int& id : c->termIds) {
            // One step only: a new id that is itself a key is not looked up again.
            auto found = termIdMap.find(id);
            if (found == termIdMap.end()) continue;
            id = found->second;
            renumbered = true;
        }
        if (renumbered) out.emplace_back(boost::shared_ptr<Concept_>(e, c), self);
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getConceptsHavingTermWithNewType(
    std::map<int, int>& termIdMap,
    std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > >& out) try {
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups)
        if (holds(g, OT_CONCEPT)) g->getConceptsHavingTermWithNewType(g, termIdMap, out);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

bool TextModel_::orphanizeDescriptors(const std::vector<int>& typeIds, const std::vector<int>& conceptIds,
                                      int maxTermId, std::map<int, int> termIdMap) try {
    // Sorted once here so that each descriptor costs a binary search, whatever the model's size.
    std::vector<int> types(typeIds), concepts(conceptIds);
    std::sort(types.begin(), types.end());
    std::sort(concepts.begin(), concepts.end());
    bool orphan = false;
    // The check leaves the map alone, so every tree can read the same one.
    forEachCategoryContainer(lexGroups, [&](const ContainerPtr& d) {
        if (orphanizeDescriptors(d, types, concepts, maxTermId, termIdMap)) orphan = true;
        return true;
    });
    return orphan;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

// `typeIds` and `conceptIds` are sorted. Every term descriptor of the tree is renumbered, those
// after an orphan and in nested containers too, so that none keeps a stale id; orphans stay as
// they are.
bool TextModel_::orphanizeDescriptors(const boost::shared_ptr<DescriptorContainer_>& container,
                                      const std::vector<int>& typeIds, const std::vector<int>& conceptIds,
                                      int maxTermId, std::map<int, int>& termIdMap) try {
    if (!container) return false;
    bool orphan = false;
    walkDescriptors(container, [&](Descriptor_& d) {
        const int id = d.getRefObjectID();
        switch (d.getRefObjectType()) {
        case OT_TYPE:
            if (!std::binary_search(typeIds.begin(), typeIds.end(), id)) orphan = true;
            break;
        case OT_CONCEPT:
            if (std::binary_search(conceptIds.begin(), conceptIds.end(), id)) orphan = true;
            break;
        case OT_TERM: {
            auto found = termIdMap.find(id);
            if (found != termIdMap.end()) d.setRefObjectID(found->second);
            else if (id > maxTermId) orphan = true;
            break;
        }
        default:
            break;
        }
    });
    return orphan;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getTypeIDsInCategories(std::vector<int>& out) try {
    std::unordered_set<int> seen(out.begin(), out.end());
    forEachCategoryContainer(lexGroups, [&](const ContainerPtr& d) {
        collectTypeIds(d, out, seen);
        return true;
    });
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::getTypeNamesInCategories(ORVAML& document, std::set<std::string>& out) try {
    std::vector<int> ids;
    getTypeIDsInCategories(ids);
    const std::unordered_set<int> wanted(ids.begin(), ids.end());
    // Each document-level container gives the name of its first type of each id; the output is a
    // set, so one pass over the containers gives what a pass per id would.
    std::unordered_set<int> named;
    for (const boost::shared_ptr<TypeContainer_>& c : document.documentTypeContainers) {
        if (!c) continue;
        named.clear();
        for (const boost::shared_ptr<Type_>& y : c->types)
            if (y && wanted.count(y->getID()) && named.insert(y->getID()).second) out.insert(y->getName());
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

bool TextModel_::isSeqOpDefinedInDescriptorContainer(const boost::shared_ptr<DescriptorContainer_>& container) try {
    std::vector<DescriptorContainer_*> pending{container.get()};
    while (!pending.empty()) {
        DescriptorContainer_* c = pending.back();
        pending.pop_back();
        if (!c) continue;
        if (c->getBoolOp() == BOOL_OP_SEQUENCE || c->getBoolOp() == BOOL_OP_TL || c->getScope() == SCOPE_TL)
            return true;
        for (auto e = c->descriptors.rbegin(); e != c->descriptors.rend(); ++e)
            if (DescriptorContainer_* n = dynamic_cast<DescriptorContainer_*>(e->get())) pending.push_back(n);
    }
    return false;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

bool TextModel_::isSequenceOpDefinedInCategories() try {
    bool found = false;
    forEachCategoryContainer(lexGroups, [&](const ContainerPtr& d) {
        found = isSeqOpDefinedInDescriptorContainer(d);
        return !found;
    });
    return found;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

} // namespace LUMO
