// The text model container: its scalars, view, lexical groups and index.
#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLUtil.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "vocab/Text.h"
#include "writing/OutputContext.h"

namespace LUMO {

TextModel_::TextModel_() : Object_(OT_TEXT_MODEL) {}

TextModel_::TextModel_(TextModelRole role) : Object_(OT_TEXT_MODEL), role(role) {}

TextModel_::~TextModel_() = default;

void TextModel_::setView(boost::shared_ptr<ParameterContainer_> v) {
    view = v;
    // A view set here is the same kind of object as a view read from a document.
    if (view) {
        view->setElementName("view");
        view->setObjectType(OT_VIEW);
    }
}

void TextModel_::setOutputLeadTermsForm(std::set<std::string>& forms) {
    // The groups share the model's own copy: the caller's set, and the model, may go away.
    outputLeadTermsForm = boost::make_shared<std::set<std::string> >(forms);
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups)
        if (g) g->shareOutputLeadTermsForm(outputLeadTermsForm);
}

void TextModel_::adoptLexGroup(const boost::shared_ptr<lexGroup_>& group) const {
    if (group) group->shareOutputLeadTermsForm(outputLeadTermsForm);
}

void TextModel_::clearIndex() {
    if (!index) return;
    index->files.clear();
    index->matches.clear();
    index->setFileCount(0);
    index->setDocCount(0);
    index->setSegmentCount(0);
    index->setDocsUncategorized(0);
    index->setDocsUncategorizable(0);
}

void TextModel_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("textModel");
    if (role != TM_ROLE_SUMMARY) w.word("role", ORVAMLUtil::TextModelRoleToStr(role));
    w.numberIf(nbTermsInView != -1, "nbTermsSeen", nbTermsInView);
    w.numberIf(nbTermsOccTotal != -1, "nbTermsOccTotal", nbTermsOccTotal);
    w.flag("bOntologyLinksAvailable", bOntologyLinksAvailable);
    w.close();
    if (view) view->toXML(w.stream(), w.context());
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups)
        if (g) g->toXML(w.stream(), w.context());
    if (index) index->toXML(w.stream(), w.context());
    w.end("textModel");
}

namespace detail {

// Replaces the document's model wherever it stands; a later model replaces an earlier one.
ObjectPtr startTextModel(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<TextModel_> m = boost::make_shared<TextModel_>();
    ctx.doc.setTextModel(m);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("role")) m->setRole(ORVAMLUtil::TextModelRoleFromStr(a.value()));
        else if (a.is("nbTermsSeen")) digitFirst(a.value(), [&](int n) { m->setNbTermsInView(n); }, l);
        else if (a.is("nbTermsOccTotal")) digitFirst(a.value(), [&](int n) { m->setNbTermsOccTotal(n); }, l);
        else if (a.is("bOntologyLinksAvailable")) digitFirstOne(a.value(), [&](bool b) { m->setbOntologyLinksAvailable(b); });
    }
    return m;
}

} // namespace detail
} // namespace LUMO
