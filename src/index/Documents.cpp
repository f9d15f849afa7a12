// Documents, segments, matches and the local references inside them.
#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLUtil.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "vocab/Text.h"
#include "writing/OutputContext.h"

namespace LUMO {

Document_::Document_() : RefObject_(OT_DOCUMENT, -1) {}

// Both languages start from the one argument; a translated document needs its source language set
// separately afterwards.
Document_::Document_(eLang language, int id)
    : RefObject_(OT_DOCUMENT, id), language(language), sourceLanguage(language) {}

Document_::~Document_() = default;

void Document_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("doc");
    w.id("id", "d", id);
    w.attr("extracId", extractorID);
    // Ordinary output drops negative offsets and lengths, while lossless output keeps them: -5
    // appears only there. Zero is left out in both modes.
    w.numberIf(offset > 0 || (w.lossless() && offset != 0), "offset", offset);
    w.numberIf(len > 0 || (w.lossless() && len != 0), "len", len);
    // English is the unwritten value for both languages, and each is judged separately, so a
    // French document translated from English carries only "lang".
    if (language != LANG_EN) w.word("lang", ORVAMLUtil::langToStr(language));
    if (sourceLanguage != LANG_EN) w.word("srcLang", ORVAMLUtil::langToStr(sourceLanguage));
    w.attr("tPath", tPath);
    w.attr("error", error);
    w.attr("date", date);
    w.flag("hasNoConcept", hasNoConcept);
    // Without content the document is a single empty element. The test looks at the list and not
    // its entries, so a list holding nothing but null segments still gives a start and an end tag.
    if (segments.empty() && text.empty() && translatedText.empty()) {
        w.endEmpty();
        return;
    }
    w.close();
    // Character data is read back only in lossless mode.
    if (!text.empty()) {
        w.start("text");
        w.close();
        w.charData(text);
        w.end("text");
    }
    if (!translatedText.empty()) {
        w.start("translation");
        w.close();
        w.charData(translatedText);
        w.end("translation");
    }
    // Segments follow the text and the translation, and null ones are skipped.
    for (const boost::shared_ptr<Segment_>& s : segments)
        if (s) s->toXML(w.stream(), w.context());
    w.end("doc");
}

Segment_::Segment_() : Object_(OT_SEGMENT) {}

Segment_::~Segment_() = default;

void Segment_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("seg");
    w.numberIf(wordTokenCount > 0 || (w.lossless() && wordTokenCount != 0), "nbW", wordTokenCount);
    // The threshold differs from the one for words: a term count of 1 is left out of ordinary
    // output but written in lossless mode, where only 0 is omitted. A count of 2 appears in both.
    w.numberIf(termCount > 1 || (w.lossless() && termCount != 0), "tmOcc", termCount);
    w.close();
    // The segment's own references come before its matches; a match writes its references inside
    // its own element, which keeps the two sets apart.
    for (const boost::shared_ptr<LocalRefObject_>& r : refs)
        if (r) r->toXML(w.stream(), w.context());
    for (const boost::shared_ptr<Match_>& m : matches)
        if (m) m->toXML(w.stream(), w.context());
    w.end("seg");
}

Match_::Match_() : Object_(OT_MATCH) {}

Match_::Match_(int matchedId) : Object_(OT_MATCH), matchedId(matchedId) {}

Match_::Match_(int confidence, int matchedId, ObjectType matchType, BoolQualifier qualifier)
    : Object_(OT_MATCH), confidence(confidence), matchedId(matchedId), matchType(matchType),
      boolQualifier(qualifier) {}

Match_::~Match_() = default;

void Match_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("match");
    // Confidence has no omitted value, so it is present even when it is 0.
    w.number("conf", confidence);
    // An id of -1 means nothing was matched, and "m" is left out. Otherwise the prefix follows the
    // match type; it is held in a local string so that its characters stay in place while the
    // attribute is written.
    if (matchedId != -1) {
        const std::string prefix = ORVAMLUtil::objectTypeToPrefix(matchType);
        w.prefixed("m", Fixed(prefix.data(), prefix.size()), matchedId);
    }
    // A category is the usual target of a match and goes unnamed; any other type is spelled out.
    if (matchType != OT_CATEGORY) w.word("mElem", ORVAMLUtil::elemTypeToStr(matchType));
    if (boolQualifier != BOOL_QUAL_NONE) w.word("boolQual", ORVAMLUtil::boolQualifierToStr(boolQualifier));
    w.flag("matchesElemDescription", matchesElemDescription);
    w.close();
    for (const boost::shared_ptr<LocalRefObject_>& r : refs)
        if (r) r->toXML(w.stream(), w.context());
    w.end("match");
}

