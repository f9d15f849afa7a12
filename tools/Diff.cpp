// The object-level comparison of two documents. Each kind is gathered into a hash map by its key
// once per document, so the comparison is linear in the documents' size.
#include "Diff.h"

#include <cctype>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "Commands.h"
#include "ORVAMLDef.h"
#include "ORVAMLOutput.h"
#include "ORVAMLUtil.h"

namespace tool {

namespace {

using nlohmann::ordered_json;

// The three tables are indexed by the numeric value of DiffKind, so their order must follow that
// enum and a new kind needs an entry in each. These names are the keys of the JSON summary.
const char* const kKindNames[kDiffKinds] = {"header",     "types",    "terms",    "concepts",           "relations",
                                            "categories", "services", "parameterContainers", "parameters"};
// Singular words, used for a single difference in both the text and the JSON.
const char* const kKindWords[kDiffKinds] = {"header",   "type",    "term",    "concept",            "relation",
                                            "category", "service", "parameter container", "parameter"};
// Plural words for the summary line of the text.
const char* const kKindPlurals[kDiffKinds] = {"header",     "types",    "terms", "concepts", "relations",
                                              "categories", "services", "parameter containers", "parameters"};

std::string lower(std::string s) {
    // Works byte by byte; the cast keeps bytes above 127 from reaching tolower as negative values,
    // which is undefined. In the default C locale only A to Z change, so accented letters in UTF-8
    // still compare by case.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

typedef std::vector<FieldChange> Fields;

template <class V>
void field(Fields& out, const char* name, const V& a, const V& b) {
    // Equal values leave no trace, so an empty list means that the pair is the same. The
    // parentheses around `a` and `b` matter: braces could wrap the value in a JSON array.
    if (!(a == b)) out.push_back(FieldChange{name, ordered_json(a), ordered_json(b)});
}

// A field's value in a line of text: strings quoted, a list in brackets, null as "none".
std::string shownValue(const ordered_json& v) {
    if (v.is_null()) return "none";
    if (v.is_string()) return "\"" + escaped(v.get<std::string>()) + "\"";
    if (v.is_array()) {
        std::string out;
        // Items go through the same function, so a list of a term and a null reads ["a", none].
        for (const ordered_json& item : v) out += (out.empty() ? "" : ", ") + shownValue(item);
        return "[" + out + "]";
    }
    return v.dump();
}

// The objects of one kind in document order, each under its key; the second object under the
// same key gets the key with a count appended, and so on, so duplicates pair up in order.
template <class T>
class Keyed {
public:
    // `key` is for matching and `shown` for printing. `object` is not owned, so the documents must
    // stay alive and unchanged while entries are in use.
    struct Entry {
        std::string key;
        std::string shown;
        T* object;
        std::string parent; // categories: the key of the category above, empty at the top
    };

    void add(const std::string& key, std::string shown, T* object, std::string parent = std::string()) {
        int& seen = count[key];
        // Three objects under "a" get the keys "a", "a\x1e2" and "a\x1e3". The control character
        // keeps a counted key apart from an ordinary name that ends in a digit.
        std::string unique = ++seen == 1 ? key : key + '\x1e' + std::to_string(seen);
        // Stores a position and not a pointer, because `entries` may move its elements as it
        // grows.
        index.emplace(unique, entries.size());
        entries.push_back(Entry{unique, std::move(shown), object, std::move(parent)});
    }
    // The returned pointer holds only until the next add, for the same reason.
    const Entry* find(const std::string& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second];
    }

    std::vector<Entry> entries;

private:
    std::unordered_map<std::string, std::size_t> index;
    std::unordered_map<std::string, int> count;
};

// What one document's ids refer to: type names and term forms.
class Side {
public:
    // Builds both tables once, so that later lookups by id take constant time on average. The
    // terms come from all groups of the text model, not just those that are compared, since a
    // concept or relation may refer to any of them.
    explicit Side(LUMO::ORVAML& d) : doc(d) {
        std::vector<boost::shared_ptr<LUMO::Object_> > found;
        doc.getObjects(LUMO::OT_TYPE, found);
        for (const auto& o : found) {
            auto& t = static_cast<LUMO::Type_&>(*o);
            // emplace keeps the first name when an id occurs twice.
            typeNames.emplace(t.getID(), t.getName());
        }
        if (boost::shared_ptr<LUMO::TextModel_> model = doc.getTextModel())
            for (const auto& group : model->lexGroups)
                for (const auto& element : group->elements)
                    if (element->getObjectType() == LUMO::OT_TERM) {
                        auto& term = static_cast<LUMO::Term_&>(*element);
                        termForms.emplace(term.getID(), term.getForm());
                    }
    }

