// Upkeep after a new extraction: orphaned lead terms, concepts with new or renumbered terms,
// descriptors renumbered or orphaned, and the types and operators the categories use.
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLCategories.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLTextModel.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::body;
using testsupport::doc;
using testsupport::expectSameLines;
using testsupport::parse;
using testsupport::write;

namespace {

// Runs the upkeep operations of a text model on small parsed documents and compares either the
// answer or the whole document written out again, which also shows what had to stay untouched. The
// operations change terms, concepts and descriptors in place, so a second call in a test starts
// from what the first one left. Those that collect ids, names or pairs add to the container the
// caller passes in, and several tests put an entry there first to show it. The last test repeats
// the walks over rules and categories on a thread with a small stack.
typedef std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > > ConceptPairs;

// The groups are given without nbElements, which the reader does not need; the attribute appears
// only in the expected output, where it gives the number of elements in the group.
ORVAML model(const std::string& groups) { return parse(doc("<textModel>\n" + groups + "</textModel>\n")); }

// A text model whose one category group holds `categories`.
ORVAML taxonomy(const std::string& categories) {
    return model("<lexGroup role=\"TAXONOMY\" elem=\"category\">\n" + categories + "</lexGroup>\n");
}

std::string written(ORVAML& d) { return body(write(d)); }

// Runs `f` on a thread with a 1 MB stack.
void onSmallStack(const std::function<void()>& f) {
    // std::thread has no way to choose a stack size, so the thread is made through pthread
    // attributes. The shift gives 1,048,576 bytes.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 1 << 20);
    pthread_t thread;
    // A lambda that captures nothing converts to the plain function pointer pthread_create
    // expects, so the callable has to travel through the void pointer.
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    // Passing the address of f works because the thread is joined before this function returns. If
    // the thread cannot be started, ASSERT_EQ leaves this helper before the join, which would
    // otherwise wait on an unset handle.
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&f)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

} // namespace

// Only groups that hold terms and have the role XT_LEAD_TERMS or TLA_PSEUDO_TERM, in that letter
// case, are touched. The limit itself still passes: with 100, t100 keeps its mark while t101, t150
// and t250 lose theirs. The follow term t300, t400 under the lower-case role and the concept c500
// are all above the limit and stay as they are.
TEST(OrphanLeadTerms, OnlyLeadAndPseudoTermsAboveTheMaximumLoseTheirMark) {
    ORVAML d = model("<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n"
                     "<tm id=\"t100\" f=\"a\"/>\n<tm id=\"t101\" f=\"b\"/>\n<tm id=\"t250\" f=\"c\"/>\n<tm id=\"t7\" f=\"d\"/>\n"
                     "</lexGroup>\n"
                     "<lexGroup role=\"XT_FOLLOW_TERMS\" elem=\"tm\">\n<tm id=\"t300\" f=\"e\" l=\"t101\"/>\n</lexGroup>\n"
                     "<lexGroup role=\"TLA_PSEUDO_TERM\" elem=\"tm\">\n<tm id=\"t150\" f=\"f\"/>\n<tm id=\"t50\" f=\"g\"/>\n</lexGroup>\n"
                     "<lexGroup role=\"xt_lead_terms\" elem=\"tm\">\n<tm id=\"t400\" f=\"h\"/>\n</lexGroup>\n"
                     "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"ct\">\n<ct id=\"c500\" name=\"i\"/>\n</lexGroup>\n");
    d.getTextModel()->orphanizeLeadTermsHavingIdGreaterThan(100);
    d.getTextModel()->orphanizeLeadTermsHavingIdGreaterThan(1000); // never sets the mark back
    // A term that keeps its mark is written without the xtr attribute, and only a cleared one gets
    // the value 0. The second call, with a limit of 1000, must leave this text the same.
    expectSameLines("<textModel>\n"
                    "<lexGroup role=\"XT_LEAD_TERMS\" nbElements=\"4\" elem=\"tm\">\n"
                    "<tm id=\"t100\" f=\"a\"/>\n<tm id=\"t101\" f=\"b\" xtr=\"0\"/>\n<tm id=\"t250\" f=\"c\" xtr=\"0\"/>\n"
                    "<tm id=\"t7\" f=\"d\"/>\n"
                    "</lexGroup>\n"
                    "<lexGroup role=\"XT_FOLLOW_TERMS\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t300\" f=\"e\" l=\"t101\"/>\n</lexGroup>\n"
                    "<lexGroup role=\"TLA_PSEUDO_TERM\" nbElements=\"2\" elem=\"tm\">\n<tm id=\"t150\" f=\"f\" xtr=\"0\"/>\n"
                    "<tm id=\"t50\" f=\"g\"/>\n</lexGroup>\n"
                    "<lexGroup role=\"xt_lead_terms\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t400\" f=\"h\"/>\n</lexGroup>\n"
                    "<lexGroup role=\"XT_LEAD_TERMS\" nbElements=\"1\" elem=\"ct\">\n<ct id=\"c500\" name=\"i\"/>\n</lexGroup>\n"
                    "</textModel>\n",
                    written(d));
}

