// Merging whole documents and their top-level objects: header, text model and view, text score,
// index, document-level type containers and text services.
#include <cstddef>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "ORVAMLUtil.h"
#include "operations/MergeIndex.h"
#include "vocab/Text.h"
#include "errors/Errors.h"

namespace LUMO {

namespace {

// An incoming view is used only when the model has none or when it has the same name.
void mergeView(TextModel_& model, const boost::shared_ptr<ParameterContainer_>& incoming) {
    if (!incoming) return;
    boost::shared_ptr<ParameterContainer_> view = model.getView();
    if (!view)
        model.setView(incoming);
    else if (detail::equalsIgnoreCase(view->getName(), incoming->getName()))
        view->merge(incoming);
}

bool isSettingsContainer(const std::string& name) {
    static const std::string* const names[] = {
        &ORVAMLDef::_PARAMETERS_NAME_DOCUMENT_SETTINGS_STR,     &ORVAMLDef::_PARAMETERS_NAME_EXTRACT_SETTINGS_STR,
        &ORVAMLDef::_PARAMETERS_NAME_GROUP_SETTINGS_STR,        &ORVAMLDef::_PARAMETERS_NAME_INDEX_SETTINGS_STR,
        &ORVAMLDef::_PARAMETERS_NAME_DOCPROCESSOR_SETTINGS_STR, &ORVAMLDef::_PARAMETERS_NAME_TRANSLATION_SETTINGS_STR};
    for (const std::string* n : names)
        if (detail::equalsIgnoreCase(name, *n)) return true;
    return false;
}

template <class T>
boost::shared_ptr<T> as(const boost::shared_ptr<Object_>& object) {
    return boost::dynamic_pointer_cast<T>(object);
}

// The pairs that merging `incoming` into `list` would enter into `typeIdMap`, with nothing changed:
// containers and types are matched as the merge matches them, those it would append included. A
// replacing merge drops this document's types, yet what it keeps still names them by their ids.
void typeIdPairsOf(const std::vector<boost::shared_ptr<TypeContainer_> >& incoming,
                   const std::vector<boost::shared_ptr<TypeContainer_> >& list, std::map<int, int>& typeIdMap) {
    struct Candidate {
        const TypeContainer_* container;
        std::unordered_map<std::string, int> idByName; // the first type of each name up to case
    };
    std::vector<Candidate> candidates;
    auto add = [&](const TypeContainer_& c) {
        candidates.push_back(Candidate{&c, {}});
        for (const boost::shared_ptr<Type_>& t : c.types)
            if (t) candidates.back().idByName.emplace(detail::toLowerAscii(t->getName()), t->getID());
    };
    for (const boost::shared_ptr<TypeContainer_>& c : list)
        if (c) add(*c);
    for (const boost::shared_ptr<TypeContainer_>& in : incoming) {
        if (!in) continue;
        Candidate* found = nullptr;
        for (Candidate& c : candidates)
            if (c.container->getUserDefined() == in->getUserDefined() &&
                detail::equalsIgnoreCase(c.container->getRole(), in->getRole())) {
                found = &c;
                break;
            }
        if (!found) {
            add(*in);
            continue;
        }
        if (found->container == in.get()) continue;
        for (const boost::shared_ptr<Type_>& t : in->types) {
            if (!t) continue;
            auto named = found->idByName.emplace(detail::toLowerAscii(t->getName()), t->getID());
            if (named.second || named.first->second == t->getID()) continue;
            typeIdMap.emplace(named.first->second, t->getID());
            named.first->second = t->getID();
        }
    }
}

template <class Visit>
void forEachType(const std::vector<boost::shared_ptr<TypeContainer_> >& containers, Visit visit) {
    for (const boost::shared_ptr<TypeContainer_>& c : containers)
        if (c)
            for (const boost::shared_ptr<Type_>& t : c->types)
                if (t) visit(*t);
}

// Types as (id, name up to letter case).
typedef std::set<std::pair<int, std::string> > TypeNames;
void addTypes(const std::vector<boost::shared_ptr<TypeContainer_> >& containers, TypeNames& out) {
    forEachType(containers, [&](const Type_& t) { out.emplace(t.getID(), detail::toLowerAscii(t.getName())); });
}

// What a replacing merge does with the references to the types it drops. A dropped type that a
// replacing type of its name renumbered is found in `typeIdMap`. Any other keeps its id where a
// type of that id and name is still there (the same type, come back), or where a kept type of
// this document had that id (the reference may mean that one); otherwise its references are set
// to -1, no type, so that they never come to name a type of another name.
void forgetDroppedTypes(const TypeNames& dropped, const std::set<int>& keptIds, const TypeNames& result,
                        const std::map<int, int>& typeIdMap, std::map<int, int>& pairs) {
    for (const std::pair<int, std::string>& t : dropped)
        if (t.first != -1 && !typeIdMap.count(t.first) && !keptIds.count(t.first) && !result.count(t))
            pairs.emplace(t.first, -1);
}

// The counterpart of an incoming service: the first service of a list of this name, byte for
// byte. The list only grows at its end, and every append goes through `appended`.
class FirstServiceByName {
public:
    explicit FirstServiceByName(const std::vector<boost::shared_ptr<TextService_> >& list) {
        first.reserve(list.size());
        for (const boost::shared_ptr<TextService_>& s : list)
            if (s) first.emplace(s->getName(), s.get());
    }
    TextService_* find(const std::string& name) const {
        std::unordered_map<std::string, TextService_*>::const_iterator it = first.find(name);
        return it == first.end() ? nullptr : it->second;
    }
    void appended(TextService_& s) { first.emplace(s.getName(), &s); }

private:
    std::unordered_map<std::string, TextService_*> first;
};

typedef std::map<const void*, std::pair<boost::weak_ptr<Object_>, std::size_t> > ListRecord;

// The renumbering of a document's own lists through its type-id map. Each list takes every pair
// once: the record says how many pairs of the order it has taken, so that a later merge applies
// only the pairs entered since (ids two types exchanged would otherwise flip back).
class ListRenumbering {
public:
    ListRenumbering(const std::map<int, int>& map, std::vector<std::pair<int, int> >& order, ListRecord& record)
        : order(order), record(record) {
        // The map only grows between two clears: what the order lacks was entered since.
        if (order.size() == map.size()) return;
        std::set<int> noted;
        for (const std::pair<int, int>& p : order) noted.insert(p.first);
        for (const std::pair<const int, int>& p : map)
            if (!noted.count(p.first)) order.push_back(p);
    }

