// The object-level comparison of two documents. Each kind is matched through one hash index over
// the second document's objects; keys are never copied out of the documents: an entry is the
// object itself, hashed and compared by what its fields and references name. Labels and values
// are built only for the differences found.
#include "ORVAMLCompare.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "ORVAMLOutput.h"
#include "ORVAMLUtil.h"
#include "errors/Errors.h"
#include "operations/Cast.h"
#include "operations/IntIndex.h"
#include "vocab/Text.h"

namespace LUMO {

bool CompareValue::operator==(const CompareValue& o) const {
    return kind == o.kind && flag == o.flag && number == o.number && text == o.text && items == o.items;
}

namespace {

const char* const kKindWords[COMPARE_KINDS] = {"header",   "type",    "term",    "concept",            "relation",
                                               "category", "service", "parameter container", "parameter"};
const char* const kKindNames[COMPARE_KINDS] = {"header",     "types",    "terms",    "concepts",           "relations",
                                               "categories", "services", "parameterContainers", "parameters"};
const char* const kChangeWords[] = {"added", "removed", "changed", "renumbered", "moved"};
const char* const kRoleWords[] = {"lead", "follow", "pseudo"};

// ---- Hashing and comparing text ------------------------------------------------------------

// FNV-1a over `s`, ASCII letter case folded when `fold`.
std::uint64_t hashText(const std::string& s, bool fold, std::uint64_t h = 14695981039346656037ull) {
    for (char c : s) h = (h ^ static_cast<unsigned char>(fold ? detail::lowerAscii(c) : c)) * 1099511628211ull;
    return h;
}
std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2))) * 1099511628211ull; }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
std::string prefixedId(ObjectType kind, int id) {
    std::string s;
    ORVAMLUtil::setIDToString(kind, id, s);
    return s;
}

// ---- Values ------------------------------------------------------------------------------

CompareValue value(bool b) {
    CompareValue v;
    v.kind = CompareValue::FLAG;
    v.flag = b;
    return v;
}
CompareValue value(int n) {
    CompareValue v;
    v.kind = CompareValue::NUMBER;
    v.number = n;
    return v;
}
CompareValue value(const std::string& s) {
    CompareValue v;
    v.kind = CompareValue::TEXT;
    v.text = s;
    return v;
}
CompareValue value(const char* s) { return value(std::string(s)); }
CompareValue value(const std::vector<std::string>& list) {
    CompareValue v;
    v.kind = CompareValue::LIST;
    for (const std::string& s : list) v.items.push_back(value(s));
    return v;
}

typedef std::vector<CompareField> Fields;

template <class V>
void field(Fields& out, const char* name, const V& a, const V& b) {
    if (!(a == b)) out.push_back(CompareField{name, value(a), value(b)});
}

// ---- What one document's ids refer to ---------------------------------------------------------

// Where a hash's search starts in an open-addressed table of `size` (a power of two) slots. The
// low bits of FNV-1a depend only on the low bits of the text's running hash, so names can be made
// by the thousand that share them: the slot comes from all 64 bits.
std::size_t firstSlot(std::uint64_t h, std::size_t size) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h) & (size - 1);
}

// A number for each distinct name of both documents (up to letter case when `fold`), so that a
// reference compares in constant time however long the name it names. The names are the
// documents' own strings; the table is a few flat arrays.
class Names {
public:
    explicit Names(bool fold) : fold(fold) {}
    std::uint32_t of(const std::string& name) {
        if (2 * (names.size() + 1) > slots.size()) grow();
        const std::uint64_t h = hashText(name, fold);
        for (std::size_t s = firstSlot(h, slots.size());; s = (s + 1) & (slots.size() - 1)) {
            std::uint32_t& slot = slots[s];
            if (!slot) {
                names.push_back(&name);
                hashes.push_back(h);
                return slot = static_cast<std::uint32_t>(names.size());
            }
            const std::string& other = *names[slot - 1];
            if (hashes[slot - 1] == h && (fold ? detail::equalsIgnoreCase(other, name) : other == name)) return slot;
        }
    }

private:
    void grow() {
        slots.assign(std::max<std::size_t>(64, 2 * slots.size()), 0);
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::size_t s = firstSlot(hashes[i], slots.size());
            while (slots[s]) s = (s + 1) & (slots.size() - 1);
            slots[s] = static_cast<std::uint32_t>(i + 1);
        }
    }

    bool fold;
    std::vector<std::uint32_t> slots; // a name's number, 0 for none
    std::vector<const std::string*> names;
    std::vector<std::uint64_t> hashes;
};

// Objects by id (the first of each id), indexed once, each with the number of its name.
template <class T>
class ById {
public:
    void add(const T* object, int id) {
        std::uint32_t& slot = index.at(id);
        if (slot) return;
        objects.push_back(object);
        slot = static_cast<std::uint32_t>(objects.size());
    }
    const T* find(int id) const {
        const std::uint32_t i = slotOf(id);
        return i ? objects[i - 1] : nullptr;
    }
    // The number of the name of what `id` names; 0 when it names nothing.
    std::uint32_t nameOf(int id) const {
        const std::uint32_t i = slotOf(id);
        return i ? names[i - 1] : 0;
    }
    template <class Name>
    void number(Names& table, Name name) {
        names.resize(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) names[i] = table.of(name(*objects[i]));
    }

private:
    std::uint32_t slotOf(int id) const { return id == -1 ? 0 : index.find(id); }

    std::vector<const T*> objects;
    std::vector<std::uint32_t> names;
    detail::IntIndex index;
};

