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
    // Holds `v` as the view and names its element "view"; an empty `v` only clears the view.
    void setView(boost::shared_ptr<ParameterContainer_> v);
    // Keeps a copy of `forms` and hands every group now in lexGroups a reference to that copy.
    void setOutputLeadTermsForm(std::set<std::string>& forms);
    // Empties the index's files and matches and zeroes its file, document and segment counts.
    void clearIndex();

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<lexGroup_> > lexGroups;

private:
    TextModelRole role = TM_ROLE_SUMMARY;
    int nbTermsInView = -1;
    int nbTermsOccTotal = -1;
    bool bOntologyLinksAvailable = false;
    boost::shared_ptr<Index_> index;
    boost::shared_ptr<ParameterContainer_> view;
    std::multimap<int, std::pair<boost::shared_ptr<Term_>, int> > followTermsMap;
    std::multimap<std::string, boost::shared_ptr<Term_> > leadTermsMap;
    std::set<std::string> outputLeadTermsForm;
};

} // namespace LUMO

#endif