    template <class Owner, class List>
    void renumber(const boost::shared_ptr<Owner>& owner, List& list) {
        std::size_t taken = 0;
        ListRecord::const_iterator found = record.find(&list);
        // An owner that is gone leaves its address to another list, which has taken nothing.
        if (found != record.end() && found->second.first.lock() == owner) taken = found->second.second;
        if (taken < order.size()) {
            const std::map<int, int> pairs(order.begin() + static_cast<std::ptrdiff_t>(taken), order.end());
            objects.renumber(list, pairs);
        }
        current(owner, list);
    }

    // `list` is in the numbering of now, with no renumbering.
    template <class Owner, class List>
    void current(const boost::shared_ptr<Owner>& owner, List& list) {
        record[&list] = std::make_pair(boost::weak_ptr<Object_>(owner), order.size());
    }

    template <class Visit>
    static void forEachList(ORVAML& doc, Visit visit) {
        if (boost::shared_ptr<TextModel_> m = doc.getTextModel()) visit(m, m->lexGroups);
        if (boost::shared_ptr<TextScore_> score = doc.getTextScore()) visit(score, score->lexGroups);
        for (const boost::shared_ptr<TextService_>& s : doc.textServices)
            if (s) {
                visit(s, s->lexGroups);
                visit(s, s->defGroups);
            }
    }

