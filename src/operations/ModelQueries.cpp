// Inspection: summary questions about a document's categories, parameters and types.
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "vocab/Text.h"
#include "errors/Errors.h"

namespace LUMO {

namespace {

typedef boost::shared_ptr<Object_> ObjectPtr;

const std::string& kTaxonomyRole = ORVAMLDef::_PARAM_LEXGROUP_ROLE_TAXONOMY;
const std::string& kGetViewRole = ORVAMLDef::_PARAM_LEXGROUP_ROLE_GETVIEW;
const int kGetViewBit = 1;
const int kTaxonomyBit = 2;

// Whether `holds` is true for one of `pending` (a stack: the last entry is tried first) or for a
// container nested in one. The checks only answer yes or no, so the order of trial matters for
// speed alone; an explicit stack keeps deep rules off the call stack.
template <class Holds>
bool anyContainer(std::vector<DescriptorContainer_*>& pending, Holds holds) {
    while (!pending.empty()) {
        DescriptorContainer_* c = pending.back();
        pending.pop_back();
        if (holds(*c)) return true;
        for (auto it = c->descriptors.rbegin(); it != c->descriptors.rend(); ++it)
            if (*it && (*it)->getObjectType() == OT_DESCRIPTOR_CONTAINER)
                if (DescriptorContainer_* nested = dynamic_cast<DescriptorContainer_*>(it->get()))
                    pending.push_back(nested);
    }
    return false;
}

template <class Holds>
bool anyContainer(DescriptorContainer_& root, Holds holds) {
    std::vector<DescriptorContainer_*> pending(1, &root);
    return anyContainer(pending, holds);
}

// A container's own entries hold a string descriptor.
bool ownStringDescriptor(const DescriptorContainer_& c) {
    for (const ObjectPtr& d : c.descriptors) {
        if (!d || d->getObjectType() != OT_DESCRIPTOR) continue;
        const Descriptor_* descriptor = dynamic_cast<const Descriptor_*>(d.get());
        if (descriptor && descriptor->getRefObjectType() == OT_STRING) return true;
    }
    return false;
}

// The container itself is a text-link-analysis rule; its descriptors do not count.
bool ownTLARule(const DescriptorContainer_& c) {
    return c.getBoolOp() == BOOL_OP_SEQUENCE || c.getBoolOp() == BOOL_OP_TL || c.getScope() == SCOPE_TL;
}

// Whether `holds` is true for a descriptor container of `root` or of one of its descendants.
template <class Holds>
bool anyCategoryContainer(Category_& root, Holds holds) {
    std::vector<Category_*> pending(1, &root);
    std::vector<DescriptorContainer_*> containers;
    while (!pending.empty()) {
        Category_* c = pending.back();
        pending.pop_back();
        containers.clear();
        for (auto it = c->descriptorContainers.rbegin(); it != c->descriptorContainers.rend(); ++it)
            if (*it) containers.push_back(it->get());
        if (anyContainer(containers, holds)) return true;
        for (auto it = c->subCategories.rbegin(); it != c->subCategories.rend(); ++it)
            if (*it) pending.push_back(it->get());
    }
    return false;
}

// Bit 1 when a "GETVIEW" category group of the model holds a category for which `check` holds,
// bit 2 for a "TAXONOMY" group.
template <class Check>
int categoryGroupBits(const boost::shared_ptr<TextModel_>& model, Check check) {
    int bits = 0;
    if (!model) return bits;
    for (const boost::shared_ptr<lexGroup_>& g : model->lexGroups) {
        if (!g || g->getGroupObjectType() != OT_CATEGORY) continue;
        int bit = detail::equalsIgnoreCase(g->getRole(), kGetViewRole)    ? kGetViewBit
                  : detail::equalsIgnoreCase(g->getRole(), kTaxonomyRole) ? kTaxonomyBit
                                                                           : 0;
        // A group of neither role, or whose bit is set already, cannot change the answer.
        if (bit == 0 || (bits & bit)) continue;
        for (const ObjectPtr& e : g->elements) {
            if (!e || e->getObjectType() != OT_CATEGORY) continue;
            Category_* category = dynamic_cast<Category_*>(e.get());
            if (category && check(*category)) {
                bits |= bit;
                break;
            }
        }
    }
    return bits;
}

} // namespace

bool DescriptorContainer_::checkForStringDescriptors() try {
    return anyContainer(*this, ownStringDescriptor);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

bool DescriptorContainer_::checkForTLADescriptors() try {
    return anyContainer(*this, ownTLARule);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

bool Category_::checkForStringDescriptors() try {
    return anyCategoryContainer(*this, ownStringDescriptor);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

bool Category_::checkForTLADescriptors() try {
    return anyCategoryContainer(*this, ownTLARule);
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

ModelType ORVAML::getModelType() {
    return static_cast<const ORVAML&>(*this).getModelType();
}

ModelType ORVAML::getModelType() const try {
    if (!textModel) return MODEL_TYPE_NONE;
    // The first taxonomy group decides; later ones are not looked at.
    for (const boost::shared_ptr<lexGroup_>& g : textModel->lexGroups) {
        if (!g || !detail::equalsIgnoreCase(g->getRole(), kTaxonomyRole)) continue;
        if (!detail::equalsIgnoreCase(g->getProp(), "boolean")) return MODEL_TYPE_NOT_BOOLEAN;
        return detail::equalsIgnoreCase(g->getOrigin(), ORVAMLDef::_VAL_E_CREATE_CATEGORIES_BY_docFrequency_STR)
                   ? MODEL_TYPE_BOOLEAN_DOC_FREQUENCY
                   : MODEL_TYPE_BOOLEAN;
    }
    return MODEL_TYPE_NONE;
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAML::getParamValues(const std::string& name, std::vector<std::string>& values) {
    static_cast<const ORVAML&>(*this).getParamValues(name, values);
}

void ORVAML::getParamValues(const std::string& name, std::vector<std::string>& values) const try {
    // Filled once and kept: later changes to the parameters are not seen. A document without
    // values leaves it empty and so collects again on the next call.
    if (paramValueMap.empty()) {
        std::vector<ObjectPtr> parameters;
        getObjects(OT_PARAMETER, parameters);
        for (const ObjectPtr& o : parameters)
            if (const Parameter_* p = dynamic_cast<const Parameter_*>(o.get()))
                for (const std::string& v : p->values) paramValueMap.emplace(p->getName(), v);
    }
    auto range = paramValueMap.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) values.push_back(it->second);
} catch (...) {
    paramValueMap.clear(); // a map half filled would pass for a full one
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

void ORVAML::getTypesMap(std::map<int, std::string>& types) {
    static_cast<const ORVAML&>(*this).getTypesMap(types);
}

void ORVAML::getTypesMap(std::map<int, std::string>& types) const try {
    for (const boost::shared_ptr<TypeContainer_>& c : documentTypeContainers) {
        if (!c) continue;
        for (const boost::shared_ptr<Type_>& t : c->types)
            if (t) types.try_emplace(t->getID(), t->getName());
    }
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

int ORVAML::checkForStringDescriptors() {
    return static_cast<const ORVAML&>(*this).checkForStringDescriptors();
}

int ORVAML::checkForStringDescriptors() const try {
    return categoryGroupBits(textModel, [](Category_& c) { return c.checkForStringDescriptors(); });
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

int ORVAML::checkForTLADescriptors() {
    return static_cast<const ORVAML&>(*this).checkForTLADescriptors();
}

int ORVAML::checkForTLADescriptors() const try {
    return categoryGroupBits(textModel, [](Category_& c) { return c.checkForTLADescriptors(); });
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

bool ORVAML::checkForTLAPatterns() {
    return static_cast<const ORVAML&>(*this).checkForTLAPatterns();
}

bool ORVAML::checkForTLAPatterns() const try {
    if (language == LANG_JP) return true;
    std::vector<std::string> languages;
    getParamValues(ORVAMLDef::_PARAM_NAME_LANGUAGE_STR, languages);
    for (const std::string& l : languages)
        if (l == "jp") return true;
    std::vector<ObjectPtr> groups;
    findObjectsByRole(ORVAMLDef::_PARAM_DEFGROUP_ROLE_TLA_STR, OT_DEF_GROUP, groups);
    return !groups.empty();
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kOutOfMemory);
}

} // namespace LUMO