// Every lexical group of a document, in the order of getObjects: the text model's, the services',
// the text score's.
template <class F>
void forEachGroup(const ORVAML& doc, F f) {
    if (boost::shared_ptr<TextModel_> m = doc.getTextModel())
        for (const auto& g : m->lexGroups)
            if (g) f(*g);
    for (const auto& s : doc.textServices)
        if (s)
            for (const auto& g : s->lexGroups)
                if (g) f(*g);
    if (boost::shared_ptr<TextScore_> score = doc.getTextScore())
        for (const auto& g : score->lexGroups)
            if (g) f(*g);
}

// The elements of class T among a group's, with the object kind T's objects carry.
template <class T, class F>
void forEachElement(const lexGroup_& g, ObjectType kind, F f) {
    for (const auto& e : g.elements)
        if (e && e->getObjectType() == kind)
            if (const T* t = detail::elementAs<const T>(e.get())) f(*t);
}

class Side {
public:
    explicit Side(const ORVAML& d) : doc(d) {
        for (const auto& c : doc.documentTypeContainers) addTypes(c.get());
        for (const auto& s : doc.textServices)
            if (s)
                for (const auto& c : s->typeContainers) addTypes(c.get());
        if (boost::shared_ptr<TextModel_> model = doc.getTextModel())
            for (const auto& g : model->lexGroups)
                if (g) forEachElement<Term_>(*g, OT_TERM, [this](const Term_& t) { terms.add(&t, t.getID()); });
        forEachGroup(doc, [this](const lexGroup_& g) {
            forEachElement<Concept_>(g, OT_CONCEPT, [this](const Concept_& c) { concepts.add(&c, c.getID()); });
        });
    }
    // Numbers the names of this side's types (up to case), terms and concepts, in tables that
    // both sides share.
    void number(Names& typeNames, Names& termNames, Names& conceptNames) {
        types.number(typeNames, [](const Type_& t) -> const std::string& { return t.getName(); });
        terms.number(termNames, [](const Term_& t) -> const std::string& { return t.getForm(); });
        concepts.number(conceptNames, [](const Concept_& c) -> const std::string& { return c.getName(); });
    }

    const Type_* type(int id) const { return types.find(id); }
    const Term_* term(int id) const { return terms.find(id); }
    std::uint32_t typeName(int id) const { return types.nameOf(id); }
    std::uint32_t termName(int id) const { return terms.nameOf(id); }
    std::uint32_t conceptName(int id) const { return concepts.nameOf(id); }

    const ORVAML& doc;

private:
    void addTypes(const TypeContainer_* c) {
        if (!c) return;
        for (const auto& t : c->types)
            if (t) types.add(t.get(), t->getID());
    }

    ById<Type_> types;
    ById<Term_> terms;
    ById<Concept_> concepts;
};

// References by what they name: a type by its name up to letter case, a term by its form, a
// concept by its name, each through the number of that name; an id that names nothing stays that
// id (-1: none).
std::uint64_t hashReference(std::uint32_t name, int id) {
    return name ? mix(3, name) : mix(1, static_cast<std::uint64_t>(id));
}
bool sameReference(std::uint32_t nameA, int a, std::uint32_t nameB, int b) {
    return nameA || nameB ? nameA == nameB : a == b;
}
std::uint64_t hashType(const Side& s, int id) { return hashReference(s.typeName(id), id); }
bool sameType(const Side& sa, int a, const Side& sb, int b) { return sameReference(sa.typeName(a), a, sb.typeName(b), b); }
std::uint64_t hashTerm(const Side& s, int id) { return hashReference(s.termName(id), id); }
bool sameTerm(const Side& sa, int a, const Side& sb, int b) { return sameReference(sa.termName(a), a, sb.termName(b), b); }
bool sameTerms(const Side& sa, const std::vector<int>& a, const Side& sb, const std::vector<int>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameTerm(sa, a[i], sb, b[i])) return false;
    return true;
}

// A type as shown: its name, else its id; empty for none.
std::string typeShown(const Side& s, int id) {
    if (id == -1) return std::string();
    const Type_* t = s.type(id);
    return t ? t->getName() : prefixedId(OT_TYPE, id);
}
// A term as a value: its form, else its id; none for -1.
CompareValue termValue(const Side& s, int id) {
    if (id == -1) return CompareValue();
    const Term_* t = s.term(id);
    return value(t ? t->getForm() : prefixedId(OT_TERM, id));
}
CompareValue termsValue(const Side& s, const std::vector<int>& ids) {
    CompareValue v;
    v.kind = CompareValue::LIST;
    for (int id : ids) v.items.push_back(termValue(s, id));
    return v;
}
// `["a", "b"]`, as the tool shows a list.
std::string shownList(const CompareValue& list) {
    std::string out;
    for (const CompareValue& item : list.items)
        out += (out.empty() ? "" : ", ") + (item.kind == CompareValue::NONE ? std::string("none") : quoted(item.text));
    return "[" + out + "]";
}

// ---- Matching ---------------------------------------------------------------------------------

// One object of a kind: its parent where the key or the report needs it, and a small tag (a term's
// role).
template <class T>
struct Entry {
    const T* object;
    const void* parent;
    int tag;
};

// Pairs the entries of the first document with those of the second under the same key, the n-th
// of a key in one with the n-th in the other. `Key` gives hash(side, entry) and
// equal(side, entry, side, entry).
template <class T, class Key>
class Pairing {
public:
    static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint32_t kSpent = kEmpty - 1; // a key whose entries are all taken

