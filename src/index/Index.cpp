// The text score, the index and its files.
#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLUtil.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "writing/OutputContext.h"

namespace LUMO {

TextScore_::TextScore_() : Object_(OT_TEXT_SCORE) {}

TextScore_::~TextScore_() = default;

// Lexical groups are written before the index. The element has no attributes of its own, so a
// score with no groups and no index still gives a "textScore" element with nothing inside.
void TextScore_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("textScore");
    w.close();
    // Null entries are passed over, so an empty slot in the list leaves no trace in the output.
    for (const boost::shared_ptr<lexGroup_>& g : lexGroups)
        if (g) g->toXML(w.stream(), w.context());
    if (index) index->toXML(w.stream(), w.context());
    w.end("textScore");
}

Index_::Index_() : Object_(OT_INDEX) {}

Index_::~Index_() = default;

// The caller gets the same object the index holds, so details filled in afterwards are part of the
// index. Ids are not compared with earlier ones: calling this twice with one id gives two matches,
// in call order.
boost::shared_ptr<Match_> Index_::addMatch(int matchedId) {
    boost::shared_ptr<Match_> m = boost::make_shared<Match_>(matchedId);
    matches.push_back(m);
    return m;
}

// A stored counter of 0 means "not given": the writer then counts what the index holds, for the
// output only.
void Index_::toXML(std::ostream& out, void* context) {
    // The local "files" hides the member of that name, which is why the list is reached through
    // this->files below.
    int files = 0, docs = 0, segments = 0;
    // One missing counter is enough to start the walk, which works out all three; the stored ones
    // then take precedence one by one. With fileCount 5, docCount 0 and two files holding 3 and 1
    // documents, the walk gives files 2 and docs 4, and the output has nbFiles 5 and nbDocsSeen 4.
    if (fileCount == 0 || docCount == 0 || segmentCount == 0) {
        files = static_cast<int>(this->files.size());
        for (const boost::shared_ptr<File_>& f : this->files) {
            if (!f) continue;
            docs += static_cast<int>(f->docs.size());
            for (const boost::shared_ptr<Document_>& d : f->docs)
                if (d) segments += static_cast<int>(d->segments.size());
        }
    }
    if (fileCount != 0) files = fileCount;
    if (docCount != 0) docs = docCount;
    if (segmentCount != 0) segments = segmentCount;

    XmlWriter w(out, context);
    // In lossless mode a negative counter is written too: reading would give 0.
    const bool l = w.lossless();
    w.start("index");
    w.numberIf(docTotalCount > 0 || (l && docTotalCount != 0), "nbDocsTotal", docTotalCount);
    // These three pass on any nonzero stored value, so a negative one is written in both modes,
    // unlike the counters around them. They are left out only when nothing is stored and nothing
    // was counted.
    w.numberIf(fileCount != 0 || files > 0, "nbFiles", files);
    w.numberIf(docCount != 0 || docs > 0, "nbDocsSeen", docs);
    w.numberIf(segmentCount != 0 || segments > 0, "nbSegsSeen", segments);
    w.numberIf(docsSkipped > 0 || (l && docsSkipped != 0), "nbDocsSkipped", docsSkipped);
    w.numberIf(docsUncategorized > 0 || (l && docsUncategorized != 0), "nbDocsUncategorized", docsUncategorized);
    w.numberIf(docsUncategorizable > 0 || (l && docsUncategorizable != 0), "nbDocsUncategorizable",
               docsUncategorizable);
    w.attr("role", role);
    w.close();
    // Switching the content off drops the files and matches but keeps the attributes above,
    // including counts taken from those files.
    if (outputIndex) {
        for (const boost::shared_ptr<File_>& f : this->files)
            if (f) f->toXML(w.stream(), w.context());
        for (const boost::shared_ptr<Match_>& m : matches)
            if (m) m->toXML(w.stream(), w.context());
    }
    w.end("index");
}

File_::File_() : Object_(OT_FILE) {}

File_::File_(const std::string& path, const std::string& fPath, int encoding)
    : Object_(OT_FILE), path(path), fPath(fPath), encoding(encoding) {}

File_::~File_() = default;

void File_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("file");
    w.preEscaped("path", path);
    w.preEscaped("fPath", fPath);
    w.word("enc", ORVAMLUtil::encodingToStr(encoding));
    w.numberIf(docsSkipped > 0 || (w.lossless() && docsSkipped != 0), "nbDocsSkipped", docsSkipped);
    // With no documents the element is finished here as an empty one, and the return keeps it from
    // being ended a second time below.
    if (docs.empty()) {
        w.endEmpty();
        return;
    }
    w.close();
    for (const boost::shared_ptr<Document_>& d : docs)
        if (d) d->toXML(w.stream(), w.context());
    w.end("file");
}

namespace detail {

// Replaces the document's text score wherever it stands.
ObjectPtr startTextScore(ReadCtx& ctx, const Attrs&, int) {
    boost::shared_ptr<TextScore_> s = boost::make_shared<TextScore_>();
    // The document and the caller share this object, so groups and an index attached to it later
    // reach the document.
    ctx.doc.setTextScore(s);
    return s;
}

// outputIndex is not part of the format: an index read back always writes its content.
ObjectPtr startIndex(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Index_> x = boost::make_shared<Index_>();
    // Under any other parent the index is still filled and returned, but it is attached to nothing
    // here.
    if (ctx.under(Ctx::TextModel)) ctx.parent<TextModel_>().setIndex(x);
    else if (ctx.under(Ctx::TextScore)) ctx.parent<TextScore_>().setIndex(x);
    const bool l = ctx.lossless;
    // Attributes may come in any order, and unknown names are ignored. A nonzero count set here
    // wins over counting when the index is written again: nbFiles 7 stays 7 even if only two files
    // were read.
    for (Attr a : attrs) {
        if (a.is("role")) x->setRole(a.value());
        else if (a.is("nbFiles")) digitFirst(a.value(), [&](int n) { x->setFileCount(n); }, l);
        else if (a.is("nbDocsSeen")) digitFirst(a.value(), [&](int n) { x->setDocCount(n); }, l);
        else if (a.is("nbSegsSeen")) digitFirst(a.value(), [&](int n) { x->setSegmentCount(n); }, l);
        else if (a.is("nbDocsSkipped")) digitFirst(a.value(), [&](int n) { x->setDocsSkipped(n); }, l);
        else if (a.is("nbDocsTotal")) digitFirst(a.value(), [&](int n) { x->setDocTotalCount(n); }, l);
        else if (a.is("nbDocsUncategorized")) digitFirst(a.value(), [&](int n) { x->setDocsUncategorized(n); }, l);
        else if (a.is("nbDocsUncategorizable")) digitFirst(a.value(), [&](int n) { x->setDocsUncategorizable(n); }, l);
    }
    return x;
}

ObjectPtr startFile(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<File_> f = boost::make_shared<File_>();
    // The file joins the index before its attributes are read; the pointer is shared, so the
    // values set below show up there too. A file outside an index is read but not kept by one.
    if (ctx.under(Ctx::Index)) ctx.parent<Index_>().files.push_back(f);
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("path")) f->setPath(a.value());
        else if (a.is("fPath")) f->setFPath(a.value());
        else if (a.is("enc")) f->setEncoding(ORVAMLUtil::encodingFromStr(a.value()));
        else if (a.is("nbDocsSkipped")) digitFirst(a.value(), [&](int n) { f->setDocsSkipped(n); }, l);
    }
    return f;
}

} // namespace detail
} // namespace LUMO
