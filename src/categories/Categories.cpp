// Categories, their descriptor containers and descriptors.
#include <boost/make_shared.hpp>

#include "ORVAMLCategories.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLUtil.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "writing/OutputContext.h"

namespace LUMO {

// The id starts at -1, meaning that no id has been given yet; the reader fills it in later from
// the "id" attribute.
Category_::Category_() : RefObject_(OT_CATEGORY, -1) {}

Category_::Category_(const std::string& name, int id, bool selected)
    : RefObject_(OT_CATEGORY, id), Name_(name), selected(selected) {}

Category_::~Category_() = default;

// Appends the whole subtree depth first, each category ahead of its own children, and leaves out
// the category it is called on. If A holds B and D, and B holds C, calling it on A appends B, C,
// D. The vector is not cleared first, so earlier entries stay. The recursion ends only if no
// category is its own descendant.
void Category_::getSubCategories(std::vector<boost::shared_ptr<Category_> >& out) {
    for (const boost::shared_ptr<Category_>& c : subCategories) {
        if (!c) continue;
        out.push_back(c);
        c->getSubCategories(out);
    }
}

// The start tag is finished before any child is written, because the children's elements nest
// between it and the end tag.
void Category_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    inOwnFrame([&] {
        w.start("category");
        w.id("id", "cat", id);
        w.attr("creationTime", creationTime);
        w.attr("modificationTime", modificationTime);
        w.attr("annotation", annotation);
        w.flag("validated", validated);
        w.attr("name", name);
        w.flag("userDefinedParent", userDefinedParent);
        w.flag("sel", selected);
        w.attr("iCode", code);
        // A count of 0 is expressed by leaving the attribute out.
        w.numberIf(documents != 0, "nbD", documents);
        w.attr("label", label);
        w.flag("displayLabel", displayLabel);
        w.close();
    });
    // Descriptor containers come before subcategories, so a category's own rules precede those of
    // its children in the output. Null entries are skipped. Children write through the same writer
    // stream and context, which carries the mode down the tree.
    for (const boost::shared_ptr<DescriptorContainer_>& d : descriptorContainers)
        if (d) d->toXML(w.stream(), w.context());
    for (const boost::shared_ptr<Category_>& c : subCategories)
        if (c) c->toXML(w.stream(), w.context());
    w.end("category");
}

DescriptorContainer_::DescriptorContainer_() : RefObject_(OT_DESCRIPTOR_CONTAINER, -1) {}

// Takes no id: a container made this way keeps -1 until setID is called.
DescriptorContainer_::DescriptorContainer_(BoolOp op, Scope scope)
    : RefObject_(OT_DESCRIPTOR_CONTAINER, -1), boolOp(op), scope(scope) {}

DescriptorContainer_::~DescriptorContainer_() = default;

// Containers nest: an entry may be a descriptor or another container, and both kinds share one
// list. They are written in list order, which keeps the sequence of a mixed rule intact.
void DescriptorContainer_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    inOwnFrame([&] {
        w.start("descriptors");
        w.id("id", "desc", id);
        w.attr("creationTime", creationTime);
        w.attr("modificationTime", modificationTime);
        w.word("op", ORVAMLUtil::boolOpToStr(boolOp));
        // SCOPE_TU is the one scope left out of the tag, whereas the operator above is written
        // whatever its value.
        if (scope != SCOPE_TU) w.word("scope", ORVAMLUtil::scopeToStr(scope));
        w.flag("userDefined", userDefined);
        w.flag("validated", validated);
        w.flag("displayAsRule", displayAsRule);
        // Written only when false, so a missing "xtr" stands for true. This is the reverse of
        // flags such as "validated", which go through w.flag.
        if (!xtr) w.word("xtr", "0");
        w.numberIf(documents != 0, "nbD", documents);
        w.close();
    });
    // The object type says what an entry is; the cast guards against a type set by hand.
    for (const boost::shared_ptr<Object_>& e : descriptors) {
        if (!e) continue;
        // Stays null for an entry of another type, or for one whose type and class disagree; such
        // an entry is then left out of the output without an error.
        Serializable_* s = nullptr;
        if (e->getObjectType() == OT_DESCRIPTOR) s = dynamic_cast<Descriptor_*>(e.get());
        else if (e->getObjectType() == OT_DESCRIPTOR_CONTAINER) s = dynamic_cast<DescriptorContainer_*>(e.get());
        if (s) s->toXML(w.stream(), w.context());
    }
    w.end("descriptors");
}

