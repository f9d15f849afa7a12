// Renumbering the type references of a receiving model after its types took the incoming ids.

#include "ORVAML.h"
#include "operations/Cast.h"
#include "operations/MergeIndex.h"

namespace LUMO {
namespace detail {

namespace {

// The pointers are const because pushClusterGroups fills the stack from a const cluster; renumber
// takes the const off when it pops a group.
typedef std::vector<const lexGroup_*> GroupStack;

// The second group goes on first, so that the first one is popped and handled first. A cluster may
// lack either group.
void pushClusterGroups(const Cluster_& c, GroupStack& pending) {
    if (c.getLexGroup2()) pending.push_back(c.getLexGroup2().get());
    if (c.getLexGroup1()) pending.push_back(c.getLexGroup1().get());
}

// The type descriptors of a category, its sub-categories and all their nested rules.
void renumberCategory(Category_& root, const std::map<int, int>& pairs) {
    // The case labels below follow the order of this list: 0 for Descriptor_, 1 for
    // DescriptorContainer_. The static_casts rely on it, so change both together.
    KindOf<Descriptor_, DescriptorContainer_> kindOf;
    std::vector<Category_*> categories(1, &root);
    std::vector<DescriptorContainer_*> containers;
    while (!categories.empty()) {
        Category_* c = categories.back();
        categories.pop_back();
        for (const boost::shared_ptr<Category_>& sub : c->subCategories)
            if (sub) categories.push_back(sub.get());
        // The loop below empties this stack before the next category is popped, so one vector
        // serves all categories.
        for (const boost::shared_ptr<DescriptorContainer_>& d : c->descriptorContainers)
            if (d) containers.push_back(d.get());
        while (!containers.empty()) {
            DescriptorContainer_* d = containers.back();
            containers.pop_back();
            for (const boost::shared_ptr<Object_>& e : d->descriptors) {
                if (!e) continue;
                switch (kindOf(*e)) {
                case 0: {
                    Descriptor_& x = static_cast<Descriptor_&>(*e);
                    // The same field also holds the ids of concepts and terms, which may equal a
                    // type id by chance, so the reference kind is tested first.
                    if (x.getRefObjectType() == OT_TYPE) x.setRefObjectID(renumbered(pairs, x.getRefObjectID()));
                    break;
                }
                case 1: containers.push_back(static_cast<DescriptorContainer_*>(e.get())); break;
                }
            }
        }
    }
}

} // namespace

// The groups inside a kept cluster need no mark: they are reached only through the cluster.
void TypeRenumbering::keep(const lexGroup_& g) {
    // A group marked earlier had its elements marked at that time, so there is nothing left to do.
    if (!done.insert(&g)) return;
    for (const boost::shared_ptr<Object_>& e : g.elements)
        if (e) done.insert(e.get());
}

void TypeRenumbering::keep(const defGroup_& group) {
    std::vector<const defGroup_*> pending(1, &group);
    while (!pending.empty()) {
        const defGroup_* g = pending.back();
        pending.pop_back();
        if (!done.insert(g)) continue;
        for (const boost::shared_ptr<defGroup_>& sub : g->subGroups)
            if (sub) pending.push_back(sub.get());
    }
}

void TypeRenumbering::keep(const TextService_& s) {
    for (const boost::shared_ptr<lexGroup_>& g : s.lexGroups)
        if (g) keep(*g);
    for (const boost::shared_ptr<defGroup_>& g : s.defGroups)
        if (g) keep(*g);
}

// Marks every group reachable from the document's model, score and services, so that renumber
// passes over them. This must come before renumber: a mark set later does not undo a change
// already made.
void TypeRenumbering::keep(const ORVAML& doc) {
    if (const boost::shared_ptr<TextModel_>& m = doc.getTextModel())
        for (const boost::shared_ptr<lexGroup_>& g : m->lexGroups)
            if (g) keep(*g);
    if (const boost::shared_ptr<TextScore_>& score = doc.getTextScore())
        for (const boost::shared_ptr<lexGroup_>& g : score->lexGroups)
            if (g) keep(*g);
    for (const boost::shared_ptr<TextService_>& s : doc.textServices)
        if (s) keep(*s);
}

void TypeRenumbering::renumber(const std::vector<boost::shared_ptr<lexGroup_> >& list,
                               const std::map<int, int>& pairs) {
    // Returns before anything is marked, so a later call with real pairs still reaches these
    // groups.
    if (pairs.empty()) return;
    GroupStack pending;
    KindOf<Term_, Category_, Cluster_> kindOf;
    for (const boost::shared_ptr<lexGroup_>& top : list) {
        if (top) pending.push_back(top.get());
        while (!pending.empty()) {
            lexGroup_* g = const_cast<lexGroup_*>(pending.back());
            pending.pop_back();
            // Each object may be changed once only. With pairs 3 to 7 and 7 to 9, a second visit
            // would take a type already moved from 3 to 7 on to 9.
            if (!done.insert(g)) continue;
            g->setType(renumbered(pairs, g->getType()));
            for (const boost::shared_ptr<Object_>& e : g->elements) {
                // Elements are marked apart from their group, since one element can be shared by
                // two groups.
                if (!e || !done.insert(e.get())) continue;
                switch (kindOf(*e)) {
                case 0: {
                    Term_& t = static_cast<Term_&>(*e);
                    t.setType(renumbered(pairs, t.getType()));
                    break;
                }
                // Only the category element carries a mark; its sub-categories and rules are
                // changed through it.
                case 1: renumberCategory(static_cast<Category_&>(*e), pairs); break;
                // A cluster's groups join the same stack, so clusters nested inside them are
                // handled by this loop without recursion.
                case 2: pushClusterGroups(static_cast<const Cluster_&>(*e), pending); break;
                }
            }
        }
    }
}

void TypeRenumbering::renumber(const std::vector<boost::shared_ptr<defGroup_> >& list,
                               const std::map<int, int>& pairs) {
    if (pairs.empty()) return;
    std::vector<defGroup_*> pending;
    for (const boost::shared_ptr<defGroup_>& top : list) {
        if (top) pending.push_back(top.get());
        while (!pending.empty()) {
            defGroup_* g = pending.back();
            pending.pop_back();
            // A group seen before brings its sub-groups with it: kept or renumbered already.
            if (!done.insert(g)) continue;
            // Ids are replaced in place: the list keeps its length and order, and equal results
            // are not merged.
            for (int& id : g->typeIds) id = renumbered(pairs, id);
            for (const boost::shared_ptr<defGroup_>& sub : g->subGroups)
                if (sub) pending.push_back(sub.get());
        }
    }
}

} // namespace detail
} // namespace LUMO
