// Categories with their descriptor containers and descriptors.
#include "Bind.h"

namespace orvamlpy {

using namespace LUMO;

// Gives Python the rule side of the model: categories, the containers that hold their rules, and
// the descriptors inside those. The classes follow the tree the data forms: a category leads to
// child categories through sub_categories and to its rules through descriptor_containers, and a
// container leads to its contents through descriptors. Every class here names a base, and pybind11
// needs a base registered before a class built on it, so RefObject_ and Object_ have to be bound
// before this function runs.
void bindCategories(py::module_& m) {
    // Both list types come ahead of the classes whose properties hand them out. pybind11 writes
    // the signature text of a function when it is defined, from the types registered by then, so a
    // later registration would leave raw C++ names in the help text.
    bindListView<boost::shared_ptr<Category_> >(m, "CategoryList");
    bindListView<boost::shared_ptr<DescriptorContainer_> >(m, "DescriptorContainerList");

    auto category = defineClass<Category_, RefObject_>(m, "Category", "A category with its descriptor rules");
    addName(category);
    ORVAML_PROP(category, Category_, "creation_time", getCreationTime, setCreationTime);
    ORVAML_PROP(category, Category_, "modification_time", getModificationTime, setModificationTime);
    ORVAML_PROP(category, Category_, "annotation", getAnnotation, setAnnotation);
    ORVAML_PROP(category, Category_, "validated", getValidated, setValidated);
    ORVAML_PROP(category, Category_, "user_defined_parent", getUserDefinedParent, setUserDefinedParent);
    ORVAML_PROP(category, Category_, "selected", getSelected, setSelected);
    ORVAML_PROP(category, Category_, "code", getCode, setCode);
    ORVAML_PROP(category, Category_, "documents", getDocuments, setDocuments);
    ORVAML_PROP(category, Category_, "label", getLabel, setLabel);
    ORVAML_PROP(category, Category_, "display_label", getDisplayLabel, setDisplayLabel);
    ORVAML_LIST(category, Category_, "sub_categories", subCategories);
    ORVAML_LIST(category, Category_, "descriptor_containers", descriptorContainers);
    category
        .def(
            "descendants",
            [](Category_& self) {
                // The C++ call fills a vector with shared pointers, and toList turns that into a
                // separate Python list. Removing an entry from the result therefore leaves the
                // tree as it was, while changing an entry changes the category itself. For a
                // category with children B and C, where B has a child D, the order is B, D, C;
                // sub_categories would list just B and C.
                std::vector<boost::shared_ptr<Category_> > out;
                self.getSubCategories(out);
                return toList(out);
            },
            "Every descendant category, depth first in pre-order")
        .def("check_for_string_descriptors", [](Category_& self) { return self.checkForStringDescriptors(); })
        .def("check_for_tla_descriptors", [](Category_& self) { return self.checkForTLADescriptors(); });

    auto container = defineClass<DescriptorContainer_, RefObject_>(
        m, "DescriptorContainer", "A rule: descriptors and nested containers under one operator");
    ORVAML_PROP(container, DescriptorContainer_, "creation_time", getCreationTime, setCreationTime);
    ORVAML_PROP(container, DescriptorContainer_, "modification_time", getModificationTime, setModificationTime);
    ORVAML_PROP(container, DescriptorContainer_, "bool_op", getBoolOp, setBoolOp);
    ORVAML_PROP(container, DescriptorContainer_, "scope", getScope, setScope);
    ORVAML_PROP(container, DescriptorContainer_, "validated", getValidated, setValidated);
    ORVAML_PROP(container, DescriptorContainer_, "user_defined", getUserDefined, setUserDefined);
    ORVAML_PROP(container, DescriptorContainer_, "display_as_rule", getDisplayAsRule, setDisplayAsRule);
    ORVAML_PROP(container, DescriptorContainer_, "xtr", getXtr, setXtr);
    ORVAML_PROP(container, DescriptorContainer_, "documents", getDocuments, setDocuments);
    ORVAML_LIST(container, DescriptorContainer_, "descriptors", descriptors);
    // These two checks look at one container. Category and Document offer calls of the same names,
    // each going to its own class's method.
    container.def("check_for_string_descriptors", [](DescriptorContainer_& self) { return self.checkForStringDescriptors(); })
        .def("check_for_tla_descriptors", [](DescriptorContainer_& self) { return self.checkForTLADescriptors(); });

    auto descriptor = defineClass<Descriptor_, Object_>(m, "Descriptor", "A term, concept, type, cluster or string descriptor");
    ORVAML_PROP(descriptor, Descriptor_, "bool_stat", getBoolStat, setBoolStat);
    ORVAML_PROP(descriptor, Descriptor_, "occurrences", getOccurrences, setOccurrences);
    ORVAML_PROP(descriptor, Descriptor_, "weight", getWeight, setWeight);
    ORVAML_PROP(descriptor, Descriptor_, "unique", getUnique, setUnique);
    ORVAML_PROP(descriptor, Descriptor_, "locked", getLocked, setLocked);
    // The kind and the number name the target together, since a number alone is ambiguous between
    // kinds. When a descriptor is pointed at another object of a different kind, both have to be
    // assigned. Document.find_object_by_id takes the same pair, number first, to get the object
    // itself.
    ORVAML_PROP(descriptor, Descriptor_, "ref_object_type", getRefObjectType, setRefObjectType);
    ORVAML_PROP(descriptor, Descriptor_, "ref_object_id", getRefObjectID, setRefObjectID);
    ORVAML_PROP(descriptor, Descriptor_, "substring", getSubstring, setSubstring);
    ORVAML_PROP(descriptor, Descriptor_, "a_star", getAStar, setAStar);
    ORVAML_PROP(descriptor, Descriptor_, "w_star", getWStar, setWStar);
    ORVAML_PROP(descriptor, Descriptor_, "selected", getSelected, setSelected);
}

} // namespace orvamlpy