// Unlike a category or container, a descriptor is given no id of its own; refObjectID is the id of
// the object it points to.
Descriptor_::Descriptor_() : Object_(OT_DESCRIPTOR) {}

Descriptor_::Descriptor_(BoolStat boolStat, int occurrences, int weight, bool unique, bool locked,
                         ObjectType refObjectType, int refObjectID, WildcardPos aStar, WildcardPos wStar,
                         bool selected)
    : Object_(OT_DESCRIPTOR), boolStat(boolStat), occurrences(occurrences), weight(weight), unique(unique),
      locked(locked), refObjectType(refObjectType), refObjectID(refObjectID), aStar(aStar), wStar(wStar),
      selected(selected) {}

Descriptor_::~Descriptor_() = default;

void Descriptor_::toXML(std::ostream& out, void* context) {
    Fixed element("");
    Fixed ref(""); // attribute name; the id prefix follows it
    Fixed prefix("");
    // The kind picks the element name, the reference attribute and the id prefix together. A
    // cluster with id 7 becomes an "ld" element with l="clr7", and a term with id 7 a "td" element
    // with t="t7". The default case returns before the writer exists, so not even an empty element
    // is left behind.
    switch (refObjectType) {
    case OT_TERM: element = "td"; ref = "t"; prefix = "t"; break;
    case OT_CONCEPT: element = "cd"; ref = "c"; prefix = "c"; break;
    case OT_TYPE: element = "yd"; ref = "y"; prefix = "y"; break;
    case OT_CLUSTER: element = "ld"; ref = "l"; prefix = "clr"; break;
    case OT_STRING: element = "sd"; break;
    default: return; // refers to nothing a rule can hold
    }
    XmlWriter w(out, context);
    w.start(element);
    if (ref.n) w.prefixed(ref, prefix, refObjectID);
    // A string descriptor names no object; lossless writing keeps its reference id all the same.
    else if (w.lossless() && refObjectID != 0) w.prefixed("t", "t", refObjectID);
    if (boolStat != BOOL_STAT_NONE) w.word("boolStat", ORVAMLUtil::boolStatToStr(boolStat));
    // One occurrence, and further down a weight of 1000, are treated as the usual values and left
    // out. The members must therefore start with those same values, or a descriptor read back
    // would differ from the one written.
    w.numberIf(occurrences != 1, "occ", occurrences);
    w.flag("unique", unique);
    w.numberIf(weight != 1000, "w", weight);
    w.flag("locked", locked);
    w.flag("sel", selected);
    w.attr("s", substring);
    if (aStar != WILDCARD_NONE) w.word("aStar", ORVAMLUtil::wildcardPosToStr(aStar));
    if (wStar != WILDCARD_NONE) w.word("wStar", ORVAMLUtil::wildcardPosToStr(wStar));
    w.endEmpty();
}

