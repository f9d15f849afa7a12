/// \file
/// The text model: the lexicon of a document, with the operations on its lead terms, term sets and category
/// descriptors.
#ifndef ORVAML_TEXT_MODEL_H
#define ORVAML_TEXT_MODEL_H

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAMLObject.h"

namespace LUMO {

class Index_;
class ParameterContainer_;
class lexGroup_;
class Term_;
class Type_;
class Concept_;
class RefObject_;
class DescriptorContainer_;
class ORVAML;

/// A list of terms, each with the type id of the group that holds it.
typedef std::vector<std::pair<boost::shared_ptr<Term_>, int> > TermPairList;

/// The text model (element "textModel"): its view, its lexical groups and its index.
///
/// The lexical groups of four roles carry the extracted vocabulary: lead terms ("XT_LEAD_TERMS"), follow terms
/// ("XT_FOLLOW_TERMS", each naming its lead term), pseudo terms ("TLA_PSEUDO_TERM") and relations
/// ("TLA_RELATION", term vectors); roles are compared exactly. Two caches serve repeated lookups of lead terms
/// by form and of follow terms by lead term; the caller loads and unloads them, and they do not follow later
/// changes to the groups.
class ORVAML_API TextModel_ : public Object_, public Serializable_ {
public:
    /// An empty model of role TM_ROLE_SUMMARY, without view or index.
    TextModel_();
    /// An empty model of that role.
    explicit TextModel_(TextModelRole role);
    ///@{
    /// Copies the fields and the two lead-term caches; the groups, view and index are shared, not copied.
    TextModel_(const TextModel_&) = default;
    TextModel_& operator=(const TextModel_&) = default;
    ~TextModel_() override;
    ///@}

    ///@{
    /// Its role ("role"): TM_ROLE_SUMMARY, the default and not written, or TM_ROLE_FULL.
    TextModelRole getRole() const { return role; }
    void setRole(TextModelRole r) { role = r; }
    ///@}
    ///@{
    /// The number of terms seen ("nbTermsSeen"); -1, the default, is not written.
    int getNbTermsInView() const { return nbTermsInView; }
    void setNbTermsInView(int n) { nbTermsInView = n; }
    ///@}
    ///@{
    /// The total of term occurrences ("nbTermsOccTotal"); -1 is not written.
    int getNbTermsOccTotal() const { return nbTermsOccTotal; }
    void setNbTermsOccTotal(int n) { nbTermsOccTotal = n; }
    ///@}
    ///@{
    /// Whether ontology links are available ("bOntologyLinksAvailable").
    bool getbOntologyLinksAvailable() const { return bOntologyLinksAvailable; }
    void setbOntologyLinksAvailable(bool b) { bOntologyLinksAvailable = b; }
    ///@}
    ///@{
    /// The index, or an empty pointer; setting shares `i`.
    boost::shared_ptr<Index_> getIndex() const { return index; }
    void setIndex(boost::shared_ptr<Index_> i) { index = i; }
    ///@}
    /// The view, a parameter container of kind OT_VIEW, or an empty pointer.
    boost::shared_ptr<ParameterContainer_> getView() const { return view; }
    /// Holds `v` (shared) as the view, setting its kind to OT_VIEW and its element name to "view"; an empty `v`
    /// only clears the view.
    void setView(boost::shared_ptr<ParameterContainer_> v);
    /// Keeps a copy of `forms` and points every group now in lexGroups at that copy; the groups share its
    /// ownership, so it outlives the model as long as a group refers to it.
    void setOutputLeadTermsForm(std::set<std::string>& forms);
    /// Points `group` at this model's copy of the lead-term forms (at none before
    /// setOutputLeadTermsForm); the merges do so for every group they add to lexGroups.
    void adoptLexGroup(const boost::shared_ptr<lexGroup_>& group) const;
    /// Empties the index's files and matches and zeroes its file, document and segment counts; the index stays.
    void clearIndex();

    // Merging.
    /// Merges another model into this one: takes its role and counts, matches its groups into lexGroups (a
    /// matched group takes the other's fields and elements; see ORVAML::merge), merges its view when the names
    /// agree (or takes it when there is none) and its index (or takes it). Groups it adds refer to this model's
    /// lead-term set. Does nothing for this model itself.
    void merge(const boost::shared_ptr<TextModel_>& other);
    /// Merges a group of lead, follow or pseudo terms or relations term by term into the first group here of
    /// the same role and type. With `replace` the found group's elements become the other's. Otherwise a known
    /// term (by id) takes the new counts (Term_::merge), a new term is appended, the others stay; a relation is
    /// matched by its exact term-id sequence and dropped when it has none. Without a group of that role and
    /// type, `group` is appended (a relation group is not). Other roles are ignored.
    void mergeTermLexGroups(const boost::shared_ptr<lexGroup_>& group, bool replace);

