// The text model container: its attributes, the order of its children, and the operations
// that touch its view, groups and index.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::doc;
using testsupport::lines;
using testsupport::parse;
using testsupport::rewrite;
using testsupport::xmlOf;

namespace {

// Checks TextModel_ from three sides: written on its own through xmlOf, read from a document and
// written back, and changed through its own operations. The model owns one view, one index and a
// list of groups that may contain null pointers, which writing and the lead-terms operation have
// to pass over. The operations tests keep their own shared pointers to the children, so they can
// see effects on the child objects after the model has changed or let go of them.
TEST(TextModelWriting, DefaultModelHasNoAttributesAndSkipsEmptyGroups) {
    TextModel_ m;
    EXPECT_EQ(m.getObjectType(), OT_TEXT_MODEL);
    // A null pointer in the list; the writer has to skip it without dereferencing it.
    m.lexGroups.push_back(boost::shared_ptr<lexGroup_>());
    EXPECT_EQ(xmlOf(m), "<textModel>\n</textModel>\n");

    TextModel_ full(TM_ROLE_FULL);
    full.setNbTermsInView(0);
    // A negative total set in code is written as it is, whereas reading drops one: the "-3" row in
    // the next test comes back without the attribute.
    full.setNbTermsOccTotal(-2);
    full.setbOntologyLinksAvailable(true);
    EXPECT_EQ(xmlOf(full),
              "<textModel role=\"FULL\" nbTermsSeen=\"0\" nbTermsOccTotal=\"-2\" bOntologyLinksAvailable=\"1\">\n"
              "</textModel>\n");
}

TEST(TextModelReading, AttributesFollowTheirRules) {
    struct Case {
        const char* attrs;
        const char* startTag;
    };
    // A number keeps its leading digits, so "12abc" gives 12, while a negative, empty or
    // non-numeric one leaves the attribute unset. The flag is not a test for non-zero: "1" and
    // "10" turn it on, "2" and "true" do not. Of the roles, only "full" is written back, in upper
    // case; "summary" and "bogus" both end without a role.
    const Case cases[] = {
        {"role=\"full\"", "<textModel role=\"FULL\">"},
        {"role=\"summary\"", "<textModel>"},
        {"role=\"bogus\"", "<textModel>"},
        {"nbTermsSeen=\"-1\"", "<textModel>"},
        {"nbTermsSeen=\"x\"", "<textModel>"},
        {"nbTermsSeen=\"\"", "<textModel>"},
        {"nbTermsSeen=\"12abc\"", "<textModel nbTermsSeen=\"12\">"},
        {"NBTERMSOCCTOTAL=\"0\"", "<textModel nbTermsOccTotal=\"0\">"},
        {"nbTermsOccTotal=\"-3\"", "<textModel>"},
        {"bOntologyLinksAvailable=\"1\"", "<textModel bOntologyLinksAvailable=\"1\">"},
        {"bOntologyLinksAvailable=\"10\"", "<textModel bOntologyLinksAvailable=\"1\">"},
        {"bOntologyLinksAvailable=\"0\"", "<textModel>"},
        {"bOntologyLinksAvailable=\"2\"", "<textModel>"},
        {"bOntologyLinksAvailable=\"true\"", "<textModel>"},
        {"unknown=\"1\"", "<textModel>"},
    };
    for (const Case& c : cases) {
        // The input closes itself, but the writer gives a start and an end tag, so the expected
        // text adds the end tag on a line of its own.
        const std::string inner = std::string("<textModel ") + c.attrs + "/>\n";
        EXPECT_EQ(lines(rewrite(inner)), lines(std::string(c.startTag) + "\n</textModel>\n")) << c.attrs;
    }
}

TEST(TextModelDocument, ChildrenAreWrittenViewGroupsIndex) {
    // Read in the reverse order; the writer puts the view first and the index last.
    ORVAML d = parse(doc(
        "<textModel nbTermsSeen=\"4\">\n"
        "<index/>\n"
        "<lexGroup name=\"a\"/>\n"
        "<lexGroup name=\"b\"/>\n"
        "<parameters name=\"v\"><param name=\"p\"><val v=\"1\"/></param></parameters>\n"
        "</textModel>\n"));
    boost::shared_ptr<TextModel_> m = d.getTextModel();
    ASSERT_TRUE(m);
    // Both getters are checked before use, because the expected text below dereferences what they
    // return.
    ASSERT_TRUE(m->getView());
    ASSERT_TRUE(m->getIndex());
    ASSERT_EQ(m->lexGroups.size(), 2u);
    EXPECT_EQ(m->lexGroups[0]->getName(), "a");
    EXPECT_EQ(m->getView()->getObjectType(), OT_VIEW);

    // The groups and the index are written by their own xmlOf calls. This test therefore pins
    // where they stand in the model and does not depend on how they look inside.
    const std::string expected = "<textModel nbTermsSeen=\"4\">\n"
                                 "<view name=\"v\">\n<param name=\"p\">\n<val v=\"1\"/>\n</param>\n</view>\n" +
                                 xmlOf(*m->lexGroups[0]) + xmlOf(*m->lexGroups[1]) + xmlOf(*m->getIndex()) +
                                 "</textModel>\n";
    const std::string written = testsupport::write(d);
    EXPECT_EQ(lines(testsupport::body(written)), lines(expected));
    ORVAML again = parse(written);
    // The second reading meets the children in writer order, the first met them reversed; equal
    // texts show that the order read does not matter.
    EXPECT_EQ(testsupport::write(again), written);
}

// The second model sits inside a service, yet it takes the document's only model slot.
TEST(TextModelDocument, LaterModelReplacesEarlierWhereverItStands) {
    ORVAML d = parse(doc("<textModel nbTermsSeen=\"1\"><lexGroup/></textModel>\n"
                         "<textService><textModel nbTermsSeen=\"2\"/></textService>\n"));
    ASSERT_TRUE(d.getTextModel());
    EXPECT_EQ(d.getTextModel()->getNbTermsInView(), 2);
    // The group of the first model is gone, so the models are replaced as a whole and not merged.
    EXPECT_TRUE(d.getTextModel()->lexGroups.empty());
    ASSERT_EQ(d.textServices.size(), 1u);
    // The service comes out empty and ahead of the model, which is written at document level and
    // no longer inside the service.
    EXPECT_EQ(lines(testsupport::body(testsupport::write(d))),
              lines("<textService>\n</textService>\n<textModel nbTermsSeen=\"2\">\n</textModel>\n"));
}

TEST(TextModelOperations, SetViewNamesTheElementAndEmptyClears) {
    TextModel_ m;
    boost::shared_ptr<ParameterContainer_> v = boost::make_shared<ParameterContainer_>("v");
    m.setView(v);
    EXPECT_EQ(m.getView(), v);
    // setView changes the container it is given, not a copy, so the caller's pointer shows the new
    // name and type.
    EXPECT_EQ(v->getElementName(), "view");
    EXPECT_EQ(v->getObjectType(), OT_VIEW);
    EXPECT_EQ(xmlOf(m), "<textModel>\n<view name=\"v\">\n</view>\n</textModel>\n");
    m.setView(boost::shared_ptr<ParameterContainer_>());
    EXPECT_FALSE(m.getView());
    // Clearing the view only drops the model's pointer. The container lives on through v and keeps
    // the name it was given.
    EXPECT_EQ(v->getElementName(), "view");
}

TEST(TextModelOperations, OutputLeadTermsFormReachesOnlyGroupsAlreadyHeld) {
    TextModel_ m;
    boost::shared_ptr<lexGroup_> before = boost::make_shared<lexGroup_>();
    m.lexGroups.push_back(before);
    // The call below has to pass over this null group as well.
    m.lexGroups.push_back(boost::shared_ptr<lexGroup_>());
    // Declared outside the block, so that the pointer can still be examined after the caller's set
    // has been destroyed.
    std::set<std::string>* held = nullptr;
    {
        std::set<std::string> forms{"alpha", "beta"};
        m.setOutputLeadTermsForm(forms);
        held = before->getOutputLeadTermsForm();
        ASSERT_NE(held, nullptr);
        // The model's own copy, not the caller's set.
        EXPECT_NE(held, &forms);
    }
    // The caller's set is gone by now. The group holds a raw pointer to the model's copy, so this
    // read is valid only while the model lives.
    EXPECT_EQ(*held, (std::set<std::string>{"alpha", "beta"}));
    boost::shared_ptr<lexGroup_> after = boost::make_shared<lexGroup_>();
    m.lexGroups.push_back(after);
    // The call reaches the groups held at that moment; one added later has no set until it is
    // given one.
    EXPECT_EQ(after->getOutputLeadTermsForm(), nullptr);
    // Nothing of the set is written.
    EXPECT_EQ(xmlOf(m), "<textModel>\n" + xmlOf(*before) + xmlOf(*after) + "</textModel>\n");
}

TEST(TextModelOperations, ClearIndexKeepsTheIndexAndItsSkippedAndTotalCounts) {
    TextModel_ m;
    m.clearIndex(); // no index: nothing happens

    boost::shared_ptr<Index_> index = boost::make_shared<Index_>();
    index->files.push_back(boost::make_shared<File_>());
    // Gives the match list an entry, so that finding it empty afterwards means something.
    index->addMatch(3);
    // Each counter gets a different non-zero number, so a reset or a mix-up between two of them
    // shows.
    index->setFileCount(1);
    index->setDocCount(2);
    index->setSegmentCount(3);
    index->setDocsSkipped(4);
    index->setDocTotalCount(5);
    index->setDocsUncategorized(6);
    index->setDocsUncategorizable(7);
    m.setIndex(index);
    m.clearIndex();
    // The same object stays attached and is emptied in place, so anyone else who shares the
    // pointer sees the cleared index too.
    EXPECT_EQ(m.getIndex(), index);
    EXPECT_TRUE(index->files.empty());
    EXPECT_TRUE(index->matches.empty());
    EXPECT_EQ(index->getFileCount(), 0);
    EXPECT_EQ(index->getDocCount(), 0);
    EXPECT_EQ(index->getSegmentCount(), 0);
    EXPECT_EQ(index->getDocsUncategorized(), 0);
    EXPECT_EQ(index->getDocsUncategorizable(), 0);
    // These two still hold the 4 and 5 set above, while the other five counters went back to 0.
    EXPECT_EQ(index->getDocsSkipped(), 4);
    EXPECT_EQ(index->getDocTotalCount(), 5);
}

} // namespace