namespace detail {

// "nbD" is written for display only and read back only in lossless mode.
ObjectPtr startCategory(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Category_> c = boost::make_shared<Category_>();
    // The category is attached to its parent before its attributes are read; both hold the same
    // object, so what is set below shows up in the tree. Under any other element it is attached to
    // nothing and only returned.
    if (ctx.under(Ctx::Category)) ctx.parent<Category_>().subCategories.push_back(c);
    else if (ctx.under(Ctx::LexGroup)) ctx.parent<lexGroup_>().elements.push_back(c);
    const bool l = ctx.lossless;
    // Attributes may come in any order, and names not matched here are ignored. Flags are passed
    // on through callbacks, except "displayLabel", which is set directly from the value boolNumber
    // returns.
    for (Attr a : attrs) {
        if (a.is("creationTime")) c->setCreationTime(a.value());
        else if (a.is("modificationTime")) c->setModificationTime(a.value());
        else if (a.is("annotation")) c->setAnnotation(a.value());
        else if (a.is("name")) c->setName(a.value());
        else if (a.is("label")) c->setLabel(a.value());
        else if (a.is("iCode")) c->setCode(a.value());
        else if (a.is("id")) c->setID(identifier(a.value(), l));
        else if (a.is("userDefinedParent")) digitFirstFlag(a.value(), [&](bool b) { c->setUserDefinedParent(b); });
        else if (a.is("validated")) digitFirstFlag(a.value(), [&](bool b) { c->setValidated(b); });
        else if (a.is("sel")) digitFirstFlag(a.value(), [&](bool b) { c->setSelected(b); });
        else if (a.is("displayLabel")) c->setDisplayLabel(boolNumber(a.value()));
        else if (l && a.is("nbD")) digitFirst(a.value(), [&](int n) { c->setDocuments(n); }, l);
    }
    return c;
}

// "xtr" and "nbD" are results of an extraction and are read back only in lossless mode.
ObjectPtr startDescriptors(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<DescriptorContainer_> d = boost::make_shared<DescriptorContainer_>();
    // The two parents mirror what the writers produce: a container sits directly in a category or
    // inside another container.
    if (ctx.under(Ctx::Category)) ctx.parent<Category_>().descriptorContainers.push_back(d);
    else if (ctx.under(Ctx::Descriptors)) ctx.parent<DescriptorContainer_>().descriptors.push_back(d);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("creationTime")) d->setCreationTime(a.value());
        else if (a.is("modificationTime")) d->setModificationTime(a.value());
        else if (a.is("id")) d->setID(identifier(a.value(), l));
        else if (a.is("op")) d->setBoolOp(ORVAMLUtil::boolOpFromStr(a.value()));
        else if (a.is("scope")) d->setScope(ORVAMLUtil::scopeFromStr(a.value()));
        else if (a.is("userDefined")) digitFirstFlag(a.value(), [&](bool b) { d->setUserDefined(b); });
        else if (a.is("validated")) digitFirstFlag(a.value(), [&](bool b) { d->setValidated(b); });
        else if (a.is("displayAsRule")) digitFirstFlag(a.value(), [&](bool b) { d->setDisplayAsRule(b); });
        else if (l && a.is("xtr")) digitFirstFlag(a.value(), [&](bool b) { d->setXtr(b); });
        else if (l && a.is("nbD")) digitFirst(a.value(), [&](int n) { d->setDocuments(n); }, l);
    }
    return d;
}

// The element name alone decides the kind: any of the reference attributes gives the id.
ObjectPtr startDescriptor(ReadCtx& ctx, const Attrs& attrs, int variant) {
    // Indexed by the variant number, so the order is part of the contract with whoever registers
    // the elements: 0 term, 1 concept, 2 type, 3 cluster, 4 string.
    static const ObjectType kKinds[] = {OT_TERM, OT_CONCEPT, OT_TYPE, OT_CLUSTER, OT_STRING};
    boost::shared_ptr<Descriptor_> d = ctx.pool.make<Descriptor_>();
    if (ctx.under(Ctx::Descriptors)) ctx.parent<DescriptorContainer_>().descriptors.push_back(d);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        // If several of these attributes are present, the last one read wins. Because "t" is
        // accepted for every variant, the reference id that lossless writing gives a string
        // descriptor comes back through this branch too.
        if (a.is("t") || a.is("c") || a.is("y") || a.is("l")) d->setRefObjectID(identifier(a.value(), l));
        else if (a.is("boolStat")) d->setBoolStat(ORVAMLUtil::boolStatFromStr(a.value()));
        else if (a.is("occ")) digitFirst(a.value(), [&](int n) { d->setOccurrences(n); }, l);
        else if (a.is("w")) digitFirst(a.value(), [&](int n) { d->setWeight(n); }, l);
        else if (a.is("unique")) digitFirstFlag(a.value(), [&](bool b) { d->setUnique(b); });
        else if (a.is("locked")) digitFirstFlag(a.value(), [&](bool b) { d->setLocked(b); });
        else if (a.is("sel")) digitFirstFlag(a.value(), [&](bool b) { d->setSelected(b); });
        else if (a.is("s")) d->setSubstring(a.value());
        else if (a.is("aStar")) d->setAStar(ORVAMLUtil::wildcardPosFromStr(a.value()));
        else if (a.is("wStar")) d->setWStar(ORVAMLUtil::wildcardPosFromStr(a.value()));
    }
    // A variant outside the table leaves the kind as the constructor set it. The bound 5 must
    // follow the table's length, and a kind added there also needs a case in Descriptor_::toXML to
    // be written again.
    if (variant >= 0 && variant < 5) d->setRefObjectType(kKinds[variant]);
    return d;
}

} // namespace detail
} // namespace LUMO