    Pairing(const Side& sb, const std::vector<Entry<T> >& b, const Key& key) : sideB(sb), b(b), key(key) {
        std::size_t size = 16;
        while (size < 2 * b.size()) size *= 2;
        slots.assign(size, kEmpty);
        next.assign(b.size(), kEmpty);
        hashes.resize(b.size());
        taken.assign(b.size(), false);
        // Backwards, each entry put in front of its key's chain: the chains end in document order.
        for (std::size_t i = b.size(); i-- > 0;) {
            hashes[i] = key.hash(sideB, b[i]);
            for (std::size_t s = firstSlot(hashes[i], size);; s = (s + 1) & (size - 1)) {
                std::uint32_t& slot = slots[s];
                if (slot == kEmpty) {
                    slot = static_cast<std::uint32_t>(i);
                    break;
                }
                if (hashes[slot] == hashes[i] && key.equal(sideB, b[slot], sideB, b[i])) {
                    next[i] = slot;
                    slot = static_cast<std::uint32_t>(i);
                    break;
                }
            }
        }
    }

    // The next entry of the second document under the key of `e` (of `sideA`), taken; or none.
    const Entry<T>* take(const Side& sideA, const Entry<T>& e) {
        const std::uint64_t h = key.hash(sideA, e);
        for (std::size_t s = firstSlot(h, slots.size());; s = (s + 1) & (slots.size() - 1)) {
            std::uint32_t& slot = slots[s];
            if (slot == kEmpty) return nullptr;
            if (slot == kSpent || hashes[slot] != h || !key.equal(sideA, e, sideB, b[slot])) continue;
            const std::uint32_t found = slot;
            slot = next[found] == kEmpty ? kSpent : next[found];
            taken[found] = true;
            return &b[found];
        }
    }
    bool wasTaken(std::size_t i) const { return taken[i]; }

private:
    const Side& sideB;
    const std::vector<Entry<T> >& b;
    const Key& key;
    std::vector<std::uint32_t> slots, next;
    std::vector<std::uint64_t> hashes;
    std::vector<bool> taken;
};

// Which object of the second document each object of the first was paired with.
typedef std::unordered_map<const void*, const void*> Partners;

class Comparer {
public:
    Comparer(const ORVAML& a, const ORVAML& b) : sideA(a), sideB(b) {
        Names types(true), terms(false), concepts(false);
        sideA.number(types, terms, concepts);
        sideB.number(types, terms, concepts);
    }

    Comparison run() {
        header();
        types();
        terms();
        concepts();
        relations();
        categories();
        services();
        return std::move(out);
    }

private:
    // Removed and changed in the first document's order, then added in the second's.
    // `compare(x, y, d)` fills the fields and descriptors of `d` and says what changed.
    template <class T, class Key, class Compare>
    void match(CompareKind kind, const std::vector<Entry<T> >& a, const std::vector<Entry<T> >& b, const Key& key,
               Compare compare, Partners* partners = nullptr) {
        Pairing<T, Key> pairing(sideB, b, key);
        for (const Entry<T>& e : a) {
            const Entry<T>* other = pairing.take(sideA, e);
            if (!other) {
                add(kind, COMPARE_REMOVED, key.label(sideA, e));
                continue;
            }
            if (partners) (*partners)[e.object] = other->object;
            Difference d;
            d.change = compare(e, *other, d);
            if (!d.fields.empty() || !d.descriptorsAdded.empty() || !d.descriptorsRemoved.empty()) {
                d.kind = kind;
                d.key = key.label(sideA, e);
                out.add(std::move(d));
            }
        }
        for (std::size_t i = 0; i < b.size(); ++i)
            if (!pairing.wasTaken(i)) add(kind, COMPARE_ADDED, key.label(sideB, b[i]));
    }

    void add(CompareKind kind, CompareChange change, std::string key) {
        Difference d;
        d.kind = kind;
        d.change = change;
        d.key = std::move(key);
        out.add(std::move(d));
    }

    // -- header

    static std::vector<std::pair<const char*, CompareValue> > headerFields(const ORVAML& d) {
        auto port = [](int n) { return n >= 0 ? value(n) : CompareValue(); };
        return {{"copyright", value(d.getCopyright())},
                {"applicationName", value(d.getApplicationName())},
                {"applicationVersion", value(d.getApplicationVersion())},
                {"createdBy", value(d.getCreatedBy())},
                {"projectName", value(d.getProjectName())},
                {"referenceTime", value(d.getReferenceTime())},
                {"debug", value(d.getDebug())},
                {"sslEnabled", value(d.getSSLEnabled())},
                {"lang", value(ORVAMLUtil::langToStr(d.getLanguage()))},
                {"locale", value(ORVAMLUtil::langToStr(d.getLocale()))},
                {"sessionId", value(d.getSessionID())},
                {"sessionHost", value(d.getSessionHost())},
                {"sessionPort", port(d.getSessionPort())},
                {"statusPort", port(d.getStatusPort())},
                {"sessionUser", value(d.getSessionUser())},
                {"extracted", value(d.getExtracted())}};
    }

