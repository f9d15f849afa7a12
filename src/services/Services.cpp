// Text services and their reports.
#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "writing/OutputContext.h"

namespace LUMO {

// Models a text service with its child lists and the reports that carry its figures, for both
// writing and reading. Writing emits the service's name and then walks the child lists in a fixed
// order, each child writing itself. Reading puts a service straight into the document, while a
// report is listed only when its parent is a service.
TextService_::TextService_() : Object_(OT_TEXT_SERVICE) {}

TextService_::TextService_(const std::string& name) : Object_(OT_TEXT_SERVICE), Name_(name) {}

TextService_::~TextService_() = default;

// Makes a whole named container, not a single parameter; the caller fills it through the returned
// pointer, which the service shares.
boost::shared_ptr<ParameterContainer_> TextService_::addParameter(const std::string& name) {
    boost::shared_ptr<ParameterContainer_> p = boost::make_shared<ParameterContainer_>(name);
    parameterContainers.push_back(p);
    return p;
}

namespace {

template <class T>
void writeAll(XmlWriter& w, const std::vector<boost::shared_ptr<T> >& children) {
    for (const boost::shared_ptr<T>& c : children)
        if (c) c->toXML(w.stream(), w.context());
}

} // namespace

void TextService_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("textService");
    w.attr("name", name);
    w.close();
    // The order of these calls is the order of the elements in the output, whatever order the
    // children were added in.
    writeAll(w, parameterContainers);
    writeAll(w, typeContainers);
    writeAll(w, defGroups);
    writeAll(w, lexGroups);
    writeAll(w, reports);
    w.end("textService");
}

Report_::Report_() : Object_(OT_REPORT) {}

Report_::Report_(const std::string& name) : Object_(OT_REPORT), Name_(name) {}

// A peak of 0 counts as a figure, since toXML tests for >= 0, so a report made this way is written
// with memPeak 0.
Report_::Report_(const std::string& name, int cpu) : Object_(OT_REPORT), Name_(name), CPU(cpu), memPeak(0) {}

Report_::Report_(const std::string& name, int cpu, int memPeak)
    : Object_(OT_REPORT), Name_(name), CPU(cpu), memPeak(memPeak) {}

Report_::~Report_() = default;

void Report_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("report");
    w.attr("name", name);
    // -1 is "not set"; other negative figures are written only in lossless mode.
    const bool l = w.lossless();
    // A figure of 12 is written in both modes, -5 in lossless mode alone, and -1 in neither.
    w.numberIf(CPU >= 0 || (l && CPU != -1), "cpu", CPU);
    w.numberIf(memPeak >= 0 || (l && memPeak != -1), "memPeak", memPeak);
    w.numberIf(warningValue >= 0 || (l && warningValue != -1), "value", warningValue);
    w.endEmpty();
}

namespace detail {

// Appended to the document wherever it stands, even inside another service.
ObjectPtr startTextService(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<TextService_> s = boost::make_shared<TextService_>();
    ctx.doc.textServices.push_back(s);
    for (Attr a : attrs) {
        if (a.is("name")) s->setName(a.value());
    }
    return s;
}

ObjectPtr startReport(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Report_> r = boost::make_shared<Report_>();
    // The report is shared with the list before its attributes are read, so the values set below
    // show there too. Without a service as parent it is returned but not listed.
    if (ctx.under(Ctx::TextService)) ctx.parent<TextService_>().reports.push_back(r);
    // Passed to each number conversion below, because toXML writes figures such as -5 in lossless
    // mode and the reader has to know which form to expect.
    const bool l = ctx.lossless;
    for (Attr a : attrs) {
        if (a.is("name")) r->setName(a.value());
        else if (a.is("cpu")) digitFirst(a.value(), [&](int n) { r->setCPU(n); }, l);
        else if (a.is("memPeak")) digitFirst(a.value(), [&](int n) { r->setMemPeak(n); }, l);
        else if (a.is("value")) digitFirst(a.value(), [&](int n) { r->setWarningValue(n); }, l);
    }
    return r;
}

} // namespace detail
} // namespace LUMO