// The group itself does not look at its role, so terms in a SYNONYMS group are cleared as well.
// Choosing groups by role happens in the text model, and code that calls a group directly has to
// make that choice itself.
TEST(OrphanLeadTerms, OneGroupClearsEveryTermAboveTheMaximumWhateverItsRole) {
    lexGroup_ g(LANG_EN, "", "SYNONYMS", false, false, OT_TERM, -1);
    // The last argument is the id. The two terms have 5 and 6, one on the limit used below and one
    // just above it.
    boost::shared_ptr<Term_> low = boost::make_shared<Term_>("low", 1, -1, 1, 5);
    boost::shared_ptr<Term_> high = boost::make_shared<Term_>("high", 1, -1, 1, 6);
    // A concept and a null pointer stand between the two terms. The loop has to skip both and
    // still reach the last element.
    g.elements = {low, boost::make_shared<Concept_>("c", 1, 9), boost::shared_ptr<Object_>(), high};
    g.findAndOrphanizedLeadTermIdGreaterThan(5);
    EXPECT_TRUE(low->getXtr());
    EXPECT_FALSE(high->getXtr());
}

// A concept is reported when at least one of its term ids is strictly above the limit. With 100,
// c2 is left out because t100 is not above it, and c3 appears once although three of its terms
// qualify. The term t500 and the element r8 are not concepts, so their groups add nothing.
TEST(ConceptsWithNewTerms, EachConceptHoldingATermAboveTheMaximumIsReportedOnce) {
    ORVAML d = model("<lexGroup elem=\"ct\">\n"
                     "<ct id=\"c1\" ts=\"t3 t120\"/>\n<ct id=\"c2\" ts=\"t3 t100\"/>\n<ct id=\"c3\" ts=\"t101 t200 t300\"/>\n"
                     "<ct id=\"c4\"/>\n"
                     "</lexGroup>\n"
                     "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm id=\"t500\"/>\n</lexGroup>\n"
                     "<lexGroup elem=\"tv\">\n<tv id=\"r8\" ts=\"t900\"/>\n</lexGroup>\n"
                     "<lexGroup elem=\"ct\">\n<ct id=\"c5\" ts=\"t999\"/>\n</lexGroup>\n");
    std::vector<int> out{77};
    d.getTextModel()->getConceptsHavingLeadTermIdGreaterThan(100, out);
    EXPECT_EQ(out, (std::vector<int>{77, 1, 3, 5}));

    std::vector<int> one;
    // Asking one group limits the answer to its own concepts, so c5 is missing. The limit 119 lies
    // just below t120, which keeps c1 in the list.
    d.getTextModel()->lexGroups[0]->getConceptsHavingLeadTermIdGreaterThan(119, one);
    EXPECT_EQ(one, (std::vector<int>{1, 3}));
}