    void header() {
        Difference d;
        auto ha = headerFields(sideA.doc), hb = headerFields(sideB.doc);
        for (std::size_t i = 0; i < ha.size(); ++i)
            if (ha[i].second != hb[i].second) d.fields.push_back(CompareField{ha[i].first, ha[i].second, hb[i].second});
        // The password itself is never shown.
        const std::string &pa = sideA.doc.getSessionPassword(), &pb = sideB.doc.getSessionPassword();
        if (pa != pb)
            d.fields.push_back(CompareField{"sessionPassword", value(pa.empty() ? "not set" : "set"),
                                            value(pb.empty() ? "not set" : pa.empty() ? "set" : "set, different")});
        if (d.fields.empty()) return;
        d.kind = COMPARE_HEADER;
        d.key = "document";
        out.add(std::move(d));
    }

    // -- types

    struct TypeKey {
        std::uint64_t hash(const Side&, const Entry<Type_>& e) const { return hashText(e.object->getName(), true); }
        bool equal(const Side&, const Entry<Type_>& x, const Side&, const Entry<Type_>& y) const {
            return detail::equalsIgnoreCase(x.object->getName(), y.object->getName());
        }
        std::string label(const Side&, const Entry<Type_>& e) const { return quoted(e.object->getName()); }
    };

    static std::vector<Entry<Type_> > typesOf(const ORVAML& doc) {
        std::vector<Entry<Type_> > list;
        auto addAll = [&list](const TypeContainer_* c) {
            if (c)
                for (const auto& t : c->types)
                    if (t) list.push_back(Entry<Type_>{t.get(), nullptr, 0});
        };
        for (const auto& c : doc.documentTypeContainers) addAll(c.get());
        for (const auto& s : doc.textServices)
            if (s)
                for (const auto& c : s->typeContainers) addAll(c.get());
        return list;
    }

    void types() {
        match(COMPARE_TYPE, typesOf(sideA.doc), typesOf(sideB.doc), TypeKey(),
              [](const Entry<Type_>& x, const Entry<Type_>& y, Difference& d) {
                  const Type_ &s = *x.object, &t = *y.object;
                  Fields& f = d.fields;
                  field(f, "name", s.getName(), t.getName());
                  field(f, "code", s.getCode(), t.getCode());
                  field(f, "color", s.getColor(), t.getColor());
                  field(f, "poses", s.getPoses(), t.getPoses());
                  field(f, "inflect", int(s.getInflect()), int(t.getInflect()));
                  field(f, "anchor", ORVAMLUtil::typeAnchorToStr(s.getAnchor()), ORVAMLUtil::typeAnchorToStr(t.getAnchor()));
                  field(f, "occurrences", s.getOccurrences(), t.getOccurrences());
                  field(f, "documents", s.getDocuments(), t.getDocuments());
                  field(f, "used", s.getUsed(), t.getUsed());
                  field(f, "xtr", s.getXtr(), t.getXtr());
                  const bool onlyId = f.empty();
                  field(f, "id", prefixedId(OT_TYPE, s.getID()), prefixedId(OT_TYPE, t.getID()));
                  return onlyId ? COMPARE_RENUMBERED : COMPARE_CHANGED;
              });
    }

    // -- terms

    // The groups of a text model's extracted vocabulary: their role's index in kRoleWords, else -1.
    static int termRole(const std::string& role) {
        if (role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS) return 0;
        if (role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_FOLLOW_TERMS) return 1;
        if (role == ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_PSEUDO_TERM) return 2;
        return -1;
    }

    struct TermKey {
        std::uint64_t hash(const Side& s, const Entry<Term_>& e) const {
            return mix(mix(hashText(e.object->getForm(), false), static_cast<std::uint64_t>(e.tag)),
                       hashType(s, e.object->getType()));
        }
        bool equal(const Side& sx, const Entry<Term_>& x, const Side& sy, const Entry<Term_>& y) const {
            return x.tag == y.tag && x.object->getForm() == y.object->getForm() &&
                   sameType(sx, x.object->getType(), sy, y.object->getType());
        }
        std::string label(const Side& s, const Entry<Term_>& e) const {
            const std::string type = typeShown(s, e.object->getType());
            return std::string(kRoleWords[e.tag]) + " " + quoted(e.object->getForm()) +
                   (type.empty() ? "" : " (type " + type + ")");
        }
    };

    static std::vector<Entry<Term_> > termsOf(const ORVAML& doc) {
        std::vector<Entry<Term_> > list;
        boost::shared_ptr<TextModel_> model = doc.getTextModel();
        if (!model) return list;
        for (const auto& g : model->lexGroups) {
            const int role = g ? termRole(g->getRole()) : -1;
            if (role >= 0)
                forEachElement<Term_>(*g, OT_TERM, [&](const Term_& t) { list.push_back(Entry<Term_>{&t, nullptr, role}); });
        }
        return list;
    }

    void terms() {
        match(COMPARE_TERM, termsOf(sideA.doc), termsOf(sideB.doc), TermKey(),
              [this](const Entry<Term_>& x, const Entry<Term_>& y, Difference& d) {
                  const Term_ &s = *x.object, &t = *y.object;
                  Fields& f = d.fields;
                  field(f, "occurrences", s.getOccurrences(), t.getOccurrences());
                  field(f, "documents", s.getDocuments(), t.getDocuments());
                  field(f, "globalOccurrences", s.getGlobalOccurrences(), t.getGlobalOccurrences());
                  field(f, "globalDocuments", s.getGlobalDocuments(), t.getGlobalDocuments());
                  field(f, "used", s.getUsed(), t.getUsed());
                  if (!sameTerm(sideA, s.getLeadTerm(), sideB, t.getLeadTerm()))
                      f.push_back(CompareField{"lead", termValue(sideA, s.getLeadTerm()), termValue(sideB, t.getLeadTerm())});
                  return COMPARE_CHANGED;
              });
    }