LocalRefObject_::LocalRefObject_() : RefObject_(OT_TERM, -1) {}

LocalRefObject_::LocalRefObject_(ObjectType type, int id, int localOccurrences)
    : RefObject_(type, id), localOccurrences(localOccurrences) {}

LocalRefObject_::~LocalRefObject_() = default;

void LocalRefObject_::toXML(std::ostream& out, void* context) {
    Fixed element(""), ref(""), prefix("");
    // Each kind has its own element, attribute and prefix, which need not agree: a term vector
    // with id 3 becomes an "r" element with tv="r3", and a document with id 9 a "doc" element with
    // id="d9". Other kinds return before anything is written.
    switch (objectType) {
    case OT_TERM: element = "t"; ref = "t"; prefix = "t"; break;
    case OT_CONCEPT: element = "c"; ref = "c"; prefix = "c"; break;
    case OT_TYPE: element = "y"; ref = "y"; prefix = "y"; break;
    case OT_TERM_VECTOR: element = "r"; ref = "tv"; prefix = "r"; break;
    case OT_DOCUMENT: element = "doc"; ref = "id"; prefix = "d"; break;
    default: return; // a kind a segment cannot refer to
    }
    XmlWriter w(out, context);
    w.start(element);
    w.prefixed(ref, prefix, id);
    w.numberIf(localOccurrences != 1, "occ", localOccurrences);
    w.numberIf(weight != 1000, "w", weight);
    w.endEmpty();
}

namespace detail {

namespace {

// The writer starts the text on the line after the start tag.
std::string writtenText(const std::string& data) { return data.compare(0, 1, "\n") == 0 ? data.substr(1) : data; }

// The cast is unchecked and relies on startDocText registering an owner only under a "doc"
// element. Just one leading newline is removed, the one the writer added, so a text that itself
// begins with a newline keeps it.
void storeText(Object_& doc, const std::string& data) { static_cast<Document_&>(doc).setText(writtenText(data)); }

void storeTranslation(Object_& doc, const std::string& data) {
    static_cast<Document_&>(doc).setTranslatedText(writtenText(data));
}

} // namespace

// "id" is read only in lossless mode: otherwise a document read back keeps id -1. A "doc" that is
// not under a file (a document reference of a segment, say) is read and dropped; in lossless mode
// one under a segment or a match is that object's reference to a document.
ObjectPtr startDoc(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Document_> d = ctx.pool.make<Document_>();
    // For a reference, startLocalRef attaches its own object to the segment or match, so its
    // result can be ignored. The Document_ made above is still filled and returned, but joins no
    // list.
    if (ctx.under(Ctx::File)) ctx.parent<File_>().docs.push_back(d);
    else if (ctx.lossless && (ctx.under(Ctx::Seg) || ctx.under(Ctx::Match))) startLocalRef(ctx, attrs, 4);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("extracId")) d->setExtractorID(a.value());
        else if (a.is("tPath")) d->setTPath(a.value());
        else if (a.is("date")) d->setDate(a.value());
        else if (a.is("error")) d->setError(a.value());
        else if (a.is("offset")) digitFirst(a.value(), [&](int n) { d->setOffset(n); }, l);
        else if (a.is("len")) digitFirst(a.value(), [&](int n) { d->setLen(n); }, l);
        else if (a.is("lang")) d->setLanguage(language(a.value()));
        else if (a.is("srcLang")) d->setSourceLanguage(language(a.value()));
        else if (a.is("hasNoConcept")) digitFirstOne(a.value(), [&](bool b) { d->setHasNoConcept(b); });
        else if (l && a.is("id")) d->setID(identifier(a.value(), l));
    }
    return d;
}

