// Parameter containers (also the text model's view), parameters and their values.
#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "reading/Elements.h"
#include "reading/Rules.h"
#include "vocab/Numbers.h"
#include "writing/OutputContext.h"

namespace LUMO {

// Holds named lists of text values, writes them as XML and builds them again while a document is
// read. On writing, a container emits its own tag and name, then hands its writer's stream and
// context to each parameter. On reading, each start function makes an object, links it to its
// parent, fills in the name and returns it. Values arrive later, one element at a time, straight
// into the list of the open parent.
Parameter_::Parameter_() : Object_(OT_PARAMETER) {}

Parameter_::Parameter_(const std::string& name, const std::string& value)
    : Object_(OT_PARAMETER), Name_(name), values(1, value) {}

// The list starts with one empty string, which the number is then appended to, so -7 is held as
// the text "-7".
Parameter_::Parameter_(const std::string& name, int value) : Object_(OT_PARAMETER), Name_(name), values(1) {
    detail::appendDecimal(values.front(), value);
}

Parameter_::~Parameter_() = default;

void Parameter_::toXML(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.start("param");
    w.attr("name", name);
    w.close();
    w.values(values);
    w.end("param");
}

ParameterContainer_::ParameterContainer_() : Object_(OT_PARAMETER_CONTAINER) {}

ParameterContainer_::ParameterContainer_(const std::string& name) : Object_(OT_PARAMETER_CONTAINER), Name_(name) {}

ParameterContainer_::~ParameterContainer_() = default;

// The container and the caller share the same object, so values added through the result are
// written too. Names are not compared: adding one twice keeps two parameters.
boost::shared_ptr<Parameter_> ParameterContainer_::addParameter(const std::string& name, const std::string& value) {
    boost::shared_ptr<Parameter_> p = boost::make_shared<Parameter_>(name, value);
    parameters.push_back(p);
    return p;
}

boost::shared_ptr<Parameter_> ParameterContainer_::addParameter(const std::string& name, int value) {
    boost::shared_ptr<Parameter_> p = boost::make_shared<Parameter_>(name, value);
    parameters.push_back(p);
    return p;
}

void ParameterContainer_::toXML(std::ostream& out, void* context) {
    // Only the exact spelling "view" makes a view; anything else is written as parameters.
    const Fixed element = elementName == "view" ? Fixed("view") : Fixed("parameters");
    XmlWriter w(out, context);
    w.start(element);
    w.attr("name", name);
    w.close();
    // Null entries are skipped, and the rest keep their order in the list.
    for (const boost::shared_ptr<Parameter_>& p : parameters)
        if (p) p->toXML(w.stream(), w.context());
    w.end(element);
}

namespace detail {

// "parameters" and "view" are read alike: the parent alone decides what the container becomes.
ObjectPtr startParameters(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<ParameterContainer_> p = boost::make_shared<ParameterContainer_>();
    if (ctx.under(Ctx::TextModel)) {
        // The constructor marked the object as a parameter container, so a view has to be retyped
        // here.
        p->setObjectType(OT_VIEW);
        ctx.parent<TextModel_>().setView(p);
    } else {
        p->setElementName("parameters");
        // Under any other parent the container joins no list, yet it is still returned so that its
        // content has an open object.
        if (ctx.under(Ctx::TextService)) ctx.parent<TextService_>().parameterContainers.push_back(p);
    }
    for (Attr a : attrs) {
        if (a.is("name")) p->setName(a.value());
    }
    return p;
}

ObjectPtr startParam(ReadCtx& ctx, const Attrs& attrs, int) {
    boost::shared_ptr<Parameter_> p = boost::make_shared<Parameter_>();
    if (ctx.under(Ctx::Parameters)) ctx.parent<ParameterContainer_>().parameters.push_back(p);
    for (Attr a : attrs) {
        if (a.is("name")) p->setName(a.value());
    }
    return p;
}

// A value of the innermost open parameter or definition; creates no object of its own.
ObjectPtr startVal(ReadCtx& ctx, const Attrs& attrs, int) {
    // Points into the parent object, so the loop below need not know which kind of parent it
    // fills. It stays null under other parents, and the value is then ignored.
    std::vector<std::string>* values = nullptr;
    if (ctx.under(Ctx::Param)) values = &ctx.parent<Parameter_>().values;
    else if (ctx.under(Ctx::Def)) values = &ctx.parent<Def_>().values;
    if (!values) return ObjectPtr();
    for (Attr a : attrs) {
        // Values gather in document order: "a" and then "b" give a list of two. An element without
        // this attribute adds nothing.
        if (a.is("v")) values->push_back(a.value());
    }
    return ObjectPtr();
}

} // namespace detail
} // namespace LUMO