    // -- concepts

    struct ConceptKey {
        std::uint64_t hash(const Side&, const Entry<Concept_>& e) const { return hashText(e.object->getName(), false); }
        bool equal(const Side&, const Entry<Concept_>& x, const Side&, const Entry<Concept_>& y) const {
            return x.object->getName() == y.object->getName();
        }
        std::string label(const Side&, const Entry<Concept_>& e) const { return quoted(e.object->getName()); }
    };

    static std::vector<Entry<Concept_> > conceptsOf(const ORVAML& doc) {
        std::vector<Entry<Concept_> > list;
        forEachGroup(doc, [&list](const lexGroup_& g) {
            forEachElement<Concept_>(g, OT_CONCEPT, [&list](const Concept_& c) { list.push_back(Entry<Concept_>{&c, nullptr, 0}); });
        });
        return list;
    }

    void concepts() {
        match(COMPARE_CONCEPT, conceptsOf(sideA.doc), conceptsOf(sideB.doc), ConceptKey(),
              [this](const Entry<Concept_>& x, const Entry<Concept_>& y, Difference& d) {
                  const Concept_ &s = *x.object, &t = *y.object;
                  field(d.fields, "occurrences", s.getOccurrences(), t.getOccurrences());
                  field(d.fields, "documents", s.getDocuments(), t.getDocuments());
                  if (!sameTerms(sideA, s.termIds, sideB, t.termIds))
                      d.fields.push_back(CompareField{"terms", termsValue(sideA, s.termIds), termsValue(sideB, t.termIds)});
                  return COMPARE_CHANGED;
              });
    }

    // -- relations

    struct RelationKey {
        std::uint64_t hash(const Side& s, const Entry<TermVector_>& e) const {
            std::uint64_t h = e.object->termIds.size();
            for (int id : e.object->termIds) h = mix(h, hashTerm(s, id));
            return h;
        }
        bool equal(const Side& sx, const Entry<TermVector_>& x, const Side& sy, const Entry<TermVector_>& y) const {
            return sameTerms(sx, x.object->termIds, sy, y.object->termIds);
        }
        std::string label(const Side& s, const Entry<TermVector_>& e) const {
            return shownList(termsValue(s, e.object->termIds));
        }
    };

    static std::vector<Entry<TermVector_> > relationsOf(const ORVAML& doc) {
        std::vector<Entry<TermVector_> > list;
        boost::shared_ptr<TextModel_> model = doc.getTextModel();
        if (!model) return list;
        for (const auto& g : model->lexGroups)
            if (g && g->getRole() == ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_RELATION)
                forEachElement<TermVector_>(*g, OT_TERM_VECTOR,
                                            [&list](const TermVector_& v) { list.push_back(Entry<TermVector_>{&v, nullptr, 0}); });
        return list;
    }

    void relations() {
        match(COMPARE_RELATION, relationsOf(sideA.doc), relationsOf(sideB.doc), RelationKey(),
              [](const Entry<TermVector_>& x, const Entry<TermVector_>& y, Difference& d) {
                  const TermVector_ &s = *x.object, &t = *y.object;
                  field(d.fields, "occurrences", s.getOccurrences(), t.getOccurrences());
                  field(d.fields, "documents", s.getDocuments(), t.getDocuments());
                  field(d.fields, "value", s.getValue(), t.getValue());
                  field(d.fields, "used", s.getUsed(), t.getUsed());
                  return COMPARE_CHANGED;
              });
    }

    // -- categories

    // A category by its id, else its name.
    static std::string categoryRef(const Category_& c) {
        return c.getID() != -1 ? "cat" + std::to_string(c.getID()) : c.getName();
    }

    struct CategoryKey {
        std::uint64_t hash(const Side&, const Entry<Category_>& e) const {
            const Category_& c = *e.object;
            return c.getID() != -1 ? mix(2, static_cast<std::uint64_t>(c.getID())) : hashText(c.getName(), false);
        }
        bool equal(const Side&, const Entry<Category_>& x, const Side&, const Entry<Category_>& y) const {
            const Category_ &s = *x.object, &t = *y.object;
            return s.getID() == t.getID() && (s.getID() != -1 || s.getName() == t.getName());
        }
        std::string label(const Side&, const Entry<Category_>& e) const {
            const Category_& c = *e.object;
            return (c.getID() != -1 ? "cat" + std::to_string(c.getID()) + " " : std::string()) + quoted(c.getName());
        }
    };

    // Every category of the text model's groups in pre-order, sub-categories included, each with
    // the category above it; without recursion.
    static std::vector<Entry<Category_> > categoriesOf(const ORVAML& doc) {
        std::vector<Entry<Category_> > list;
        boost::shared_ptr<TextModel_> model = doc.getTextModel();
        if (!model) return list;
        std::vector<Entry<Category_> > pending;
        for (const auto& g : model->lexGroups) {
            if (!g) continue;
            forEachElement<Category_>(*g, OT_CATEGORY, [&](const Category_& root) {
                pending.assign(1, Entry<Category_>{&root, nullptr, 0});
                while (!pending.empty()) {
                    Entry<Category_> e = pending.back();
                    pending.pop_back();
                    list.push_back(e);
                    const auto& subs = e.object->subCategories;
                    for (auto sub = subs.rbegin(); sub != subs.rend(); ++sub)
                        if (*sub) pending.push_back(Entry<Category_>{sub->get(), e.object, 0});
                }
            });
        }
        return list;
    }

