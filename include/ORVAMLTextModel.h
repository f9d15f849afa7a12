// The text model: the lexicon of a document.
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

// Terms, each with the type of the group that holds it.
typedef std::vector<std::pair<boost::shared_ptr<Term_>, int> > TermPairList;

class ORVAML_API TextModel_ : public Object_, public Serializable_ {
public:
    TextModel_();
    explicit TextModel_(TextModelRole role);
    TextModel_(const TextModel_&) = default;
    TextModel_& operator=(const TextModel_&) = default;
    ~TextModel_() override;

    TextModelRole getRole() const { return role; }
    void setRole(TextModelRole r) { role = r; }
    int getNbTermsInView() const { return nbTermsInView; }
    void setNbTermsInView(int n) { nbTermsInView = n; }
    int getNbTermsOccTotal() const { return nbTermsOccTotal; }
    void setNbTermsOccTotal(int n) { nbTermsOccTotal = n; }
    bool getbOntologyLinksAvailable() const { return bOntologyLinksAvailable; }
    void setbOntologyLinksAvailable(bool b) { bOntologyLinksAvailable = b; }
    boost::shared_ptr<Index_> getIndex() const { return index; }
    void setIndex(boost::shared_ptr<Index_> i) { index = i; }
    boost::shared_ptr<ParameterContainer_> getView() const { return view; }
    // Holds `v` as the view, of kind OT_VIEW with the element name "view"; an empty `v` only
    // clears the view.
    void setView(boost::shared_ptr<ParameterContainer_> v);
    // Keeps a copy of `forms` and hands every group now in lexGroups a reference to that copy.
    void setOutputLeadTermsForm(std::set<std::string>& forms);
    /// Points `group` at this model's copy of the lead-term forms (at none before
    /// setOutputLeadTermsForm); the merges do so for every group they add to lexGroups.
    void adoptLexGroup(const boost::shared_ptr<lexGroup_>& group) const;
    // Empties the index's files and matches and zeroes its file, document and segment counts.
    void clearIndex();

    // Merging.
    void merge(const boost::shared_ptr<TextModel_>& other);
    // Merges a lead-term, follow-term, pseudo-term or relation group term by term.
    void mergeTermLexGroups(const boost::shared_ptr<lexGroup_>& group, bool replace);

    // Lead terms and term sets. The two maps are caches the caller loads and unloads.
    void loadLeadTermsInMap();
    void unloadLeadTermsMap();
    void loadFollowTermsInMap();
    void unloadFollowTermsMap();
    void findLeadTermByForm(std::string form, int type, boost::shared_ptr<Term_>& out);
    void findTermsHavingLeadTerm(int leadTermId, TermPairList& out);
    void getLeadFollowTerms(TermPairList& out);
    void getLeadTermIDs(std::vector<int>& out);
    void getLeadTermForms(std::set<std::string>& out);
    // Returns the number of forms then in `out`.
    int getPseudoTermForms(std::set<std::string>& out);
    void getLeadTermAndPseudoTermForms(std::set<std::string>& out);
    void getPseudoTerms(TermPairList& out);
    void getTermCounts(int& lead, int& follow, int& pseudo, int& relation);
    void getTermTokens(std::set<std::string>& out);
    void getTermTypeMap(ORVAML& document, std::map<int, boost::shared_ptr<Type_> >& out);
    void sortLexGroups();

    // Orphaning and descriptor upkeep after a new extraction.
    void orphanizeLeadTermsHavingIdGreaterThan(int maxId);
    void getConceptsHavingLeadTermIdGreaterThan(int maxId, std::vector<int>& out);
    void getConceptsHavingTermWithNewType(
        std::map<int, int>& termIdMap,
        std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > >& out);
    // Renumbers every term descriptor of every category through `termIdMap`; true when an orphan
    // descriptor (a target that is gone) was met. Orphans stay as they are.
    bool orphanizeDescriptors(const std::vector<int>& typeIds, const std::vector<int>& conceptIds, int maxTermId,
                              std::map<int, int> termIdMap);
    void getTypeIDsInCategories(std::vector<int>& out);
    void getTypeNamesInCategories(ORVAML& document, std::set<std::string>& out);
    bool isSequenceOpDefinedInCategories();

    void toXML(std::ostream& out, void* context) override;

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
