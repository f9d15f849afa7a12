// Types and type containers, terms, concepts, lexical and definition groups, vectors, clusters.
#include "Bind.h"

namespace orvamlpy {

using namespace LUMO;

// Gives Python the vocabulary side of the model: types, terms, concepts, vectors and clusters,
// with the groups and containers that hold them. Lexical groups are the hub, since their elements
// can be any of several kinds, clusters included, and a cluster in turn holds two groups. Many
// links are plain numbers instead of pointers, for example the term ids of a concept or the type
// ids of a definition group. Merging can renumber the targets, so several calls here return or
// accept a map from old number to new, and the links stay right only if that map is applied.
void bindLexicon(py::module_& m) {
    bindListView<boost::shared_ptr<Type_> >(m, "TypeList");
    bindListView<boost::shared_ptr<TypeContainer_> >(m, "TypeContainerList");
    bindListView<boost::shared_ptr<lexGroup_> >(m, "LexGroupList");
    bindListView<boost::shared_ptr<defGroup_> >(m, "DefGroupList");
    bindListView<boost::shared_ptr<Def_> >(m, "DefList");

    auto typeContainer = defineClass<TypeContainer_, Object_>(m, "TypeContainer", "A list of types");
    addRole(typeContainer);
    ORVAML_PROP(typeContainer, TypeContainer_, "language", getLanguage, setLanguage);
    ORVAML_PROP(typeContainer, TypeContainer_, "user_defined", getUserDefined, setUserDefined);
    ORVAML_LIST(typeContainer, TypeContainer_, "types", types);
    // Types come first when parts are merged by hand: the dict returned here has the form that
    // DefGroup.merge takes as type_id_map.
    typeContainer.def(
        "merge",
        [](TypeContainer_& self, const boost::shared_ptr<TypeContainer_>& other) {
            // Starts empty and is filled by the merge. If incoming type 5 ends up as 12 while type
            // 3 keeps its number, the result is {5: 12}. A missing key means unchanged, so look
            // numbers up with a fallback, as in ids.get(3, 3), which gives 3.
            std::map<int, int> typeIdMap;
            self.merge(other, typeIdMap);
            return toDict(typeIdMap);
        },
        py::arg("other"), "Merges types by name or adds them; returns old type id to new for the ids that changed");

    auto type = defineClass<Type_, RefObject_>(m, "Type", "A term type");
    addName(type);
    ORVAML_PROP(type, Type_, "code", getCode, setCode);
    ORVAML_PROP(type, Type_, "color", getColor, setColor);
    ORVAML_PROP(type, Type_, "poses", getPoses, setPoses);
    ORVAML_PROP(type, Type_, "inflect", getInflect, setInflect);
    ORVAML_PROP(type, Type_, "anchor", getAnchor, setAnchor);
    ORVAML_PROP(type, Type_, "occurrences", getOccurrences, setOccurrences);
    ORVAML_PROP(type, Type_, "documents", getDocuments, setDocuments);
    ORVAML_PROP(type, Type_, "used", getUsed, setUsed);
    ORVAML_PROP(type, Type_, "xtr", getXtr, setXtr);
    type.def("merge", [](Type_& self, const boost::shared_ptr<Type_>& other) { self.merge(other); }, py::arg("other"));

    auto term = defineClass<Term_, RefObject_>(m, "Term", "A term: a lead, follow, pseudo or relation term by its group");
    ORVAML_PROP(term, Term_, "form", getForm, setForm);
    ORVAML_PROP(term, Term_, "poses", getPoses, setPoses);
    ORVAML_PROP(term, Term_, "type", getType, setType);
    // Written out by hand because the C++ getter returns a number and has an is-prefix. The
    // comparison with zero makes Python see True or False, so a stored 1 reads as True.
    term.def_property(
        "pseudo_term", [](Term_& t) { return t.isPseudoTerm() != 0; },
        [](Term_& t, bool b) { t.setIsPseudoTerm(b); });
    ORVAML_PROP(term, Term_, "inflect", getInflect, setInflect);
    ORVAML_PROP(term, Term_, "anchor", getAnchor, setAnchor);
    ORVAML_PROP(term, Term_, "occurrences", getOccurrences, setOccurrences);
    ORVAML_PROP(term, Term_, "documents", getDocuments, setDocuments);
    ORVAML_PROP(term, Term_, "lead_term", getLeadTerm, setLeadTerm);
    ORVAML_PROP(term, Term_, "sense_number", getSenseNumber, setSenseNumber);
    // The global counts are stored beside occurrences and documents, each with its own setter.
    // Updating one pair does not touch the other through these properties.
    ORVAML_PROP(term, Term_, "global_occurrences", getGlobalOccurrences, setGlobalOccurrences);
    ORVAML_PROP(term, Term_, "global_documents", getGlobalDocuments, setGlobalDocuments);
    ORVAML_PROP(term, Term_, "used", getUsed, setUsed);
    ORVAML_PROP(term, Term_, "idx", getIdx, setIdx);
    ORVAML_PROP(term, Term_, "xtr", getXtr, setXtr);
    term.def("merge", [](Term_& self, const boost::shared_ptr<Term_>& other) { self.merge(other); }, py::arg("other"));

    // The variable is not called concept because that word is a keyword from C++20 on.
    auto conceptCls = defineClass<Concept_, RefObject_>(m, "Concept", "A concept over terms");
    addName(conceptCls);
    ORVAML_PROP(conceptCls, Concept_, "occurrences", getOccurrences, setOccurrences);
    ORVAML_PROP(conceptCls, Concept_, "documents", getDocuments, setDocuments);
    // Terms are held by number, not as Term objects. After terms are renumbered, a concept still
    // carries the old numbers until they are mapped, which concepts_having_term_with_new_type does
    // for the concepts of a group.
    ORVAML_LIST(conceptCls, Concept_, "term_ids", termIds);
    ORVAML_LIST(conceptCls, Concept_, "sense_numbers", senseNumbers);

    auto lexGroup = defineClass<lexGroup_, Object_>(m, "LexGroup", "A lexical group of terms, concepts, vectors, clusters or categories");
    addName(lexGroup);
    addRole(lexGroup);
    ORVAML_PROP(lexGroup, lexGroup_, "language", getLanguage, setLanguage);
    ORVAML_PROP(lexGroup, lexGroup_, "user_defined", getUserDefined, setUserDefined);
    ORVAML_PROP(lexGroup, lexGroup_, "ordered", getOrdered, setOrdered);
    ORVAML_PROP(lexGroup, lexGroup_, "num_of_elements", getNumOfElements, setNumOfElements);
    ORVAML_PROP(lexGroup, lexGroup_, "num_of_recurs_elements", getNumOfRecursElements, setNumOfRecursElements);
    ORVAML_PROP(lexGroup, lexGroup_, "type", getType, setType);
    // Tells which kind of object the group is meant to hold. It is separate from the type property
    // above and from the kind of the group itself.
    ORVAML_PROP(lexGroup, lexGroup_, "group_object_type", getGroupObjectType, setGroupObjectType);
    ORVAML_PROP(lexGroup, lexGroup_, "origin", getOrigin, setOrigin);
    ORVAML_PROP(lexGroup, lexGroup_, "prop", getProp, setProp);
    // Read-only, because the class answers this question itself and there is no setter to pair
    // with it.
    ORVAML_READONLY(lexGroup, lexGroup_, "is_taxonomy", isTaxonomy);
    ORVAML_LIST(lexGroup, lexGroup_, "elements", elements);
    lexGroup
        .def("merge", [](lexGroup_& self, const boost::shared_ptr<lexGroup_>& other) { self.merge(other); },
             py::arg("other"), "Takes the other group's fields and elements")
        .def("orphanize_lead_terms_having_id_greater_than",
             [](lexGroup_& self, int maxId) { self.findAndOrphanizedLeadTermIdGreaterThan(maxId); }, py::arg("max_id"))
        .def(
            "concepts_having_lead_term_id_greater_than",
            [](lexGroup_& self, int maxId) {
                // The result holds plain integers in a new list, so changing the list has no
                // effect on the group. Compare concepts_having_term_with_new_type, which returns
                // the objects themselves.
                std::vector<int> out;
                self.getConceptsHavingLeadTermIdGreaterThan(maxId, out);
                return toList(out);
            },
            py::arg("max_id"))
        .def(
            "concepts_having_term_with_new_type",
            [](const boost::shared_ptr<lexGroup_>& self, const py::dict& termIdMap) {
                // Despite its name this call changes data, so apply a given map once. With {5: 12,
                // 12: 20}, a first pass turns term id 5 into 12, and a second pass with the same
                // map could turn that 12 into 20. The dict is copied into a C++ map, so the
                // caller's dict stays as it was.
                std::map<int, int> map = toIntMap(termIdMap);
                std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > > out;
                // The group is passed to its own method as a shared pointer, which is why self is
                // taken as one here. The method needs an owning pointer to be able to put a group
                // beside each concept in the pairs.
                self->getConceptsHavingTermWithNewType(self, map, out);
                py::list result;
                // Both halves are the live objects, not copies, so the caller can go on editing
                // the concept or the group it came from.
                for (const auto& pair : out) result.append(py::make_tuple(wrap(pair.first), wrap(pair.second)));
                return result;
            },
            py::arg("term_id_map"), "Renumbers the concepts' term ids; returns (conceptCls, group) for each one changed");

    auto defGroup = defineClass<defGroup_, Object_>(m, "DefGroup", "A definition group");
    addName(defGroup);
    addRole(defGroup);
    ORVAML_PROP(defGroup, defGroup_, "language", getLanguage, setLanguage);
    ORVAML_PROP(defGroup, defGroup_, "bool_op", getBoolOp, setBoolOp);
    ORVAML_PROP(defGroup, defGroup_, "ordered", getOrdered, setOrdered);
    ORVAML_LIST(defGroup, defGroup_, "type_ids", typeIds);
    ORVAML_LIST(defGroup, defGroup_, "defs", defs);
    // Nested groups have the same class as their parent, so a walk over the definitions has to
    // recurse through sub_groups as well as read defs.
    ORVAML_LIST(defGroup, defGroup_, "sub_groups", subGroups);
    defGroup.def(
        "merge",
        [](defGroup_& self, const boost::shared_ptr<defGroup_>& other, const py::dict& typeIdMap) {
            // The default argument is a single dict made at registration and shared by later
            // calls. Copying it into a local map keeps a merge from writing into it, so the next
            // call still starts empty. It also means that whatever the merge adds to the map is
            // dropped on return; only the group shows the outcome.
            std::map<int, int> map = toIntMap(typeIdMap);
            self.merge(other, map);
        },
        py::arg("other"), py::arg("type_id_map") = py::dict());

    auto def = defineClass<Def_, Object_>(m, "Def", "A definition with its values");
    addName(def);
    ORVAML_LIST(def, Def_, "values", values);
    def.def("merge", [](Def_& self, const boost::shared_ptr<Def_>& other) { self.merge(other); }, py::arg("other"));

    auto termVector = defineClass<TermVector_, RefObject_>(m, "TermVector", "A relation between terms");
    // Arity has its own setter and is not derived here from term_ids. A relation over terms 4 and
    // 9 has arity 2, and appending a third id to the list does not pass through that setter, so
    // keep the two in step.
    ORVAML_PROP(termVector, TermVector_, "arity", getArity, setArity);
    ORVAML_PROP(termVector, TermVector_, "occurrences", getOccurrences, setOccurrences);
    ORVAML_PROP(termVector, TermVector_, "documents", getDocuments, setDocuments);
    ORVAML_PROP(termVector, TermVector_, "used", getUsed, setUsed);
    ORVAML_PROP(termVector, TermVector_, "value", getValue, setValue);
    ORVAML_LIST(termVector, TermVector_, "term_ids", termIds);
    termVector.def("merge", [](TermVector_& self, const boost::shared_ptr<TermVector_>& other) { self.merge(other); },
                   py::arg("other"));

    // Built like TermVector but over concept ids. It has no used flag and no merge of its own in
    // Python.
    auto conceptVector = defineClass<ConceptVector_, RefObject_>(m, "ConceptVector", "A vector of concepts");
    ORVAML_PROP(conceptVector, ConceptVector_, "arity", getArity, setArity);
    ORVAML_PROP(conceptVector, ConceptVector_, "occurrences", getOccurrences, setOccurrences);
    ORVAML_PROP(conceptVector, ConceptVector_, "documents", getDocuments, setDocuments);
    ORVAML_PROP(conceptVector, ConceptVector_, "value", getValue, setValue);
    ORVAML_LIST(conceptVector, ConceptVector_, "concept_ids", conceptIds);

    auto cluster = defineClass<Cluster_, RefObject_>(m, "Cluster", "A cluster with its two groups");
    addName(cluster);
    ORVAML_PROP(cluster, Cluster_, "threshold", getThreshold, setThreshold);
    ORVAML_PROP(cluster, Cluster_, "saturated", getSaturated, setSaturated);
    // The two groups are single properties, not a list, so each is replaced by assigning a whole
    // LexGroup. To change the contents of one, edit the elements of the group that the property
    // returns.
    ORVAML_PROP(cluster, Cluster_, "lex_group1", getLexGroup1, setLexGroup1);
    ORVAML_PROP(cluster, Cluster_, "lex_group2", getLexGroup2, setLexGroup2);
}

} // namespace orvamlpy
