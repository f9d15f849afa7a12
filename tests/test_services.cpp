// Text services, parameter containers, parameters and reports: read, attached by their parent,
// written back.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLDef.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::doc;
using testsupport::lines;
using testsupport::parse;
using testsupport::rewrite;
using testsupport::xmlOf;

namespace {

// Feeds XML fragments through parse, checks the objects that hang off the ORVAML document, then
// compares the written text with a literal. The first tests cover reading: which parent takes a
// container, parameter, value or report, and which elements are dropped. The later ones start from
// objects made in code and check the writer alone, through xmlOf for single objects and write for
// a document. Reading and writing are not mirror images, so several expected texts differ on
// purpose from their input.
typedef std::vector<std::string> Values;

// One service mixes other spellings, an unknown attribute and bad numbers, so that a single pass
// shows both what the objects hold and how the writer normalises it.
TEST(ServicesDocument, ServiceRoundTripsWithChildrenInWriterOrder) {
    // The report comes first and the container is spelled "view": the writer puts containers
    // before reports and names a service's container "parameters".
    const std::string inner =
        "<textService name=\"EXTRACTOR\" bogus=\"1\">\n"
        "<REPORT NAME=\"r1\" cpu=\"0\" MemPeak=\"12abc\" value=\"3\"/>\n"
        "<view name=\"General\">\n"
        "<param name=\"Language\">\n"
        "<val v=\"en\"/>\n"
        "<val v=\"\"/>\n"
        "<val v=\"a&amp;b\"/>\n"
        "</param>\n"
        "<param name=\"Empty\"/>\n"
        "<param/>\n"
        "</view>\n"
        "<report name=\"r2\" cpu=\"-5\" memPeak=\"x\" value=\"\"/>\n"
        "<report/>\n"
        "</textService>\n";
    ORVAML d = parse(doc(inner));
    ASSERT_EQ(d.textServices.size(), 1u);
    // The references s and c borrow from the document, so d has to outlive them.
    TextService_& s = *d.textServices[0];
    EXPECT_EQ(s.getObjectType(), OT_TEXT_SERVICE);
    EXPECT_EQ(s.getName(), "EXTRACTOR");
    ASSERT_EQ(s.parameterContainers.size(), 1u);
    ParameterContainer_& c = *s.parameterContainers[0];
    EXPECT_EQ(c.getObjectType(), OT_PARAMETER_CONTAINER);
    // The input said "view", but the container stands under a service, so the name it stores is
    // already the one to be written.
    EXPECT_EQ(c.getElementName(), "parameters");
    ASSERT_EQ(c.parameters.size(), 3u);
    EXPECT_EQ(c.parameters[0]->getObjectType(), OT_PARAMETER);
    // The entity is decoded while reading, so the value holds a plain ampersand, and the writer
    // escapes it again below. The empty value is kept as an entry of its own, which keeps the
    // positions of the others.
    EXPECT_EQ(c.parameters[0]->values, (Values{"en", "", "a&b"}));
    EXPECT_TRUE(c.parameters[1]->values.empty());
    // These size checks use ASSERT because the lines after them index the vector; going on with
    // fewer entries would read past its end.
    ASSERT_EQ(s.reports.size(), 3u);
    EXPECT_EQ(s.reports[0]->getObjectType(), OT_REPORT);
    EXPECT_EQ(s.reports[0]->getCPU(), 0);
    // "12abc" gives 12: the leading digits count and the rest is ignored. The attribute was
    // spelled MemPeak, so its name is matched without regard to case.
    EXPECT_EQ(s.reports[0]->getMemPeak(), 12);
    EXPECT_EQ(s.reports[0]->getWarningValue(), 3);
    // Negative, non-numeric and empty values keep -1.
    EXPECT_EQ(s.reports[1]->getCPU(), -1);
    EXPECT_EQ(s.reports[1]->getMemPeak(), -1);
    EXPECT_EQ(s.reports[1]->getWarningValue(), -1);

    // What changes against the input: the unknown attribute is gone, parameters without values get
    // a start and an end tag, and r2 keeps only its name because its three figures stayed at -1.
    const std::string expected =
        "<textService name=\"EXTRACTOR\">\n"
        "<parameters name=\"General\">\n"
        "<param name=\"Language\">\n"
        "<val v=\"en\"/>\n"
        "<val v=\"\"/>\n"
        "<val v=\"a&amp;b\"/>\n"
        "</param>\n"
        "<param name=\"Empty\">\n"
        "</param>\n"
        "<param>\n"
        "</param>\n"
        "</parameters>\n"
        "<report name=\"r1\" cpu=\"0\" memPeak=\"12\" value=\"3\"/>\n"
        "<report name=\"r2\"/>\n"
        "<report/>\n"
        "</textService>\n";
    EXPECT_EQ(lines(testsupport::body(testsupport::write(d))), lines(expected));
}

// Both spellings are read alike; the parent alone decides the element written back.
TEST(ServicesDocument, ContainerIsNamedByItsParent) {
    struct Case {
        const char* inner;
        const char* expected;
    };
    // Each row pairs a parent with a spelling. The two service rows give the same text, and so do
    // the two model rows, whichever spelling was read.
    const Case cases[] = {
        {"<textService><parameters name=\"p\"/></textService>\n",
         "<textService>\n<parameters name=\"p\">\n</parameters>\n</textService>\n"},
        {"<textService><view name=\"p\"/></textService>\n",
         "<textService>\n<parameters name=\"p\">\n</parameters>\n</textService>\n"},
        {"<textModel><parameters name=\"v\"/></textModel>\n",
         "<textModel>\n<view name=\"v\">\n</view>\n</textModel>\n"},
        {"<textModel><VIEW name=\"v\"/></textModel>\n", "<textModel>\n<view name=\"v\">\n</view>\n</textModel>\n"},
        // Elsewhere the container and its parameters are dropped.
        {"<textService><types><view name=\"x\"><param name=\"p\"><val v=\"1\"/></param></view></types>"
         "<report name=\"kept\"/></textService>\n",
         "<textService>\n<types>\n</types>\n<report name=\"kept\"/>\n</textService>\n"},
    };
    // The input is printed with a failure, since that is what tells the rows apart.
    for (const Case& c : cases) EXPECT_EQ(lines(rewrite(c.inner)), lines(c.expected)) << c.inner;

    // Two containers in one model, in both spellings, to see which one the single view slot ends
    // up with.
    ORVAML d = parse(doc("<textModel><parameters name=\"a\"/><view name=\"b\"><param name=\"p\"/></view></textModel>"));
    boost::shared_ptr<ParameterContainer_> view = d.getTextModel()->getView();
    ASSERT_TRUE(view);
    // A later view replaces the earlier one.
    EXPECT_EQ(view->getName(), "b");
    EXPECT_EQ(view->getObjectType(), OT_VIEW);
    EXPECT_EQ(view->getElementName(), "view");
    EXPECT_EQ(view->parameters.size(), 1u);
}

TEST(ServicesDocument, ValGoesToTheInnermostParamOrDef) {
    // The "param" is dropped under "def", and its value goes with it, not to the definition.
    ORVAML d = parse(doc(
        "<textService>\n"
        "<val v=\"lost\"/>\n"
        "<parameters><val v=\"lost\"/><param name=\"p\"><val v=\"1\"/><val v=\"2\"/></param></parameters>\n"
        "<defGroup name=\"g\"><def name=\"d\">\n"
        "<val v=\"a\"/>\n"
        "<param name=\"dropped\"><val v=\"b\"/></param>\n"
        "<val v=\"c\"/>\n"
        "</def></defGroup>\n"
        "</textService>\n"));
    ASSERT_EQ(d.textServices.size(), 1u);
    TextService_& s = *d.textServices[0];
    ASSERT_EQ(s.parameterContainers.size(), 1u);
    ASSERT_EQ(s.parameterContainers[0]->parameters.size(), 1u);
    // Both "lost" values stand where no parameter or definition is open, one directly in the
    // service and one directly in the container, so they go nowhere.
    EXPECT_EQ(s.parameterContainers[0]->parameters[0]->values, (Values{"1", "2"}));
    ASSERT_EQ(s.defGroups.size(), 1u);
    ASSERT_EQ(s.defGroups[0]->defs.size(), 1u);
    // The definition takes values again once the dropped parameter has closed, hence "c" but not
    // "b".
    EXPECT_EQ(s.defGroups[0]->defs[0]->values, (Values{"a", "c"}));
}

// Services keep the order of their start tags: "a" comes before the nested "b", although "b"
// closes first. A repeated name makes another service and is not merged with the first.
TEST(ServicesDocument, ServicesAreAppendedToTheDocumentWhereverTheyStand) {
    ORVAML d = parse(doc(
        "<textService name=\"a\">\n"
        "<textService name=\"b\"><report name=\"rb\"/></textService>\n"
        "<report name=\"ra\"/>\n"
        "</textService>\n"
        "<textModel><textService name=\"a\"/></textModel>\n"));
    ASSERT_EQ(d.textServices.size(), 3u);
    EXPECT_EQ(d.textServices[0]->getName(), "a");
    EXPECT_EQ(d.textServices[1]->getName(), "b");
    EXPECT_EQ(d.textServices[2]->getName(), "a");
    // After the nested service closes, the outer one takes the next report.
    ASSERT_EQ(d.textServices[0]->reports.size(), 1u);
    EXPECT_EQ(d.textServices[0]->reports[0]->getName(), "ra");
    ASSERT_EQ(d.textServices[1]->reports.size(), 1u);
    EXPECT_EQ(d.textServices[1]->reports[0]->getName(), "rb");
    // A service inside the model does not keep the model itself from being attached.
    EXPECT_TRUE(d.getTextModel());
}

// Neither a text model nor a parameter container takes a report, and a text model takes no bare
// parameter. The surrounding elements are still written, only empty.
TEST(ServicesDocument, MisplacedReportAndParamLeaveTheDocumentUnchanged) {
    EXPECT_EQ(lines(rewrite("<textModel><report name=\"x\" cpu=\"1\"/><param name=\"p\"><val v=\"1\"/></param>"
                            "</textModel>\n")),
              lines("<textModel>\n</textModel>\n"));
    EXPECT_EQ(lines(rewrite("<textService><parameters><report name=\"x\"/></parameters></textService>\n")),
              lines("<textService>\n<parameters>\n</parameters>\n</textService>\n"));
}

TEST(ServicesWriting, ContainerElementNameMustBeExactlyView) {
    struct Case {
        const char* elementName;
        const char* tag;
    };
    // The comparison is exact: another case or a trailing space falls back to "parameters".
    // Reading is more lenient, as the "VIEW" row of the earlier test shows.
    const Case cases[] = {{"view", "view"}, {"View", "parameters"}, {"view ", "parameters"},
                          {"", "parameters"}, {"parameters", "parameters"}};
    for (const Case& c : cases) {
        ParameterContainer_ p("n");
        p.setElementName(c.elementName);
        const std::string tag = c.tag;
        // The quotes around the name make the empty one and the one with a trailing space visible
        // in a failure message.
        EXPECT_EQ(xmlOf(p), "<" + tag + " name=\"n\">\n</" + tag + ">\n") << '"' << c.elementName << '"';
    }
}

TEST(ServicesWriting, ReportWritesOnlyFiguresThatAreSet) {
    struct Case {
        Report_ report;
        const char* expected;
    };
    // The constructor calls in the table pass no warning value, so this report gets its own
    // through the setter. Zero counts as set and is written.
    Report_ warned("w");
    warned.setWarningValue(0);
    // Giving only the second argument, 5, leaves memPeak at 0, and that 0 is written. Negative
    // figures count as not set, so -1 and -2 both vanish.
    const Case cases[] = {
        {Report_(), "<report/>\n"},
        {Report_("r"), "<report name=\"r\"/>\n"},
        {Report_("r", 5), "<report name=\"r\" cpu=\"5\" memPeak=\"0\"/>\n"},
        {Report_("r", 0, 7), "<report name=\"r\" cpu=\"0\" memPeak=\"7\"/>\n"},
        {Report_("r", -1, -2), "<report name=\"r\"/>\n"},
        {warned, "<report name=\"w\" value=\"0\"/>\n"},
    };
    // The loop copies each row, which makes c.report a non-const object although the table is
    // const.
    for (Case c : cases) {
        EXPECT_EQ(c.report.getObjectType(), OT_REPORT);
        EXPECT_EQ(xmlOf(c.report), c.expected);
    }
}

TEST(ServicesBuilding, AddParameterBuildsWhatTheWriterNamesParameters) {
    ORVAML d;
    boost::shared_ptr<TextService_> s = d.addTextService(ORVAMLDef::_TEXTSERVICE_NAME_EXTRACTOR_STR);
    boost::shared_ptr<ParameterContainer_> c = s->addParameter(ORVAMLDef::_PARAMETERS_NAME_GENERAL_STR);
    // A container made by addParameter has no element name yet, unlike one that was read. The
    // writer still puts "parameters", because anything other than "view" gives that tag.
    EXPECT_EQ(c->getElementName(), "");
    EXPECT_EQ(c->getObjectType(), OT_PARAMETER_CONTAINER);
    boost::shared_ptr<Parameter_> lang =
        c->addParameter(ORVAMLDef::_PARAM_NAME_LANGUAGE_STR, ORVAMLDef::_DEFAULT_PARAM_VAL_LANGUAGE_STR);
    // The same name three times appends three parameters, so the container ends with four instead
    // of overwriting the earlier value.
    c->addParameter("n", -42);
    // The smallest int has no positive counterpart in an int, so a conversion that negates first
    // would overflow here.
    c->addParameter("n", INT_MIN);
    c->addParameter("n", 0);
    ASSERT_EQ(c->parameters.size(), 4u);
    // The pointer handed back is the one stored in the container, so a later change through it
    // shows up in what is written.
    EXPECT_EQ(c->parameters[0], lang);
    EXPECT_EQ(lang->getName(), "Language");
    EXPECT_EQ(lang->values, Values{"en"});
    EXPECT_EQ(c->parameters[1]->values, Values{"-42"});
    EXPECT_EQ(c->parameters[2]->values, Values{"-2147483648"});
    EXPECT_EQ(c->parameters[3]->values, Values{"0"});
    s->reports.push_back(boost::make_shared<Report_>("run", 5));

    const std::string expected =
        "<textService name=\"EXTRACTOR\">\n"
        "<parameters name=\"General\">\n"
        "<param name=\"Language\">\n<val v=\"en\"/>\n</param>\n"
        "<param name=\"n\">\n<val v=\"-42\"/>\n</param>\n"
        "<param name=\"n\">\n<val v=\"-2147483648\"/>\n</param>\n"
        "<param name=\"n\">\n<val v=\"0\"/>\n</param>\n"
        "</parameters>\n"
        "<report name=\"run\" cpu=\"5\" memPeak=\"0\"/>\n"
        "</textService>\n";
    const std::string written = testsupport::write(d);
    EXPECT_EQ(lines(testsupport::body(written)), lines(expected));
    // What was written reads back to the same text.
    ORVAML again = parse(written);
    // The whole text is compared here, not just the body as above.
    EXPECT_EQ(testsupport::write(again), written);
}

} // namespace