    // Lead terms and term sets.
    /// Enters every lead term into the lead-term cache under its form. The cache is not emptied first: loading
    /// twice enters every term twice.
    void loadLeadTermsInMap();
    /// Empties the lead-term cache.
    void unloadLeadTermsMap();
    /// Enters every follow term into the follow-term cache under the id of its lead term, with its group's
    /// type. Not emptied first.
    void loadFollowTermsInMap();
    /// Empties the follow-term cache.
    void unloadFollowTermsMap();
    /// Sets `out` to the last lead term of the cache with exactly that form whose type differs from `type`;
    /// leaves `out` as it was when there is none or the cache is not loaded (loadLeadTermsInMap).
    void findLeadTermByForm(std::string form, int type, boost::shared_ptr<Term_>& out);
    /// Empties `out`, then appends the follow terms of the lead term `leadTermId` from the follow-term cache
    /// (empty unless loadFollowTermsInMap was called).
    void findTermsHavingLeadTerm(int leadTermId, TermPairList& out);
    /// Appends every lead term, each followed by its follow terms, with their groups' types. Loads the
    /// follow-term cache and empties it afterwards, whatever it held before.
    void getLeadFollowTerms(TermPairList& out);
    /// Appends the id of every lead term.
    void getLeadTermIDs(std::vector<int>& out);
    /// Inserts the form of every lead term.
    void getLeadTermForms(std::set<std::string>& out);
    /// Inserts the form of every pseudo term; returns the number of forms then in `out`.
    int getPseudoTermForms(std::set<std::string>& out);
    /// Inserts the forms of every lead term and pseudo term.
    void getLeadTermAndPseudoTermForms(std::set<std::string>& out);
    /// Appends every pseudo term with its group's type.
    void getPseudoTerms(TermPairList& out);
    /// Sets the four counts to the number of elements of all groups of each role.
    void getTermCounts(int& lead, int& follow, int& pseudo, int& relation);
    /// Inserts every space-separated word of the forms of the lead and follow terms.
    void getTermTokens(std::set<std::string>& out);
    /// Maps the id of every lead term to the type of its group, found among the document-level types of
    /// `document` (an empty pointer when none has that id); an id already in `out` keeps its entry.
    void getTermTypeMap(ORVAML& document, std::map<int, boost::shared_ptr<Type_> >& out);
    /// Orders lexGroups by element kind, term groups by descending role (lead, follow, pseudo); stable.
    void sortLexGroups();

    // Orphaning and descriptor upkeep after a new extraction.
    /// Clears the extracted mark of every lead term and pseudo term whose id is greater than `maxId`; the terms
    /// stay in their groups.
    void orphanizeLeadTermsHavingIdGreaterThan(int maxId);
    /// Appends the id of every concept of the concept groups that holds a term id greater than `maxId`.
    void getConceptsHavingLeadTermIdGreaterThan(int maxId, std::vector<int>& out);
    /// Renumbers the term ids of every concept of the concept groups through `termIdMap` (old id to new) and
    /// appends each concept changed, with its group.
    void getConceptsHavingTermWithNewType(
        std::map<int, int>& termIdMap,
        std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > >& out);
    /// Renumbers every term descriptor of every category (sub-categories included) through `termIdMap` (old id
    /// to new), and tells whether
    /// an orphan was met: a type descriptor whose type is not in `typeIds`, a concept descriptor whose concept
    /// is in `conceptIds`, or a term descriptor above `maxTermId` that the map does not renumber. Orphans stay
    /// in place for the caller to handle.
    bool orphanizeDescriptors(const std::vector<int>& typeIds, const std::vector<int>& conceptIds, int maxTermId,
                              std::map<int, int> termIdMap);
    /// Appends, once each, the id of every type a type descriptor of a category or sub-category refers to, in
    /// the order of the category trees (depth first) and of their rules.
    void getTypeIDsInCategories(std::vector<int>& out);
    /// Inserts the names of those types, as the document-level type containers of `document` name them.
    void getTypeNamesInCategories(ORVAML& document, std::set<std::string>& out);
    /// Whether a descriptor container of a category uses BOOL_OP_SEQUENCE or BOOL_OP_TL, or the scope SCOPE_TL.
    bool isSequenceOpDefinedInCategories();

    /// Writes the element "textModel": its view, its groups, then its index.
    void toXML(std::ostream& out, void* context) override;

    /// The lexical groups, in the order they are written.
    std::vector<boost::shared_ptr<lexGroup_> > lexGroups;

private:
    void getTermSetForType(std::map<int, boost::shared_ptr<RefObject_> >& out, int type, const std::string& role);
    bool orphanizeDescriptors(const boost::shared_ptr<DescriptorContainer_>& container,
                              const std::vector<int>& typeIds, const std::vector<int>& conceptIds, int maxTermId,
                              std::map<int, int>& termIdMap);
    bool isSeqOpDefinedInDescriptorContainer(const boost::shared_ptr<DescriptorContainer_>& container);

    TextModelRole role = TM_ROLE_SUMMARY;
    int nbTermsInView = -1;
    int nbTermsOccTotal = -1;
    bool bOntologyLinksAvailable = false;
    boost::shared_ptr<Index_> index;
    boost::shared_ptr<ParameterContainer_> view;
    std::multimap<int, std::pair<boost::shared_ptr<Term_>, int> > followTermsMap;
    std::multimap<std::string, boost::shared_ptr<Term_> > leadTermsMap;
    // Shared with the groups that refer to it, so that none outlives it.
    boost::shared_ptr<std::set<std::string> > outputLeadTermsForm;
};

} // namespace LUMO

#endif
