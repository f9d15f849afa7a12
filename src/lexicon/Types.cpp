// Type containers and types.
#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLUtil.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "writing/OutputContext.h"

namespace LUMO {

TypeContainer_::TypeContainer_() : Object_(OT_TYPE_CONTAINER) {}

TypeContainer_::TypeContainer_(eLang language, const std::string& role, bool userDefined)
    : Object_(OT_TYPE_CONTAINER), Role_(role), language(language), userDefined(userDefined) {}

TypeContainer_::~TypeContainer_() = default;

void TypeContainer_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("types");
    w.flag("userDefined", userDefined);
    w.attr("role", role);
    // English is the language left unsaid. On reading, a missing "lang" sets nothing, so the
    // container keeps the language it was constructed with.
    if (language != LANG_EN) w.word("lang", ORVAMLUtil::langToStr(language));
    w.close();
    // Types come out in list order, with null entries passed over.
    for (const boost::shared_ptr<Type_>& t : types)
        if (t) t->toXML(w.stream(), w.context());
    w.end("types");
}

Type_::Type_() : RefObject_(OT_TYPE, -1) {}

// Counts, "poses" and the "used" and "xtr" flags are not parameters; they keep their initial
// values until set separately.
Type_::Type_(const std::string& name, const std::string& code, const std::string& color, short inflect,
             TypeAnchor anchor, int id)
    : RefObject_(OT_TYPE, id), Name_(name), code(code), color(color), inflect(inflect), anchor(anchor) {}

Type_::~Type_() = default;

// Everything about a type is held in attributes, so the element is ended as an empty one.
void Type_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("type");
    w.id("id", "y", id);
    w.attr("code", code);
    w.attr("color", color);
    w.attr("name", name);
    // The anchor is written whatever its value, whereas a term leaves it out for ANCHOR_NONE.
    w.word("kwa", ORVAMLUtil::typeAnchorToStr(anchor));
    // Only -1 counts as not set here; an inflect of 0 is written.
    w.numberIf(inflect != -1, "inf", inflect);
    w.attr("poses", poses);
    // A count of 1 is the one left out, so 0 is written: occurrences 0 and documents 1 give "occ"
    // 0 and no "nbD".
    w.numberIf(occurrences != 1, "occ", occurrences);
    w.numberIf(documents != 1, "nbD", documents);
    w.flag("used", used);
    // Written only when the flag is off, so a missing "xtr" stands for true.
    if (!xtr) w.word("xtr", "0");
    w.endEmpty();
}

namespace detail {

// Directly under the root it belongs to the document, under a service to the service; inside
// anything else it is read with its types and dropped.
ObjectPtr startTypes(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<TypeContainer_> c = boost::make_shared<TypeContainer_>();
    if (!ctx.top) ctx.doc.documentTypeContainers.push_back(c);
    else if (ctx.under(Ctx::TextService)) ctx.parent<TextService_>().typeContainers.push_back(c);
    // The container is already in its list at this point, and the shared pointer lets these
    // settings reach it there.
    for (Attr a : attrs) {
        if (a.is("lang")) c->setLanguage(language(a.value()));
        else if (a.is("role")) c->setRole(a.value());
        else if (a.is("userDefined")) digitFirstFlag(a.value(), [&](bool b) { c->setUserDefined(b); });
    }
    return c;
}

// "xtr" is written only, unless reading is lossless: a type read back is otherwise always extractable.
ObjectPtr startType(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Type_> t = boost::make_shared<Type_>();
    // A type met outside a container is still read in full and returned, but no container keeps
    // it.
    if (ctx.under(Ctx::Types)) ctx.parent<TypeContainer_>().types.push_back(t);
    const bool l = ctx.lossless;
    // Each attribute sets only its own field, in whatever order they come; "occ" and "nbD" have no
    // global counts to fill as they do for a term. The "inf" number is narrowed to short, so it
    // must fit that range to keep its value. Attributes that are absent leave the new type's
    // initial values, which is what the writer counts on when it omits them.
    for (Attr a : attrs) {
        if (a.is("code")) t->setCode(a.value());
        else if (a.is("color")) t->setColor(a.value());
        else if (a.is("id")) t->setID(identifier(a.value(), l));
        else if (a.is("name")) t->setName(a.value());
        else if (a.is("inf")) digitFirst(a.value(), [&](int n) { t->setInflect(static_cast<short>(n)); }, l);
        else if (a.is("kwa")) t->setAnchor(ORVAMLUtil::typeAnchorFromStr(a.value()));
        else if (a.is("poses")) t->setPoses(a.value());
        else if (a.is("nbD")) digitFirst(a.value(), [&](int n) { t->setDocuments(n); }, l);
        else if (a.is("occ")) digitFirst(a.value(), [&](int n) { t->setOccurrences(n); }, l);
        else if (a.is("used")) boolText(a.value(), [&](bool b) { t->setUsed(b); });
        else if (l && a.is("xtr")) digitFirstFlag(a.value(), [&](bool b) { t->setXtr(b); });
    }
    return t;
}

} // namespace detail
} // namespace LUMO