    // The objects of the incoming side, and those renumbered by this instance.
    detail::TypeRenumbering objects;

private:
    std::vector<std::pair<int, int> >& order;
    ListRecord& record;
};

} // namespace

void Index_::merge(const boost::shared_ptr<Index_>& other) try {
    if (!other || other.get() == this) return;
    role = other->role;
    fileCount = other->fileCount;
    docCount = other->docCount;
    segmentCount = other->segmentCount;
    docsSkipped = other->docsSkipped;
    docTotalCount = other->docTotalCount;
    docsUncategorized = other->docsUncategorized;
    docsUncategorizable = other->docsUncategorizable;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextModel_::merge(const boost::shared_ptr<TextModel_>& other) try {
    if (!other || other.get() == this) return;
    role = other->role;
    nbTermsInView = other->nbTermsInView;
    nbTermsOccTotal = other->nbTermsOccTotal;
    bOntologyLinksAvailable = other->bOntologyLinksAvailable;
    {
        detail::LexGroupMatcher matcher(lexGroups, this);
        for (std::size_t i = 0, n = other->lexGroups.size(); i < n; ++i) matcher.merge(other->lexGroups[i]);
    }
    if (other->view) mergeView(*this, other->view);
    if (other->index) {
        if (index)
            index->merge(other->index);
        else
            index = other->index;
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void TextScore_::merge(const boost::shared_ptr<TextScore_>& other) try {
    if (!other || other.get() == this) return;
    {
        detail::LexGroupMatcher matcher(lexGroups);
        for (std::size_t i = 0, n = other->lexGroups.size(); i < n; ++i) matcher.merge(other->lexGroups[i]);
    }
    boost::shared_ptr<Index_> incoming = other->getIndex();
    if (incoming) {
        if (index)
            index->merge(incoming);
        else
            index = incoming;
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAML::merge(ORVAML& other, bool replace) try {
    // Every object of a document is its own counterpart.
    if (&other == this) return;
    // Pairs of an earlier merge must not renumber the ids of this one.
    typeIdMap.clear();
    typeIdOrder.clear();
    renumberedLists.clear();

    applicationName = other.applicationName;
    applicationVersion = other.applicationVersion;
    copyright = other.copyright;
    createdBy = other.createdBy;
    language = other.language;
    locale = other.locale;
    projectName = other.projectName;
    sessionID = other.sessionID;
    debug = other.debug;
    sessionHost = other.sessionHost;
    sessionPort = other.sessionPort;
    statusPort = other.statusPort;
    sessionUser = other.sessionUser;
    sessionPassword = other.sessionPassword;
    extracted = other.extracted;

    // The types a replacing merge drops, and the ids of those it keeps.
    TypeNames dropped;
    std::set<int> keptIds;
    // Types first: every type of this document takes its new id, and everything of this document
    // that names a type is renumbered once, before any group is matched, so that the groups of
    // one type meet. Nothing else of the model depends on this order.
    if (replace) {
        addTypes(documentTypeContainers, dropped);
        typeIdPairsOf(other.documentTypeContainers, documentTypeContainers, typeIdMap);
        documentTypeContainers.clear();
    }
    for (std::size_t i = 0, n = other.documentTypeContainers.size(); i < n; ++i)
        ORVAMLUtil::testTypeContainerMerge(other.documentTypeContainers[i], documentTypeContainers, typeIdMap);

    if (replace) {
        // What the other document also holds (after an earlier merge) is its own counterpart:
        // emptying it here would empty the incoming side too.
        std::unordered_set<const void*> shared;
        for (const boost::shared_ptr<TextService_>& s : other.textServices) {
            if (!s) continue;
            shared.insert(s.get());
            for (const boost::shared_ptr<ParameterContainer_>& c : s->parameterContainers) shared.insert(c.get());
        }
        // The type containers that will refill each service, as the service merge below finds them.
        std::unordered_map<const TextService_*, std::vector<boost::shared_ptr<TypeContainer_> > > refills;
        {
            FirstServiceByName services(textServices);
            for (const boost::shared_ptr<TextService_>& in : other.textServices)
                if (TextService_* s = in ? services.find(in->getName()) : nullptr) {
                    std::vector<boost::shared_ptr<TypeContainer_> >& r = refills[s];
                    r.insert(r.end(), in->typeContainers.begin(), in->typeContainers.end());
                }
        }
        for (const boost::shared_ptr<TextService_>& s : textServices) {
            if (!s) continue;
            if (shared.count(s.get()) ||
                !detail::equalsIgnoreCase(s->getName(), ORVAMLDef::_TEXTSERVICE_NAME_EXTRACTOR_STR)) {
                forEachType(s->typeContainers, [&](const Type_& t) { keptIds.insert(t.getID()); });
                continue;
            }
            // As for the document's containers: what this document keeps follows the types of the
            // same names that refill the service.
            addTypes(s->typeContainers, dropped);
            auto refill = refills.find(s.get());
            if (refill != refills.end()) typeIdPairsOf(refill->second, s->typeContainers, typeIdMap);
            s->defGroups.clear();
            s->lexGroups.clear();
            s->reports.clear();
            s->typeContainers.clear();
            for (const boost::shared_ptr<ParameterContainer_>& c : s->parameterContainers)
                if (c && !shared.count(c.get()) && !isSettingsContainer(c->getName())) c->parameters.clear();
        }
    }

    // Each incoming service's type containers go to the service that will merge it below: the
    // first of this document with its name, or an incoming one appended before it.
    std::vector<const TextService_*> appended;
    {
        FirstServiceByName services(textServices);
        for (const boost::shared_ptr<TextService_>& in : other.textServices) {
            if (!in) continue;
            TextService_* counterpart = services.find(in->getName());
            if (!counterpart) {
                services.appended(*in);
                appended.push_back(in.get());
                continue;
            }
            if (counterpart == in.get()) continue;
            for (std::size_t i = 0, n = in->typeContainers.size(); i < n; ++i)
                ORVAMLUtil::testTypeContainerMerge(in->typeContainers[i], counterpart->typeContainers, typeIdMap);
        }
    }
    std::map<int, int> pairs(typeIdMap);
    if (!dropped.empty()) {
        TypeNames result;
        addTypes(documentTypeContainers, result);
        for (const boost::shared_ptr<TextService_>& s : textServices)
            if (s) addTypes(s->typeContainers, result);
        for (const TextService_* s : appended) addTypes(s->typeContainers, result);
        forgetDroppedTypes(dropped, keptIds, result, typeIdMap, pairs);
    }
    // The lists' record starts empty with the map: every list takes all pairs here.
    ListRenumbering lists(typeIdMap, typeIdOrder, renumberedLists);
    if (!pairs.empty()) {
        lists.objects.keep(other);
        ListRenumbering::forEachList(*this, [&](const boost::shared_ptr<Object_>&, auto& list) {
            lists.objects.renumber(list, pairs);
        });
    }

    if (other.textModel) {
        boost::shared_ptr<Object_> object = other.textModel;
        merge(object, ObjectType(0));
    }
    if (other.textScore) {
        boost::shared_ptr<Object_> object = other.textScore;
        merge(object, ObjectType(0));
    }
    {
        FirstServiceByName services(textServices);
        for (const boost::shared_ptr<TextService_>& in : other.textServices) {
            if (!in) continue;
            if (TextService_* counterpart = services.find(in->getName())) {
                detail::mergeServiceContents(*counterpart, in); // nothing when it is the incoming service
            } else {
                textServices.push_back(in);
                services.appended(*in);
            }
        }
    }
    // Everything this document holds now is in the new numbering.
    ListRenumbering::forEachList(*this, [&](const boost::shared_ptr<Object_>& owner, auto& list) {
        lists.current(owner, list);
    });
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAML::merge(boost::shared_ptr<Object_>& object, ObjectType owner) try {
    if (!object) return;
    switch (object->getObjectType()) {
    case OT_LEX_GROUP: {
        boost::shared_ptr<lexGroup_> group = as<lexGroup_>(object);
        if (!group) return;
        if (owner == OT_TEXT_MODEL) {
            if (textModel) detail::LexGroupMatcher(textModel->lexGroups, textModel.get()).merge(group);
        } else if (owner == OT_TEXT_SERVICE) {
            for (const boost::shared_ptr<TextService_>& s : textServices)
                if (s) detail::LexGroupMatcher(s->lexGroups).merge(group);
        } else if (owner == OT_TEXT_SCORE) {
            if (textScore) detail::LexGroupMatcher(textScore->lexGroups).merge(group);
        }
        return;
    }
    case OT_TEXT_SERVICE: {
        boost::shared_ptr<TextService_> service = as<TextService_>(object);
        if (!service) return;
        for (const boost::shared_ptr<TextService_>& s : textServices)
            if (s && s->getName() == service->getName()) {
                if (s == service) return;
                // As TextService_::merge, but each list takes only the pairs it has not taken yet.
                for (std::size_t i = 0, n = service->typeContainers.size(); i < n; ++i)
                    ORVAMLUtil::testTypeContainerMerge(service->typeContainers[i], s->typeContainers, typeIdMap);
                ListRenumbering lists(typeIdMap, typeIdOrder, renumberedLists);
                lists.objects.keep(*service);
                lists.renumber(s, s->lexGroups);
                lists.renumber(s, s->defGroups);
                detail::mergeServiceContents(*s, service);
                return;
            }
        // The incoming service's groups are in the new numbering already.
        textServices.push_back(service);
        ListRenumbering lists(typeIdMap, typeIdOrder, renumberedLists);
        lists.current(service, service->lexGroups);
        lists.current(service, service->defGroups);
        return;
    }
    case OT_TEXT_MODEL: {
        boost::shared_ptr<TextModel_> model = as<TextModel_>(object);
        if (!model) return;
        if (textModel)
            textModel->merge(model);
        else
            textModel = model;
        return;
    }
    case OT_TEXT_SCORE: {
        boost::shared_ptr<TextScore_> score = as<TextScore_>(object);
        if (!score) return;
        if (textScore)
            textScore->merge(score);
        else
            textScore = score;
        return;
    }
    case OT_REPORT: {
        boost::shared_ptr<Report_> report = as<Report_>(object);
        if (!report) return;
        for (const boost::shared_ptr<TextService_>& s : textServices)
            if (s) ORVAMLUtil::testReportMerge(report, s->reports);
        return;
    }
    case OT_DEF_GROUP: {
        boost::shared_ptr<defGroup_> group = as<defGroup_>(object);
        if (!group) return;
        // Each service's groups take the pairs they have not taken yet, a group held by two
        // services once; then the matching needs no renumbering.
        ListRenumbering lists(typeIdMap, typeIdOrder, renumberedLists);
        lists.objects.keep(*group);
        for (const boost::shared_ptr<TextService_>& s : textServices)
            if (s) lists.renumber(s, s->defGroups);
        std::map<int, int> none;
        detail::DefGroupMerger merger(none);
        for (const boost::shared_ptr<TextService_>& s : textServices)
            if (s) merger.match(group, s->defGroups);
        return;
    }
    case OT_PARAMETER_CONTAINER:
    case OT_VIEW: { // a view read from a document is a parameter container of kind OT_VIEW
        boost::shared_ptr<ParameterContainer_> container = as<ParameterContainer_>(object);
        if (!container) return;
        if (owner == OT_TEXT_MODEL) {
            if (textModel) mergeView(*textModel, container);
        } else if (owner == OT_TEXT_SERVICE) {
            for (const boost::shared_ptr<TextService_>& s : textServices)
                if (s) ORVAMLUtil::testParameterContainerMerge(container, s->parameterContainers);
        }
        return;
    }
    case OT_TYPE_CONTAINER: {
        boost::shared_ptr<TypeContainer_> container = as<TypeContainer_>(object);
        if (!container) return;
        if (owner == OT_TEXT_SERVICE) {
            for (const boost::shared_ptr<TextService_>& s : textServices)
                if (s) ORVAMLUtil::testTypeContainerMerge(container, s->typeContainers, typeIdMap);
        } else {
            ORVAMLUtil::testTypeContainerMerge(container, documentTypeContainers, typeIdMap);
        }
        return;
    }
    default:
        return;
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

} // namespace LUMO
