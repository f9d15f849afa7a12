// Types and type containers, terms, concepts, lexical and definition groups, vectors, clusters.
#include "Bind.h"

namespace orvamlpy {

using namespace LUMO;

// Registers the Python classes for the vocabulary side of the model: types, terms, concepts,
// vectors, clusters and the groups that hold them. Objects refer to each other by integer id
// rather than by pointer, for example a concept to its terms and a term to its type, so merging
// can mean renumbering. The map of changed type ids that TypeContainer.merge returns is what
// DefGroup.merge accepts, so containers are merged first. Term ids are renumbered in a separate
// step on LexGroup. Most properties pass straight to C++ getters and setters, and the lambdas
// convert maps and vectors to Python dicts and lists.
void bindLexicon(py::module_& m) {
    bindListView<boost::shared_ptr<Type_> >(m, "TypeList", "A live list of Type objects of the document");
    bindListView<boost::shared_ptr<TypeContainer_> >(m, "TypeContainerList", "A live list of TypeContainer objects of the document");
    bindListView<boost::shared_ptr<lexGroup_> >(m, "LexGroupList", "A live list of LexGroup objects of the document");
    bindListView<boost::shared_ptr<defGroup_> >(m, "DefGroupList", "A live list of DefGroup objects of the document");
    bindListView<boost::shared_ptr<Def_> >(m, "DefList", "A live list of Def objects of the document");

    auto typeContainer = defineClass<TypeContainer_, Object_>(m, "TypeContainer", "A list of types");
    addRole(typeContainer);
    ORVAML_PROP(typeContainer, TypeContainer_, "language", getLanguage, setLanguage,
                "The language (\"lang\"), Lang.EN by default.");
    // Since this flag is part of the merge key, changing it also changes which container a later
    // merge pairs this one with. Two containers with the same role but different flags are kept
    // apart.
    ORVAML_PROP(typeContainer, TypeContainer_, "user_defined", getUserDefined, setUserDefined,
                "Whether the user defined the types (\"userDefined\"). A merge matches containers by role and this flag.");
    ORVAML_LIST(typeContainer, TypeContainer_, "types", types,
                "The types, in the order they are written. Live: changing it changes the document.");
    typeContainer.def(
        "merge",
        [](TypeContainer_& self, const boost::shared_ptr<TypeContainer_>& other) {
            // The map starts empty and is filled by merge through a reference. If a type with id 5
            // in the other container ends up as 9 here, the result holds {5: 9}. A type that keeps
            // its id has no entry, so callers should look ids up with the id itself as fallback,
            // as in `ids.get(i, i)`.
            std::map<int, int> typeIdMap;
            self.merge(other, typeIdMap);
            return toDict(typeIdMap);
        },
        py::arg("other"), "Merges types by name or adds them; returns old type id to new for the ids that changed");

    auto type = defineClass<Type_, RefObject_>(m, "Type", "A term type");
    addName(type);
    ORVAML_PROP(type, Type_, "code", getCode, setCode,
                "A short code, e.g. \"PER\" (\"code\").");
    ORVAML_PROP(type, Type_, "color", getColor, setColor,
                "The display color, e.g. `#ff0000` (\"color\").");
    ORVAML_PROP(type, Type_, "poses", getPoses, setPoses,
                "The parts of speech (\"poses\").");
    ORVAML_PROP(type, Type_, "inflect", getInflect, setInflect,
                "The inflection code (\"inf\"); -1, the default, is not written.");
    ORVAML_PROP(type, Type_, "anchor", getAnchor, setAnchor,
                "Where the type is anchored (\"kwa\").");
    ORVAML_PROP(type, Type_, "occurrences", getOccurrences, setOccurrences,
                "How often the type occurs (\"occ\"), 1 by default.");
    ORVAML_PROP(type, Type_, "documents", getDocuments, setDocuments,
                "In how many documents (\"nbD\"), 1 by default.");
    ORVAML_PROP(type, Type_, "used", getUsed, setUsed,
                "Whether the type is used (\"used\").");
    ORVAML_PROP(type, Type_, "xtr", getXtr, setXtr,
                "The extracted mark; false is written as \"xtr\", read back only in lossless mode (Document.lossless).");
    // The id is taken over too, and the call receives only the two types, so terms, lexical groups
    // and definition groups that name the old id are not passed in to be renumbered. Or-ing the
    // used flag means a merge can turn it on but never off: false with true gives true, and true
    // with false stays true.
    type.def("merge", [](Type_& self, const boost::shared_ptr<Type_>& other) { self.merge(other); }, py::arg("other"),
             "Takes the other type's id, name, code, color, poses, inflection, anchor and counts; the used flag is or-ed, the extracted mark kept");

    auto term = defineClass<Term_, RefObject_>(m, "Term", "A term: a lead, follow, pseudo or relation term by its group");
    ORVAML_PROP(term, Term_, "form", getForm, setForm,
                "The form of the term, e.g. \"coffee\" (\"f\"), in the in-memory encoding.");
    ORVAML_PROP(term, Term_, "poses", getPoses, setPoses,
                "The parts of speech (\"poses\").");
    // A value set here lasts only in memory. If a term is given type 4 inside a group whose type
    // is 7, writing and reading the document gives the term type 7 again. To change it for good,
    // change the type of the group.
    ORVAML_PROP(term, Term_, "type", getType, setType,
                "The id of its type: set from the group when the term is read, not written.");
    // The getter's result is compared with 0 so that Python sees True or False and not the raw
    // value that isPseudoTerm returns. The setter takes a bool, so the property has the same type
    // in both directions.
    term.def_property(
        "pseudo_term", [](Term_& t) { return t.isPseudoTerm() != 0; },
        [](Term_& t, bool b) { t.setIsPseudoTerm(b); },
             "Whether it is a pseudo term (not written)");
    ORVAML_PROP(term, Term_, "inflect", getInflect, setInflect,
                "The inflection code (\"inf\"); -1, the default, is not written.");
    ORVAML_PROP(term, Term_, "anchor", getAnchor, setAnchor,
                "Where the term is anchored (\"kwa\"); TypeAnchor.NONE is not written.");
    // This makes the local count stand in for the global one: a term read with \"occ\" 12 and no
    // \"gOcc\" has global_occurrences 12.
    ORVAML_PROP(term, Term_, "occurrences", getOccurrences, setOccurrences,
                "How often the term occurs (\"occ\"), 1 by default. Reading \"occ\" also sets the global count.");
    ORVAML_PROP(term, Term_, "documents", getDocuments, setDocuments,
                "In how many documents (\"nbD\"), 1 by default. Reading \"nbD\" also sets the global count.");
    ORVAML_PROP(term, Term_, "lead_term", getLeadTerm, setLeadTerm,
                "The id of the term's lead term (\"l\"), or -1 for a term that is no follow term.");
    ORVAML_PROP(term, Term_, "sense_number", getSenseNumber, setSenseNumber,
                "The sense number (\"sn\"), 1 by default.");
    // The global count of a follow term is lost on a round trip. With a lead term set, occurrences
    // 3 and global_occurrences 40, only the 3 is written, and reading it back sets the global
    // count to 3 as well.
    ORVAML_PROP(term, Term_, "global_occurrences", getGlobalOccurrences, setGlobalOccurrences,
                "Occurrences in the whole corpus (\"gOcc\"), written for terms without a lead term.");
    ORVAML_PROP(term, Term_, "global_documents", getGlobalDocuments, setGlobalDocuments,
                "Documents in the whole corpus (\"gNbD\"), written for terms without a lead term.");
    ORVAML_PROP(term, Term_, "used", getUsed, setUsed,
                "Whether the term is used (\"used\").");
    ORVAML_PROP(term, Term_, "idx", getIdx, setIdx,
                "Whether the term is indexed (\"idx\"), true by default.");
    ORVAML_PROP(term, Term_, "xtr", getXtr, setXtr,
                "The extracted mark, true by default; false marks an orphaned term. Written as \"xtr\", read back only in lossless mode.");
    // Unlike Type.merge, this keeps the term's own id, form and type, so concepts and vectors that
    // refer to the term by id stay valid.
    term.def("merge", [](Term_& self, const boost::shared_ptr<Term_>& other) { self.merge(other); }, py::arg("other"),
             "Takes the other term's four counts; the used flag is or-ed; everything else is kept");

    // The variable is not called `concept` because that word is a keyword from C++20 on.
    auto conceptCls = defineClass<Concept_, RefObject_>(m, "Concept", "A concept over terms");
    addName(conceptCls);
    ORVAML_PROP(conceptCls, Concept_, "occurrences", getOccurrences, setOccurrences,
                "How often the concept occurs (\"occ\"), 1 by default.");
    ORVAML_PROP(conceptCls, Concept_, "documents", getDocuments, setDocuments,
                "In how many documents (\"nbD\"), 1 by default.");
    // This list and sense_numbers run in parallel, matched by position: term_ids [4, 9] with
    // sense_numbers [1, 2] means term 4 in sense 1 and term 9 in sense 2. They are two separate
    // live lists, so an insertion or removal has to be made in both at the same position.
    ORVAML_LIST(conceptCls, Concept_, "term_ids", termIds,
                "The ids of the terms of the concept (\"ts\"). Live: changing it changes the document.");
    ORVAML_LIST(conceptCls, Concept_, "sense_numbers", senseNumbers,
                "The sense number of each term (\"sns\"). Live: changing it changes the document.");

    auto lexGroup = defineClass<lexGroup_, Object_>(m, "LexGroup", "A lexical group of terms, concepts, vectors, clusters or categories");
    addName(lexGroup);
    addRole(lexGroup);
    ORVAML_PROP(lexGroup, lexGroup_, "language", getLanguage, setLanguage,
                "The language (\"lang\"), Lang.EN by default. A merge matches groups by it.");
    ORVAML_PROP(lexGroup, lexGroup_, "user_defined", getUserDefined, setUserDefined,
                "Whether the user defined the group (\"userDefined\").");
    ORVAML_PROP(lexGroup, lexGroup_, "ordered", getOrdered, setOrdered,
                "Whether the order of the elements matters (\"ordered\").");
    // A positive count is written as it stands, without a check against the elements. If a group
    // has three elements and the count is 5, then 5 is written. After adding or removing elements,
    // set it to 0 to have it counted afresh on the next write.
    ORVAML_PROP(lexGroup, lexGroup_, "num_of_elements", getNumOfElements, setNumOfElements,
                "The element count (\"nbElements\"); when 0 or less, writing sets it from the elements.");
    ORVAML_PROP(lexGroup, lexGroup_, "num_of_recurs_elements", getNumOfRecursElements, setNumOfRecursElements,
                "The count of elements with their descendants (\"nbRecursElements\"), written for taxonomies.");
    // Changing this id affects terms when they are next read; terms already in memory have a type
    // property of their own that this binding does not touch.
    ORVAML_PROP(lexGroup, lexGroup_, "type", getType, setType,
                "The id of the type the group belongs to (\"type\", written \"y3\"), -1 for none. The terms read in the group take it.");
    ORVAML_PROP(lexGroup, lexGroup_, "group_object_type", getGroupObjectType, setGroupObjectType,
                "The kind of element the group holds (\"elem\": ObjectType.TERM \"tm\", ObjectType.CONCEPT \"ct\", ObjectType.TERM_VECTOR \"tv\", ObjectType.CONCEPT_VECTOR \"cv\", ObjectType.CLUSTER \"cluster\", ObjectType.CATEGORY \"category\").");
    ORVAML_PROP(lexGroup, lexGroup_, "origin", getOrigin, setOrigin,
                "How a taxonomy was made (\"origin\"), e.g. \"docFrequency\".");
    ORVAML_PROP(lexGroup, lexGroup_, "prop", getProp, setProp,
                "The property of a taxonomy (\"prop\"), e.g. \"boolean\".");
    // There is no setter because the answer follows from the role; change the role to change it.
    // The comparison is exact, so a role of \"Taxonomy\" gives false.
    ORVAML_READONLY(lexGroup, lexGroup_, "is_taxonomy", isTaxonomy,
                "Whether the role is exactly \"TAXONOMY\".");
    // The elements can be of several classes, so the list is declared over GroupElement instead of
    // one concrete class. Keep group_object_type in line with what is put in here, since it is a
    // separate property.
    ORVAML_LIST_OF(lexGroup, lexGroup_, "elements", elements, GroupElement,
                "The elements, in the order they are written: terms, concepts, vectors, clusters or categories. Live: changing it changes the document.");
    // The limit in the methods taking `max_id` is exclusive: with 100, an element with id 100 is
    // left alone and one with id 101 is affected. Orphanizing only clears the mark, so the
    // elements stay in the group.
    lexGroup
        .def("merge", [](lexGroup_& self, const boost::shared_ptr<lexGroup_>& other) { self.merge(other); },
             py::arg("other"), "Takes the other group's fields and elements")
        .def("orphanize_lead_terms_having_id_greater_than",
             [](lexGroup_& self, int maxId) { self.findAndOrphanizedLeadTermIdGreaterThan(maxId); }, py::arg("max_id"),
             "Clears the extracted mark of every element whose id is greater than `max_id`")
        .def(
            "concepts_having_lead_term_id_greater_than",
            [](lexGroup_& self, int maxId) {
                // The method fills this vector by reference instead of returning one. With
                // `max_id` 10, a concept holding the terms 4, 12 and 15 is listed once, although
                // two of its terms are over the limit.
                std::vector<int> out;
                self.getConceptsHavingLeadTermIdGreaterThan(maxId, out);
                return toList(out);
            },
            py::arg("max_id"),
             "The id of every concept of the group holding a term id greater than `max_id`, once each")
        .def(
            "concepts_having_term_with_new_type",
            [](const boost::shared_ptr<lexGroup_>& self, const py::dict& termIdMap) {
                // Despite its name, this method changes the concepts as well as reporting them, so
                // it should run once per map. With {3: 7, 7: 9}, a term id 3 becomes 7 on the
                // first call, and a second call would turn that 7 into 9. The dict is converted to
                // a C++ map, so the caller's dict is not the object the method works on.
                std::map<int, int> map = toIntMap(termIdMap);
                std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > > out;
                // The group is passed to its own method as a shared pointer because the result
                // pairs concepts with groups held that way. This is why the lambda takes `self` as
                // a shared pointer, where the other methods take a plain reference.
                self->getConceptsHavingTermWithNewType(self, map, out);
                py::list result;
                // Both halves of each pair are wrapped as Python objects, so a script can go on
                // editing the concept and its group directly from the result.
                for (const auto& pair : out) result.append(py::make_tuple(wrap(pair.first), wrap(pair.second)));
                return result;
            },
            py::arg("term_id_map"), "Renumbers the concepts' term ids; returns (concept, group) for each one changed");

    auto defGroup = defineClass<defGroup_, Object_>(m, "DefGroup", "A definition group");
    addName(defGroup);
    addRole(defGroup);
    ORVAML_PROP(defGroup, defGroup_, "language", getLanguage, setLanguage,
                "The language (\"lang\"), always written.");
    ORVAML_PROP(defGroup, defGroup_, "bool_op", getBoolOp, setBoolOp,
                "The operator over the types (\"typesOp\"), BoolOp.OR by default.");
    ORVAML_PROP(defGroup, defGroup_, "ordered", getOrdered, setOrdered,
                "Whether the order matters (\"ordered\").");
    // These ids are also part of how a merge recognizes a sub-group, so changing them can make two
    // sub-groups that used to match count as different.
    ORVAML_LIST(defGroup, defGroup_, "type_ids", typeIds,
                "The ids of the types the group applies to (\"types\"). Live: changing it changes the document.");
    ORVAML_LIST(defGroup, defGroup_, "defs", defs,
                "The definitions, written before the sub-groups. Live: changing it changes the document.");
    ORVAML_LIST(defGroup, defGroup_, "sub_groups", subGroups,
                "The nested definition groups. Live: changing it changes the document.");
    // Sub-groups and definitions are treated differently: sub-groups are matched and combined,
    // while this group's own definitions give way to the other's. Read out any definitions that
    // must survive before the call.
    defGroup.def(
        "merge",
        [](defGroup_& self, const boost::shared_ptr<defGroup_>& other, const py::dict& typeIdMap) {
            // The map should be the one TypeContainer.merge returned for the same pair of
            // documents. With {5: 9}, the type ids [5, 6] of the other group arrive as [9, 6]. The
            // default is an empty dict, which leaves the ids as they are.
            std::map<int, int> map = toIntMap(typeIdMap);
            self.merge(other, map);
        },
        py::arg("other"), py::arg("type_id_map") = py::dict(),
             "Takes the other group's fields and type ids; its sub-groups are matched into this group's (name, role, language and type ids), its definitions replace this group's. Type ids are renumbered through `type_id_map` (old id to new)");

    auto def = defineClass<Def_, Object_>(m, "Def", "A definition with its values");
    addName(def);
    ORVAML_LIST(def, Def_, "values", values,
                "The values, one \"val\" element each. Live: changing it changes the document.");
    // The other definition's values take the place of the present ones; the two lists are not
    // joined.
    def.def("merge", [](Def_& self, const boost::shared_ptr<Def_>& other) { self.merge(other); }, py::arg("other"),
             "Takes the other definition's name and values");

    auto termVector = defineClass<TermVector_, RefObject_>(m, "TermVector", "A relation between terms");
    // The arity is a property separate from term_ids, so a script that adds or removes a term
    // should set both. A vector left at arity 0 is written without the attribute.
    ORVAML_PROP(termVector, TermVector_, "arity", getArity, setArity,
                "The number of terms (\"arity\"), held in 16 bits; 0 and less is not written.");
    ORVAML_PROP(termVector, TermVector_, "occurrences", getOccurrences, setOccurrences,
                "How often it occurs (\"occ\"), 1 by default.");
    ORVAML_PROP(termVector, TermVector_, "documents", getDocuments, setDocuments,
                "In how many documents (\"nbD\"), 1 by default.");
    ORVAML_PROP(termVector, TermVector_, "used", getUsed, setUsed,
                "Whether it is used (\"used\").");
    ORVAML_PROP(termVector, TermVector_, "value", getValue, setValue,
                "Its value (\"value\"), 0 by default.");
    ORVAML_LIST(termVector, TermVector_, "term_ids", termIds,
                "The ids of its terms (\"ts\"), in order. Live: changing it changes the document.");
    // The counts are not added up here, in contrast to Term.merge, which takes them from the other
    // object. A caller that wants new counts sets them itself.
    termVector.def("merge", [](TermVector_& self, const boost::shared_ptr<TermVector_>& other) { self.merge(other); },
                   py::arg("other"),
             "Or-s the used flag; everything else is kept");

    auto conceptVector = defineClass<ConceptVector_, RefObject_>(m, "ConceptVector", "A vector of concepts");
    // The value left out differs from TermVector: an arity of 2 is written there but omitted here,
    // while 3 is written in both. Code that reads the output must not apply one rule to both kinds
    // of vector.
    ORVAML_PROP(conceptVector, ConceptVector_, "arity", getArity, setArity,
                "The number of concepts (\"arity\"), held in 16 bits; 2 is not written.");
    // A count of 1 is the default and leaves no attribute in the output, so a missing \"occ\"
    // stands for 1 and not for 0.
    ORVAML_PROP(conceptVector, ConceptVector_, "occurrences", getOccurrences, setOccurrences,
                "How often it occurs (\"occ\"), written when above 1.");
    ORVAML_PROP(conceptVector, ConceptVector_, "documents", getDocuments, setDocuments,
                "In how many documents (\"nbD\"), written when above 1.");
    ORVAML_PROP(conceptVector, ConceptVector_, "value", getValue, setValue,
                "Its value (\"value\"), 0 by default.");
    ORVAML_LIST(conceptVector, ConceptVector_, "concept_ids", conceptIds,
                "The ids of its concepts (\"cs\"), in order. Live: changing it changes the document.");

    auto cluster = defineClass<Cluster_, RefObject_>(m, "Cluster", "A cluster with its two groups");
    addName(cluster);
    // Only -1 stands for no threshold. A threshold of 0 is a real value and is written.
    ORVAML_PROP(cluster, Cluster_, "threshold", getThreshold, setThreshold,
                "The threshold (\"threshold\"); -1, the default, is not written.");
    ORVAML_PROP(cluster, Cluster_, "saturated", getSaturated, setSaturated,
                "Whether the cluster is saturated (\"saturated\").");
    // Both groups are written under the same element name, so their order is what tells the first
    // from the second. Either can be None, so check before using its members.
    ORVAML_PROP(cluster, Cluster_, "lex_group1", getLexGroup1, setLexGroup1,
                "The first of its two groups (the first \"lexGroup\" inside it), or None.");
    ORVAML_PROP(cluster, Cluster_, "lex_group2", getLexGroup2, setLexGroup2,
                "The second of its two groups, or None.");
}

} // namespace orvamlpy
