// Lookup: the walk over the graph by kind and owner, and the finders' lazily filled maps.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>

#include "ORVAML.h"
#include "ORVAMLUtil.h"
#include "errors/Errors.h"
#include "operations/Cast.h"
#include "operations/IntIndex.h"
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

// `Out` is a list, or a sink with the push_back of one: the walks below hand it what they find.
template <class T, class Out>
void appendAll(const std::vector<boost::shared_ptr<T> >& from, Out& out) {
    for (const boost::shared_ptr<T>& p : from)
        if (p) out.push_back(p);
}

// What getObjects collects for one container kind, as typed lists so the sections that walk on
// need no casts. Each keeps the order of the matching section of getObjects.

std::vector<boost::shared_ptr<lexGroup_> > lexGroupsOf(const ORVAML& doc, int owner) {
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

std::vector<boost::shared_ptr<Index_> > indexesOf(const ORVAML& doc, int owner) {
    std::vector<boost::shared_ptr<Index_> > indexes;
    boost::shared_ptr<TextModel_> model = doc.getTextModel();
    if (model && model->getIndex() && ownerIs(owner, OT_TEXT_MODEL)) indexes.push_back(model->getIndex());
    boost::shared_ptr<TextScore_> score = doc.getTextScore();
    if (score && score->getIndex() && ownerIs(owner, OT_TEXT_SCORE)) indexes.push_back(score->getIndex());
    return indexes;
}

std::vector<boost::shared_ptr<ParameterContainer_> > parameterContainersOf(const ORVAML& doc, int owner) {
    std::vector<boost::shared_ptr<ParameterContainer_> > containers;
    if (ownerIs(owner, OT_TEXT_SERVICE))
        for (const boost::shared_ptr<TextService_>& s : doc.textServices)
            if (s) appendAll(s->parameterContainers, containers);
    boost::shared_ptr<TextModel_> model = doc.getTextModel();
    if (model && model->getView() && ownerIs(owner, OT_VIEW)) containers.push_back(model->getView());
    return containers;
}

std::vector<boost::shared_ptr<TypeContainer_> > typeContainersOf(const ORVAML& doc, int owner) {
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
template <class Out>
void walkDescriptorContainers(const std::vector<ContainerPtr>& containers, int mask, Out& out,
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

template <class Out>
void collectElements(const ORVAML& doc, int mask, int owner, Out& out) {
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
                if (wantCategories)
                    for (const CategoryPtr& c : tree) out.push_back(c);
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

template <class Out>
void collectIndexContents(const ORVAML& doc, int mask, int owner, Out& out) {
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

// What getObjects gives, handed to `out` in its order.
template <class Out>
void walkObjects(const ORVAML& doc, int mask, int owner, Out& out) {
    const boost::shared_ptr<TextModel_> textModel = doc.getTextModel();
    const boost::shared_ptr<TextScore_> textScore = doc.getTextScore();
    const std::vector<boost::shared_ptr<TextService_> >& textServices = doc.textServices;

    if (mask & kElementKinds) collectElements(doc, mask, owner, out);

    if (mask & OT_TYPE)
        for (const boost::shared_ptr<TypeContainer_>& c : typeContainersOf(doc, owner)) appendAll(c->types, out);

    if (mask & kIndexKinds) collectIndexContents(doc, mask, owner, out);

    if ((mask & OT_VIEW) && textModel && textModel->getView()) out.push_back(textModel->getView());

    if (mask & OT_LEX_GROUP) appendAll(lexGroupsOf(doc, owner), out);

    if (mask & OT_INDEX) appendAll(indexesOf(doc, owner), out);

    if (mask & OT_TEXT_SERVICE) appendAll(textServices, out);

    if ((mask & OT_TEXT_MODEL) && textModel) out.push_back(textModel);

    if ((mask & OT_TEXT_SCORE) && textScore) out.push_back(textScore);

    // Parameters, reports and definitions are gathered whatever the owner.
    if (mask & OT_PARAMETER)
        for (const boost::shared_ptr<ParameterContainer_>& c : parameterContainersOf(doc, 0))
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

    if (mask & OT_PARAMETER_CONTAINER) appendAll(parameterContainersOf(doc, owner), out);

    if (mask & OT_TYPE_CONTAINER) appendAll(typeContainersOf(doc, owner), out);
}

} // namespace

void ORVAML::getObjects(int mask, std::vector<boost::shared_ptr<Object_> >& out, ObjectType ownerKind) {
    static_cast<const ORVAML&>(*this).getObjects(mask, out, ownerKind);
}

void ORVAML::getObjects(int mask, std::vector<boost::shared_ptr<Object_> >& out, ObjectType ownerKind) const try {
    out.clear();
    walkObjects(*this, mask, ownerKind, out);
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

constexpr std::size_t kPrefixCount = sizeof kPrefixes / sizeof *kPrefixes;

std::uint64_t codeOf(std::uint64_t key) { return key >> 32; }
std::int64_t numberOf(std::uint64_t key) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(key)); }

// About how many objects of the kinds with ids the document holds: room for the id map, which
// would otherwise be copied as it grows.
std::size_t idObjectsHint(const ORVAML& doc) {
    std::size_t n = 0;
    for (const boost::shared_ptr<lexGroup_>& g : lexGroupsOf(doc, 0)) n += g->elements.size();
    for (const boost::shared_ptr<TypeContainer_>& c : typeContainersOf(doc, 0)) n += c->types.size();
    for (const boost::shared_ptr<Index_>& index : indexesOf(doc, 0))
        for (const boost::shared_ptr<File_>& f : index->files)
            if (f) n += f->docs.size();
    return n;
}

} // namespace

namespace detail {

// The objects in the order entered, and for each prefix its numbers' entries (index + 1). It is
// filled as the walk finds the objects (a sink for walkObjects), so that a large model is read once.
struct IdMap {
    std::vector<ObjectPtr> entries;
    IntIndex byNumber[kPrefixCount];

    // Enters `o` under `key` unless an object has the key already: the first one stays.
    void add(std::uint64_t key, const ObjectPtr& o) {
        std::uint32_t& slot = byNumber[codeOf(key)].at(numberOf(key));
        if (slot) return;
        entries.push_back(o);
        slot = static_cast<std::uint32_t>(entries.size());
    }
    template <class T>
    void push_back(const boost::shared_ptr<T>& o) {
        std::uint64_t key;
        if (keyOfObject(*o, key)) add(key, o);
    }

    // The entry of `key` (index + 1), or 0. Each entry is the entry of the key it was entered
    // with alone, which tells whether its object still carries that key.
    std::uint32_t entryOf(std::uint64_t key) const { return byNumber[codeOf(key)].find(numberOf(key)); }
    ObjectPtr find(std::uint64_t key) const {
        const std::uint32_t e = entryOf(key);
        return e ? entries[e - 1] : ObjectPtr();
    }
};

} // namespace detail

boost::shared_ptr<Object_> ORVAML::findObjectByID(const std::string& id) {
    return static_cast<const ORVAML&>(*this).findObjectByID(id);
}

boost::shared_ptr<Object_> ORVAML::findObjectByID(const std::string& id) const try {
    // A document without a map (moved from) fills one, whatever its flag says.
    if (!idMapUpToDate || !idMap) {
        // An id already entered keeps its first object, so callers holding an answer see it stay
        // the same, even once the object is taken out of the model; but an object renumbered
        // since (a merged type, for one) no longer answers for its old id. A map half built is
        // never kept: it is dropped when memory runs out.
        try {
            boost::shared_ptr<detail::IdMap> found = boost::make_shared<detail::IdMap>();
            found->entries.reserve((idMap ? idMap->entries.size() : 0) + idObjectsHint(*this));
            if (idMap)
                for (std::size_t e = 0; e < idMap->entries.size(); ++e) {
                    const ObjectPtr& o = idMap->entries[e];
                    std::uint64_t key;
                    if (o && keyOfObject(*o, key) && idMap->entryOf(key) == e + 1) found->add(key, o);
                }
            idMap.reset();
            walkObjects(*this, kIdKinds, 0, *found);
            idMap = found;
        } catch (...) {
            idMap.reset();
            throw;
        }
        idMapUpToDate = true;
    }
    std::uint64_t key;
    if (!idMap || !keyOfId(id, key)) return ObjectPtr();
    return idMap->find(key);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

boost::shared_ptr<Object_> ORVAML::findObjectByID(int id, ObjectType kind) {
    return static_cast<const ORVAML&>(*this).findObjectByID(id, kind);
}

boost::shared_ptr<Object_> ORVAML::findObjectByID(int id, ObjectType kind) const try {
    std::string key;
    ORVAMLUtil::setIDToString(kind, id, key);
    return findObjectByID(key);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

namespace detail {

// Objects by a string key (a name, a role), each key's objects in the order entered. Keys are
// copied, so that an object renamed since answers for its old name until the next fill. The
// objects are all entered first, then indexed at once: the table is made at its size, and each
// slot is asked for a few entries ahead of its use, so that a table beyond the cache costs its
// misses side by side instead of one after the other.
struct ObjectsByKey {
    struct Entry {
        std::string key;
        ObjectPtr object;
        std::size_t hash;
        std::uint32_t next; // the key's next entry (index + 1), or 0
        std::uint32_t last; // in a key's first entry: its last one (index + 1)
    };
    // Eight bytes, so that a table beyond the cache misses it as seldom as it can.
    struct Slot {
        std::uint32_t check; // the hash's upper half: most other keys differ in it
        std::uint32_t first; // the key's first entry (index + 1); 0 in a free slot
    };
    std::deque<Entry> entries; // grows without copying what it holds
    std::vector<Slot> slots;

    void add(const std::string& key, const ObjectPtr& o) {
        entries.push_back(Entry{key, o, std::hash<std::string>()(key), 0, 0});
    }
    void index() {
        std::size_t size = 64;
        while (size < 2 * entries.size()) size *= 2;
        slots.assign(size, Slot{0, 0});
        const std::size_t ahead = 8;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (e + ahead < entries.size()) __builtin_prefetch(&slots[entries[e + ahead].hash & (size - 1)], 1);
            Slot& s = slots[probe(entries[e].key, entries[e].hash)];
            const std::uint32_t entry = static_cast<std::uint32_t>(e + 1);
            if (!s.first) {
                s = Slot{checkOf(entries[e].hash), entry};
            } else {
                Entry& first = entries[s.first - 1];
                entries[first.last - 1].next = entry;
            }
            entries[s.first - 1].last = entry;
        }
    }
    template <class F>
    void forEach(const std::string& key, F f) const {
        if (slots.empty()) return;
        for (std::uint32_t e = slots[probe(key, std::hash<std::string>()(key))].first; e; e = entries[e - 1].next)
            f(entries[e - 1].object);
    }

private:
    static std::uint32_t checkOf(std::size_t hash) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32); }
    std::size_t probe(const std::string& key, std::size_t h) const {
        const std::uint32_t check = checkOf(h);
        std::size_t i = h & (slots.size() - 1);
        while (slots[i].first && (slots[i].check != check || entries[slots[i].first - 1].key != key))
            i = (i + 1) & (slots.size() - 1);
        return i;
    }
};

} // namespace detail

namespace {

const std::string& keyOf(const Name_& n) { return n.getName(); }
const std::string& keyOf(const Role_& r) { return r.getRole(); }

// A sink for walkObjects: each object of the kinds of `mask` that has a `Part`, under its key.
template <class Part>
struct ByPart {
    detail::ObjectsByKey& map;
    int mask;
    detail::CrossCast<const Part> cast;

    template <class T>
    void push_back(const boost::shared_ptr<T>& o) {
        if (!isKindIn(o->getObjectType(), mask)) return; // a view, for one
        const Part* part;
        if constexpr (std::is_base_of<Part, T>::value)
            part = o.get();
        else
            part = cast(o.get());
        if (part) map.add(keyOf(*part), o);
    }
};

// The map of `Part` keys over the kinds of `mask`, filled anew from one walk.
template <class Part>
boost::shared_ptr<const detail::ObjectsByKey> mapOf(const ORVAML& doc, int mask) {
    boost::shared_ptr<detail::ObjectsByKey> map = boost::make_shared<detail::ObjectsByKey>();
    ByPart<Part> sink{*map, mask, {}};
    walkObjects(doc, mask, 0, sink);
    map->index();
    return map;
}

void appendOfKind(const detail::ObjectsByKey& map, const std::string& key, ObjectType kind, ObjectList& out) {
    map.forEach(key, [&](const ObjectPtr& o) {
        if (o->getObjectType() == kind) out.push_back(o);
    });
}

} // namespace

void ORVAML::findObjectsByName(const std::string& name, ObjectType kind, std::vector<boost::shared_ptr<Object_> >& out) {
    static_cast<const ORVAML&>(*this).findObjectsByName(name, kind, out);
}

void ORVAML::findObjectsByName(const std::string& name, ObjectType kind,
                               std::vector<boost::shared_ptr<Object_> >& out) const try {
    // Filled once; later renames and additions are seen only after setLookupMapsOutOfDate. A map
    // half filled is never kept: it is dropped when memory runs out.
    if (!nameMap || nameMapOutOfDate) {
        nameMap.reset();
        nameMap = mapOf<Name_>(*this, kNamedKinds);
        nameMapOutOfDate = false;
    }
    appendOfKind(*nameMap, name, kind, out);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAML::findObjectsByRole(const std::string& role, ObjectType kind, std::vector<boost::shared_ptr<Object_> >& out) {
    static_cast<const ORVAML&>(*this).findObjectsByRole(role, kind, out);
}

void ORVAML::findObjectsByRole(const std::string& role, ObjectType kind,
                               std::vector<boost::shared_ptr<Object_> >& out) const try {
    if (!roleMap || roleMapOutOfDate) {
        roleMap.reset();
        roleMap = mapOf<Role_>(*this, kRoleKinds);
        roleMapOutOfDate = false;
    }
    appendOfKind(*roleMap, role, kind, out);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

} // namespace LUMO