// Each term id that is a key of the map is replaced by its mapped value, and a concept is reported
// with its group if any of its ids had an entry. So c2, with t4 and t5, is not listed, and c4 is
// listed once though both its ids change. Only the ids inside concepts are renumbered: the term t3
// in the middle group keeps its own.
TEST(ConceptsWithRenumberedTerms, TermIdsAreRenumberedInPlaceAndChangedConceptsReported) {
    ORVAML d = model("<lexGroup name=\"first\" elem=\"ct\">\n"
                     "<ct id=\"c1\" ts=\"t3 t5\"/>\n<ct id=\"c2\" ts=\"t4 t5\"/>\n<ct id=\"c3\" ts=\"t7 t3\"/>\n"
                     "</lexGroup>\n"
                     "<lexGroup name=\"terms\" elem=\"tm\">\n<tm id=\"t3\"/>\n</lexGroup>\n"
                     "<lexGroup name=\"second\" elem=\"ct\">\n<ct id=\"c4\" ts=\"t3 t3\"/>\n</lexGroup>\n");
    std::map<int, int> renumber{{3, 7}, {7, 9}};
    ConceptPairs out;
    d.getTextModel()->getConceptsHavingTermWithNewType(renumber, out);
    // The checks below index the first three pairs, so a wrong size has to end the test here.
    ASSERT_EQ(out.size(), 3u);
    const std::vector<boost::shared_ptr<lexGroup_> >& groups = d.getTextModel()->lexGroups;
    EXPECT_EQ(out[0].first->getID(), 1);
    EXPECT_EQ(out[0].second, groups[0]);
    EXPECT_EQ(out[1].first->getID(), 3);
    EXPECT_EQ(out[1].second, groups[0]);
    EXPECT_EQ(out[2].first->getID(), 4);
    EXPECT_EQ(out[2].second, groups[2]);
    EXPECT_EQ(out[0].first, groups[0]->elements[0]) << "the concept itself, not a copy";
    // Looking up with operator[] on a std::map would insert an entry for ids it does not know,
    // such as 4 and 5 here.
    EXPECT_EQ(renumber.size(), 2u) << "looking ids up adds nothing to the map";
    // One step through the map: 3 becomes 7 and 7 becomes 9, but 3 does not become 9.
    expectSameLines("<textModel>\n"
                    "<lexGroup name=\"first\" nbElements=\"3\" elem=\"ct\">\n"
                    "<ct id=\"c1\" ts=\"t7 t5\"/>\n<ct id=\"c2\" ts=\"t4 t5\"/>\n<ct id=\"c3\" ts=\"t9 t7\"/>\n"
                    "</lexGroup>\n"
                    "<lexGroup name=\"terms\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t3\"/>\n</lexGroup>\n"
                    "<lexGroup name=\"second\" nbElements=\"1\" elem=\"ct\">\n<ct id=\"c4\" ts=\"t7 t7\"/>\n</lexGroup>\n"
                    "</textModel>\n",
                    written(d));

    // The group-level operation pairs each concept with the group it is given.
    boost::shared_ptr<lexGroup_> self = groups[2];
    std::map<int, int> back{{7, 3}};
    // The vector starts with one pair to show that the new one is appended. The call above left c4
    // with t7 twice, so mapping 7 back to 3 changes it again.
    ConceptPairs mine{out[0]};
    self->getConceptsHavingTermWithNewType(self, back, mine);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[1].second, self);
    EXPECT_EQ(mine[1].first->termIds, (std::vector<int>{3, 3}));
}