// The "text" and "translation" of a document: character data, read only in lossless mode.
ObjectPtr startDocText(ReadCtx& ctx, const Attrs&, int variant) {
    if (ctx.lossless && ctx.text && ctx.under(Ctx::Doc)) {
        // While this start tag is handled, the top of the stack is still the enclosing document,
        // which becomes the owner of the characters to come.
        ctx.text->owner = ctx.top->object;
        // Variant 0 is "text"; any other variant is taken as the translation.
        ctx.text->store = variant == 0 ? storeText : storeTranslation;
    }
    // These elements have no object of their own; their content ends up in the document.
    return ObjectPtr();
}

ObjectPtr startSeg(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Segment_> s = ctx.pool.make<Segment_>();
    // A segment found anywhere but in a document is still read and returned, but no document holds
    // it.
    if (ctx.under(Ctx::Doc)) ctx.parent<Document_>().segments.push_back(s);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("nbW")) digitFirst(a.value(), [&](int n) { s->setWordTokenCount(n); }, l);
        else if (a.is("tmOcc")) digitFirst(a.value(), [&](int n) { s->setTermCount(n); }, l);
    }
    return s;
}

// "matchesElemDescription" is read back only in lossless mode.
ObjectPtr startMatch(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Match_> m = ctx.pool.make<Match_>();
    // A match belongs either to a segment or directly to the index.
    if (ctx.under(Ctx::Seg)) ctx.parent<Segment_>().matches.push_back(m);
    else if (ctx.under(Ctx::Index)) ctx.parent<Index_>().matches.push_back(m);
    const bool l = ctx.lossless;
    // The type comes from "mElem" alone, not from the prefix in "m", so the two may appear in
    // either order. Without "mElem" the match keeps the type it was constructed with.
    for (Attr a : attrs) {
        if (a.is("conf")) digitFirst(a.value(), [&](int n) { m->setConfidence(n); }, l);
        else if (a.is("m")) m->setMatchedId(identifier(a.value(), l));
        else if (a.is("mElem")) m->setMatchType(ORVAMLUtil::elemTypeFromStr(a.value()));
        else if (a.is("boolQual")) m->setBoolQualifier(ORVAMLUtil::boolQualifierFromStr(a.value()));
        else if (l && a.is("matchesElemDescription"))
            digitFirstFlag(a.value(), [&](bool b) { m->setMatchesElemDescription(b); });
    }
    return m;
}

// Variants 0 "t", 1 "c", 2 "y" take their id from any of "t", "c", "y"; 3 "r" from "tv"; 4, a
// document reference (lossless reading only), from "id". The kind comes from the element name alone.
ObjectPtr startLocalRef(ReadCtx& ctx, const Attrs& attrs, int variant) {
    // The order must agree with the variant numbers, including the 4 that startDoc passes for a
    // document reference.
    static const ObjectType kinds[] = {OT_TERM, OT_CONCEPT, OT_TYPE, OT_TERM_VECTOR, OT_DOCUMENT};
    boost::shared_ptr<LocalRefObject_> r = ctx.pool.make<LocalRefObject_>();
    if (ctx.under(Ctx::Seg)) ctx.parent<Segment_>().refs.push_back(r);
    else if (ctx.under(Ctx::Match)) ctx.parent<Match_>().refs.push_back(r);
    const bool l = ctx.lossless;
    // Keeps a reference from taking another kind's attribute as its id: for an "r" element only
    // "tv" counts, and a stray "t" is ignored.
    auto isId = [variant](const Attr& a) {
        if (variant == 3) return a.is("tv");
        if (variant == 4) return a.is("id");
        return a.is("t") || a.is("c") || a.is("y");
    };
    for (Attr a : attrs) {
        if (isId(a)) r->setID(identifier(a.value(), l));
        else if (a.is("occ")) digitFirst(a.value(), [&](int n) { r->setLocalOccurrences(n); }, l);
        else if (a.is("w")) digitFirst(a.value(), [&](int n) { r->setWeight(n); }, l);
    }
    // The range is checked before the table is indexed; a variant outside 0 to 4 falls back to a
    // term.
    r->setObjectType(kinds[variant >= 0 && variant <= 4 ? variant : 0]);
    return r;
}

} // namespace detail
} // namespace LUMO