    static const Descriptor_* asDescriptor(const Object_& e) {
        return e.getObjectType() == OT_DESCRIPTOR ? dynamic_cast<const Descriptor_*>(&e) : nullptr;
    }
    static const DescriptorContainer_* asContainer(const Object_& e) {
        return e.getObjectType() == OT_DESCRIPTOR_CONTAINER ? dynamic_cast<const DescriptorContainer_*>(&e) : nullptr;
    }

    // The items of one entry of a category's rules, in order: each descriptor, each container
    // where it starts, and a null item where a container ends. Nesting is walked with a stack of
    // its own.
    class RuleItems {
    public:
        explicit RuleItems(const Object_& entry) : first(&entry) {}
        // The next item; false after the last.
        bool next(const Object_*& item) {
            if (first) {
                item = first;
                if (const DescriptorContainer_* c = asContainer(*first)) open.emplace_back(c, 0);
                first = nullptr;
                return true;
            }
            while (!open.empty()) {
                const DescriptorContainer_& c = *open.back().first;
                std::size_t& at = open.back().second;
                if (at == c.descriptors.size()) {
                    open.pop_back();
                    item = nullptr;
                    return true;
                }
                const Object_* e = c.descriptors[at++].get();
                if (!e) continue;
                if (const DescriptorContainer_* sub = asContainer(*e)) open.emplace_back(sub, 0);
                else if (!asDescriptor(*e)) continue;
                item = e;
                return true;
            }
            return false;
        }

    private:
        const Object_* first;
        std::vector<std::pair<const DescriptorContainer_*, std::size_t> > open;
    };

    // A descriptor's target by what it names: a term by its form, a type by its name up to letter
    // case, a concept by its name; a string descriptor names nothing; anything else, and an id
    // that names nothing, by its id.
    static std::uint64_t hashTarget(const Side& s, const Descriptor_& d) {
        const int id = d.getRefObjectID();
        switch (d.getRefObjectType()) {
        case OT_TERM: return hashTerm(s, id);
        case OT_TYPE: return hashType(s, id);
        case OT_CONCEPT: return hashReference(s.conceptName(id), id);
        case OT_STRING: return 0;
        default: return mix(1, static_cast<std::uint64_t>(id));
        }
    }
    static bool sameTarget(const Side& sa, const Descriptor_& a, const Side& sb, const Descriptor_& b) {
        const int x = a.getRefObjectID(), y = b.getRefObjectID();
        switch (a.getRefObjectType()) {
        case OT_TERM: return sameTerm(sa, x, sb, y);
        case OT_TYPE: return sameType(sa, x, sb, y);
        case OT_CONCEPT: return sameReference(sa.conceptName(x), x, sb.conceptName(y), y);
        case OT_STRING: return true;
        default: return x == y;
        }
    }

    // The fields of a rule item other than a descriptor's target: its numbers and its texts.
    struct ItemFields {
        std::array<int, 9> numbers;
        std::array<const std::string*, 2> texts; // the second none for a descriptor
    };
    static ItemFields fieldsOf(const Object_& item) {
        if (const Descriptor_* d = asDescriptor(item))
            return {{int(d->getRefObjectType()), int(d->getBoolStat()), d->getOccurrences(), d->getWeight(), int(d->getUnique()),
                     int(d->getLocked()), int(d->getSelected()), int(d->getAStar()), int(d->getWStar())},
                    {&d->getSubstring(), nullptr}};
        const DescriptorContainer_& c = *asContainer(item);
        return {{int(c.getBoolOp()), int(c.getScope()), int(c.getValidated()), int(c.getUserDefined()),
                 int(c.getDisplayAsRule()), int(c.getXtr()), c.getDocuments(), 0, 0},
                {&c.getCreationTime(), &c.getModificationTime()}};
    }

    // An entry of a category's rules (a descriptor, or a nested container with all it holds),
    // hashed and compared item by item, references by what they name: nothing is copied out of
    // the documents.
    struct RuleEntry {
        const Side* side;
        const Object_* entry;
        std::uint64_t hash;
    };
    static RuleEntry ruleEntry(const Side& s, const Object_& entry) {
        std::uint64_t h = 3;
        RuleItems items(entry);
        for (const Object_* item = nullptr; items.next(item);) {
            if (!item) {
                h = mix(h, 4);
                continue;
            }
            const Descriptor_* d = asDescriptor(*item);
            h = mix(h, d ? 5 : 6);
            if (d) h = mix(h, hashTarget(s, *d));
            const ItemFields f = fieldsOf(*item);
            for (int n : f.numbers) h = mix(h, static_cast<std::uint64_t>(n));
            for (const std::string* text : f.texts)
                if (text) h = mix(h, hashText(*text, false));
        }
        return RuleEntry{&s, &entry, h};
    }
    static bool sameRuleEntry(const RuleEntry& x, const RuleEntry& y) {
        if (x.hash != y.hash) return false;
        RuleItems a(*x.entry), b(*y.entry);
        const Object_ *p = nullptr, *q = nullptr;
        for (;;) {
            const bool more = a.next(p);
            if (more != b.next(q)) return false;
            if (!more) return true;
            if (!p || !q) {
                if (p || q) return false;
                continue;
            }
            const Descriptor_ *d = asDescriptor(*p), *e = asDescriptor(*q);
            const ItemFields f = fieldsOf(*p), g = fieldsOf(*q);
            if (!d != !e || f.numbers != g.numbers) return false;
            if (d && !sameTarget(*x.side, *d, *y.side, *e)) return false;
            for (std::size_t i = 0; i < f.texts.size(); ++i)
                if (f.texts[i] && *f.texts[i] != *g.texts[i]) return false;
        }
    }
    struct RuleHash {
        std::size_t operator()(const RuleEntry& e) const { return static_cast<std::size_t>(e.hash); }
    };
    struct RuleEqual {
        bool operator()(const RuleEntry& x, const RuleEntry& y) const { return sameRuleEntry(x, y); }
    };

