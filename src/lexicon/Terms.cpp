// Terms and concepts.
#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "ORVAMLUtil.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "vocab/Enums.h"
#include "writing/OutputContext.h"

namespace LUMO {

Term_::Term_() : RefObject_(OT_TERM, -1) {}

// A term built by hand has not been counted in any document yet.
Term_::Term_(const std::string& form, int occurrences, int leadTerm, int senseNumber, int id)
    : RefObject_(OT_TERM, id),
      form(form),
      occurrences(occurrences),
      documents(0),
      leadTerm(leadTerm),
      senseNumber(senseNumber) {}

Term_::Term_(const std::string& form, short inflect, TypeAnchor anchor, int occurrences, int leadTerm,
             int senseNumber, int id)
    : RefObject_(OT_TERM, id),
      form(form),
      anchor(anchor),
      occurrences(occurrences),
      documents(0),
      leadTerm(leadTerm),
      senseNumber(senseNumber),
      inflect(inflect) {}

Term_::~Term_() = default;

// The type and the pseudo-term flag are not written: the enclosing group gives them back.
// Global counts belong to lead terms only, and are left out when they say nothing more than
// the local ones; in lossless mode a follow term's are written when reading would not give them
// back (it takes them from the local counts).
void Term_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("tm");
    w.id("id", "t", id);
    w.attr("f", form);
    if (anchor != ANCHOR_NONE) w.word("kwa", detail::typeAnchorWord(anchor));
    w.numberIf(inflect != -1, "inf", inflect);
    w.id("l", "t", leadTerm);
    w.attr("poses", poses);
    w.numberIf(occurrences != 1, "occ", occurrences);
    w.numberIf(documents != 1, "nbD", documents);
    const bool lead = leadTerm == -1, l = w.lossless();
    w.numberIf((lead && !(globalOccurrences == 1 && occurrences == 1)) || (l && globalOccurrences != occurrences),
               "gOcc", globalOccurrences);
    w.numberIf((lead && !(globalDocuments == 1 && documents == 1)) || (l && globalDocuments != documents), "gNbD",
               globalDocuments);
    w.numberIf(senseNumber != 1, "sn", senseNumber);
    w.flag("used", used);
    if (!idx) w.word("idx", "0");
    if (!xtr) w.word("xtr", "0");
    w.endEmpty();
}

Concept_::Concept_() : RefObject_(OT_CONCEPT, -1) {}

Concept_::Concept_(const std::string& name, int occurrences, int id)
    : RefObject_(OT_CONCEPT, id), Name_(name), occurrences(occurrences), documents(0) {}

Concept_::~Concept_() = default;

void Concept_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("ct");
    w.id("id", "c", id);
    w.attr("name", name);
    w.tuple("ts", "t", termIds);
    w.tuple("sns", "", senseNumbers);
    w.numberIf(occurrences != 1, "occ", occurrences);
    w.numberIf(documents != 1, "nbD", documents);
    w.endEmpty();
}

namespace detail {

// A term takes its type and pseudo-term flag from its group; outside a group it is dropped.
// "occ" and "nbD" also set the global counts, so "gOcc" and "gNbD" count only when they follow.
// "xtr" is written only, unless reading is lossless.
ObjectPtr startTerm(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Term_> t = ctx.pool.make<Term_>();
    if (ctx.under(Ctx::LexGroup)) {
        lexGroup_& g = ctx.parent<lexGroup_>();
        t->setType(g.getType());
        t->setIsPseudoTerm(g.getRole() == ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_PSEUDO_TERM); // exact, case-sensitive
        g.elements.push_back(t);
    }
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("id")) t->setID(identifier(a.value(), l));
        else if (a.is("f")) t->setForm(a.value());
        else if (a.is("l")) t->setLeadTerm(identifier(a.value(), l));
        else if (a.is("inf")) digitFirst(a.value(), [&](int n) { t->setInflect(static_cast<short>(n)); }, l);
        else if (a.is("kwa")) t->setAnchor(ORVAMLUtil::typeAnchorFromStr(a.value()));
        else if (a.is("poses")) t->setPoses(a.value());
        else if (a.is("occ")) digitFirst(a.value(), [&](int n) {
            t->setOccurrences(n);
            t->setGlobalOccurrences(n);
        }, l);
        else if (a.is("nbD")) digitFirst(a.value(), [&](int n) {
            t->setDocuments(n);
            t->setGlobalDocuments(n);
        }, l);
        else if (a.is("gOcc")) digitFirst(a.value(), [&](int n) { t->setGlobalOccurrences(n); }, l);
        else if (a.is("gNbD")) digitFirst(a.value(), [&](int n) { t->setGlobalDocuments(n); }, l);
        else if (a.is("sn")) digitFirst(a.value(), [&](int n) { t->setSenseNumber(n); }, l);
        else if (a.is("idx")) digitFirstFlag(a.value(), [&](bool b) { t->setIdx(b); });
        else if (a.is("used")) boolText(a.value(), [&](bool b) { t->setUsed(b); });
        else if (l && a.is("xtr")) digitFirstFlag(a.value(), [&](bool b) { t->setXtr(b); });
    }
    return t;
}

ObjectPtr startConcept(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Concept_> c = ctx.pool.make<Concept_>();
    if (ctx.under(Ctx::LexGroup)) ctx.parent<lexGroup_>().elements.push_back(c);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("id")) c->setID(identifier(a.value(), l));
        else if (a.is("name")) c->setName(a.value());
        else if (a.is("occ")) digitFirst(a.value(), [&](int n) { c->setOccurrences(n); }, l);
        else if (a.is("nbD")) digitFirst(a.value(), [&](int n) { c->setDocuments(n); }, l);
        else if (a.is("ts")) idTuple(a.value(), c->termIds, l);
        else if (a.is("sns")) numberTuple(a.value(), c->senseNumbers);
    }
    return c;
}

} // namespace detail
} // namespace LUMO
