// Merging whole documents and their top-level objects: header, text model and view, text score,
// index, document-level type containers and text services.
#include <unordered_set>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "ORVAMLUtil.h"
#include "operations/MergeIndex.h"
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

    if (other.textModel) {
        boost::shared_ptr<Object_> object = other.textModel;
        merge(object, ObjectType(0));
    }
    if (other.textScore) {
        boost::shared_ptr<Object_> object = other.textScore;
        merge(object, ObjectType(0));
    }

    if (replace) documentTypeContainers.clear();
    for (std::size_t i = 0, n = other.documentTypeContainers.size(); i < n; ++i) {
        boost::shared_ptr<Object_> object = other.documentTypeContainers[i];
        merge(object, ObjectType(0));
    }

    if (replace) {
        // What the other document also holds (after an earlier merge) is its own counterpart:
        // emptying it here would empty the incoming side too.
        std::unordered_set<const void*> shared;
        for (const boost::shared_ptr<TextService_>& s : other.textServices) {
            if (!s) continue;
            shared.insert(s.get());
            for (const boost::shared_ptr<ParameterContainer_>& c : s->parameterContainers) shared.insert(c.get());
        }
        for (const boost::shared_ptr<TextService_>& s : textServices) {
            if (!s || shared.count(s.get()) ||
                !detail::equalsIgnoreCase(s->getName(), ORVAMLDef::_TEXTSERVICE_NAME_EXTRACTOR_STR))
                continue;
            s->defGroups.clear();
            s->lexGroups.clear();
            s->reports.clear();
            s->typeContainers.clear();
            for (const boost::shared_ptr<ParameterContainer_>& c : s->parameterContainers)
                if (c && !shared.count(c.get()) && !isSettingsContainer(c->getName())) c->parameters.clear();
        }
    }

    for (std::size_t i = 0, n = other.textServices.size(); i < n; ++i) {
        boost::shared_ptr<Object_> object = other.textServices[i];
        merge(object, ObjectType(0));
    }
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
                s->merge(service, typeIdMap); // does nothing when s is the incoming service itself
                return;
            }
        textServices.push_back(service);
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
        // One merger for all services: a group held by two services is renumbered once.
        detail::DefGroupMerger merger(typeIdMap);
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