    // The entries of a category's descriptor containers: descriptors and nested containers, each
    // the way the writer shows it.
    static std::vector<const Object_*> descriptorEntries(const Category_& c) {
        std::vector<const Object_*> out;
        for (const auto& container : c.descriptorContainers)
            if (container)
                for (const auto& e : container->descriptors)
                    if (e && (asDescriptor(*e) || asContainer(*e))) out.push_back(e.get());
        return out;
    }

    // An entry as the writer writes it (UTF-8), for the report.
    std::string xmlOf(const Side& side, const Object_& e) {
        std::unique_ptr<ORVAMLOutput>& context = &side == &sideA ? xmlA : xmlB;
        if (!context) context.reset(new ORVAMLOutput(side.doc.getToEncoding()));
        // Writing changes nothing; toXML is not const only because of its interface.
        auto* s = dynamic_cast<Serializable_*>(const_cast<Object_*>(&e));
        std::ostringstream xml;
        s->toXML(xml, context.get());
        std::string t = xml.str();
        while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
        return t;
    }

    // A field of the category's descriptor container at `at`, named after its position.
    template <class V>
    static void containerField(Fields& out, std::size_t at, const char* name, const V& a, const V& b) {
        if (!(a == b))
            out.push_back(CompareField{"descriptors[" + std::to_string(at) + "]." + name, value(a), value(b)});
    }