    // A type by its name; an id that names no type stays an id, -1 is empty.
    std::string typeName(int id) const {
        if (id == -1) return std::string();
        auto it = typeNames.find(id);
        return it != typeNames.end() ? it->second : prefixed(LUMO::OT_TYPE, id);
    }
    // A term by its form; an id that names no term stays an id, -1 is null.
    ordered_json termForm(int id) const {
        if (id == -1) return nullptr;
        auto it = termForms.find(id);
        return it != termForms.end() ? it->second : prefixed(LUMO::OT_TERM, id);
    }
    // Keeps the order and the repeats of `ids`, so the same terms in another order make a
    // different list.
    ordered_json termList(const std::vector<int>& ids) const {
        ordered_json out = ordered_json::array();
        for (int id : ids) out.push_back(termForm(id));
        return out;
    }

    LUMO::ORVAML& doc;

private:
    static std::string prefixed(LUMO::ObjectType kind, int id) {
        std::string s;
        LUMO::ORVAMLUtil::setIDToString(kind, id, s);
        return s;
    }
    std::unordered_map<int, std::string> typeNames;
    std::unordered_map<int, std::string> termForms;
};

class Comparison {
public:
    // Each document gets its own Side, because the same id may stand for different objects in the
    // two. Both are held by reference and must outlive the comparison.
    Comparison(LUMO::ORVAML& a, LUMO::ORVAML& b) : sideA(a), sideB(b), xmlContext("utf-8") {}

