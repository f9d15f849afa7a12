// Lexical groups, definition groups and definitions.
#include <typeinfo>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLUtil.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "writing/OutputContext.h"

namespace LUMO {

lexGroup_::lexGroup_() : Object_(OT_LEX_GROUP) {}

lexGroup_::lexGroup_(eLang language, const std::string& name, const std::string& role, bool userDefined,
                     bool ordered, ObjectType groupObjectType, int type)
    : Object_(OT_LEX_GROUP),
      Name_(name),
      Role_(role),
      language(language),
      userDefined(userDefined),
      ordered(ordered),
      type(type),
      groupObjectType(groupObjectType) {}

lexGroup_::~lexGroup_() = default;

void lexGroup_::setOutputLeadTermsForm(std::set<std::string>& forms) {
    // Refers to the caller's set without owning it.
    outputLeadTermsForm = boost::shared_ptr<std::set<std::string> >(boost::shared_ptr<void>(), &forms);
}

namespace {

// The writer of an element whose kind names class T: a cross-cast only when its class is another
// one (a caller's own subclass); comparing the type's address avoids a string compare.
template <class T>
Serializable_* writerOf(Object_& e) {
    if (&typeid(e) == &typeid(T)) return static_cast<T*>(&e);
    return dynamic_cast<Serializable_*>(&e);
}

// Writes one element of a group when its kind is one a group holds.
void writeElement(Object_& e, XmlWriter& w) {
    Serializable_* s = nullptr;
    switch (e.getObjectType()) {
    case OT_TERM: s = writerOf<Term_>(e); break;
    case OT_TERM_VECTOR: s = writerOf<TermVector_>(e); break;
    case OT_CONCEPT: s = writerOf<Concept_>(e); break;
    case OT_CONCEPT_VECTOR: s = writerOf<ConceptVector_>(e); break;
    case OT_CLUSTER: s = writerOf<Cluster_>(e); break;
    case OT_CATEGORY: s = writerOf<Category_>(e); break;
    default: return;
    }
    if (s) s->toXML(w.stream(), w.context());
}

} // namespace

// The counts are completed here when they were not set, and kept in the group. Lossless writing
// also gives a type below -1 and the recursive count of a group that is not a taxonomy.
void lexGroup_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    inOwnFrame([&] {
        w.start("lexGroup");
        w.attr("name", name);
        w.attr("role", role);
        if (language != LANG_EN) w.word("lang", ORVAMLUtil::langToStr(language));
        if (type >= 0 || (w.lossless() && type != -1)) w.prefixed("type", "y", type);
        w.flag("userDefined", userDefined);
        w.flag("ordered", ordered);
        if (numOfElements <= 0) numOfElements = static_cast<int>(elements.size());
        w.numberIf(numOfElements > 0, "nbElements", numOfElements);
        if (isTaxonomy()) {
            if (numOfRecursElements <= 0) numOfRecursElements = numOfElements;
            w.numberIf(numOfRecursElements > 0, "nbRecursElements", numOfRecursElements);
        } else {
            w.numberIf(w.lossless() && numOfRecursElements != 0, "nbRecursElements", numOfRecursElements);
        }
        w.attr("origin", origin);
        w.attr("prop", prop);
        w.word("elem", ORVAMLUtil::elemTypeToStr(groupObjectType));
        w.close();
    });
    for (const boost::shared_ptr<Object_>& e : elements)
        if (e) writeElement(*e, w);
    w.end("lexGroup");
}

defGroup_::defGroup_() : Object_(OT_DEF_GROUP) {}

defGroup_::defGroup_(eLang language, const std::string& name, const std::string& role, BoolOp boolOp, bool ordered)
    : Object_(OT_DEF_GROUP), Name_(name), Role_(role), language(language), boolOp(boolOp), ordered(ordered) {}

defGroup_::~defGroup_() = default;