    // The attributes of a category's descriptor containers, paired by position: each rule's
    // operator and scope as written, flags, count and times; not its id, as no object's id is
    // compared as such. What they hold is compared as descriptors; a nested container is one,
    // with all its fields.
    static void compareContainers(const Category_& s, const Category_& t, Fields& f) {
        std::vector<const DescriptorContainer_*> a, b;
        for (const auto& c : s.descriptorContainers)
            if (c) a.push_back(c.get());
        for (const auto& c : t.descriptorContainers)
            if (c) b.push_back(c.get());
        field(f, "descriptorContainers", int(a.size()), int(b.size()));
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const DescriptorContainer_ &x = *a[i], &y = *b[i];
            containerField(f, i, "boolOp", ORVAMLUtil::boolOpToStr(x.getBoolOp()), ORVAMLUtil::boolOpToStr(y.getBoolOp()));
            containerField(f, i, "scope", ORVAMLUtil::scopeToStr(x.getScope()), ORVAMLUtil::scopeToStr(y.getScope()));
            containerField(f, i, "validated", x.getValidated(), y.getValidated());
            containerField(f, i, "userDefined", x.getUserDefined(), y.getUserDefined());
            containerField(f, i, "displayAsRule", x.getDisplayAsRule(), y.getDisplayAsRule());
            containerField(f, i, "xtr", x.getXtr(), y.getXtr());
            containerField(f, i, "documents", x.getDocuments(), y.getDocuments());
            containerField(f, i, "creationTime", x.getCreationTime(), y.getCreationTime());
            containerField(f, i, "modificationTime", x.getModificationTime(), y.getModificationTime());
        }
    }

    // The descriptors only on one side, as a multiset: each entry of the second document takes an
    // equal one of the first if one is left.
    void compareDescriptors(const Category_& s, const Category_& t, Difference& d) {
        const std::vector<const Object_*> before = descriptorEntries(s), after = descriptorEntries(t);
        if (before.empty() && after.empty()) return;
        std::unordered_map<RuleEntry, int, RuleHash, RuleEqual> left;
        std::vector<RuleEntry> beforeKeys;
        for (const Object_* e : before) {
            beforeKeys.push_back(ruleEntry(sideA, *e));
            ++left[beforeKeys.back()];
        }
        for (const Object_* e : after) {
            auto it = left.find(ruleEntry(sideB, *e));
            if (it != left.end() && it->second > 0) --it->second;
            else d.descriptorsAdded.push_back(xmlOf(sideB, *e));
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            int& n = left[beforeKeys[i]];
            if (n > 0) {
                --n;
                d.descriptorsRemoved.push_back(xmlOf(sideA, *before[i]));
            }
        }
    }

    void categories() {
        Partners partners;
        auto parentValue = [](const void* p) {
            return p ? value(categoryRef(*static_cast<const Category_*>(p))) : CompareValue();
        };
        match(
            COMPARE_CATEGORY, categoriesOf(sideA.doc), categoriesOf(sideB.doc), CategoryKey(),
            [&](const Entry<Category_>& x, const Entry<Category_>& y, Difference& d) {
                const Category_ &s = *x.object, &t = *y.object;
                Fields& f = d.fields;
                field(f, "name", s.getName(), t.getName());
                field(f, "code", s.getCode(), t.getCode());
                field(f, "label", s.getLabel(), t.getLabel());
                field(f, "annotation", s.getAnnotation(), t.getAnnotation());
                field(f, "validated", s.getValidated(), t.getValidated());
                field(f, "documents", s.getDocuments(), t.getDocuments());
                compareContainers(s, t, f);
                compareDescriptors(s, t, d);
                // Pre-order: a parent is paired before its children.
                auto partner = x.parent ? partners.find(x.parent) : partners.end();
                const void* parentInB = partner == partners.end() ? nullptr : partner->second;
                const bool moved = parentInB != y.parent || (!y.parent) != (!x.parent);
                if (moved) f.push_back(CompareField{"parent", parentValue(x.parent), parentValue(y.parent)});
                return moved ? COMPARE_MOVED : COMPARE_CHANGED;
            },
            &partners);
    }

    // -- services, their parameter containers and parameters

    // An object by its name (up to letter case when `fold`) within its parent, the parent of the
    // first document's side taken as its partner in the second.
    template <class T>
    struct NamedKey {
        const Side* first;
        const Partners* parentPartners; // none for services
        bool fold;
        std::function<std::string(const Side&, const Entry<T>&)> shown;

        const void* parentOf(const Side& s, const Entry<T>& e) const {
            if (!parentPartners || &s != first) return e.parent;
            auto it = parentPartners->find(e.parent);
            return it == parentPartners->end() ? nullptr : it->second;
        }
        std::uint64_t hash(const Side& s, const Entry<T>& e) const {
            return mix(hashText(e.object->getName(), fold), reinterpret_cast<std::uintptr_t>(parentOf(s, e)));
        }
        bool equal(const Side& sx, const Entry<T>& x, const Side& sy, const Entry<T>& y) const {
            return parentOf(sx, x) == parentOf(sy, y) &&
                   (fold ? detail::equalsIgnoreCase(x.object->getName(), y.object->getName()) : x.object->getName() == y.object->getName());
        }
        std::string label(const Side& s, const Entry<T>& e) const { return shown(s, e); }
    };

    void services() {
        std::vector<Entry<TextService_> > sa, sb;
        std::vector<Entry<ParameterContainer_> > ca, cb;
        std::vector<Entry<Parameter_> > pa, pb;
        std::unordered_map<const void*, const TextService_*> serviceOf; // of each container
        for (const Side* side : {&sideA, &sideB}) {
            const bool first = side == &sideA;
            for (const auto& service : side->doc.textServices) {
                if (!service) continue;
                (first ? sa : sb).push_back(Entry<TextService_>{service.get(), nullptr, 0});
                for (const auto& container : service->parameterContainers) {
                    if (!container) continue;
                    (first ? ca : cb).push_back(Entry<ParameterContainer_>{container.get(), service.get(), 0});
                    serviceOf[container.get()] = service.get();
                    for (const auto& p : container->parameters)
                        if (p) (first ? pa : pb).push_back(Entry<Parameter_>{p.get(), container.get(), 0});
                }
            }
        }
        auto nothing = [](const auto&, const auto&, Difference&) { return COMPARE_CHANGED; };
        Partners services, containers;
        NamedKey<TextService_> serviceKey{&sideA, nullptr, false, [](const Side&, const Entry<TextService_>& e) {
                                              return quoted(e.object->getName());
                                          }};
        match(COMPARE_SERVICE, sa, sb, serviceKey, nothing, &services);
        NamedKey<ParameterContainer_> containerKey{
            &sideA, &services, true, [](const Side&, const Entry<ParameterContainer_>& e) {
                return quoted(static_cast<const TextService_*>(e.parent)->getName()) + " " + quoted(e.object->getName());
            }};
        match(COMPARE_PARAMETER_CONTAINER, ca, cb, containerKey, nothing, &containers);
        NamedKey<Parameter_> parameterKey{&sideA, &containers, true, [&serviceOf](const Side&, const Entry<Parameter_>& e) {
                                              const auto* c = static_cast<const ParameterContainer_*>(e.parent);
                                              return quoted(serviceOf[c]->getName()) + " " + quoted(c->getName()) + " " +
                                                     quoted(e.object->getName());
                                          }};
        match(COMPARE_PARAMETER, pa, pb, parameterKey, [](const Entry<Parameter_>& x, const Entry<Parameter_>& y, Difference& d) {
            field(d.fields, "values", x.object->values, y.object->values);
            return COMPARE_CHANGED;
        });
    }

    Side sideA, sideB;
    std::unique_ptr<ORVAMLOutput> xmlA, xmlB; // made when a descriptor is first shown
    Comparison out;
};

} // namespace

int Comparison::count(CompareKind kind) const { return kind >= 0 && kind < COMPARE_KINDS ? counts[kind] : 0; }

bool Comparison::same() const {
    for (int n : counts)
        if (n) return false;
    return true;
}

void Comparison::add(Difference d) {
    if (d.change != COMPARE_RENUMBERED && d.kind >= 0 && d.kind < COMPARE_KINDS) ++counts[d.kind];
    list.push_back(std::move(d));
}

const char* Comparison::kindWord(CompareKind kind) { return kind >= 0 && kind < COMPARE_KINDS ? kKindWords[kind] : ""; }
const char* Comparison::kindName(CompareKind kind) { return kind >= 0 && kind < COMPARE_KINDS ? kKindNames[kind] : ""; }
const char* Comparison::changeWord(CompareChange change) {
    return change >= COMPARE_ADDED && change <= COMPARE_MOVED ? kChangeWords[change] : "";
}

Comparison compare(const ORVAML& a, const ORVAML& b) try {
    return Comparer(a, b).run();
} catch (const CException& e) {
    // Showing a descriptor is a write; memory running out there is this operation's failure.
    if (e.getErrorCode() == detail::kWriteOutOfMemory.code && e.getMessage().rfind("out of memory", 0) == 0)
        detail::raise(detail::kOutOfMemory, "out of memory");
    throw;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

} // namespace LUMO