    // The order of these calls is the order of the output. The result is moved out of the member,
    // so run is meant to be called once per Comparison.
    std::vector<Difference> run() {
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
    void add(DiffKind kind, const char* change, const std::string& key, Fields fields = Fields()) {
        out.push_back(Difference{kind, change, key, std::move(fields), {}, {}});
    }

    // Removed and changed in the first document's order, then added in the second's.
    // `compare(x, y, fields)` fills `fields` and may name the change ("changed" otherwise).
    template <class T, class Compare>
    void match(DiffKind kind, const Keyed<T>& a, const Keyed<T>& b, Compare compare) {
        for (const auto& e : a.entries) {
            // Looks up the unique key, so the second of two duplicates meets the second one on the
            // other side; if there is none, it counts as removed.
            const auto* other = b.find(e.key);
            if (!other) {
                add(kind, "removed", e.shown);
                continue;
            }
            Fields fields;
            const char* change = compare(e, *other, fields);
            // The change word alone reports nothing: without a field or a pending descriptor the
            // pair is equal and the word is dropped.
            if (!fields.empty() || !pendingAdded.empty() || !pendingRemoved.empty()) {
                add(kind, change, e.shown, std::move(fields));
                out.back().descriptorsAdded = std::move(pendingAdded);
                out.back().descriptorsRemoved = std::move(pendingRemoved);
            }
            // A moved-from vector has no promised content, so both are emptied here before the
            // next pair can add to them.
            pendingAdded.clear();
            pendingRemoved.clear();
        }
        for (const auto& e : b.entries)
            if (!a.find(e.key)) add(kind, "added", e.shown);
    }

    void header() {
        ordered_json ha = headerJson(sideA.doc), hb = headerJson(sideB.doc);
        Fields fields;
        for (const auto& item : ha.items()) {
            if (item.key() == "sessionPasswordSet") continue;
            // A field that `hb` lacks is created as null by this lookup, and so compares as null.
            const ordered_json& other = hb[item.key()];
            if (item.value() != other)
                fields.push_back(FieldChange{item.key(), item.value(), other});
        }
        // The password itself is never shown.
        const std::string &pa = sideA.doc.getSessionPassword(), &pb = sideB.doc.getSessionPassword();
        // Only the state is put into words: from none to some gives "not set" and "set", while two
        // different passwords give "set" and "set, different".
        if (pa != pb)
            fields.push_back(FieldChange{"sessionPassword", pa.empty() ? "not set" : "set",
                                         pb.empty() ? "not set" : pa.empty() ? "set" : "set, different"});
        if (!fields.empty()) add(DiffKind::Header, "changed", "document", std::move(fields));
    }

    void types() {
        Keyed<LUMO::Type_> a, b;
        gatherTypes(sideA, a);
        gatherTypes(sideB, b);
        match(DiffKind::Type, a, b, [](const auto& x, const auto& y, Fields& f) {
            LUMO::Type_ &s = *x.object, &t = *y.object;
            // Types are matched by lower-case name, so this field can differ only in case. Any
            // other renaming appears as one type removed and one added.
            field(f, "name", s.getName(), t.getName());
            field(f, "code", s.getCode(), t.getCode());
            field(f, "color", s.getColor(), t.getColor());
            field(f, "poses", s.getPoses(), t.getPoses());
            field(f, "inflect", int(s.getInflect()), int(t.getInflect()));
            field(f, "anchor", LUMO::ORVAMLUtil::typeAnchorToStr(s.getAnchor()),
                  LUMO::ORVAMLUtil::typeAnchorToStr(t.getAnchor()));
            field(f, "occurrences", s.getOccurrences(), t.getOccurrences());
            field(f, "documents", s.getDocuments(), t.getDocuments());
            field(f, "used", s.getUsed(), t.getUsed());
            field(f, "xtr", s.getXtr(), t.getXtr());
            // Taken before the id is added, so it is true when nothing else differs. If the ids
            // agree as well, the list stays empty and match ignores the word "renumbered".
            bool onlyId = f.empty();
            if (s.getID() != t.getID())
                f.push_back(FieldChange{"id", "y" + std::to_string(s.getID()), "y" + std::to_string(t.getID())});
            return onlyId ? "renumbered" : "changed";
        });
    }

    static void gatherTypes(Side& side, Keyed<LUMO::Type_>& into) {
        std::vector<boost::shared_ptr<LUMO::Object_> > found;
        side.doc.getObjects(LUMO::OT_TYPE, found);
        for (const auto& o : found) {
            auto& t = static_cast<LUMO::Type_&>(*o);
            into.add(lower(t.getName()), inQuotes(t.getName()), &t);
        }
    }

    // The groups of a text model's extracted vocabulary, by role.
    static const char* termRole(const std::string& role) {
        // Terms in groups with any other role are left out of the comparison; nullptr tells
        // gatherTerms to skip the group.
        if (role == LUMO::ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS) return "lead";
        if (role == LUMO::ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_FOLLOW_TERMS) return "follow";
        if (role == LUMO::ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_PSEUDO_TERM) return "pseudo";
        return nullptr;
    }

    void terms() {
        Keyed<LUMO::Term_> a, b;
        gatherTerms(sideA, a);
        gatherTerms(sideB, b);
        match(DiffKind::Term, a, b, [this](const auto& x, const auto& y, Fields& f) {
            const LUMO::Term_ &s = *x.object, &t = *y.object;
            field(f, "occurrences", s.getOccurrences(), t.getOccurrences());
            field(f, "documents", s.getDocuments(), t.getDocuments());
            field(f, "globalOccurrences", s.getGlobalOccurrences(), t.getGlobalOccurrences());
            field(f, "globalDocuments", s.getGlobalDocuments(), t.getGlobalDocuments());
            field(f, "used", s.getUsed(), t.getUsed());
            // Each id is resolved in its own document, so a lead term that merely has a new number
            // is not a change.
            field(f, "lead", sideA.termForm(s.getLeadTerm()), sideB.termForm(t.getLeadTerm()));
            return "changed";
        });
    }

    static void gatherTerms(Side& side, Keyed<LUMO::Term_>& into) {
        boost::shared_ptr<LUMO::TextModel_> model = side.doc.getTextModel();
        if (!model) return;
        for (const auto& group : model->lexGroups) {
            const char* role = termRole(group->getRole());
            if (!role) continue;
            for (const auto& element : group->elements) {
                if (element->getObjectType() != LUMO::OT_TERM) continue;
                auto& term = static_cast<LUMO::Term_&>(*element);
                std::string type = side.typeName(term.getType());
                // The key uses the type's name and not its id, so renumbered types do not separate
                // equal terms. The \x1f between the parts keeps them from running together, and
                // the same form in another role or type is another term.
                into.add(std::string(role) + '\x1f' + term.getForm() + '\x1f' + lower(type),
                         std::string(role) + " " + inQuotes(term.getForm()) + (type.empty() ? "" : " (type " + type + ")"),
                         &term);
            }
        }
    }

    void concepts() {
        Keyed<LUMO::Concept_> a, b;
        // The address of the side picks the map: the first document fills `a`, the second `b`.
        for (auto* side : {&sideA, &sideB}) {
            std::vector<boost::shared_ptr<LUMO::Object_> > found;
            side->doc.getObjects(LUMO::OT_CONCEPT, found);
            for (const auto& o : found) {
                auto& c = static_cast<LUMO::Concept_&>(*o);
                (side == &sideA ? a : b).add(c.getName(), inQuotes(c.getName()), &c);
            }
        }
        match(DiffKind::Concept, a, b, [this](const auto& x, const auto& y, Fields& f) {
            const LUMO::Concept_ &s = *x.object, &t = *y.object;
            field(f, "occurrences", s.getOccurrences(), t.getOccurrences());
            field(f, "documents", s.getDocuments(), t.getDocuments());
            // Compared as a list of forms, so a new order of the same terms counts as a change.
            field(f, "terms", sideA.termList(s.termIds), sideB.termList(t.termIds));
            return "changed";
        });
    }

    void relations() {
        Keyed<LUMO::TermVector_> a, b;
        for (auto* side : {&sideA, &sideB}) {
            boost::shared_ptr<LUMO::TextModel_> model = side->doc.getTextModel();
            if (!model) continue;
            for (const auto& group : model->lexGroups) {
                if (group->getRole() != LUMO::ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_RELATION) continue;
                for (const auto& element : group->elements) {
                    if (element->getObjectType() != LUMO::OT_TERM_VECTOR) continue;
                    auto& v = static_cast<LUMO::TermVector_&>(*element);
                    // A relation has no name of its own here, so its list of terms serves both as
                    // key and as shown text. Different terms, or the same in another order,
                    // therefore give one relation removed and one added.
                    std::string terms = shownValue(side->termList(v.termIds));
                    (side == &sideA ? a : b).add(terms, terms, &v);
                }
            }
        }
        match(DiffKind::Relation, a, b, [](const auto& x, const auto& y, Fields& f) {
            const LUMO::TermVector_ &s = *x.object, &t = *y.object;
            field(f, "occurrences", s.getOccurrences(), t.getOccurrences());
            field(f, "documents", s.getDocuments(), t.getDocuments());
            field(f, "value", s.getValue(), t.getValue());
            field(f, "used", s.getUsed(), t.getUsed());
            return "changed";
        });
    }

    static std::string categoryKey(const LUMO::Category_& c) {
        // With an id, a category is recognised even after it is renamed. Without one its name is
        // the key, and a new name then shows as removed and added. The prefixes "cat" and "name"
        // keep the two sorts of key apart.
        return c.getID() != -1 ? "cat" + std::to_string(c.getID()) : "name\x1f" + c.getName();
    }
    static std::string categoryShown(const LUMO::Category_& c) {
        return (c.getID() != -1 ? "cat" + std::to_string(c.getID()) + " " : std::string()) + inQuotes(c.getName());
    }

    // Every category of the text model's groups, sub-categories included, without recursion.
    static void gatherCategories(Side& side, Keyed<LUMO::Category_>& into) {
        boost::shared_ptr<LUMO::TextModel_> model = side.doc.getTextModel();
        if (!model) return;
        // Used as a stack, so deep nesting does not use up the call stack. Everything is pushed in
        // reverse to come off in document order: for A with children B and C, followed by D, the
        // entries are A, B, C, D.
        std::vector<std::pair<LUMO::Category_*, std::string> > pending;
        for (auto group = model->lexGroups.rbegin(); group != model->lexGroups.rend(); ++group)
            for (auto e = (*group)->elements.rbegin(); e != (*group)->elements.rend(); ++e)
                if ((*e)->getObjectType() == LUMO::OT_CATEGORY)
                    pending.emplace_back(static_cast<LUMO::Category_*>(e->get()), std::string());
        while (!pending.empty()) {
            LUMO::Category_* c = pending.back().first;
            std::string parent = std::move(pending.back().second);
            pending.pop_back();
            std::string key = categoryKey(*c);
            into.add(key, categoryShown(*c), c, parent);
            // Children carry the plain key of their parent, without the count that add may append
            // for a duplicate.
            for (auto sub = c->subCategories.rbegin(); sub != c->subCategories.rend(); ++sub)
                pending.emplace_back(sub->get(), key);
        }
    }

    std::vector<std::string> descriptorsOf(LUMO::Category_& c) {
        std::vector<std::string> out;
        for (const auto& container : c.descriptorContainers)
            for (const auto& d : container->descriptors) {
                // A descriptor that cannot be written as XML is skipped and plays no part in the
                // comparison.
                auto* s = dynamic_cast<LUMO::Serializable_*>(d.get());
                if (!s) continue;
                std::ostringstream xml;
                s->toXML(xml, &xmlContext);
                // Line ends and spaces at the end are layout and would make equal descriptors look
                // different.
                std::string t = xml.str();
                while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
                out.push_back(std::move(t));
            }
        return out;
    }

    void categories() {
        Keyed<LUMO::Category_> a, b;
        gatherCategories(sideA, a);
        gatherCategories(sideB, b);
        // The category above by its id, else its name; none at the top.
        auto parentOf = [](const Keyed<LUMO::Category_>& in, const std::string& key) -> ordered_json {
            // With duplicate parents the plain key finds the first of them.
            const auto* e = key.empty() ? nullptr : in.find(key);
            if (!e) return nullptr;
            const LUMO::Category_& c = *e->object;
            return c.getID() != -1 ? "cat" + std::to_string(c.getID()) : c.getName();
        };
        match(DiffKind::Category, a, b, [&](const auto& x, const auto& y, Fields& f) {
            LUMO::Category_ &s = *x.object, &t = *y.object;
            field(f, "name", s.getName(), t.getName());
            field(f, "code", s.getCode(), t.getCode());
            field(f, "label", s.getLabel(), t.getLabel());
            field(f, "annotation", s.getAnnotation(), t.getAnnotation());
            field(f, "validated", s.getValidated(), t.getValidated());
            field(f, "documents", s.getDocuments(), t.getDocuments());
            // Descriptors, as a multiset of their XML: what is only on one side.
            std::unordered_map<std::string, int> left;
            const std::vector<std::string> before = descriptorsOf(s);
            // Counts how often each text occurs before. With A, A, B before and A, C after, A
            // starts at 2 and B at 1.
            for (const std::string& d : before) ++left[d];
            for (std::string& d : descriptorsOf(t)) {
                // Each descriptor after the change uses up one equal one from before. In the
                // example A drops to 1, and C finds no partner and is added.
                auto it = left.find(d);
                if (it != left.end() && it->second > 0) --it->second;
                else pendingAdded.push_back(std::move(d));
            }
            for (const std::string& d : before) {
                // The lookup cannot miss, since `left` was filled from this same list. What is
                // still counted was not matched: the example gives one A and B as removed, in
                // document order, and the second A is passed over at zero.
                auto it = left.find(d);
                if (it->second > 0) {
                    --it->second;
                    pendingRemoved.push_back(d);
                }
            }
            // Compares the keys of the parents, so a parent that keeps its id but gets a new name
            // does not make its children moved.
            bool moved = x.parent != y.parent;
            if (moved) f.push_back(FieldChange{"parent", parentOf(a, x.parent), parentOf(b, y.parent)});
            // "moved" wins even when other fields differ too; those are still listed.
            return moved ? "moved" : "changed";
        });
    }

    void services() {
        Keyed<LUMO::TextService_> sa, sb;
        Keyed<LUMO::ParameterContainer_> ca, cb;
        Keyed<LUMO::Parameter_> pa, pb;
        for (auto* side : {&sideA, &sideB}) {
            bool first = side == &sideA;
            for (const auto& service : side->doc.textServices) {
                (first ? sa : sb).add(service->getName(), inQuotes(service->getName()), service.get());
                // Read back after add because it may carry a duplicate's count. The second service
                // named "s" has the key "s\x1e2", so its containers do not mix with those of the
                // first. Service names are case-sensitive here, unlike container and parameter
                // names.
                const std::string serviceKey = (first ? sa : sb).entries.back().key;
                for (const auto& container : service->parameterContainers) {
                    const std::string name = container->getName();
                    (first ? ca : cb).add(serviceKey + '\x1f' + lower(name), inQuotes(service->getName()) + " " + inQuotes(name),
                                          container.get());
                    const std::string containerKey = (first ? ca : cb).entries.back().key;
                    for (const auto& p : container->parameters)
                        (first ? pa : pb).add(containerKey + '\x1f' + lower(p->getName()),
                                              inQuotes(service->getName()) + " " + inQuotes(name) + " " +
                                                  inQuotes(p->getName()),
                                              p.get());
                }
            }
        }
        // Services and containers have no compared fields of their own, so they can only be added
        // or removed. Their contents are matched separately, so when a service disappears, its
        // containers and parameters are listed as removed too.
        auto nothing = [](const auto&, const auto&, Fields&) { return "changed"; };
        match(DiffKind::Service, sa, sb, nothing);
        match(DiffKind::ParameterContainer, ca, cb, nothing);
        match(DiffKind::Parameter, pa, pb, [](const auto& x, const auto& y, Fields& f) {
            // The values are compared in order, as one list.
            field(f, "values", x.object->values, y.object->values);
            return "changed";
        });
    }

    Side sideA, sideB;
    LUMO::ORVAMLOutput xmlContext;
    std::vector<Difference> out;
    std::vector<std::string> pendingAdded, pendingRemoved; // descriptors of the pair being compared
};

std::vector<int> countsPerKind(const std::vector<Difference>& differences) {
    // Starts with a zero for each kind, so kinds without differences still appear in both
    // summaries.
    std::vector<int> counts(kDiffKinds, 0);
    for (const Difference& d : differences) ++counts[static_cast<int>(d.kind)];
    return counts;
}

} // namespace

std::vector<Difference> compareDocuments(LUMO::ORVAML& a, LUMO::ORVAML& b) { return Comparison(a, b).run(); }

std::string diffText(const std::vector<Difference>& differences) {
    std::string out;
    for (const Difference& d : differences) {
        out += kKindWords[static_cast<int>(d.kind)];
        // Keys hold names as they stand in the document, so they are escaped here to keep a
        // difference's heading on one line.
        out += " " + d.change + " " + escaped(d.key);
        // The first field follows a colon and the later ones a comma, as in: term changed lead
        // "x": occurrences 1 -> 2, documents 1 -> 3. An added or removed object has no fields and
        // so no colon.
        const char* separator = ": ";
        for (const FieldChange& f : d.fields) {
            out += separator + f.name + " " + shownValue(f.before) + " -> " + shownValue(f.after);
            separator = ", ";
        }
        out += '\n';
        for (const std::string& x : d.descriptorsRemoved) out += "  - " + escaped(x) + '\n';
        for (const std::string& x : d.descriptorsAdded) out += "  + " + escaped(x) + '\n';
    }
    std::vector<int> counts = countsPerKind(differences);
    out += "Summary:";
    for (int k = 0; k < kDiffKinds; ++k)
        out += std::string(k ? ", " : " ") + kKindPlurals[k] + " " + std::to_string(counts[k]);
    out += '\n';
    return out;
}

ordered_json diffJson(const std::vector<Difference>& differences, const std::string& nameA, const std::string& nameB) {
    ordered_json summary = ordered_json::object();
    std::vector<int> counts = countsPerKind(differences);
    // ordered_json keeps the order of insertion, so the summary lists the kinds in table order.
    for (int k = 0; k < kDiffKinds; ++k) summary[kKindNames[k]] = counts[k];
    ordered_json list = ordered_json::array();
    for (const Difference& d : differences) {
        ordered_json item;
        item["kind"] = kKindWords[static_cast<int>(d.kind)];
        item["change"] = d.change;
        // Left unescaped, unlike in the text form: JSON does its own escaping when it is written
        // out.
        item["key"] = d.key;
        ordered_json fields = ordered_json::object();
        // The nested braces become an object with the members "a" and "b", since each inner pair
        // starts with a string.
        for (const FieldChange& f : d.fields) fields[f.name] = {{"a", f.before}, {"b", f.after}};
        // Empty parts are left out, so a reader must not expect "fields" or the descriptor lists
        // in each item.
        if (!d.fields.empty()) item["fields"] = fields;
        if (!d.descriptorsRemoved.empty()) item["descriptorsRemoved"] = d.descriptorsRemoved;
        if (!d.descriptorsAdded.empty()) item["descriptorsAdded"] = d.descriptorsAdded;
        list.push_back(std::move(item));
    }
    ordered_json result;
    result["a"] = nameA;
    result["b"] = nameB;
    result["same"] = differences.empty();
    result["summary"] = summary;
    result["differences"] = list;
    return result;
}

} // namespace tool
