// Lookup: the walk over the graph by kind and owner, and the finders' lazily filled maps.
#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>

#include "ORVAML.h"
#include "ORVAMLUtil.h"
#include "errors/Errors.h"
#include "vocab/Numbers.h"

namespace LUMO {

namespace {

typedef boost::shared_ptr<Object_> ObjectPtr;
typedef std::vector<ObjectPtr> ObjectList;
typedef boost::shared_ptr<Category_> CategoryPtr;
typedef boost::shared_ptr<DescriptorContainer_> ContainerPtr;

// The kinds reached through lexical-group elements.
const int kElementKinds = OT_TERM | OT_CONCEPT | OT_CONCEPT_VECTOR | OT_TERM_VECTOR | OT_CLUSTER | OT_CATEGORY |
                          OT_DESCRIPTOR | OT_DESCRIPTOR_CONTAINER;
const int kIndexKinds = OT_FILE | OT_DOCUMENT | OT_SEGMENT | OT_MATCH;
// The kinds that have an id prefix of their own.
const int kIdKinds = OT_TERM | OT_CONCEPT | OT_TYPE | OT_CONCEPT_VECTOR | OT_TERM_VECTOR | OT_CLUSTER | OT_CATEGORY |
                     OT_DOCUMENT | OT_DESCRIPTOR_CONTAINER;
const int kNamedKinds = OT_CONCEPT | OT_TYPE | OT_CLUSTER | OT_CATEGORY | OT_LEX_GROUP | OT_TEXT_SERVICE |
                        OT_PARAMETER | OT_REPORT | OT_DEF | OT_DEF_GROUP | OT_PARAMETER_CONTAINER;
const int kRoleKinds = OT_LEX_GROUP | OT_INDEX | OT_DEF_GROUP | OT_TYPE_CONTAINER;

static_assert(kElementKinds == 0x24000f3 && kIndexKinds == 0x200700, "section masks");
static_assert(kIdKinds == 0x20002F7 && kNamedKinds == 0x9E50C6 && kRoleKinds == 0x1103000, "finder masks");

bool ownerIs(int owner, ObjectType kind) { return owner == 0 || owner == kind; }

// Whether `t` is a single kind among `mask`.
bool isKindIn(ObjectType t, int mask) {
    int v = t;
    return v != 0 && (v & (v - 1)) == 0 && (v & mask) != 0;
}

template <class T>
void appendAll(const std::vector<boost::shared_ptr<T> >& from, ObjectList& out) {
    for (const boost::shared_ptr<T>& p : from)
        if (p) out.push_back(p);
}

template <class T>
void appendAll(const std::vector<boost::shared_ptr<T> >& from, std::vector<boost::shared_ptr<T> >& out) {
    for (const boost::shared_ptr<T>& p : from)
        if (p) out.push_back(p);
}

// What getObjects collects for one container kind, as typed lists so the sections that walk on
// need no casts. Each keeps the order of the matching section of getObjects.

std::vector<boost::shared_ptr<lexGroup_> > lexGroupsOf(ORVAML& doc, int owner) {
    std::vector<boost::shared_ptr<lexGroup_> > groups;
    boost::shared_ptr<TextModel_> model = doc.getTextModel();
    if (model && ownerIs(owner, OT_TEXT_MODEL)) appendAll(model->lexGroups, groups);
    if (ownerIs(owner, OT_TEXT_SERVICE))
        for (const boost::shared_ptr<TextService_>& s : doc.textServices)
            if (s) appendAll(s->lexGroups, groups);
    boost::shared_ptr<TextScore_> score = doc.getTextScore();
    if (score && ownerIs(owner, OT_TEXT_SCORE)) appendAll(score->lexGroups, groups);
    return groups;
}

std::vector<boost::shared_ptr<Index_> > indexesOf(ORVAML& doc, int owner) {
    std::vector<boost::shared_ptr<Index_> > indexes;
    boost::shared_ptr<TextModel_> model = doc.getTextModel();
    if (model && model->getIndex() && ownerIs(owner, OT_TEXT_MODEL)) indexes.push_back(model->getIndex());
    boost::shared_ptr<TextScore_> score = doc.getTextScore();
    if (score && score->getIndex() && ownerIs(owner, OT_TEXT_SCORE)) indexes.push_back(score->getIndex());
    return indexes;
}

std::vector<boost::shared_ptr<ParameterContainer_> > parameterContainersOf(ORVAML& doc, int owner) {
    std::vector<boost::shared_ptr<ParameterContainer_> > containers;
    if (ownerIs(owner, OT_TEXT_SERVICE))
        for (const boost::shared_ptr<TextService_>& s : doc.textServices)
            if (s) appendAll(s->parameterContainers, containers);
    boost::shared_ptr<TextModel_> model = doc.getTextModel();
    if (model && model->getView() && ownerIs(owner, OT_VIEW)) containers.push_back(model->getView());
    return containers;
}

std::vector<boost::shared_ptr<TypeContainer_> > typeContainersOf(ORVAML& doc, int owner) {
    std::vector<boost::shared_ptr<TypeContainer_> > containers;
    if (owner == 0) appendAll(doc.documentTypeContainers, containers);
    if (ownerIs(owner, OT_TEXT_SERVICE))
        for (const boost::shared_ptr<TextService_>& s : doc.textServices)
            if (s) appendAll(s->typeContainers, containers);
    return containers;
}

// `root` and its descendants in depth-first pre-order, without recursion: trees may nest as
// deep as the reader allows. `pending` is scratch space, kept by the caller across calls.
void categoryPreOrder(const CategoryPtr& root, std::vector<CategoryPtr>& out, std::vector<CategoryPtr>& pending) {
    pending.assign(1, root);
    while (!pending.empty()) {
        CategoryPtr c = std::move(pending.back());
        pending.pop_back();
        out.push_back(c);
        for (auto it = c->subCategories.rbegin(); it != c->subCategories.rend(); ++it)
            if (*it) pending.push_back(*it);
    }
}

// Each container, then its own descriptors, then its nested containers the same way, before the
// next container of the list. `pending` is scratch space, as above.
void walkDescriptorContainers(const std::vector<ContainerPtr>& containers, int mask, ObjectList& out,
                              std::vector<ContainerPtr>& pending) {
    pending.clear();
    for (auto it = containers.rbegin(); it != containers.rend(); ++it)
        if (*it) pending.push_back(*it);
    while (!pending.empty()) {
        ContainerPtr c = std::move(pending.back());
        pending.pop_back();
        if (mask & OT_DESCRIPTOR_CONTAINER) out.push_back(c);
        std::size_t nestedFrom = pending.size();
        for (const ObjectPtr& d : c->descriptors) {
            if (!d) continue;
            if (d->getObjectType() == OT_DESCRIPTOR) {
                if (mask & OT_DESCRIPTOR) out.push_back(d);
            } else if (d->getObjectType() == OT_DESCRIPTOR_CONTAINER) {
                if (ContainerPtr nested = boost::dynamic_pointer_cast<DescriptorContainer_>(d))
                    pending.push_back(nested);
            }
        }
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(nestedFrom), pending.end());
    }
}

void collectElements(ORVAML& doc, int mask, int owner, ObjectList& out) {
    const bool wantCategories = (mask & OT_CATEGORY) != 0;
    const bool wantDescriptors = (mask & (OT_DESCRIPTOR | OT_DESCRIPTOR_CONTAINER)) != 0;
    std::vector<CategoryPtr> tree, pendingCategories;
    std::vector<ContainerPtr> pendingContainers;
    for (const boost::shared_ptr<lexGroup_>& group : lexGroupsOf(doc, owner)) {
        for (const ObjectPtr& e : group->elements) {
            if (!e) continue;
            ObjectType kind = e->getObjectType();
            switch (kind) {
            case OT_TERM:
            case OT_CONCEPT:
            case OT_CONCEPT_VECTOR:
            case OT_TERM_VECTOR:
            case OT_CLUSTER:
                if (mask & kind) out.push_back(e);
                break;
            case OT_CATEGORY: {
                if (!wantCategories && !wantDescriptors) break;
                CategoryPtr category = boost::dynamic_pointer_cast<Category_>(e);
                if (!category) {
                    if (wantCategories) out.push_back(e);
                    break;
                }
                tree.clear();
                categoryPreOrder(category, tree, pendingCategories);
                if (wantCategories) out.insert(out.end(), tree.begin(), tree.end());
                if (wantDescriptors)
                    for (const CategoryPtr& c : tree)
                        walkDescriptorContainers(c->descriptorContainers, mask, out, pendingContainers);
                break;
            }
            default:
                break;
            }
        }
    }
}

void collectIndexContents(ORVAML& doc, int mask, int owner, ObjectList& out) {
    const bool belowFile = (mask & (OT_DOCUMENT | OT_SEGMENT | OT_MATCH)) != 0;
    const bool belowDocument = (mask & (OT_SEGMENT | OT_MATCH)) != 0;
    // The index's own matches are not part of any file, so they are not collected.
    for (const boost::shared_ptr<Index_>& index : indexesOf(doc, owner)) {
        for (const boost::shared_ptr<File_>& file : index->files) {
            if (!file) continue;
            if (mask & OT_FILE) out.push_back(file);
            if (!belowFile) continue;
            for (const boost::shared_ptr<Document_>& document : file->docs) {
                if (!document) continue;
                if (mask & OT_DOCUMENT) out.push_back(document);
                if (!belowDocument) continue;
                for (const boost::shared_ptr<Segment_>& segment : document->segments) {
                    if (!segment) continue;
                    if (mask & OT_SEGMENT) out.push_back(segment);
                    if (mask & OT_MATCH) appendAll(segment->matches, out);
                }
            }
        }
    }
}

} // namespace

