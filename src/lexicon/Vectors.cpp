// Term vectors, concept vectors and clusters.
#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "vocab/Text.h"
#include "writing/OutputContext.h"

namespace LUMO {

TermVector_::TermVector_() : RefObject_(OT_TERM_VECTOR, -1) {}

TermVector_::TermVector_(int arity, int occurrences, int id)
    : RefObject_(OT_TERM_VECTOR, id), arity(static_cast<short>(arity)), occurrences(occurrences) {}

TermVector_::~TermVector_() = default;

// An arity not yet known is taken from the tuple and kept. A negative one is written only in
// lossless mode (reading would give 0).
void TermVector_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("tv");
    w.id("id", "r", id);
    w.tuple("ts", "t", termIds);
    w.numberIf(value != 0, "value", value);
    if (arity == 0) arity = static_cast<short>(termIds.size());
    w.numberIf(arity > 0 || (w.lossless() && arity != 0), "arity", arity);
    w.numberIf(occurrences != 1, "occ", occurrences);
    w.numberIf(documents != 1, "nbD", documents);
    w.flag("used", used);
    w.endEmpty();
}

ConceptVector_::ConceptVector_() : RefObject_(OT_CONCEPT_VECTOR, -1) {}

ConceptVector_::ConceptVector_(int arity, int documents, int id, int value)
    : RefObject_(OT_CONCEPT_VECTOR, id),
      arity(static_cast<short>(arity)),
      occurrences(-1),
      documents(documents),
      value(value) {}

ConceptVector_::~ConceptVector_() = default;

// Pairs are the usual case: arity 2 is the one left out. Counts of 1 or less are left out too,
// except in lossless mode, where only a count of 1 (what reading gives) is left out.
void ConceptVector_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("cv");
    w.id("id", "cv", id);
    w.tuple("cs", "c", conceptIds);
    w.numberIf(value != 0, "value", value);
    w.numberIf(arity != 2, "arity", arity);
    w.numberIf(occurrences > 1 || (w.lossless() && occurrences != 1), "occ", occurrences);
    w.numberIf(documents > 1 || (w.lossless() && documents != 1), "nbD", documents);
    w.endEmpty();
}

Cluster_::Cluster_() : RefObject_(OT_CLUSTER, -1) {}

Cluster_::Cluster_(const std::string& name, int id) : RefObject_(OT_CLUSTER, id), Name_(name) {}

Cluster_::~Cluster_() = default;

void Cluster_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    inOwnFrame([&] {
        w.start("cluster");
        w.id("id", "clr", id);
        w.attr("name", name);
        w.numberIf(threshold != -1, "threshold", threshold);
        w.flag("saturated", saturated);
        w.close();
    });
    if (lexGroup1) lexGroup1->toXML(w.stream(), w.context());
    if (lexGroup2) lexGroup2->toXML(w.stream(), w.context());
    w.end("cluster");
}

namespace detail {

ObjectPtr startTermVector(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<TermVector_> v = ctx.pool.make<TermVector_>();
    if (ctx.under(Ctx::LexGroup)) ctx.parent<lexGroup_>().elements.push_back(v);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("arity")) digitFirst(a.value(), [&](int n) { v->setArity(n); }, l);
        else if (a.is("nbD")) digitFirst(a.value(), [&](int n) { v->setDocuments(n); }, l);
        else if (a.is("id")) v->setID(identifier(a.value(), l));
        else if (a.is("occ")) digitFirst(a.value(), [&](int n) { v->setOccurrences(n); }, l);
        else if (a.is("value")) digitFirst(a.value(), [&](int n) { v->setValue(n); }, l);
        else if (a.is("ts")) idTuple(a.value(), v->termIds, l);
        else if (a.is("used")) boolText(a.value(), [&](bool b) { v->setUsed(b); });
    }
    return v;
}

// The writer leaves "arity" out for pairs, so reading starts from 2.
ObjectPtr startConceptVector(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<ConceptVector_> v = ctx.pool.make<ConceptVector_>();
    v->setArity(2);
    if (ctx.under(Ctx::LexGroup)) ctx.parent<lexGroup_>().elements.push_back(v);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("arity")) digitFirst(a.value(), [&](int n) { v->setArity(n); }, l);
        else if (a.is("nbD")) digitFirst(a.value(), [&](int n) { v->setDocuments(n); }, l);
        else if (a.is("id")) v->setID(identifier(a.value(), l));
        else if (a.is("occ")) digitFirst(a.value(), [&](int n) { v->setOccurrences(n); }, l);
        else if (a.is("value")) digitFirst(a.value(), [&](int n) { v->setValue(n); }, l);
        else if (a.is("cs")) idTuple(a.value(), v->conceptIds, l);
    }
    return v;
}

// Outside a group a cluster is still read, with its groups, and dropped.
ObjectPtr startCluster(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Cluster_> c = boost::make_shared<Cluster_>();
    if (ctx.under(Ctx::LexGroup)) ctx.parent<lexGroup_>().elements.push_back(c);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("id")) c->setID(identifier(a.value(), l));
        else if (a.is("name")) c->setName(a.value());
        else if (a.is("saturated")) {
            // A number when it starts with a digit, otherwise only the word "true" counts.
            const std::string& v = a.value();
            if (!v.empty()) c->setSaturated(isDigit(v[0]) ? atoiRule(v) != 0 : equalsIgnoreCase(v, "true"));
        } else if (a.is("threshold")) c->setThreshold(plainNumber(a.value()));
    }
    return c;
}

} // namespace detail
} // namespace LUMO
