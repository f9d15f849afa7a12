// The text model with its lead-term, term-set, orphaning and descriptor operations.
#include <set>

#include "Bind.h"

namespace orvamlpy {

using namespace LUMO;

namespace {

// Keeps the library's order and any repeated terms. Each term goes through wrap, so Python sees it
// by its own class, while the second half of the pair stays a plain number.
py::list pairs(const TermPairList& terms) {
    py::list out;
    for (const auto& pair : terms) out.append(py::make_tuple(wrap(pair.first), pair.second));
    return out;
}

// Repeated values collapse into one, and a value that is neither str nor bytes raises TypeError. A
// plain str is itself an iterable of characters, so passing "ab" gives the two forms "a" and "b";
// a single form has to be put in a list.
std::set<std::string> toStringSet(const py::iterable& values) {
    std::set<std::string> out;
    for (py::handle h : values) out.insert(toStd(h));
    return out;
}

// A term set answered by filling a std::set: a list in its (byte) order.
template <class F>
py::list forms(F fill) {
    // The set does both the sorting and the removal of repeats. std::string compares bytes as
    // unsigned, so "Z" comes before "a", and a form starting with an accented letter in UTF-8
    // comes after all ASCII ones. This is not the order a reader of the language would expect.
    std::set<std::string> out;
    fill(out);
    return toList(out);
}

} // namespace

// Library methods that answer through an output argument get a local one here, which is converted
// once the call is over, so Python sees an ordinary return value. The two find methods read caches
// instead of the groups: the matching load method has to run first, and again, after an unload,
// when the terms have changed.
void bindTextModel(py::module_& m) {
    auto model = defineClass<TextModel_, Object_>(m, "TextModel", "The text model: the lexicon of a document");
    ORVAML_PROP(model, TextModel_, "role", getRole, setRole,
                "Its role (\"role\"): TextModelRole.SUMMARY, the default and not written, or TextModelRole.FULL.");
    ORVAML_PROP(model, TextModel_, "nb_terms_in_view", getNbTermsInView, setNbTermsInView,
                "The number of terms seen (\"nbTermsSeen\"); -1, the default, is not written.");
    ORVAML_PROP(model, TextModel_, "nb_terms_occ_total", getNbTermsOccTotal, setNbTermsOccTotal,
                "The total of term occurrences (\"nbTermsOccTotal\"); -1 is not written.");
    ORVAML_PROP(model, TextModel_, "ontology_links_available", getbOntologyLinksAvailable, setbOntologyLinksAvailable,
                "Whether ontology links are available (\"bOntologyLinksAvailable\").");
    ORVAML_PROP(model, TextModel_, "index", getIndex, setIndex,
                "The index, or None; setting shares the object.");
    // Setting it names the container's element "view"; None clears the view.
    ORVAML_PROP(model, TextModel_, "view", getView, setView,
                "The view, a parameter container of kind ObjectType.VIEW, or None.");
    ORVAML_LIST(model, TextModel_, "lex_groups", lexGroups,
                "The lexical groups, in the order they are written. Live: changing it changes the document.");
    model
        .def(
            "set_output_lead_terms_form", [](TextModel_& self, const py::iterable& values) {
                // The whole iterable is converted before the model is touched, so a wrong value
                // raises TypeError and leaves the earlier forms in place. A group put into
                // lex_groups after this call is not reached by it.
                std::set<std::string> set = toStringSet(values);
                self.setOutputLeadTermsForm(set);
            },
            py::arg("forms"), "Keeps a copy of the forms and hands it to every group now in lex_groups")
        .def("clear_index", [](TextModel_& self) { self.clearIndex(); },
             "Empties the index's files and matches and zeroes its file, document and segment counts; the index stays")
        .def("merge", [](TextModel_& self, const boost::shared_ptr<TextModel_>& other) { self.merge(other); },
             py::arg("other"),
             "Merges another model into this one: its role and counts, its groups matched into lex_groups, its view and its index. Does nothing for this model itself")
        .def("merge_term_lex_groups",
             [](TextModel_& self, const boost::shared_ptr<lexGroup_>& group, bool replace) {
                 self.mergeTermLexGroups(group, replace);
             },
             py::arg("group"), py::arg("replace") = false,
             "Merges a lead-term, follow-term, pseudo-term or relation group term by term")
        // Lead terms and term sets.
        .def("load_lead_terms_in_map", [](TextModel_& self) { self.loadLeadTermsInMap(); },
             "Enters every lead term into the lead-term cache under its form (not emptied first: loading twice enters every term twice)")
        .def("unload_lead_terms_map", [](TextModel_& self) { self.unloadLeadTermsMap(); },
             "Empties the lead-term cache")
        .def("load_follow_terms_in_map", [](TextModel_& self) { self.loadFollowTermsInMap(); },
             "Enters every follow term into the follow-term cache under the id of its lead term, with its group's type (not emptied first)")
        .def("unload_follow_terms_map", [](TextModel_& self) { self.unloadFollowTermsMap(); },
             "Empties the follow-term cache")
        .def(
            "find_lead_term_by_form",
            [](TextModel_& self, const py::object& form, int type) {
                // Stays null when nothing matches, and wrap turns null into None. The type
                // argument excludes rather than selects: with type=5, a lead term of that form
                // whose type is 5 is passed over and one of type 6 can be returned.
                boost::shared_ptr<Term_> out;
                self.findLeadTermByForm(toStd(form), type, out);
                return wrap(out);
            },
            py::arg("form"), py::arg("type") = -1,
            "From the loaded lead-term map: the last lead term of that form whose type is not `type`, or None")
        .def(
            "find_terms_having_lead_term",
            [](TextModel_& self, int leadTermId) {
                // Looks up one lead term in the cache filled by load_follow_terms_in_map. As that
                // cache is not emptied before loading, two loads without an unload between them
                // make each follow term appear twice here.
                TermPairList out;
                self.findTermsHavingLeadTerm(leadTermId, out);
                return pairs(out);
            },
            py::arg("lead_term_id"), "From the loaded follow-term map: (term, group type) pairs")
        .def(
            "lead_follow_terms",
            [](TextModel_& self) {
                // Flattens the groups into one list. A lead term L with follow terms F1 and F2
                // gives L, F1, F2 in a row, so a caller who needs the grouping has to tell lead
                // from follow terms by the second value of each pair.
                TermPairList out;
                self.getLeadFollowTerms(out);
                return pairs(out);
            },
            "Each lead term, then its follow terms, as (term, group type) pairs")
        .def("lead_term_ids",
             [](TextModel_& self) {
                 // A vector, unlike the sets used for the forms below: the ids keep the library's
                 // order and nothing here removes repeats.
                 std::vector<int> out;
                 self.getLeadTermIDs(out);
                 return toList(out);
             },
             "The id of every lead term")
        .def("lead_term_forms", [](TextModel_& self) { return forms([&](std::set<std::string>& out) { self.getLeadTermForms(out); }); },
             "The forms of the lead terms, sorted by their bytes, each once")
        .def("pseudo_term_forms",
             [](TextModel_& self) { return forms([&](std::set<std::string>& out) { self.getPseudoTermForms(out); }); },
             "The forms of the pseudo terms, sorted by their bytes, each once")
        .def("lead_term_and_pseudo_term_forms",
             [](TextModel_& self) {
                 // Capturing by reference is enough because forms runs the lambda before it
                 // returns and keeps no copy of it. The set filled here is the local one inside
                 // forms.
                 return forms([&](std::set<std::string>& out) { self.getLeadTermAndPseudoTermForms(out); });
             },
             "The forms of the lead and pseudo terms, sorted by their bytes, each once")
        .def("term_tokens", [](TextModel_& self) { return forms([&](std::set<std::string>& out) { self.getTermTokens(out); }); },
             "Every space-separated word of the forms of the lead and follow terms, sorted, each once")
        .def("pseudo_terms",
             [](TextModel_& self) {
                 TermPairList out;
                 self.getPseudoTerms(out);
                 return pairs(out);
             },
             "Every pseudo term with its group's type id, as (term, type) pairs")
        .def(
            "term_counts",
            [](TextModel_& self) {
                // All four start at 0, so the tuple holds defined numbers even if the library adds
                // to its arguments instead of assigning them. The order of the arguments is the
                // order of the tuple.
                int lead = 0, follow = 0, pseudo = 0, relation = 0;
                self.getTermCounts(lead, follow, pseudo, relation);
                return py::make_tuple(lead, follow, pseudo, relation);
            },
            "(lead, follow, pseudo, relation)")
        .def(
            "term_type_map",
            [](TextModel_& self, ORVAML& document) {
                // Being a map, it holds one type for each term id. The document is needed as well
                // as the model because the terms are resolved to Type objects, not just to type
                // numbers.
                std::map<int, boost::shared_ptr<Type_> > out;
                self.getTermTypeMap(document, out);
                py::dict result;
                // A term id mapped to a null type shows up as None, so the key is still present.
                // The keys go in by ascending id.
                for (const auto& entry : out) result[py::int_(entry.first)] = wrap(entry.second);
                return result;
            },
            py::arg("document"), "Term id to the type of the term")
        .def("sort_lex_groups", [](TextModel_& self) { self.sortLexGroups(); },
             "Orders lex_groups by element kind, term groups by descending role (lead, follow, pseudo); stable")
        // Orphaning and descriptor upkeep.
        .def("orphanize_lead_terms_having_id_greater_than",
             [](TextModel_& self, int maxId) { self.orphanizeLeadTermsHavingIdGreaterThan(maxId); }, py::arg("max_id"),
             "Clears the extracted mark of every lead and pseudo term whose id is greater than `max_id`; the terms stay in their groups")
        .def(
            "concepts_having_lead_term_id_greater_than",
            [](TextModel_& self, int maxId) {
                // The bound itself is not included: with max_id 100, a concept holding the terms
                // 100 and 101 is reported because of 101, and one holding just 100 is not.
                std::vector<int> out;
                self.getConceptsHavingLeadTermIdGreaterThan(maxId, out);
                return toList(out);
            },
            py::arg("max_id"),
             "The id of every concept of the concept groups that holds a term id greater than `max_id`")
        .def(
            "concepts_having_term_with_new_type",
            [](TextModel_& self, const py::dict& termIdMap) {
                // A copy of the caller's dict as a std::map, so the dict itself stays as it was.
                // The call changes the model: with {12: 40}, a concept that held term 12 holds 40
                // afterwards and is among the results. Applying the same map again could renumber
                // ids that are already new.
                std::map<int, int> map = toIntMap(termIdMap);
                std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > > out;
                self.getConceptsHavingTermWithNewType(map, out);
                py::list result;
                for (const auto& pair : out) result.append(py::make_tuple(wrap(pair.first), wrap(pair.second)));
                return result;
            },
            py::arg("term_id_map"), "Renumbers the concepts' term ids; returns (concept, group) for each one changed")
        .def(
            "orphanize_descriptors",
            [](TextModel_& self, const py::iterable& typeIds, const py::iterable& conceptIds, int maxTermId,
               const py::dict& termIdMap) {
                // The iterables and the dict are converted before the library is entered, so a
                // value that is not a 32-bit int raises TypeError with no descriptor renumbered.
                // C++ leaves the order of these conversions open, so with several bad arguments it
                // is not fixed which one is named.
                return self.orphanizeDescriptors(toIntVector(typeIds), toIntVector(conceptIds), maxTermId,
                                                 toIntMap(termIdMap));
            },
            py::arg("type_ids"), py::arg("concept_ids"), py::arg("max_term_id"), py::arg("term_id_map"),
            "Renumbers every term descriptor through term_id_map; True when an orphan descriptor was met")
        .def("type_ids_in_categories",
             [](TextModel_& self) {
                 // A vector, to keep the order of the category trees; a set would sort the ids by
                 // number.
                 std::vector<int> out;
                 self.getTypeIDsInCategories(out);
                 return toList(out);
             },
             "The id of every type a type descriptor of a category refers to, once each, in the order of the category trees")
        .def(
            "type_names_in_categories",
            [](TextModel_& self, ORVAML& document) {
                // A set, so the names come out by their bytes and not in tree order. Two types
                // with the same name give one entry, so this list may be shorter than the list of
                // ids and must not be paired with it by position.
                std::set<std::string> out;
                self.getTypeNamesInCategories(document, out);
                return toList(out);
            },
            py::arg("document"),
             "The names of those types, as the document-level type containers of `document` name them, sorted")
        .def("is_sequence_op_defined_in_categories", [](TextModel_& self) { return self.isSequenceOpDefinedInCategories(); },
             "Whether a rule of a category uses the sequence or text-link operator, or the text-link scope");
}

} // namespace orvamlpy