void ORVAML::getObjects(int mask, std::vector<boost::shared_ptr<Object_> >& out, ObjectType ownerKind) try {
    out.clear();
    const int owner = ownerKind;

    if (mask & kElementKinds) collectElements(*this, mask, owner, out);

    if (mask & OT_TYPE)
        for (const boost::shared_ptr<TypeContainer_>& c : typeContainersOf(*this, owner)) appendAll(c->types, out);

    if (mask & kIndexKinds) collectIndexContents(*this, mask, owner, out);

    if ((mask & OT_VIEW) && textModel && textModel->getView()) out.push_back(textModel->getView());

    if (mask & OT_LEX_GROUP) appendAll(lexGroupsOf(*this, owner), out);

    if (mask & OT_INDEX) appendAll(indexesOf(*this, owner), out);

    if (mask & OT_TEXT_SERVICE) appendAll(textServices, out);

    if ((mask & OT_TEXT_MODEL) && textModel) out.push_back(textModel);

    if ((mask & OT_TEXT_SCORE) && textScore) out.push_back(textScore);

    // Parameters, reports and definitions are gathered whatever the owner.
    if (mask & OT_PARAMETER)
        for (const boost::shared_ptr<ParameterContainer_>& c : parameterContainersOf(*this, 0))
            appendAll(c->parameters, out);

    if (mask & OT_REPORT)
        for (const boost::shared_ptr<TextService_>& s : textServices)
            if (s) appendAll(s->reports, out);

    // Only the top definition groups of each service; their sub-groups are not visited.
    if (mask & (OT_DEF | OT_DEF_GROUP))
        for (const boost::shared_ptr<TextService_>& s : textServices) {
            if (!s) continue;
            for (const boost::shared_ptr<defGroup_>& g : s->defGroups) {
                if (!g) continue;
                if (mask & OT_DEF_GROUP) out.push_back(g);
                if (mask & OT_DEF) appendAll(g->defs, out);
            }
        }

    if (mask & OT_PARAMETER_CONTAINER) appendAll(parameterContainersOf(*this, owner), out);

    if (mask & OT_TYPE_CONTAINER) appendAll(typeContainersOf(*this, owner), out);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAML::setLookupMapsOutOfDate() {
    idMapUpToDate = false;
    nameMapOutOfDate = true;
    roleMapOutOfDate = true;
}

namespace {

// The id prefixes, one code each; "tm" is what every kind without a prefix of its own gets.
const char* const kPrefixes[] = {"t", "c", "y", "cv", "r", "clr", "cat", "d", "desc", "tm"};

std::uint64_t prefixCode(ObjectType t) {
    switch (t) {
    case OT_TERM: return 0;
    case OT_CONCEPT: return 1;
    case OT_TYPE: return 2;
    case OT_CONCEPT_VECTOR: return 3;
    case OT_TERM_VECTOR: return 4;
    case OT_CLUSTER: return 5;
    case OT_CATEGORY: return 6;
    case OT_DOCUMENT: return 7;
    case OT_DESCRIPTOR_CONTAINER: return 8;
    default: return 9;
    }
}

// The key of an id string: its prefix's code and its number. One key per id string that
// setIDToString writes, so that the keys compare as those strings do; false for any other text.
bool keyOfId(const std::string& id, std::uint64_t& key) {
    std::size_t n = 0;
    while (n < id.size() && id[n] >= 'a' && id[n] <= 'z') ++n;
    std::uint64_t code = sizeof kPrefixes / sizeof *kPrefixes;
    for (std::uint64_t c = 0; c < sizeof kPrefixes / sizeof *kPrefixes; ++c)
        if (id.compare(0, n, kPrefixes[c]) == 0) code = c;
    if (code == sizeof kPrefixes / sizeof *kPrefixes || id.size() - n > 11) return false;
    const int number = detail::atoiRule(id.data() + n, id.data() + id.size());
    std::string canonical;
    detail::appendDecimal(canonical, number);
    if (id.compare(n, std::string::npos, canonical) != 0) return false;
    key = code << 32 | static_cast<std::uint32_t>(number);
    return true;
}

// The id map's key for an object, false for one without an id. The classes of the numerous
// kinds are known without a cross-cast.
bool keyOfObject(const Object_& o, std::uint64_t& key) {
    const std::type_info& t = typeid(o);
    const RefObject_* r;
    if (&t == &typeid(Term_)) r = static_cast<const Term_*>(&o);
    else if (&t == &typeid(Concept_)) r = static_cast<const Concept_*>(&o);
    else if (&t == &typeid(TermVector_)) r = static_cast<const TermVector_*>(&o);
    else if (&t == &typeid(Category_)) r = static_cast<const Category_*>(&o);
    else if (&t == &typeid(Document_)) r = static_cast<const Document_*>(&o);
    else r = dynamic_cast<const RefObject_*>(&o);
    if (!r) return false;
    key = prefixCode(o.getObjectType()) << 32 | static_cast<std::uint32_t>(r->getID());
    return true;
}

typedef std::vector<std::pair<std::uint64_t, ObjectPtr> > IdEntries;

std::uint64_t hashOf(std::uint64_t key) {
    std::uint64_t h = key * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
}

// The slot of `key`: the one that holds it, or the free one where it would go. A slot's upper half
// is the upper half of its key's hash, so that most slots of other keys are passed without
// reading their entries.
std::size_t probe(const IdEntries& entries, const std::vector<std::uint64_t>& slots, std::uint64_t key) {
    const std::uint64_t h = hashOf(key), tag = h & ~std::uint64_t(0xFFFFFFFF);
    std::size_t i = static_cast<std::size_t>(h) & (slots.size() - 1);
    while (slots[i] && ((slots[i] & ~std::uint64_t(0xFFFFFFFF)) != tag ||
                        entries[(slots[i] & 0xFFFFFFFF) - 1].first != key))
        i = (i + 1) & (slots.size() - 1);
    return i;
}

std::uint64_t slotFor(std::uint64_t key, std::size_t index) {
    return (hashOf(key) & ~std::uint64_t(0xFFFFFFFF)) | static_cast<std::uint32_t>(index + 1);
}

// Slots for `entries`, at most two thirds full with room for `more` entries.
void rehash(const IdEntries& entries, std::vector<std::uint64_t>& slots, std::size_t more) {
    std::size_t size = 64;
    while (2 * size < 3 * (entries.size() + more)) size *= 2;
    slots.assign(size, 0);
    for (std::size_t e = 0; e < entries.size(); ++e) slots[probe(entries, slots, entries[e].first)] = slotFor(entries[e].first, e);
}

} // namespace

boost::shared_ptr<Object_> ORVAML::findObjectByID(const std::string& id) try {
    if (!idMapUpToDate) {
        // An id already entered keeps its first object, so callers holding an answer see it stay
        // the same, even once the object is taken out of the model; but an object renumbered
        // since (a merged type, for one) no longer answers for its old id. A map half built is
        // never kept: it is emptied when memory runs out.
        try {
            IdEntries kept;
            kept.reserve(idEntries.size());
            for (auto& entry : idEntries) {
                std::uint64_t key;
                if (entry.second && keyOfObject(*entry.second, key) && key == entry.first)
                    kept.push_back(std::move(entry));
            }
            ObjectList found;
            getObjects(kIdKinds, found);
            kept.reserve(kept.size() + found.size());
            rehash(kept, idSlots, found.size());
            for (ObjectPtr& o : found) {
                std::uint64_t key;
                if (!keyOfObject(*o, key)) continue;
                std::size_t slot = probe(kept, idSlots, key);
                if (idSlots[slot]) continue; // the first object of an id stays
                idSlots[slot] = slotFor(key, kept.size());
                kept.emplace_back(key, std::move(o));
            }
            idEntries.swap(kept);
        } catch (...) {
            idEntries.clear();
            idSlots.clear();
            throw;
        }
        idMapUpToDate = true;
    }
    std::uint64_t key;
    if (idSlots.empty() || !keyOfId(id, key)) return ObjectPtr();
    const std::uint64_t slot = idSlots[probe(idEntries, idSlots, key)];
    return slot ? idEntries[(slot & 0xFFFFFFFF) - 1].second : ObjectPtr();
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

boost::shared_ptr<Object_> ORVAML::findObjectByID(int id, ObjectType kind) try {
    std::string key;
    ORVAMLUtil::setIDToString(kind, id, key);
    return findObjectByID(key);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAML::findObjectsByName(const std::string& name, ObjectType kind,
                               std::vector<boost::shared_ptr<Object_> >& out) try {
    // Filled once; later renames and additions are seen only after setLookupMapsOutOfDate.
    if (nameMap.empty() || nameMapOutOfDate) {
        nameMap.clear();
        ObjectList found;
        getObjects(kNamedKinds, found);
        for (const ObjectPtr& o : found) {
            if (!isKindIn(o->getObjectType(), kNamedKinds)) continue; // a view, for one
            if (const Name_* n = dynamic_cast<const Name_*>(o.get())) nameMap.emplace(n->getName(), o);
        }
        nameMapOutOfDate = false;
    }
    auto range = nameMap.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->getObjectType() == kind) out.push_back(it->second);
} catch (...) {
    nameMap.clear(); // a map half filled would pass for a full one
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAML::findObjectsByRole(const std::string& role, ObjectType kind,
                               std::vector<boost::shared_ptr<Object_> >& out) try {
    if (roleMap.empty() || roleMapOutOfDate) {
        roleMap.clear();
        ObjectList found;
        getObjects(kRoleKinds, found);
        for (const ObjectPtr& o : found) {
            if (!isKindIn(o->getObjectType(), kRoleKinds)) continue;
            if (const Role_* r = dynamic_cast<const Role_*>(o.get())) roleMap.emplace(r->getRole(), o);
        }
        roleMapOutOfDate = false;
    }
    auto range = roleMap.equal_range(role);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->getObjectType() == kind) out.push_back(it->second);
} catch (...) {
    roleMap.clear(); // a map half filled would pass for a full one
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

} // namespace LUMO