// Terms 8 and 10 are renumbered; a type descriptor between them is an orphan. Every term descriptor
// is renumbered, after the orphan and in nested containers too; orphans stay as they are.
TEST(OrphanDescriptors, EveryTermDescriptorIsRenumberedAndOrphansStayInPlace) {
    // The same text goes into a category group and a term group, so the second copy shows what an
    // untouched category looks like. Three descriptors are orphans under the arguments below: y3
    // is not among the types, c4 is among the concepts, and t500 is above 100 without an entry in
    // the map. The cluster clr10 shares its number with a renumbered term but must keep it.
    const std::string before =
        "<category id=\"cat1\" name=\"A\">\n"
        "<descriptors op=\"OR\">\n"
        "<td t=\"t8\"/>\n<yd y=\"y3\"/>\n<td t=\"t10\"/>\n"
        "<descriptors op=\"AND\">\n<td t=\"t8\"/>\n<td t=\"t500\"/>\n<cd c=\"c4\"/>\n"
        "<descriptors op=\"OR\">\n<td t=\"t10\"/>\n</descriptors>\n"
        "</descriptors>\n"
        "<td t=\"t9\"/>\n"
        "</descriptors>\n"
        "<descriptors op=\"OR\">\n<td t=\"t10\"/>\n<td t=\"t5\"/>\n<sd s=\"x\"/>\n<ld l=\"clr10\"/>\n</descriptors>\n"
        "<category id=\"cat2\" name=\"Sub\">\n<descriptors op=\"OR\">\n<td t=\"t8\"/>\n</descriptors>\n</category>\n"
        "</category>\n";
    ORVAML d = model("<lexGroup elem=\"category\">\n" + before + "</lexGroup>\n"
                     "<lexGroup elem=\"tm\">\n" + before + "</lexGroup>\n");
    boost::shared_ptr<TextModel_> m = d.getTextModel();
    // Because the map swaps 8 and 9, a second pass over the same descriptors would undo the first.
    // Each descriptor must therefore be visited exactly once.
    EXPECT_TRUE(m->orphanizeDescriptors({1, 2}, {4}, 100, {{8, 9}, {10, 11}, {9, 8}}));
    // The renumbering of one descriptor does not feed that of the next: 8 became 9 and 9 became 8.
    const std::string after =
        "<category id=\"cat1\" name=\"A\">\n"
        "<descriptors op=\"OR\">\n"
        "<td t=\"t9\"/>\n<yd y=\"y3\"/>\n<td t=\"t11\"/>\n"
        "<descriptors op=\"AND\">\n<td t=\"t9\"/>\n<td t=\"t500\"/>\n<cd c=\"c4\"/>\n"
        "<descriptors op=\"OR\">\n<td t=\"t11\"/>\n</descriptors>\n"
        "</descriptors>\n"
        "<td t=\"t8\"/>\n"
        "</descriptors>\n"
        "<descriptors op=\"OR\">\n<td t=\"t11\"/>\n<td t=\"t5\"/>\n<sd s=\"x\"/>\n<ld l=\"clr10\"/>\n</descriptors>\n"
        "<category id=\"cat2\" name=\"Sub\">\n<descriptors op=\"OR\">\n<td t=\"t9\"/>\n</descriptors>\n</category>\n"
        "</category>\n";
    // Sub-categories are renumbered with their parent; categories in groups of another kind are
    // not visited.
    expectSameLines("<textModel>\n<lexGroup nbElements=\"1\" elem=\"category\">\n" + after + "</lexGroup>\n"
                    "<lexGroup nbElements=\"1\" elem=\"tm\">\n" + before + "</lexGroup>\n</textModel>\n",
                    written(d));
}