// "typesOp" and "lang" are written even at their defaults.
void defGroup_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    inOwnFrame([&] {
        w.start("defGroup");
        w.attr("name", name);
        w.attr("role", role);
        w.tuple("types", "y", typeIds);
        w.word("typesOp", ORVAMLUtil::boolOpToStr(boolOp));
        w.flag("ordered", ordered);
        w.word("lang", ORVAMLUtil::langToStr(language));
        w.close();
    });
    for (const boost::shared_ptr<Def_>& d : defs)
        if (d) d->toXML(w.stream(), w.context());
    for (const boost::shared_ptr<defGroup_>& g : subGroups)
        if (g) g->toXML(w.stream(), w.context());
    w.end("defGroup");
}

Def_::Def_() : Object_(OT_DEF) {}

Def_::Def_(const std::string& name, const std::string& value) : Object_(OT_DEF), Name_(name), values(1, value) {}

Def_::~Def_() = default;

// An empty value is still a value: its "v" is written empty.
void Def_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("def");
    w.attr("name", name);
    w.close();
    w.values(values);
    w.end("def");
}

namespace detail {

// A cluster holds two groups: the first fills the first slot, every later one the second.
ObjectPtr startLexGroup(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<lexGroup_> g = boost::make_shared<lexGroup_>();
    if (ctx.under(Ctx::TextService)) ctx.parent<TextService_>().lexGroups.push_back(g);
    else if (ctx.under(Ctx::TextModel)) ctx.parent<TextModel_>().lexGroups.push_back(g);
    else if (ctx.under(Ctx::TextScore)) ctx.parent<TextScore_>().lexGroups.push_back(g);
    else if (ctx.under(Ctx::Cluster)) {
        Cluster_& c = ctx.parent<Cluster_>();
        if (!c.getLexGroup1()) c.setLexGroup1(g);
        else c.setLexGroup2(g);
    }
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("elem")) g->setGroupObjectType(ORVAMLUtil::elemTypeFromStr(a.value()));
        else if (a.is("lang")) g->setLanguage(language(a.value()));
        else if (a.is("name")) g->setName(a.value());
        else if (a.is("nbElements")) digitFirst(a.value(), [&](int n) { g->setNumOfElements(n); }, l);
        else if (a.is("nbRecursElements")) digitFirst(a.value(), [&](int n) { g->setNumOfRecursElements(n); }, l);
        else if (a.is("ordered")) digitFirstFlag(a.value(), [&](bool b) { g->setOrdered(b); });
        else if (a.is("role")) g->setRole(a.value());
        else if (a.is("type")) g->setType(identifier(a.value(), l));
        else if (a.is("userDefined")) digitFirstFlag(a.value(), [&](bool b) { g->setUserDefined(b); });
        else if (a.is("origin")) g->setOrigin(a.value());
        else if (a.is("prop")) g->setProp(a.value());
    }
    ctx.reserveDeclared(g->elements, g->getNumOfElements());
    return g;
}

ObjectPtr startDefGroup(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<defGroup_> g = boost::make_shared<defGroup_>();
    if (ctx.under(Ctx::TextService)) ctx.parent<TextService_>().defGroups.push_back(g);
    else if (ctx.under(Ctx::DefGroup)) ctx.parent<defGroup_>().subGroups.push_back(g);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("typesOp")) g->setBoolOp(ORVAMLUtil::boolOpFromStr(a.value()));
        else if (a.is("lang")) g->setLanguage(language(a.value()));
        else if (a.is("name")) g->setName(a.value());
        else if (a.is("ordered")) digitFirstFlag(a.value(), [&](bool b) { g->setOrdered(b); });
        else if (a.is("role")) g->setRole(a.value());
        else if (a.is("types")) idTuple(a.value(), g->typeIds, l);
    }
    return g;
}

// Its values arrive with the "val" elements inside it.
ObjectPtr startDef(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Def_> d = boost::make_shared<Def_>();
    if (ctx.under(Ctx::DefGroup)) ctx.parent<defGroup_>().defs.push_back(d);
    for (Attr a : attrs) {
        if (a.is("name")) d->setName(a.value());
    }
    return d;
}

} // namespace detail
} // namespace LUMO
