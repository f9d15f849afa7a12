// Merging documents: the document merge with and without replace, the object merge by kind and
// owner, text models, views, text scores and indexes, type-id renumbering across a document, and
// documents merged into themselves or merged again.
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "operations/MergeIndex.h"
#include "support/TestSupport.h"

using namespace LUMO;
using boost::shared_ptr;
using testsupport::body;
using testsupport::doc;
using testsupport::expectSameLines;
using testsupport::parse;
using testsupport::write;

namespace {

// Maps a type id of the receiving document to the id it takes in a merge, the form in which
// getTypeIdMap() is compared below: {{5, 9}} says that what was type 5 is now type 9. Types that
// keep their id have no entry.
typedef std::map<int, int> IdMap;

// Opened in binary so that line ends arrive untranslated and text comparisons hold on every
// platform. The path hangs on ORVAML_SOURCE_DIR, which the build has to define as a string
// literal. A file that cannot be opened yields an empty string here, so such a failure shows up
// later, in the tests that parse the result.
std::string sampleText() {
    std::ifstream in(std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds a term group with a single term of form "f". The role is the same in every group made
// here, so the name decides whether two of them are counterparts: tests put "g" in the receiver
// and merge "h" to force an append, which shows as a size going from 1 to 2.
shared_ptr<lexGroup_> lexGroup(const std::string& name, int termId) {
    shared_ptr<lexGroup_> g = boost::make_shared<lexGroup_>(LANG_EN, name, "R", false, false, OT_TERM, 1);
    g->elements.push_back(boost::make_shared<Term_>("f", 1, -1, 1, termId));
    return g;
}

// ---- whole documents

const char* const kBase =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<orvaml applicationName=\"A\" applicationVersion=\"1\" createdBy=\"me\" projectName=\"mine\" "
    "referenceTime=\"2026-01-01\" sslEnabled=\"1\" lang=\"fr\" sessionId=\"s1\" sessionPort=\"1\">\n"
    "<types role=\"NONLING\">\n<type id=\"y5\" name=\"Person\"/>\n</types>\n"
    "<textService name=\"EXTRACTOR\">\n"
    "<lexGroup name=\"people\" type=\"y5\" elem=\"tm\">\n<tm id=\"t1\" f=\"ann\"/>\n</lexGroup>\n"
    "</textService>\n"
    "<textModel nbTermsSeen=\"10\">\n"
    "<view name=\"default\">\n<param name=\"SortOn\">\n<val v=\"occ\"/>\n</param>\n</view>\n"
    "<lexGroup name=\"lead\" role=\"XT_LEAD_TERMS\" type=\"y5\" elem=\"tm\">\n<tm id=\"t1\" f=\"ann\"/>\n</lexGroup>\n"
    "<lexGroup role=\"SYNONYM_TERMS\" elem=\"tm\">\n<tm id=\"t2\" f=\"big\"/>\n</lexGroup>\n"
    "<lexGroup name=\"concepts\" elem=\"tm\">\n<ct id=\"c1\" name=\"c\"/>\n</lexGroup>\n"
    "<index nbFiles=\"1\" nbDocsSeen=\"1\">\n<file path=\"/a.txt\">\n</file>\n</index>\n"
    "</textModel>\n"
    "</orvaml>\n";

// Written as the counterpart of kBase, part by part. Person is 5 there and PERSON 9 here, which
// gives the renumbering 5 to 9; Place 3 is new. Names differ in letter case where a match should
// ignore it, while the second service "extractor" must stay apart from "EXTRACTOR". A change to
// either text also changes the indexes and the long expected text of the next test.
const char* const kOther =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<orvaml applicationName=\"B\" applicationVersion=\"2\" projectName=\"theirs\" referenceTime=\"2027-01-01\" "
    "debug=\"1\" lang=\"de\" sessionHost=\"h\" statusPort=\"7\" sessionUser=\"u\" extracted=\"1\">\n"
    "<types role=\"nonling\">\n<type id=\"y9\" name=\"PERSON\"/>\n<type id=\"y3\" name=\"Place\"/>\n</types>\n"
    "<types role=\"NONLING\" userDefined=\"1\">\n</types>\n"
    "<textService name=\"EXTRACTOR\">\n"
    "<lexGroup name=\"people\" type=\"y9\" elem=\"tm\">\n<tm id=\"t7\" f=\"bob\"/>\n</lexGroup>\n"
    "</textService>\n"
    "<textService name=\"extractor\">\n</textService>\n"
    "<textModel role=\"FULL\" nbTermsSeen=\"20\" nbTermsOccTotal=\"30\">\n"
    "<view name=\"DEFAULT\">\n<param name=\"sorton\">\n<val v=\"form\"/>\n</param>\n"
    "<param name=\"Limit\">\n<val v=\"5\"/>\n</param>\n</view>\n"
    "<lexGroup name=\"LEAD\" role=\"XT_LEAD_TERMS\" type=\"y9\" elem=\"tm\">\n<tm id=\"t8\" f=\"cy\"/>\n</lexGroup>\n"
    "<lexGroup role=\"SYNONYM_TERMS\" elem=\"tm\">\n<tm id=\"t2\" f=\"big\"/>\n</lexGroup>\n"
    "<lexGroup name=\"concepts\" elem=\"tm\">\n<tm id=\"t4\" f=\"dropped\"/>\n</lexGroup>\n"
    "<lexGroup name=\"new\" elem=\"ct\">\n<ct id=\"c9\" name=\"added\"/>\n</lexGroup>\n"
    "<index nbFiles=\"4\" nbDocsSeen=\"5\" nbSegsSeen=\"6\" nbDocsTotal=\"9\">\n<file path=\"/b.txt\">\n</file>\n</index>\n"
    "</textModel>\n"
    "<textScore>\n<index nbDocsSeen=\"2\">\n</index>\n</textScore>\n"
    "</orvaml>\n";

// Checks the result twice: by pointer, to tell shared objects from equal ones, and by the complete
// written text, so that an attribute or part nobody thought of still shows up as a difference.
TEST(MergeModelDocument, TheOtherDocumentMergesIntoThisOne) {
    ORVAML base = parse(kBase);
    ORVAML other = parse(kOther);
    // Taken before the merge because adopted objects are shared between both documents afterwards:
    // a change made to one of them through base would also alter what other writes.
    const std::string otherBefore = write(other);
    base.merge(other, false);

    // Header: taken but for the reference time, the encoding and the SSL flag.
    EXPECT_EQ(base.getLocale(), LANG_DE);
    EXPECT_EQ(base.getToEncoding(), "utf-8");
    // Unmatched objects are the other document's own.
    EXPECT_EQ(base.getTextScore(), other.getTextScore());
    // Shared pointers compare by address, so these checks prove that the very object was taken
    // over. The second container and the second service of other have no counterpart in base,
    // hence the same index 1 on both sides.
    EXPECT_EQ(base.documentTypeContainers[1], other.documentTypeContainers[1]);
    EXPECT_EQ(base.textServices[1], other.textServices[1]);
    // Base starts with three groups. "LEAD" and "concepts" find counterparts, the nameless
    // SYNONYM_TERMS group does not and is appended at index 3 although it reads the same as the
    // one at index 1, and "new" follows at index 4. In other, "new" stands at index 3.
    EXPECT_EQ(base.getTextModel()->lexGroups[4], other.getTextModel()->lexGroups[3]);
    // The vectors hold shared pointers, so equality means that the matched group now lists the
    // same term objects as the incoming one. Its former term t1 is gone; matching replaces the
    // elements and does not add to them.
    EXPECT_EQ(base.getTextModel()->lexGroups[0]->elements, other.getTextModel()->lexGroups[0]->elements);
    // Only Person changes its id. Place 3 comes in without a counterpart in base and therefore
    // enters no pair.
    EXPECT_EQ(base.getTypeIdMap(), (IdMap{{5, 9}}));

    // The groups of this document take the new type ids before they are matched: the text
    // model's "lead" of Person (5, now 9) meets the incoming "LEAD" of PERSON (9). The concept
    // group meets an incoming term group of the same keys: the incoming one is dropped.
    expectSameLines(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n"
        "<orvaml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"orvaml.xsd\" "
        "copyright=\"" + base.getCopyright() + "\" applicationName=\"B\" applicationVersion=\"2\" projectName=\"theirs\" "
        "referenceTime=\"2026-01-01\" debug=\"1\" sslEnabled=\"1\" lang=\"de\" sessionHost=\"h\" statusPort=\"7\" "
        "sessionUser=\"u\" extracted=\"1\">\n"
        "<types role=\"nonling\">\n<type id=\"y9\" name=\"PERSON\"/>\n<type id=\"y3\" name=\"Place\"/>\n</types>\n"
        "<types userDefined=\"1\" role=\"NONLING\">\n</types>\n"
        "<textService name=\"EXTRACTOR\">\n"
        "<lexGroup name=\"people\" type=\"y9\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t7\" f=\"bob\"/>\n</lexGroup>\n"
        "</textService>\n"
        "<textService name=\"extractor\">\n</textService>\n"
        "<textModel role=\"FULL\" nbTermsSeen=\"20\" nbTermsOccTotal=\"30\">\n"
        "<view name=\"DEFAULT\">\n<param name=\"sorton\">\n<val v=\"form\"/>\n</param>\n"
        "<param name=\"Limit\">\n<val v=\"5\"/>\n</param>\n</view>\n"
        "<lexGroup name=\"LEAD\" role=\"XT_LEAD_TERMS\" type=\"y9\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t8\" f=\"cy\"/>\n"
        "</lexGroup>\n"
        "<lexGroup role=\"SYNONYM_TERMS\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t2\" f=\"big\"/>\n</lexGroup>\n"
        "<lexGroup name=\"concepts\" nbElements=\"1\" elem=\"tm\">\n<ct id=\"c1\" name=\"c\"/>\n</lexGroup>\n"
        "<lexGroup role=\"SYNONYM_TERMS\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t2\" f=\"big\"/>\n</lexGroup>\n"
        "<lexGroup name=\"new\" nbElements=\"1\" elem=\"ct\">\n<ct id=\"c9\" name=\"added\"/>\n</lexGroup>\n"
        "<index nbDocsTotal=\"9\" nbFiles=\"4\" nbDocsSeen=\"5\" nbSegsSeen=\"6\">\n"
        "<file path=\"/a.txt\" enc=\"unknown\"/>\n</index>\n"
        "</textModel>\n"
        "<textScore>\n<index nbDocsSeen=\"2\">\n</index>\n</textScore>\n"
        "</orvaml>\n",
        write(base));
    // The other document lost nothing; what it shares it still holds.
    EXPECT_EQ(write(other), otherBefore);
}

// A group appended earlier in the same merge is the counterpart of a later incoming group, in the
// text model, the text score and a text service alike.
TEST(MergeModelDocument, AGroupAddedByTheMergeIsMatchedByLaterOnes) {
    // The two names differ only in letter case. With no group in the receiver, "new" has to be
    // appended first; "NEW" can then meet nothing but that fresh group, so a merge that looked
    // only at the groups present at its start would leave two.
    const std::string groups = "<lexGroup name=\"new\" elem=\"tm\">\n<tm id=\"t1\" f=\"a\"/>\n</lexGroup>\n"
                               "<lexGroup name=\"NEW\" elem=\"tm\">\n<tm id=\"t2\" f=\"b\"/>\n</lexGroup>\n";
    // One group remains, with the name and the term t2 of the later one; t1 is replaced. The
    // attribute nbElements is absent from the input and is added on writing.
    const std::string merged =
        "<lexGroup name=\"NEW\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t2\" f=\"b\"/>\n</lexGroup>\n";
    // The three owners must exist, though empty. If base had no text model or text score, the
    // incoming one would be taken over whole, with both of its groups, and no group matching would
    // happen.
    ORVAML base =
        parse(doc("<textService name=\"S\">\n</textService>\n<textModel>\n</textModel>\n<textScore>\n</textScore>\n"));
    ORVAML other = parse(doc("<textService name=\"S\">\n" + groups + "</textService>\n<textModel>\n" + groups +
                             "</textModel>\n<textScore>\n" + groups + "</textScore>\n"));
    base.merge(other, false);
    expectSameLines("<textService name=\"S\">\n" + merged + "</textService>\n<textModel>\n" + merged +
                        "</textModel>\n<textScore>\n" + merged + "</textScore>\n",
                    body(write(base)));
}

// Shows the two halves of a merge with replace. Clearing goes by the extractor's name in any
// letter case, so both "Extractor" and "EXTRACTOR" are emptied; refilling goes by the exact name,
// so only the second gets new content. "CATEGORIZER" is neither cleared nor refilled.
TEST(MergeModelDocument, ReplaceRefillsTheExtractorButMergesItsSettings) {
    ORVAML base = parse(doc(
        "<types role=\"A\">\n<type id=\"y1\" name=\"Old\"/>\n</types>\n"
        "<textService name=\"Extractor\">\n"
        "<parameters name=\"General\">\n<param name=\"p\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
        "<parameters name=\"extractionsettings\">\n<param name=\"s\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
        "<types>\n<type id=\"y1\" name=\"Old\"/>\n</types>\n"
        "<defGroup name=\"d\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n"
        "<lexGroup name=\"l\" elem=\"tm\">\n</lexGroup>\n"
        "<report name=\"r\"/>\n"
        "</textService>\n"
        "<textService name=\"EXTRACTOR\">\n"
        "<parameters name=\"General\">\n<param name=\"p\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
        "<parameters name=\"ExtractionSettings\">\n<param name=\"s\">\n<val v=\"1\"/>\n</param>\n"
        "<param name=\"t\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
        "<lexGroup name=\"l\" elem=\"tm\">\n</lexGroup>\n"
        "</textService>\n"
        "<textService name=\"CATEGORIZER\">\n"
        "<parameters name=\"General\">\n<param name=\"p\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
        "<report name=\"r\"/>\n"
        "</textService>\n"));
    // The parameter "S" meets "s" of the kept settings and overrides its value 1 with 2, while "t"
    // has no incoming counterpart and survives. "General" holds only "q", so a "p" left over in
    // the result would betray a container that was not emptied.
    ORVAML other = parse(doc(
        "<types role=\"B\">\n<type id=\"y2\" name=\"New\"/>\n</types>\n"
        "<textService name=\"EXTRACTOR\">\n"
        "<parameters name=\"General\">\n<param name=\"q\">\n<val v=\"2\"/>\n</param>\n</parameters>\n"
        "<parameters name=\"ExtractionSettings\">\n<param name=\"S\">\n<val v=\"2\"/>\n</param>\n</parameters>\n"
        "<report name=\"r2\"/>\n"
        "</textService>\n"));
    base.merge(other, true);
    // Emptied does not mean removed: "General" of the first service is still written, without
    // parameters, and its settings keep s = 1 because no incoming service bears that exact name.
    // The document types of role A are gone and only those of role B remain, although the roles
    // differ.
    expectSameLines(
        "<types role=\"B\">\n<type id=\"y2\" name=\"New\"/>\n</types>\n"
        "<textService name=\"Extractor\">\n"
        "<parameters name=\"General\">\n</parameters>\n"
        "<parameters name=\"extractionsettings\">\n<param name=\"s\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
        "</textService>\n"
        "<textService name=\"EXTRACTOR\">\n"
        "<parameters name=\"General\">\n<param name=\"q\">\n<val v=\"2\"/>\n</param>\n</parameters>\n"
        "<parameters name=\"ExtractionSettings\">\n<param name=\"S\">\n<val v=\"2\"/>\n</param>\n"
        "<param name=\"t\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
        "<report name=\"r2\"/>\n"
        "</textService>\n"
        "<textService name=\"CATEGORIZER\">\n"
        "<parameters name=\"General\">\n<param name=\"p\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
        "<report name=\"r\"/>\n"
        "</textService>\n",
        body(write(base)));
}

// Runs the four combinations of a text model and text score being present on either side. A part
// missing from other leaves base alone, and a part missing from base is taken over as the same
// object.
TEST(MergeModelDocument, AMissingPartIsSkippedOrTakenOver) {
    struct Case {
        bool baseHas, otherHas;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        // The two flags print as digits, so a failure under "10" means that only base has the
        // parts.
        SCOPED_TRACE(std::to_string(c.baseHas) + std::to_string(c.otherHas));
        ORVAML base, other;
        shared_ptr<TextModel_> mine, theirs;
        shared_ptr<TextScore_> myScore, theirScore;
        if (c.baseHas) {
            base.setTextModel(mine = boost::make_shared<TextModel_>());
            mine->lexGroups.push_back(lexGroup("g", 1));
            base.setTextScore(myScore = boost::make_shared<TextScore_>());
        }
        if (c.otherHas) {
            // The explicit role makes the transfer visible: a model made without one reports
            // TM_ROLE_SUMMARY, so TM_ROLE_FULL in base can only have come from here.
            other.setTextModel(theirs = boost::make_shared<TextModel_>(TM_ROLE_FULL));
            theirs->lexGroups.push_back(lexGroup("h", 2));
            other.setTextScore(theirScore = boost::make_shared<TextScore_>());
            // Only the incoming score has an index, which lets the test see an inner part being
            // adopted by a score that base already has.
            theirScore->setIndex(boost::make_shared<Index_>());
        }
        base.merge(other, false);
        // When neither side has the part, both pointers are empty and compare equal, so the last
        // row checks that the merge creates nothing.
        EXPECT_EQ(base.getTextModel(), c.baseHas ? mine : theirs);
        EXPECT_EQ(base.getTextScore(), c.baseHas ? myScore : theirScore);
        if (c.baseHas) {
            // "g" and "h" are not counterparts, so the sizes add up: 1 + 1 = 2 when other has a
            // model, else 1.
            EXPECT_EQ(mine->lexGroups.size(), c.otherHas ? 2u : 1u);
            EXPECT_EQ(mine->getRole(), c.otherHas ? TM_ROLE_FULL : TM_ROLE_SUMMARY);
            EXPECT_EQ(myScore->getIndex(), c.otherHas ? theirScore->getIndex() : shared_ptr<Index_>());
        }
    }
}

// Service names are compared letter for letter, unlike report names. "Extractor" meets its equal,
// where report "R" updates "r" from CPU 1 to 2, while "EXTRACTOR" counts as another service and is
// appended.
TEST(MergeModelDocument, ServicesMatchByExactName) {
    ORVAML base, other;
    shared_ptr<TextService_> mine = base.addTextService("Extractor");
    mine->reports.push_back(boost::make_shared<Report_>("r", 1));
    shared_ptr<TextService_> same = other.addTextService("Extractor"), upper = other.addTextService("EXTRACTOR");
    same->reports.push_back(boost::make_shared<Report_>("R", 2));
    base.merge(other, false);
    ASSERT_EQ(base.textServices.size(), 2u);
    EXPECT_EQ(base.textServices[0], mine);
    EXPECT_EQ(mine->reports[0]->getCPU(), 2);
    EXPECT_EQ(base.textServices[1], upper);
}

// The first service of a name is the counterpart, one appended by the same merge included.
TEST(MergeModelDocument, ServicesMergeIntoTheFirstOfTheirName) {
    // Two services named "S" tell the first match from the last: only the first may go from cpu 1
    // to 4, and the second keeps 2.
    ORVAML base = parse(doc("<textService name=\"S\">\n<report name=\"r\" cpu=\"1\"/>\n</textService>\n"
                            "<textService name=\"S\">\n<report name=\"r\" cpu=\"2\"/>\n</textService>\n"));
    // "N" is unknown to base, so its first occurrence is appended and becomes the first of its
    // name; the second "N" then adds report "q" to it instead of making a fourth service.
    ORVAML other = parse(doc("<textService name=\"N\">\n<report name=\"r\" cpu=\"3\"/>\n</textService>\n"
                             "<textService name=\"S\">\n<report name=\"r\" cpu=\"4\"/>\n</textService>\n"
                             "<textService name=\"N\">\n<report name=\"q\" cpu=\"5\"/>\n</textService>\n"));
    base.merge(other, false);
    expectSameLines("<textService name=\"S\">\n<report name=\"r\" cpu=\"4\"/>\n</textService>\n"
                    "<textService name=\"S\">\n<report name=\"r\" cpu=\"2\"/>\n</textService>\n"
                    "<textService name=\"N\">\n<report name=\"r\" cpu=\"3\"/>\n<report name=\"q\" cpu=\"5\"/>\n"
                    "</textService>\n",
                    body(write(base)));
}

// ---- object merge

TEST(MergeModelObjects, LexicalGroupsGoWhereTheOwnerSays) {
    // Each row gives the owner passed to merge and the expected group count of the text model, of
    // every service and of the text score. All of them start with one group "g", so 2 marks where
    // the incoming "h" landed. The first and last rows name an owner that is none of these three,
    // and nothing is added.
    struct Case {
        ObjectType owner;
        std::size_t model, service, score;
    } cases[] = {{ObjectType(0), 1, 1, 1},
                 {OT_TEXT_MODEL, 2, 1, 1},
                 {OT_TEXT_SERVICE, 1, 2, 1},
                 {OT_TEXT_SCORE, 1, 1, 2},
                 {OT_CATEGORY, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        ORVAML d;
        d.setTextModel(boost::make_shared<TextModel_>());
        d.setTextScore(boost::make_shared<TextScore_>());
        d.getTextModel()->lexGroups.push_back(lexGroup("g", 1));
        d.getTextScore()->lexGroups.push_back(lexGroup("g", 1));
        // Several services are needed to see that a group for OT_TEXT_SERVICE goes into all of
        // them and not just into the first.
        for (int i = 0; i < 3; ++i) d.addTextService("S" + std::to_string(i))->lexGroups.push_back(lexGroup("g", 1));
        shared_ptr<Object_> in = lexGroup("h", 2);
        d.merge(in, c.owner);
        EXPECT_EQ(d.getTextModel()->lexGroups.size(), c.model);
        EXPECT_EQ(d.getTextScore()->lexGroups.size(), c.score);
        // Every service, the same object in each.
        for (const shared_ptr<TextService_>& s : d.textServices) {
            EXPECT_EQ(s->lexGroups.size(), c.service);
            if (c.service == 2) {
                // Since the object is shared and not copied, a later change to this group through
                // one service is visible in the others.
                EXPECT_EQ(s->lexGroups[1], in);
            }
        }
    }
}

// The steps build on one document, so their order matters: each count below includes what earlier
// steps left behind, and the services keep what they were given until the end.
TEST(MergeModelObjects, EachKindFindsItsPlace) {
    ORVAML d;
    shared_ptr<TextService_> s1 = d.addTextService("S1"), s2 = d.addTextService("S2");
    IdMap none;

    shared_ptr<Object_> report = boost::make_shared<Report_>("r", 5);
    // Only s1 starts with a report, named "R". The incoming "r" therefore updates the CPU of the
    // report in s1 and is added as an object in s2, so one call shows both outcomes.
    s1->reports.push_back(boost::make_shared<Report_>("R", 1));
    d.merge(report, ObjectType(0));
    EXPECT_EQ(s1->reports.size(), 1u);
    EXPECT_EQ(s1->reports[0]->getCPU(), 5);
    ASSERT_EQ(s2->reports.size(), 1u);
    EXPECT_EQ(s2->reports[0], report);

    // Definition groups reach every service even when the owner says text model; for this kind the
    // owner is not decisive.
    shared_ptr<Object_> group = boost::make_shared<defGroup_>(LANG_EN, "g", "", BOOL_OP_AND, false);
    d.merge(group, OT_TEXT_MODEL);
    EXPECT_EQ(s1->defGroups.size(), 1u);
    EXPECT_EQ(s2->defGroups.size(), 1u);

    // The owner does decide for parameter containers: with 0 nothing happens to the services, and
    // with OT_TEXT_SERVICE each service gets the container.
    shared_ptr<Object_> params = boost::make_shared<ParameterContainer_>("P");
    d.merge(params, ObjectType(0));
    EXPECT_TRUE(s1->parameterContainers.empty());
    d.merge(params, OT_TEXT_SERVICE);
    EXPECT_EQ(s1->parameterContainers.size(), 1u);
    EXPECT_EQ(s2->parameterContainers.size(), 1u);

    // A type container goes to the services when the owner is OT_TEXT_SERVICE and otherwise to the
    // document, as the second one below shows with OT_TEXT_MODEL. Both have role "R", yet the one
    // in the services is no counterpart for the one of the document.
    shared_ptr<TypeContainer_> types = boost::make_shared<TypeContainer_>(LANG_EN, "R", false);
    types->types.push_back(boost::make_shared<Type_>("T", "", "", -1, ANCHOR_NONE, 4));
    shared_ptr<Object_> typesObject = types;
    d.merge(typesObject, OT_TEXT_SERVICE);
    EXPECT_EQ(s1->typeContainers.size(), 1u);
    EXPECT_EQ(s2->typeContainers.size(), 1u);
    EXPECT_TRUE(d.documentTypeContainers.empty());
    shared_ptr<Object_> docTypes = boost::make_shared<TypeContainer_>(LANG_EN, "R", false);
    d.merge(docTypes, OT_TEXT_MODEL);
    EXPECT_EQ(d.documentTypeContainers.size(), 1u);

    // "s1" differs from "S1" in letter case, so the exact comparison of service names makes it a
    // third service.
    shared_ptr<Object_> service = boost::make_shared<TextService_>("s1");
    d.merge(service, ObjectType(0));
    ASSERT_EQ(d.textServices.size(), 3u);
    EXPECT_EQ(d.textServices[2], service);

    // Kinds without a place, and the empty pointer, change nothing.
    shared_ptr<Object_> term = boost::make_shared<Term_>();
    shared_ptr<Object_> empty;
    // Comparing the written text covers the whole document at once, where single counts could miss
    // a part that was touched.
    const std::string before = write(d);
    d.merge(term, OT_TEXT_SERVICE);
    d.merge(empty, OT_TEXT_SERVICE);
    EXPECT_EQ(write(d), before);
    // Type 4 came into services that had no types, so there was no old id to replace and no pair
    // was entered.
    EXPECT_EQ(d.getTypeIdMap(), none);
}

// The view is matched by its name, ignoring case, and a text model has room for just one, so an
// incoming container of another name cannot be added beside it and is dropped.
TEST(MergeModelObjects, ViewMerge) {
    struct Case {
        const char* what;
        const char* existing; // nullptr: no view
        const char* incoming;
        const char* expectedName;
        std::size_t expectedParameters;
    } cases[] = {{"no view: the incoming container becomes it", nullptr, "v", "v", 1},
                 {"same name ignoring case: merged", "View", "VIEW", "VIEW", 2},
                 {"another name: ignored", "view", "other", "view", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ORVAML d;
        d.setTextModel(boost::make_shared<TextModel_>());
        if (c.existing) {
            d.getTextModel()->setView(boost::make_shared<ParameterContainer_>(c.existing));
            // The existing view has "a" and the incoming one "b", so a merge gives two parameters,
            // while an ignored or adopted container leaves one.
            d.getTextModel()->getView()->addParameter("a", "1");
        }
        // Made as a plain parameter container, not as a view. The checks on the element name and
        // object type below thus show that the merge turns an adopted container into a view,
        // without which it would be written under another element name.
        shared_ptr<ParameterContainer_> in = boost::make_shared<ParameterContainer_>(c.incoming);
        in->addParameter("b", "2");
        shared_ptr<Object_> object = in;
        d.merge(object, OT_TEXT_MODEL);
        shared_ptr<ParameterContainer_> view = d.getTextModel()->getView();
        EXPECT_EQ(view->getName(), c.expectedName);
        EXPECT_EQ(view->parameters.size(), c.expectedParameters);
        EXPECT_EQ(view->getElementName(), "view");
        // A view set by the merge is of the same kind as a view read from a document.
        EXPECT_EQ(view->getObjectType(), OT_VIEW);
        if (!c.existing) {
            EXPECT_EQ(view, in);
        }
    }
    // A view read from a document carries its own kind and is merged the same way.
    ORVAML base = parse(doc("<textModel>\n<view name=\"v\">\n</view>\n</textModel>\n"));
    ORVAML other = parse(doc("<textModel>\n<view name=\"V\">\n<param name=\"x\"/>\n</view>\n</textModel>\n"));
    shared_ptr<Object_> view = other.getTextModel()->getView();
    // Stops here if the parser gave the view another kind, because the merge below would then only
    // repeat the cases above.
    ASSERT_EQ(view->getObjectType(), OT_VIEW);
    base.merge(view, OT_TEXT_MODEL);
    EXPECT_EQ(base.getTextModel()->getView()->getName(), "V");
    EXPECT_EQ(base.getTextModel()->getView()->parameters.size(), 1u);
}

// Separates what an index gives from what it keeps. Role and counters are overwritten, including a
// counter the incoming index does not mention: nbDocsSkipped goes from 1 to 0. The file "/a" and
// the match stay, and "/b" is not added.
TEST(MergeModelObjects, IndexTakesTheCountersAndKeepsItsFiles) {
    ORVAML base = parse(doc("<textScore>\n<index role=\"a\" nbFiles=\"1\" nbDocsSeen=\"1\" nbSegsSeen=\"1\" nbDocsSkipped=\"1\">\n"
                            "<file path=\"/a\">\n</file>\n<match m=\"cat1\">\n</match>\n</index>\n</textScore>\n"));
    ORVAML other = parse(doc("<textScore>\n<index role=\"b\" nbFiles=\"3\" nbDocsSeen=\"4\" nbSegsSeen=\"5\" nbDocsTotal=\"6\" "
                             "nbDocsUncategorized=\"7\" nbDocsUncategorizable=\"8\">\n<file path=\"/b\">\n</file>\n"
                             "</index>\n</textScore>\n"));
    // Kept from before the merge so that the next assertion can tell an updated index from an
    // exchanged one.
    shared_ptr<Index_> index = base.getTextScore()->getIndex();
    base.merge(other, false);
    ASSERT_EQ(base.getTextScore()->getIndex(), index);
    EXPECT_EQ(index->getRole(), "b");
    EXPECT_EQ(index->getFileCount(), 3);
    EXPECT_EQ(index->getDocCount(), 4);
    EXPECT_EQ(index->getSegmentCount(), 5);
    EXPECT_EQ(index->getDocsSkipped(), 0);
    EXPECT_EQ(index->getDocTotalCount(), 6);
    EXPECT_EQ(index->getDocsUncategorized(), 7);
    EXPECT_EQ(index->getDocsUncategorizable(), 8);
    ASSERT_EQ(index->files.size(), 1u);
    EXPECT_EQ(index->files[0]->getPath(), "/a");
    EXPECT_EQ(index->matches.size(), 1u);
}

// ---- type ids across a document

TEST(MergeModelTypeIds, DocumentTypesRenumberEveryGroupAndTermOfThisDocument) {
    // Person 5 is referred to from a service group, a definition group and a text model group. Id
    // 6 in the definition group belongs to no type here and must pass through unchanged, so "5 6"
    // becomes "9 6". The term has no type of its own in the text.
    ORVAML base = parse(doc("<types>\n<type id=\"y5\" name=\"Person\"/>\n</types>\n"
                            "<textService name=\"S\">\n<lexGroup name=\"g\" type=\"y5\" elem=\"tm\">\n</lexGroup>\n"
                            "<defGroup name=\"d\" types=\"y5 y6\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n"
                            "</textService>\n"
                            "<textModel>\n<lexGroup name=\"g\" type=\"y5\" elem=\"tm\">\n<tm id=\"t1\" f=\"a\"/>\n"
                            "</lexGroup>\n</textModel>\n"));
    // Neither groups nor a text model come in. The renumbering therefore cannot depend on a group
    // having a counterpart; it has to walk through all of this document.
    ORVAML other = parse(doc("<types>\n<type id=\"y9\" name=\"person\"/>\n</types>\n"
                             "<textService name=\"S\">\n</textService>\n"));
    base.merge(other, false);
    EXPECT_EQ(base.getTypeIdMap(), (IdMap{{5, 9}}));
    EXPECT_EQ(base.documentTypeContainers[0]->types[0]->getID(), 9);
    EXPECT_EQ(base.textServices[0]->lexGroups[0]->getType(), 9);
    EXPECT_EQ(base.textServices[0]->defGroups[0]->typeIds, (std::vector<int>{9, 6}));
    EXPECT_EQ(base.getTextModel()->lexGroups[0]->getType(), 9);
    // The term reports the type of its group, so it has to follow the group to 9. Casting to a
    // reference throws if the element is not a term, which fails the test instead of reading a
    // wrong object.
    EXPECT_EQ(dynamic_cast<Term_&>(*base.getTextModel()->lexGroups[0]->elements[0]).getType(), 9);
}

// A saved project and a new extraction that numbers Alpha and Beta the other way round and
// gives Gamma a new id: after the merge every group, term and type rule of the project names the
// type it named before, and what came from the extraction keeps the extraction's ids.
const char* const kProject =
    "<types>\n<type id=\"y3\" name=\"Alpha\"/>\n<type id=\"y7\" name=\"Beta\"/>\n<type id=\"y5\" name=\"Gamma\"/>\n</types>\n"
    "<textService name=\"CATEGORIZER\">\n"
    "<defGroup name=\"d\" types=\"y3 y5\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n"
    "<lexGroup name=\"svc\" type=\"y5\" elem=\"tm\">\n<tm id=\"t20\" f=\"svc\"/>\n</lexGroup>\n"
    "</textService>\n"
    "<textModel>\n"
    "<lexGroup name=\"alpha\" role=\"XT_LEAD_TERMS\" type=\"y3\" elem=\"tm\">\n<tm id=\"t1\" f=\"ann\"/>\n</lexGroup>\n"
    "<lexGroup name=\"beta\" role=\"XT_LEAD_TERMS\" type=\"y7\" elem=\"tm\">\n<tm id=\"t2\" f=\"bob\"/>\n</lexGroup>\n"
    "<lexGroup name=\"gamma\" role=\"XT_LEAD_TERMS\" type=\"y5\" elem=\"tm\">\n<tm id=\"t3\" f=\"cy\"/>\n</lexGroup>\n"
    "<lexGroup role=\"TAXONOMY\" elem=\"category\">\n<category id=\"cat1\" name=\"Top\">\n"
    "<category id=\"cat2\" name=\"Sub\">\n<descriptors>\n<yd y=\"y3\"/>\n<descriptors>\n<yd y=\"y5\"/>\n</descriptors>\n"
    "</descriptors>\n</category>\n</category>\n</lexGroup>\n"
    "</textModel>\n"
    "<textScore>\n<lexGroup name=\"scored\" type=\"y7\" elem=\"tm\">\n<tm id=\"t2\" f=\"bob\"/>\n</lexGroup>\n</textScore>\n";
// The ids of Alpha and Beta are crossed on purpose: 3 goes to 7 and 7 to 3. Applying the pairs one
// after the other would carry 3 to 7 and back to 3. "more beta" already uses 3 in the new sense,
// so renumbering it as well would turn Beta into Alpha.
const char* const kExtraction =
    "<types>\n<type id=\"y7\" name=\"Alpha\"/>\n<type id=\"y3\" name=\"Beta\"/>\n<type id=\"y9\" name=\"Gamma\"/>\n</types>\n"
    "<textModel>\n"
    "<lexGroup name=\"alpha\" role=\"XT_LEAD_TERMS\" type=\"y7\" elem=\"tm\">\n<tm id=\"t1\" f=\"ann\" occ=\"4\"/>\n</lexGroup>\n"
    "<lexGroup name=\"more beta\" role=\"XT_LEAD_TERMS\" type=\"y3\" elem=\"tm\">\n<tm id=\"t4\" f=\"dan\"/>\n</lexGroup>\n"
    "</textModel>\n";

// A reference must be translated exactly once, whether it sits in a group, a term, a rule or a
// nested descriptor. The swapped ids reveal both mistakes, since a missed reference and one
// translated twice each name the wrong type.
TEST(MergeModelTypeIds, EveryReferenceOfThisDocumentIsRenumberedOnce) {
    // Replacing the types changes nothing here: the project's references still follow the names.
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        ORVAML project = parse(doc(kProject));
        ORVAML extraction = parse(doc(kExtraction));
        const std::string extractionBefore = write(extraction);
        project.merge(extraction, replace);
        EXPECT_EQ(project.getTypeIdMap(), (IdMap{{3, 7}, {5, 9}, {7, 3}}));

        // Resolves each term of the text model to its type object through the merged document,
        // which checks that the new ids lead to existing types and not merely that the numbers
        // changed.
        std::map<int, shared_ptr<Type_> > types;
        project.getTextModel()->getTermTypeMap(project, types);
        std::map<int, std::string> names;
        // A term without a type gives an empty pointer; a placeholder name keeps it in the
        // comparison, so that it shows as a mismatch and is not dereferenced.
        for (const auto& t : types) names[t.first] = t.second ? t.second->getName() : "<none>";
        // Term 1 has been Alpha throughout, under id 3 before and 7 now. Term 4 came from the
        // extraction and is still Beta. Term 20 is missing because its group belongs to a service,
        // not to the text model.
        EXPECT_EQ(names, (std::map<int, std::string>{{1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}, {4, "Beta"}}));

        // "alpha" met its counterpart; the extraction's group is appended as it is.
        expectSameLines(
            "<types>\n<type id=\"y7\" name=\"Alpha\"/>\n<type id=\"y3\" name=\"Beta\"/>\n<type id=\"y9\" name=\"Gamma\"/>\n</types>\n"
            "<textService name=\"CATEGORIZER\">\n"
            "<defGroup name=\"d\" types=\"y7 y9\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n"
            "<lexGroup name=\"svc\" type=\"y9\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t20\" f=\"svc\"/>\n</lexGroup>\n"
            "</textService>\n"
            "<textModel>\n"
            "<lexGroup name=\"alpha\" role=\"XT_LEAD_TERMS\" type=\"y7\" nbElements=\"1\" elem=\"tm\">\n"
            "<tm id=\"t1\" f=\"ann\" occ=\"4\" gOcc=\"4\"/>\n</lexGroup>\n"
            "<lexGroup name=\"beta\" role=\"XT_LEAD_TERMS\" type=\"y3\" nbElements=\"1\" elem=\"tm\">\n"
            "<tm id=\"t2\" f=\"bob\"/>\n</lexGroup>\n"
            "<lexGroup name=\"gamma\" role=\"XT_LEAD_TERMS\" type=\"y9\" nbElements=\"1\" elem=\"tm\">\n"
            "<tm id=\"t3\" f=\"cy\"/>\n</lexGroup>\n"
            "<lexGroup role=\"TAXONOMY\" nbElements=\"1\" nbRecursElements=\"1\" elem=\"category\">\n<category id=\"cat1\" name=\"Top\">\n"
            "<category id=\"cat2\" name=\"Sub\">\n<descriptors op=\"OR\">\n<yd y=\"y7\"/>\n<descriptors op=\"OR\">\n<yd y=\"y9\"/>\n</descriptors>\n"
            "</descriptors>\n</category>\n</category>\n</lexGroup>\n"
            "<lexGroup name=\"more beta\" role=\"XT_LEAD_TERMS\" type=\"y3\" nbElements=\"1\" elem=\"tm\">\n"
            "<tm id=\"t4\" f=\"dan\"/>\n</lexGroup>\n"
            "</textModel>\n"
            "<textScore>\n<lexGroup name=\"scored\" type=\"y3\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t2\" f=\"bob\"/>\n"
            "</lexGroup>\n</textScore>\n",
            body(write(project)));
        // "more beta" is now shared by both documents, so renumbering it in the project would also
        // show here.
        EXPECT_EQ(write(extraction), extractionBefore);
    }
}

// Person and Place exchange their ids 3 and 7; object merges after the document merge must not
// apply the pairs again, but do apply pairs entered since.
TEST(MergeModelTypeIds, ALaterObjectMergeDoesNotRenumberAgain) {
    // The types stand in the service, not at document level, so the pairs 3 to 7 and 7 to 3 arise
    // while services are merged. Thing has no counterpart in the extraction and keeps 1, ready for
    // a later pair.
    const std::string project = doc(
        "<textService name=\"S\">\n<types>\n<type id=\"y3\" name=\"Person\"/>\n<type id=\"y7\" name=\"Place\"/>\n"
        "<type id=\"y1\" name=\"Thing\"/>\n</types>\n"
        "<defGroup name=\"persons\" types=\"y3\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n"
        "<defGroup name=\"things\" types=\"y1\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n"
        "<lexGroup name=\"people\" type=\"y3\" elem=\"tm\">\n<tm id=\"t1\" f=\"ann\"/>\n</lexGroup>\n"
        "</textService>\n");
    const std::string extraction = doc(
        "<textService name=\"S\">\n<types>\n<type id=\"y7\" name=\"Person\"/>\n<type id=\"y3\" name=\"Place\"/>\n</types>\n"
        "</textService>\n");
    // The kind of object merged after the documents: a definition group, a service of the same
    // name, or first a type container that enters a new pair and then a definition group.
    enum Later { DEF_GROUP, SERVICE, TYPES_THEN_DEF_GROUP };
    for (Later later : {DEF_GROUP, SERVICE, TYPES_THEN_DEF_GROUP}) {
        SCOPED_TRACE(later);
        ORVAML base = parse(project), other = parse(extraction);
        base.merge(other, false);
        shared_ptr<TextService_> s = base.textServices[0];
        // The starting point for the rest: Person has moved from 3 to 7. If this does not hold,
        // the later checks say nothing about a second renumbering.
        ASSERT_EQ(s->defGroups[0]->typeIds, (std::vector<int>{7}));
        // The id expected for Thing at the end. It stays 1 unless the type container below renames
        // it.
        int thing = 1;
        if (later == TYPES_THEN_DEF_GROUP) {
            // Thing 1 becomes 5: only that pair is still to be taken.
            shared_ptr<TypeContainer_> types = boost::make_shared<TypeContainer_>(LANG_EN, "", false);
            types->types.push_back(boost::make_shared<Type_>("thing", "", "", -1, ANCHOR_NONE, 5));
            shared_ptr<Object_> object = types;
            // Matches "thing" with Thing regardless of case and so adds the pair 1 to 5, while the
            // pairs of the document merge are already used up.
            base.merge(object, OT_TEXT_SERVICE);
            thing = 5;
        }
        shared_ptr<Object_> object;
        if (later == SERVICE) object = boost::make_shared<TextService_>("S");
        else object = boost::make_shared<defGroup_>(LANG_EN, "new", "", BOOL_OP_OR, false);
        base.merge(object, ObjectType(0));
        // A second run over the old pairs would take 7 back to 3, and both the definition group
        // and the lexical group would name Place.
        EXPECT_EQ(s->defGroups[0]->typeIds, (std::vector<int>{7}));
        EXPECT_EQ(s->defGroups[1]->typeIds, (std::vector<int>{thing}));
        EXPECT_EQ(s->lexGroups[0]->getType(), 7);
    }
}

// Replacing: the extractor's types are dropped, yet what this document keeps still names them.
// The types of the same names that replace them give their ids; a reference to a dropped type no
// replacement names becomes -1 (no type), so it never comes to name another type.
TEST(MergeModelTypeIds, ReplacedTypesGiveTheirIdsToWhatNamedTheDroppedOnes) {
    // One definition group refers to all five types, each with a different fate under replace: Sx
    // 1 returns as 2, Lost 3 and Gone 4 vanish, Own 5 belongs to a service that is kept, and Back
    // 6 returns under its own id.
    const std::string project = doc(
        "<types>\n<type id=\"y4\" name=\"Gone\"/>\n<type id=\"y6\" name=\"Back\"/>\n</types>\n"
        "<textService name=\"EXTRACTOR\">\n<types>\n<type id=\"y1\" name=\"Sx\"/>\n<type id=\"y3\" name=\"Lost\"/>\n"
        "</types>\n</textService>\n"
        "<textService name=\"CATEGORIZER\">\n<types>\n<type id=\"y5\" name=\"Own\"/>\n</types>\n"
        "<defGroup name=\"d\" types=\"y1 y3 y4 y5 y6\" typesOp=\"AND\" lang=\"en\">\n</defGroup>\n</textService>\n"
        "<textModel>\n"
        "<lexGroup name=\"sx\" type=\"y1\" elem=\"tm\">\n<tm id=\"t1\" f=\"a\"/>\n</lexGroup>\n"
        "<lexGroup name=\"lost\" type=\"y3\" elem=\"tm\">\n<tm id=\"t2\" f=\"b\"/>\n</lexGroup>\n"
        "<lexGroup name=\"gone\" type=\"y4\" elem=\"tm\">\n</lexGroup>\n"
        "<lexGroup name=\"back\" type=\"y6\" elem=\"tm\">\n</lexGroup>\n"
        "<lexGroup role=\"TAXONOMY\" elem=\"category\">\n<category id=\"cat1\" name=\"c\">\n<descriptors>\n"
        "<yd y=\"y1\"/>\n<yd y=\"y3\"/>\n<yd y=\"y5\"/>\n</descriptors>\n</category>\n</lexGroup>\n"
        "</textModel>\n");
    // Gamma takes Sx's old id, the extractor's Sx has a new one, Lost has no replacement and
    // Gone's id goes to another type; Back comes again with its id.
    const std::string extraction = doc(
        "<types>\n<type id=\"y1\" name=\"Gamma\"/>\n<type id=\"y4\" name=\"Other\"/>\n<type id=\"y6\" name=\"Back\"/>\n"
        "</types>\n<textService name=\"EXTRACTOR\">\n<types>\n<type id=\"y2\" name=\"Sx\"/>\n</types>\n</textService>\n");
    // The last three fields are attribute texts pasted into the expected groups. They are empty
    // under replace because a group without a type is written with no type attribute, whereas
    // definition groups and descriptors write -1.
    struct Case {
        bool replace;
        IdMap map;
        const char* defTypes;
        const char* sx;
        const char* lost;
        const char* gone;
    } cases[] = {
        // Merging keeps Lost and Gone as they are: their types are still there.
        {false, IdMap{{1, 2}}, "y2 y3 y4 y5 y6", " type=\"y2\"", " type=\"y3\"", " type=\"y4\""},
        {true, IdMap{{1, 2}}, "y2 -1 -1 y5 y6", " type=\"y2\"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace);
        ORVAML base = parse(project), other = parse(extraction);
        base.merge(other, c.replace);
        // The map is the same for both runs. References to dropped types turn into -1 without an
        // entry, and Back, going from 6 to 6, needs none.
        EXPECT_EQ(base.getTypeIdMap(), c.map);
        std::string model = body(write(base));
        // Cuts away the types and services, which differ between the two runs, and leaves the text
        // model as the last part of the body.
        model = model.substr(model.find("<textModel>"));
        // The leading std::string makes the whole chain a string concatenation; two character
        // pointers could not be added.
        expectSameLines(std::string("<textModel>\n") +
                            "<lexGroup name=\"sx\"" + c.sx + " nbElements=\"1\" elem=\"tm\">\n<tm id=\"t1\" f=\"a\"/>\n</lexGroup>\n"
                            "<lexGroup name=\"lost\"" + c.lost + " nbElements=\"1\" elem=\"tm\">\n<tm id=\"t2\" f=\"b\"/>\n</lexGroup>\n"
                            "<lexGroup name=\"gone\"" + c.gone + " elem=\"tm\">\n</lexGroup>\n"
                            "<lexGroup name=\"back\" type=\"y6\" elem=\"tm\">\n</lexGroup>\n"
                            "<lexGroup role=\"TAXONOMY\" nbElements=\"1\" nbRecursElements=\"1\" elem=\"category\">\n"
                            "<category id=\"cat1\" name=\"c\">\n"
                            "<descriptors op=\"OR\">\n<yd y=\"y2\"/>\n<yd y=\"" + (c.replace ? "-1" : "y3") +
                            "\"/>\n<yd y=\"y5\"/>\n</descriptors>\n</category>\n</lexGroup>\n</textModel>\n",
                        model);
        const std::string all = write(base);
        // Looks for the attribute as a whole, so the order and number of the ids count too: under
        // replace 1 3 4 5 6 must read y2 -1 -1 y5 y6. On a failure the complete document is
        // printed.
        EXPECT_NE(all.find(std::string("types=\"") + c.defTypes + "\""), std::string::npos) << all;
        // Written and read back, the references stay as they are.
        ORVAML again = parse(all);
        // The value -1 has to survive parsing as "no type"; otherwise a saved project would come
        // to name something else after loading.
        EXPECT_EQ(write(again), all);
    }
}

// If the pair 3 to 7 outlived the first merge, the second would apply it to "places", whose 3
// means Place, and turn it into Person. The second document has no types at all, so an empty map
// can only come from a reset.
TEST(MergeModelTypeIds, EachDocumentMergeStartsWithAnEmptyMap) {
    // First merge: Person 3 becomes 7, and the other document's "Place" group, whose type 3 means
    // Place, is appended to the service.
    ORVAML base = parse(doc("<textService name=\"S\">\n<types>\n<type id=\"y3\" name=\"Person\"/>\n</types>\n"
                            "</textService>\n"));
    ORVAML first = parse(doc("<textService name=\"S\">\n<types>\n<type id=\"y7\" name=\"Person\"/>\n"
                             "<type id=\"y3\" name=\"Place\"/>\n</types>\n"
                             "<lexGroup name=\"places\" type=\"y3\" elem=\"tm\">\n</lexGroup>\n</textService>\n"));
    base.merge(first, false);
    EXPECT_EQ(base.getTypeIdMap(), (IdMap{{3, 7}}));
    ORVAML second = parse(doc("<textService name=\"S\">\n</textService>\n"));
    base.merge(second, false);
    EXPECT_TRUE(base.getTypeIdMap().empty());
    ASSERT_EQ(base.textServices[0]->lexGroups.size(), 1u);
    EXPECT_EQ(base.textServices[0]->lexGroups[0]->getType(), 3);
}

// ---- generated document pairs

// Small documents with types in document-level and service containers, and references to them
// from groups of the text model and of services, their terms, category rules and definition
// groups. Within one document type ids are unique; names may recur in several containers, and in
// other letter cases across documents.
class DocumentMaker {
public:
    // Keeps a reference, so the generator must outlive the maker. Each draw advances it, which
    // makes successive documents differ; adding or reordering a draw changes every document that
    // follows.
    explicit DocumentMaker(std::mt19937& random) : random(random) {}

    std::string make() {
        // Ten ids are just enough: at most two document containers of three types and two services
        // of two types each, 6 + 4 = 10. Raising one of these limits needs a longer list, as
        // types() takes ids by position without a check.
        ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        std::shuffle(ids.begin(), ids.end(), random);
        used.clear();
        nextTerm = 1;
        std::string text;
        std::vector<std::string> roles{"R1", "R2"};
        std::shuffle(roles.begin(), roles.end(), random);
        // Draws zero to two containers, within the two shuffled roles, so that no role occurs
        // twice at document level.
        for (int c = 0, n = pick(3); c < n; ++c) text += types(roles[c], 3);
        std::vector<std::string> services{"EXTRACTOR", "CATEGORIZER", "extractor"};
        std::shuffle(services.begin(), services.end(), random);
        std::vector<std::string> serviceGroups;
        // At most two of the three names are used. Both spellings of the extractor can meet in one
        // document, which exercises the difference between exact and case-blind names.
        for (int i = 0, n = pick(3); i < n; ++i) {
            std::string service = "<textService name=\"" + services[i] + "\">\n";
            if (pick(3)) service += types("S", 2);
            serviceGroups.push_back(service);
        }
        // The references are drawn once every type has its id.
        for (std::string& service : serviceGroups) {
            // Without a type there is nothing to refer to: ref() would draw from an empty range,
            // so every use of it is guarded this way.
            if (!used.empty() && pick(2)) {
                service += "<defGroup name=\"d" + std::to_string(pick(2)) + "\" types=\"" + ref();
                // The second reference is drawn independently and may repeat the first, so
                // definition groups with duplicate ids are covered as well.
                if (pick(2)) service += " " + ref();
                service += "\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n";
            }
            service += groups(2);
            text += service + "</textService>\n";
        }
        if (pick(4)) {
            text += "<textModel>\n" + groups(3);
            if (!used.empty() && pick(2)) {
                text += "<lexGroup role=\"TAXONOMY\" elem=\"category\">\n<category id=\"cat1\" name=\"c\">\n<descriptors>\n";
                // One to three descriptors, so that the element written around them is not left
                // empty.
                for (int d = 0, n = 1 + pick(3); d < n; ++d) text += "<yd y=\"" + ref() + "\"/>\n";
                text += "</descriptors>\n</category>\n</lexGroup>\n";
            }
            text += "</textModel>\n";
        }
        return doc(text);
    }

private:
    // Draws from 0 to n - 1, both included, so n must be at least 1; a condition such as pick(4)
    // holds in three cases out of four. The standard leaves the distribution's algorithm open, so
    // one seed can give other documents with another standard library.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Draws up to `most` types from a shuffled list, so a name occurs once at most within a
    // container but can return in another. With four names to choose from, `most` must not exceed
    // 4.
    std::string types(const std::string& role, int most) {
        static const char* const names[] = {"Alpha", "Beta", "Gamma", "Delta"};
        std::vector<int> order{0, 1, 2, 3};
        std::shuffle(order.begin(), order.end(), random);
        std::string text = "<types role=\"" + role + "\">\n";
        for (int t = 0, n = pick(most + 1); t < n; ++t) {
            std::string name = names[order[t]];
            // About one name in three is put in capitals, so that counterparts often differ in
            // letter case.
            if (pick(3) == 0) std::transform(name.begin(), name.end(), name.begin(), ::toupper);
            // The number of ids handed out so far is also the position of the next one, which
            // keeps ids unique across all containers of the document.
            const int id = ids[used.size()];
            used.push_back(id);
            text += "<type id=\"y" + std::to_string(id) + "\" name=\"" + name + "\"/>\n";
        }
        return text + "</types>\n";
    }

    std::string ref() { return "y" + std::to_string(used[pick(static_cast<int>(used.size()))]); }

    // Groups of distinct names, each of a type or of none, with one term.
    std::string groups(int most) {
        std::string text;
        for (int g = 0, n = pick(most + 1); g < n; ++g) {
            // Numbering from g0 gives groups of different documents the same names, so that many
            // of them can meet as counterparts.
            text += "<lexGroup name=\"g" + std::to_string(g) + "\"";
            if (!used.empty() && pick(4)) text += " type=\"" + ref() + "\"";
            // The term counter runs on across services and the text model and restarts only with a
            // new document, so no term id repeats within one.
            text += " elem=\"tm\">\n<tm id=\"t" + std::to_string(nextTerm++) + "\" f=\"f\"/>\n</lexGroup>\n";
        }
        return text;
    }

    std::mt19937& random;
    // The shuffled pool and the ids taken from its front so far; references are drawn from the
    // second list alone, so they name existing types.
    std::vector<int> ids, used;
    int nextTerm = 1;
};

// Every type reference of a document, by the object that holds it and its place there, with the
// names of the types its id has in `d` ("" for -1, no type).
typedef std::map<std::pair<const void*, std::size_t>, int> References;

// The address identifies a holder before and after a merge, since adopted objects are shared and
// not copied. Single references use place 0, definition groups the index in their id list. Text
// scores, sub-categories and nested descriptors are not visited because DocumentMaker writes none;
// extend this when it does.
References referencesOf(ORVAML& d) {
    References refs;
    auto group = [&](const shared_ptr<lexGroup_>& g) {
        refs[{g.get(), 0}] = g->getType();
        for (const shared_ptr<Object_>& e : g->elements) {
            if (Term_* t = dynamic_cast<Term_*>(e.get())) refs[{t, 0}] = t->getType();
            if (Category_* c = dynamic_cast<Category_*>(e.get()))
                for (const shared_ptr<DescriptorContainer_>& dc : c->descriptorContainers)
                    for (const shared_ptr<Object_>& x : dc->descriptors)
                        if (Descriptor_* y = dynamic_cast<Descriptor_*>(x.get()))
                            if (y->getRefObjectType() == OT_TYPE) refs[{y, 0}] = y->getRefObjectID();
        }
    };
    if (d.getTextModel())
        for (const shared_ptr<lexGroup_>& g : d.getTextModel()->lexGroups) group(g);
    for (const shared_ptr<TextService_>& s : d.textServices) {
        for (const shared_ptr<lexGroup_>& g : s->lexGroups) group(g);
        for (const shared_ptr<defGroup_>& g : s->defGroups)
            for (std::size_t i = 0; i < g->typeIds.size(); ++i) refs[{g.get(), i}] = g->typeIds[i];
    }
    return refs;
}

// The names (in lower case) of the types of each id in `d`.
std::map<int, std::set<std::string> > typeNamesOf(const ORVAML& d) {
    // Holds a set per id because a merge without replace can leave two types of different names
    // under the same id.
    std::map<int, std::set<std::string> > names;
    auto add = [&](const std::vector<shared_ptr<TypeContainer_> >& containers) {
        for (const shared_ptr<TypeContainer_>& c : containers)
            for (const shared_ptr<Type_>& t : c->types) {
                std::string name = t->getName();
                // Counterparts may differ in letter case, and the incoming spelling wins, so names
                // are compared in one case only.
                std::transform(name.begin(), name.end(), name.begin(), ::tolower);
                names[t->getID()].insert(name);
            }
    };
    add(d.documentTypeContainers);
    for (const shared_ptr<TextService_>& s : d.textServices) add(s->typeContainers);
    return names;
}

std::string text(ORVAML& d) {
    std::string out;
    d.writeToString(out);
    return out;
}

// Over a few hundred generated pairs, merged with and without replace: every reference in the
// result names a type of the name it named before, in the document it came from. A merge without
// replace keeps a type of this document that no incoming type matches on its id, even when an
// incoming type of another name has that id too (both are then there); with replace, a reference
// to a dropped type no replacement names is -1. The result reads back as it was written, and the
// other document is as it was.
TEST(MergeModelTypeIds, GeneratedPairsKeepWhatEveryReferenceNames) {
    // A fixed seed repeats the same rounds on each run with the same library, so that a failing
    // round can be found again.
    std::mt19937 random(2501);
    DocumentMaker maker(random);
    for (int round = 0; round < 300; ++round) {
        // Drawn outside the inner loop so that both modes work on the same pair; the documents are
        // parsed anew for each mode because a merge changes its receiver.
        const std::string baseText = maker.make(), otherText = maker.make();
        for (bool replace : {false, true}) {
            // Puts both source texts into the failure message, which makes a failing pair usable
            // as a test of its own.
            SCOPED_TRACE("round " + std::to_string(round) + (replace ? " with replace\n" : "\n") + baseText + otherText);
            ORVAML base = parse(baseText), other = parse(otherText);
            const std::string otherBefore = text(other);
            // What each reference named before, in its own document.
            std::map<std::pair<const void*, std::size_t>, std::pair<std::string, bool> > named;
            for (ORVAML* d : {&base, &other}) {
                std::map<int, std::set<std::string> > names = typeNamesOf(*d);
                for (const auto& r : referencesOf(*d)) {
                    // Secures the dereference in the next line: looking up an unknown id creates
                    // an empty set, whose begin() must not be read. It also checks the maker's
                    // promise that an id names one type.
                    ASSERT_TRUE(r.second == -1 || names[r.second].size() == 1);
                    named[r.first] = {r.second == -1 ? "" : *names[r.second].begin(), d == &base};
                }
            }
            base.merge(other, replace);
            // Built again from the merged document, since ids have to be read against the types
            // that are there now.
            std::map<int, std::set<std::string> > names = typeNamesOf(base);
            for (const auto& r : referencesOf(base)) {
                // The key is an address, so a holder that the merge had copied or invented would
                // not be found.
                auto before = named.find(r.first);
                ASSERT_NE(before, named.end()) << "a reference from neither document";
                const std::string& name = before->second.first;
                // Covers both directions: what named no type must still name none, and a reference
                // that has lost its type is accepted only with replace and only if it came from
                // base.
                if (name.empty() || r.second == -1) {
                    EXPECT_EQ(r.second, -1) << "a reference to no type now names y" << r.second;
                    EXPECT_TRUE(name.empty() || (replace && before->second.second)) << "lost its type " << name;
                    continue;
                }
                // Membership is enough, because an id may now belong to two types. If 3 is both
                // Beta of base and Alpha of other, a reference that meant either one still finds
                // its name.
                EXPECT_TRUE(names[r.second].count(name)) << "y" << r.second << " was " << name;
            }
            const std::string merged = text(base);
            ORVAML again = parse(merged);
            EXPECT_EQ(text(again), merged);
            EXPECT_EQ(text(other), otherBefore);
        }
    }
}

// The address set behind the renumbering, through its growth: every address once, none made up,
// neighbours on one page and pages far apart alike.
TEST(MergeModelTypeIds, TheAddressSetHoldsEachAddressOnce) {
    // Only the addresses of the elements are used, never the values in them. Elements of one
    // vector are neighbours in memory, and the second vector supplies addresses from another
    // block.
    std::vector<void*> near(5000), far(5000);
    detail::AddressSet set;
    // The first round must report each address as new and the second as known. Going through `far`
    // from the end feeds the set descending addresses along with ascending ones, 2500 of each.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < near.size(); i += 2) {
            EXPECT_EQ(set.insert(&near[i]), round == 0);
            EXPECT_EQ(set.insert(&far[near.size() - 1 - i]), round == 0);
        }
    // The skipped elements lie right between the inserted ones, so a set that confused neighbours,
    // or lost entries while growing, would fail here.
    for (std::size_t i = 0; i < near.size(); ++i) {
        EXPECT_EQ(set.contains(&near[i]), i % 2 == 0);
        EXPECT_EQ(set.contains(&far[near.size() - 1 - i]), i % 2 == 0);
    }
    // A local variable lies outside both vectors. The same query on a new set checks the lookup
    // before anything has been inserted.
    void* outside = nullptr;
    EXPECT_FALSE(set.contains(&outside));
    EXPECT_FALSE(detail::AddressSet().contains(&outside));
}

// ---- lead-term form sets of adopted groups

// Groups a merge adds to the text model refer to the receiving model's set (or to none), and no
// group can reach the set of a model that is gone, whichever document goes first.
TEST(MergeModelLeadTermForms, AdoptedGroupsReferToTheReceivingModelsSet) {
    // The two groups differ in name and type, so they are not counterparts and the incoming one is
    // adopted by all three routes.
    const std::string project = doc("<textModel>\n<lexGroup name=\"old\" role=\"XT_LEAD_TERMS\" type=\"y1\" elem=\"tm\">\n"
                                    "<tm id=\"t1\" f=\"ann\"/>\n</lexGroup>\n</textModel>\n");
    const std::string extraction = doc("<textModel>\n<lexGroup name=\"new\" role=\"XT_LEAD_TERMS\" type=\"y2\" elem=\"tm\">\n"
                                       "<tm id=\"t2\" f=\"bob\"/>\n</lexGroup>\n</textModel>\n");
    // The routes by which a group can enter the text model: with its whole document, as a single
    // object, or by a direct call on the model. Each has to redirect the group's reference to the
    // set.
    enum How { DOCUMENT, GROUP_OBJECT, TERM_GROUPS };
    for (How how : {DOCUMENT, GROUP_OBJECT, TERM_GROUPS})
        for (bool projectHasSet : {true, false}) {
            SCOPED_TRACE(std::to_string(how) + (projectHasSet ? " with a set" : " without a set"));
            // Declared outside the blocks so that the groups outlive both documents and can still
            // be asked for their set afterwards.
            shared_ptr<lexGroup_> adopted, held;
            {
                ORVAML base = parse(project);
                std::set<std::string> kept{"kept"};
                if (projectHasSet) base.getTextModel()->setOutputLeadTermsForm(kept);
                held = base.getTextModel()->lexGroups[0];
                {
                    // This inner block ends the life of other first, and with it the text model
                    // whose set the adopted group referred to at the start.
                    ORVAML other = parse(extraction);
                    std::set<std::string> gone{"gone"};
                    other.getTextModel()->setOutputLeadTermsForm(gone);
                    shared_ptr<Object_> group = other.getTextModel()->lexGroups[0];
                    if (how == DOCUMENT) base.merge(other, false);
                    if (how == GROUP_OBJECT) base.merge(group, OT_TEXT_MODEL);
                    if (how == TERM_GROUPS) base.getTextModel()->mergeTermLexGroups(other.getTextModel()->lexGroups[0], false);
                }
                ASSERT_EQ(base.getTextModel()->lexGroups.size(), 2u);
                adopted = base.getTextModel()->lexGroups[1];
                // Compares what the two groups refer to, not the contents, so an equal copy of the
                // set would not pass. Without a set in base both sides are empty.
                EXPECT_EQ(adopted->getOutputLeadTermsForm(), held->getOutputLeadTermsForm());
            }
            // Both documents are gone; what the groups refer to is still there to read.
            if (!projectHasSet) {
                EXPECT_EQ(adopted->getOutputLeadTermsForm(), nullptr);
                continue;
            }
            // Must hold before the set is read in the next lines. Finding "gone" there would mean
            // that the group still refers to the model it came from.
            ASSERT_NE(adopted->getOutputLeadTermsForm(), nullptr);
            EXPECT_EQ(*adopted->getOutputLeadTermsForm(), (std::set<std::string>{"kept"}));
            EXPECT_EQ(*held->getOutputLeadTermsForm(), (std::set<std::string>{"kept"}));
        }
}

// ---- merging into itself and merging again

TEST(MergeModelSelf, ADocumentMergedIntoItselfStaysAsItIs) {
    // Source and target are the same containers here. A merge with replace that cleared first and
    // read afterwards would lose the content, and one that appended while reading would double it.
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        ORVAML d = parse(sampleText());
        const std::string before = write(d);
        d.merge(d, replace);
        EXPECT_EQ(write(d), before);
        // Its parts merged into it one by one.
        shared_ptr<Object_> model = d.getTextModel(), service = d.textServices[0];
        shared_ptr<Object_> types = d.documentTypeContainers[0];
        d.merge(model, ObjectType(0));
        d.merge(service, ObjectType(0));
        d.merge(types, ObjectType(0));
        // The loop runs over the very vector that the calls in its body merge into. It relies on
        // those merges adding and removing nothing, as a change of size would invalidate its
        // iterators.
        for (const shared_ptr<lexGroup_>& g : d.getTextModel()->lexGroups) {
            shared_ptr<Object_> o = g;
            d.merge(o, OT_TEXT_MODEL);
            d.getTextModel()->mergeTermLexGroups(g, replace);
        }
        EXPECT_EQ(write(d), before);
    }
}

TEST(MergeModelSelf, MergingAgainAfterSharingLosesNothing) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        // The empty document takes the other's text model, services and containers themselves.
        ORVAML base;
        // Set by hand because a merge does not take the encoding from the other document.
        base.setToEncoding("utf-8");
        ORVAML other = parse(sampleText());
        const std::string otherText = write(other);
        base.merge(other, replace);
        EXPECT_EQ(base.getTextModel(), other.getTextModel());
        const std::string merged = write(base);
        // Only the bodies can agree, since parts of the header, the reference time among them, are
        // not taken over.
        EXPECT_EQ(body(merged), body(otherText));
        // From here on both documents hold the same objects, so each further merge reads from what
        // it writes to. Using the other mode as well checks that replace does not clear content
        // shared with its source.
        base.merge(other, replace);
        base.merge(other, !replace);
        EXPECT_EQ(write(base), merged);
        EXPECT_EQ(write(other), otherText);
    }
}

// Unlike the test above, base starts with content of its own, so the first merge mixes matched and
// adopted parts. On the second run the adopted parts have to be recognised as already present;
// otherwise groups or services would appear twice.
TEST(MergeModelSelf, MergingTheSameDocumentTwiceGivesTheSameResult) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        ORVAML base = parse(kBase);
        ORVAML other = parse(sampleText());
        const std::string otherText = write(other);
        base.merge(other, replace);
        const std::string once = write(base);
        base.merge(other, replace);
        EXPECT_EQ(write(base), once);
        EXPECT_EQ(write(other), otherText);
    }
}

} // namespace
