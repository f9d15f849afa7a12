// Categories with their descriptor containers and descriptors.
#include "Bind.h"

namespace orvamlpy {

using namespace LUMO;

void bindCategories(py::module_& m) {
    bindListView<boost::shared_ptr<Category_> >(m, "CategoryList", "A live list of Category objects of the document");
    bindListView<boost::shared_ptr<DescriptorContainer_> >(m, "DescriptorContainerList", "A live list of DescriptorContainer objects of the document");

    auto category = defineClass<Category_, RefObject_>(m, "Category", "A category with its descriptor rules");
    addName(category);
    ORVAML_PROP(category, Category_, "creation_time", getCreationTime, setCreationTime,
                "When it was created, as text (\"creationTime\").");
    ORVAML_PROP(category, Category_, "modification_time", getModificationTime, setModificationTime,
                "When it was last changed (\"modificationTime\").");
    ORVAML_PROP(category, Category_, "annotation", getAnnotation, setAnnotation,
                "A free annotation (\"annotation\").");
    ORVAML_PROP(category, Category_, "validated", getValidated, setValidated,
                "Whether it was validated (\"validated\").");
    ORVAML_PROP(category, Category_, "user_defined_parent", getUserDefinedParent, setUserDefinedParent,
                "Whether its parent is user-defined (\"userDefinedParent\").");
    ORVAML_PROP(category, Category_, "selected", getSelected, setSelected,
                "Whether it is selected (\"sel\").");
    ORVAML_PROP(category, Category_, "code", getCode, setCode,
                "Its code (\"iCode\").");
    ORVAML_PROP(category, Category_, "documents", getDocuments, setDocuments,
                "In how many documents (\"nbD\"); written when not 0, read back only in lossless mode.");
    ORVAML_PROP(category, Category_, "label", getLabel, setLabel,
                "Its label (\"label\").");
    ORVAML_PROP(category, Category_, "display_label", getDisplayLabel, setDisplayLabel,
                "Whether the label is shown (\"displayLabel\").");
    ORVAML_LIST(category, Category_, "sub_categories", subCategories,
                "The sub-categories, written after the descriptor containers. Live: changing it changes the document.");
    ORVAML_LIST(category, Category_, "descriptor_containers", descriptorContainers,
                "The rules of the category. Live: changing it changes the document.");
    category
        .def(
            "descendants",
            [](Category_& self) {
                std::vector<boost::shared_ptr<Category_> > out;
                self.getSubCategories(out);
                return toList(out);
            },
            "Every descendant category, depth first in pre-order")
        .def("check_for_string_descriptors", [](Category_& self) { return self.checkForStringDescriptors(); },
             "Whether a rule of this category or of a descendant holds a string descriptor")
        .def("check_for_tla_descriptors", [](Category_& self) { return self.checkForTLADescriptors(); },
             "Whether a rule of this category or of a descendant is a text-link rule");

    auto container = defineClass<DescriptorContainer_, RefObject_>(
        m, "DescriptorContainer", "A rule: descriptors and nested containers under one operator");
    ORVAML_PROP(container, DescriptorContainer_, "creation_time", getCreationTime, setCreationTime,
                "When it was created (\"creationTime\").");
    ORVAML_PROP(container, DescriptorContainer_, "modification_time", getModificationTime, setModificationTime,
                "When it was last changed (\"modificationTime\").");
    ORVAML_PROP(container, DescriptorContainer_, "bool_op", getBoolOp, setBoolOp,
                "How the entries combine (\"op\"), BoolOp.OR by default. BoolOp.SEQUENCE and BoolOp.TL make it a text-link rule.");
    ORVAML_PROP(container, DescriptorContainer_, "scope", getScope, setScope,
                "Where the rule looks (\"scope\"), Scope.TU by default; Scope.TL makes it a text-link rule.");
    ORVAML_PROP(container, DescriptorContainer_, "validated", getValidated, setValidated,
                "Whether it was validated (\"validated\").");
    ORVAML_PROP(container, DescriptorContainer_, "user_defined", getUserDefined, setUserDefined,
                "Whether the user defined it (\"userDefined\").");
    ORVAML_PROP(container, DescriptorContainer_, "display_as_rule", getDisplayAsRule, setDisplayAsRule,
                "Whether it is shown as a rule (\"displayAsRule\").");
    ORVAML_PROP(container, DescriptorContainer_, "xtr", getXtr, setXtr,
                "The extracted mark; false is written as \"xtr\", read back only in lossless mode.");
    ORVAML_PROP(container, DescriptorContainer_, "documents", getDocuments, setDocuments,
                "In how many documents (\"nbD\"); written when not 0, read back only in lossless mode.");
    ORVAML_LIST_OF(container, DescriptorContainer_, "descriptors", descriptors, RulePart,
                "The entries in order: each a Descriptor or a nested DescriptorContainer. Live: changing it changes the document.");
    container.def("check_for_string_descriptors", [](DescriptorContainer_& self) { return self.checkForStringDescriptors(); },
             "Whether the rule, or a rule nested in it, holds a string descriptor")
        .def("check_for_tla_descriptors", [](DescriptorContainer_& self) { return self.checkForTLADescriptors(); },
             "Whether the rule, or a rule nested in it, is a text-link rule (sequence or text-link operator, text-link scope)");

    auto descriptor = defineClass<Descriptor_, Object_>(m, "Descriptor", "A term, concept, type, cluster or string descriptor");
    ORVAML_PROP(descriptor, Descriptor_, "bool_stat", getBoolStat, setBoolStat,
                "How the descriptor counts (\"boolStat\").");
    ORVAML_PROP(descriptor, Descriptor_, "occurrences", getOccurrences, setOccurrences,
                "How often its target must occur (\"occ\"), 1 by default.");
    ORVAML_PROP(descriptor, Descriptor_, "weight", getWeight, setWeight,
                "Its weight (\"w\"), 1000 by default.");
    ORVAML_PROP(descriptor, Descriptor_, "unique", getUnique, setUnique,
                "Whether it is unique (\"unique\").");
    ORVAML_PROP(descriptor, Descriptor_, "locked", getLocked, setLocked,
                "Whether it is locked (\"locked\").");
    ORVAML_PROP(descriptor, Descriptor_, "ref_object_type", getRefObjectType, setRefObjectType,
                "The kind of its target: ObjectType.TERM, ObjectType.CONCEPT, ObjectType.TYPE, ObjectType.CLUSTER or ObjectType.STRING; it names the element.");
    ORVAML_PROP(descriptor, Descriptor_, "ref_object_id", getRefObjectID, setRefObjectID,
                "The id of its target (\"t\", \"c\", \"y\" or \"l\"); not written for a string descriptor.");
    ORVAML_PROP(descriptor, Descriptor_, "substring", getSubstring, setSubstring,
                "The text of a string descriptor (\"s\").");
    ORVAML_PROP(descriptor, Descriptor_, "a_star", getAStar, setAStar,
                "Wildcards of a string descriptor (\"aStar\").");
    ORVAML_PROP(descriptor, Descriptor_, "w_star", getWStar, setWStar,
                "Wildcards of a string descriptor (\"wStar\").");
    ORVAML_PROP(descriptor, Descriptor_, "selected", getSelected, setSelected,
                "Whether it is selected (\"sel\").");
}

} // namespace orvamlpy