// The two id lists work in opposite ways. A type is an orphan when its id is missing from the type
// list, a concept when its id is in the concept list. A term is an orphan only when it is above
// the maximum and has no entry in the map. An entry in the map settles the matter, so t7
// renumbered to 120 is no orphan under a maximum of 100.
TEST(OrphanDescriptors, TheAnswerSaysWhetherAnyDescriptorLostItsTarget) {
    struct Case {
        const char* name;
        const char* descriptors; // the inside of one category's rules
        // Neither list has to be sorted; the row with 9 before 4 must still find concept 4.
        std::vector<int> types, concepts;
        int maxTerm;
        std::map<int, int> renumber;
        bool orphan;
    };
    const Case cases[] = {
        {"type in the list", "<yd y=\"y2\"/>\n", {1, 2}, {}, 0, {}, false},
        {"type not in the list", "<yd y=\"y3\"/>\n", {2, 1}, {}, 0, {}, true},
        {"an empty type list orphans every type", "<yd y=\"y2\"/>\n", {}, {}, 0, {}, true},
        {"concept in the list", "<cd c=\"c4\"/>\n", {}, {9, 4}, 0, {}, true},
        {"concept not in the list", "<cd c=\"c4\"/>\n", {}, {5}, 0, {}, false},
        {"term above the maximum", "<td t=\"t120\"/>\n", {}, {}, 100, {}, true},
        {"term at the maximum", "<td t=\"t100\"/>\n", {}, {}, 100, {}, false},
        {"term above the maximum but renumbered", "<td t=\"t120\"/>\n", {}, {}, 100, {{120, 7}}, false},
        {"renumbered to above the maximum", "<td t=\"t7\"/>\n", {}, {}, 100, {{7, 120}}, false},
        {"clusters and strings are passed over", "<ld l=\"clr900\"/>\n<sd s=\"x\"/>\n", {}, {}, 0, {}, false},
        {"an orphan deep in nested rules",
         "<td t=\"t1\"/>\n<descriptors>\n<descriptors>\n<yd y=\"y9\"/>\n</descriptors>\n</descriptors>\n",
         {1}, {}, 100, {}, true},
        {"no rules", "", {}, {}, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ORVAML d = taxonomy(std::string("<category>\n<descriptors>\n") + c.descriptors + "</descriptors>\n</category>\n");
        EXPECT_EQ(d.getTextModel()->orphanizeDescriptors(c.types, c.concepts, c.maxTerm, c.renumber), c.orphan);
    }
    // A second category without orphans does not hide the first one's.
    ORVAML two = taxonomy("<category>\n<descriptors>\n<yd y=\"y3\"/>\n</descriptors>\n</category>\n"
                          "<category>\n<descriptors>\n<yd y=\"y1\"/>\n</descriptors>\n</category>\n");
    EXPECT_TRUE(two.getTextModel()->orphanizeDescriptors({1}, {}, 0, {}));
    // Even an empty type list, which would orphan every type descriptor, gives false when there is
    // no category group to visit.
    ORVAML none = model("<lexGroup elem=\"ct\">\n<ct id=\"c1\"/>\n</lexGroup>\n");
    EXPECT_FALSE(none.getTextModel()->orphanizeDescriptors({}, {}, 0, {}));
}

// An id is added only at its first appearance, so the result depends on the order of the walk.
// Descriptors of other kinds, such as t40 and c11, add nothing.
TEST(CategoryTypes, TypeIdsComeOnceInTheOrderOfTheRules) {
    ORVAML d = taxonomy("<category>\n"
                        "<descriptors>\n<yd y=\"y5\"/>\n"
                        "<descriptors>\n<yd y=\"y6\"/>\n<descriptors>\n<yd y=\"y8\"/>\n</descriptors>\n<yd y=\"y12\"/>\n</descriptors>\n"
                        "<yd y=\"y7\"/>\n<yd y=\"y3\"/>\n<td t=\"t40\"/>\n"
                        "<descriptors>\n<yd y=\"y13\"/>\n</descriptors>\n"
                        "</descriptors>\n"
                        "<descriptors>\n<yd y=\"y4\"/>\n</descriptors>\n"
                        "<category>\n<descriptors>\n<yd y=\"y10\"/>\n</descriptors>\n</category>\n"
                        "</category>\n"
                        "<category>\n<descriptors>\n<yd y=\"y4\"/>\n<yd y=\"y9\"/>\n<cd c=\"c11\"/>\n</descriptors>\n</category>\n");
    // Ids already in the vector count as seen: 3 stays in front, and y3 in the rules does not add
    // it again.
    std::vector<int> out{3};
    // The first container gives 5 and 7 of its own, then its first nested container gives 6 and
    // 12, the one inside that gives 8, and the next sibling gives 13. The second container adds 4,
    // the sub-category 10, and the second category only 9, since 4 is already there.
    d.getTextModel()->getTypeIDsInCategories(out);
    // A container's own descriptors before its nested containers; nested ones depth first; a
    // category's rules before its sub-categories'.
    EXPECT_EQ(out, (std::vector<int>{3, 5, 7, 6, 12, 8, 13, 4, 10, 9}));
}

// Each types container directly under the document contributes the name of its first entry with a
// matching id. For y5 that is Five from the first container, not FiveAgain, and also Cinq from the
// second. The id y9 is defined only inside a text service and y6 nowhere, so neither yields a
// name, and y7 is left out because no rule uses it.
TEST(CategoryTypes, NamesComeFromTheFirstTypeOfEachDocumentLevelContainer) {
    ORVAML d = parse(doc("<types>\n<type id=\"y5\" name=\"Five\"/>\n<type id=\"y5\" name=\"FiveAgain\"/>\n"
                         "<type id=\"y4\" name=\"Four\"/>\n<type id=\"y7\" name=\"Unused\"/>\n</types>\n"
                         "<types>\n<type id=\"y5\" name=\"Cinq\"/>\n</types>\n"
                         "<textService name=\"s\">\n<types>\n<type id=\"y9\" name=\"Nine\"/>\n</types>\n</textService>\n"
                         "<textModel>\n<lexGroup elem=\"category\">\n"
                         "<category>\n<descriptors>\n<yd y=\"y5\"/>\n<yd y=\"y9\"/>\n<yd y=\"y6\"/>\n"
                         "<descriptors>\n<yd y=\"y4\"/>\n</descriptors>\n</descriptors>\n</category>\n"
                         "</lexGroup>\n</textModel>\n"));
    std::set<std::string> names{"pre"};
    // The document is passed along because the rules hold only type ids, while the names are in
    // the document's types containers.
    d.getTextModel()->getTypeNamesInCategories(d, names);
    EXPECT_EQ(names, (std::set<std::string>{"pre", "Five", "Cinq", "Four"}));
}

// A container counts when its operator is SEQUENCE or TL, or when its scope is TL, even if it
// holds no descriptors. The search covers nested containers, later containers and categories, and
// sub-categories, but only in groups meant for categories. AND, NOT and the CLAUSE scope do not
// count.
TEST(CategoryOperators, ASequenceOperatorAnywhereInARuleIsFound) {
    struct Case {
        const char* name;
        const char* groups;
        bool expected;
    };
    const Case cases[] = {
        {"nested sequence under AND in the default scope",
         "<lexGroup elem=\"category\">\n<category>\n<descriptors op=\"AND\" scope=\"TU\">\n<td t=\"t1\"/>\n"
         "<descriptors op=\"SEQUENCE\">\n</descriptors>\n</descriptors>\n</category>\n</lexGroup>\n",
         true},
        {"text-link operator",
         "<lexGroup elem=\"category\">\n<category>\n<descriptors op=\"TL\">\n</descriptors>\n</category>\n</lexGroup>\n",
         true},
        {"text-link scope two levels down",
         "<lexGroup elem=\"category\">\n<category>\n<descriptors>\n<descriptors op=\"NOT\">\n"
         "<descriptors scope=\"TL\">\n</descriptors>\n</descriptors>\n</descriptors>\n</category>\n</lexGroup>\n",
         true},
        {"in the second container of the second category",
         "<lexGroup elem=\"category\">\n<category>\n<descriptors op=\"AND\">\n</descriptors>\n</category>\n"
         "<category>\n<descriptors>\n</descriptors>\n<descriptors op=\"SEQUENCE\">\n</descriptors>\n</category>\n"
         "</lexGroup>\n",
         true},
        {"other operators and scopes",
         "<lexGroup elem=\"category\">\n<category>\n<descriptors op=\"AND\" scope=\"CLAUSE\">\n"
         "<descriptors op=\"NOT\">\n</descriptors>\n</descriptors>\n</category>\n</lexGroup>\n",
         false},
        {"only in a sub-category",
         "<lexGroup elem=\"category\">\n<category>\n<descriptors>\n</descriptors>\n<category>\n"
         "<descriptors op=\"SEQUENCE\">\n</descriptors>\n</category>\n</category>\n</lexGroup>\n",
         true},
        {"only in a group of another kind",
         "<lexGroup elem=\"tm\">\n<category>\n<descriptors op=\"SEQUENCE\">\n</descriptors>\n</category>\n</lexGroup>\n",
         false},
        {"no categories", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ORVAML d = model(c.groups);
        EXPECT_EQ(d.getTextModel()->isSequenceOpDefinedInCategories(), c.expected);
    }
}

// A taxonomy whose rules sit in sub-categories, as after most extractions: every operation on the
// categories sees them.
TEST(CategoryTrees, SubCategoriesAreKeptUpWithTheirParents) {
    // The top category has no rules of its own. Those of cat2 lie one level down and those of cat3
    // two, so an operation that stopped at the categories of the group would find nothing at all.
    ORVAML d = parse(doc("<types>\n<type id=\"y4\" name=\"Person\"/>\n<type id=\"y6\" name=\"Place\"/>\n</types>\n"
                         "<textModel>\n<lexGroup role=\"TAXONOMY\" elem=\"category\">\n"
                         "<category id=\"cat1\" name=\"Top\">\n"
                         "<category id=\"cat2\" name=\"People\">\n<descriptors>\n<td t=\"t8\"/>\n<yd y=\"y4\"/>\n"
                         "</descriptors>\n"
                         "<category id=\"cat3\" name=\"Places\">\n<descriptors op=\"SEQUENCE\">\n<yd y=\"y6\"/>\n"
                         "<td t=\"t8\"/>\n</descriptors>\n</category>\n"
                         "</category>\n</category>\n</lexGroup>\n</textModel>\n"));
    boost::shared_ptr<TextModel_> m = d.getTextModel();
    std::vector<int> ids;
    m->getTypeIDsInCategories(ids);
    EXPECT_EQ(ids, (std::vector<int>{4, 6}));
    std::set<std::string> names;
    m->getTypeNamesInCategories(d, names);
    EXPECT_EQ(names, (std::set<std::string>{"Person", "Place"}));
    EXPECT_TRUE(m->isSequenceOpDefinedInCategories());
    // Type 6 is gone: an orphan two levels down; term 8 became 9 in both sub-categories.
    EXPECT_FALSE(m->orphanizeDescriptors({4, 6}, {}, 100, {{8, 9}}));
    // The call before this one listed both types and turned t8 into t9. Here the map is empty and
    // 9 is below 100, so the terms stay as they are and y6 alone makes the answer true.
    EXPECT_TRUE(m->orphanizeDescriptors({4}, {}, 100, {}));
    const std::string text = written(d);
    // Finding t8 nowhere covers the terms of both sub-categories. The next check shows that the
    // orphaned y6 is still written in its place, since an orphan is reported and not removed.
    EXPECT_EQ(text.find("t8"), std::string::npos) << text;
    EXPECT_NE(text.find("<category id=\"cat3\" name=\"Places\">\n<descriptors op=\"SEQUENCE\">\n<yd y=\"y6\"/>\n"
                        "<td t=\"t9\"/>"),
              std::string::npos)
        << text;
}

// A megabyte shared among 2040 levels leaves about 514 bytes for each, so a walk that calls itself
// once per level can run out of stack here. Parsing and the checks stay on the test's own thread;
// only the operations run on the small one.
TEST(CategoryRules, DeeplyNestedRulesAreWalkedOnASmallStack) {
    const int depth = 2040; // as deep as the reader goes, under the root, model, group and category

    std::string open, close;
    // Level i starts with the term descriptor of id i and then holds the container of the next
    // level. The innermost container, with t2039, also takes the type descriptor and the empty
    // SEQUENCE container added below.
    for (int i = 0; i < depth; ++i) {
        open += "<descriptors>\n<td t=\"t" + std::to_string(i) + "\"/>\n";
        close += "</descriptors>\n";
    }
    ORVAML d = taxonomy("<category>\n" + open + "<yd y=\"y7\"/>\n<descriptors op=\"SEQUENCE\">\n</descriptors>\n" +
                        close + "</category>\n");
    boost::shared_ptr<TextModel_> m = d.getTextModel();
    bool orphan = false, sequence = false;
    std::vector<int> types;
    // The results are captured by reference and read only after the helper has joined the thread,
    // so they need no lock.
    onSmallStack([&] {
        // The maximum of 1 << 30 is above every term id in the rules, so no term can be an orphan,
        // and true can only come from y7 against the empty type list. The one map entry renumbers
        // 2039, the innermost term, to 1.
        orphan = m->orphanizeDescriptors({}, {}, 1 << 30, {{depth - 1, 1}});
        sequence = m->isSequenceOpDefinedInCategories();
        m->getTypeIDsInCategories(types);
    });
    EXPECT_TRUE(orphan);
    EXPECT_TRUE(sequence);
    EXPECT_EQ(types, std::vector<int>{7});
    // The innermost term descriptor was renumbered.
    boost::shared_ptr<Category_> c = boost::dynamic_pointer_cast<Category_>(m->lexGroups[0]->elements[0]);
    boost::shared_ptr<DescriptorContainer_> inner = c->descriptorContainers[0];
    // Entry 0 of each container is the term and entry 1 the nested container. Starting at level 0,
    // depth - 1 steps end at level 2039.
    for (int i = 1; i < depth; ++i) inner = boost::dynamic_pointer_cast<DescriptorContainer_>(inner->descriptors[1]);
    // A cast to the wrong type gives an empty pointer, so this ends the test before the last
    // result is used.
    ASSERT_TRUE(inner);
    EXPECT_EQ(boost::dynamic_pointer_cast<Descriptor_>(inner->descriptors[0])->getRefObjectID(), 1);

    // Sub-categories nested as deep, the rules in the innermost one.
    std::string cats, ends;
    for (int i = 0; i < depth; ++i) {
        cats += "<category>\n";
        ends += "</category>\n";
    }
    // Everything the three operations look for sits in the innermost category, so each expected
    // answer shows that the walk got to the bottom.
    ORVAML tree = taxonomy(cats + "<descriptors op=\"SEQUENCE\">\n<yd y=\"y7\"/>\n<td t=\"t5\"/>\n</descriptors>\n" + ends);
    boost::shared_ptr<TextModel_> t = tree.getTextModel();
    // Type ids are added to what the vector holds, and the flags are still true from the first
    // half. Without the reset, old results could stand in for answers this half failed to give.
    types.clear();
    orphan = sequence = false;
    onSmallStack([&] {
        orphan = t->orphanizeDescriptors({}, {}, 1 << 30, {{5, 6}});
        sequence = t->isSequenceOpDefinedInCategories();
        t->getTypeIDsInCategories(types);
    });
    EXPECT_TRUE(orphan);
    EXPECT_TRUE(sequence);
    EXPECT_EQ(types, std::vector<int>{7});
    boost::shared_ptr<Category_> leaf = boost::dynamic_pointer_cast<Category_>(t->lexGroups[0]->elements[0]);
    // The element of the group is the first of the nested categories, so depth - 1 steps lead to
    // the last, the only one with rules.
    for (int i = 1; i < depth; ++i) leaf = leaf->subCategories[0];
    ASSERT_EQ(leaf->descriptorContainers.size(), 1u);
    // Entry 0 of the container is the type descriptor and entry 1 the term, whose id went from 5
    // to 6 through the map.
    EXPECT_EQ(boost::dynamic_pointer_cast<Descriptor_>(leaf->descriptorContainers[0]->descriptors[1])->getRefObjectID(), 6);
}
