// Lead, follow and pseudo terms of a text model: maps, term sets, counts, tokens, the lead-term
// type map and the order of the lexical groups.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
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

typedef boost::shared_ptr<Term_> TermPtr;

// Lead terms in two typed groups, follow terms pointing at them (one at no lead term), pseudo
// terms, relations, and groups whose role only looks like a term role.
const char* const kModel =
    "<types>\n"
    "<type id=\"y1\" name=\"Person\"/>\n"
    "<type id=\"y2\" name=\"Place\"/>\n"
    "</types>\n"
    "<types>\n"
    "<type id=\"y1\" name=\"Shadowed\"/>\n"
    "<type id=\"y3\" name=\"Thing\"/>\n"
    "</types>\n"
    "<textService name=\"s\">\n"
    "<types>\n"
    "<type id=\"y5\" name=\"ServiceOnly\"/>\n"
    "</types>\n"
    "</textService>\n"
    "<textModel>\n"
    "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y1\" elem=\"tm\">\n"
    "<tm id=\"t1\" f=\"john  smith\"/>\n"
    "<tm id=\"t2\" f=\"paris\"/>\n"
    "<tm id=\"t3\" f=\"   \"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"XT_FOLLOW_TERMS\" type=\"y1\" elem=\"tm\">\n"
    "<tm id=\"t11\" f=\"smith\" l=\"t1\"/>\n"
    "<tm id=\"t13\" f=\"stray\" l=\"t99\"/>\n"
    "<tm id=\"t12\" f=\"j. smith\" l=\"t1\"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y5\" elem=\"tm\">\n"
    "<tm id=\"t4\" f=\"paris\"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"XT_FOLLOW_TERMS\" type=\"y2\" elem=\"tm\">\n"
    "<tm id=\"t14\" f=\"paname\" l=\"t4\"/>\n"
    "<tm id=\"t15\" f=\" lutece \" l=\"t2\"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"TLA_PSEUDO_TERM\" type=\"y3\" elem=\"tm\">\n"
    "<tm id=\"t20\" f=\"pseudo one\"/>\n"
    "<tm id=\"t21\" f=\"paris\"/>\n"
    "<tm id=\"t22\" f=\"pseudo two\"/>\n"
    "<tm id=\"t23\" f=\"pseudo one\"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n"
    "<tv id=\"r1\" ts=\"t1 t2\"/>\n"
    "<tv id=\"r2\" ts=\"t2 t4\"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"xt_lead_terms\" elem=\"tm\">\n"
    "<tm id=\"t30\" f=\"lower case\"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"XT_FOLLOW_TERMS \" elem=\"tm\">\n"
    "<tm id=\"t31\" f=\"trailing space\" l=\"t1\"/>\n"
    "</lexGroup>\n"
    "<lexGroup elem=\"ct\">\n"
    "<ct id=\"c1\" ts=\"t1 t2\"/>\n"
    "</lexGroup>\n"
    "</textModel>\n";

// googletest builds a new fixture object for each test, so a test may load the model's maps or
// clear one of its groups without changing what the next test sees.
class LeadTerms : public testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so the tests can use m without
    // checking it for null.
    void SetUp() override {
        d = parse(doc(kModel));
        m = d.getTextModel();
        ASSERT_TRUE(m);
    }

    // The document stays beside its model because getTermTypeMap takes it as an argument, to look
    // up the types declared at document level.
    ORVAML d;
    boost::shared_ptr<TextModel_> m;
};

// "id/type" for each pair: what the term pair lists are compared by.
std::vector<std::string> describe(const TermPairList& list) {
    std::vector<std::string> out;
    // The number after the slash is the one stored in the pair, not the term's own getType(), so
    // the lists check what the model reported. A null term becomes "null" and fails the comparison
    // instead of crashing the test.
    for (const auto& p : list) out.push_back(p.first ? std::to_string(p.first->getID()) + "/" + std::to_string(p.second) : "null");
    return out;
}

// The constructor takes no type and leaves it at -1, so the type is set afterwards. The -1 passed
// here means that the term has no lead term.
TermPtr term(int id, const std::string& form, int type) {
    TermPtr t = boost::make_shared<Term_>(form, 1, -1, 1, id);
    t->setType(type);
    return t;
}

} // namespace

// Follow terms are matched by the lead id they name, not by group: t15 sits in the last follow
// group, yet it comes right after its lead t2. The blank form of t3 does not keep it out of the
// list.
TEST_F(LeadTerms, LeadFollowTermsListEachLeadThenItsFollowTermsAndLeaveTheMapEmpty) {
    // The list starts with a pair that is not in the model. Finding 77/9 still in front shows that
    // getLeadFollowTerms appends to its output.
    TermPairList out{{term(77, "kept", 0), 9}};
    m->getLeadFollowTerms(out);
    // The stray follow term t13 and the follow term of a near-miss role are not reported; a follow
    // term carries the type of its own group.
    EXPECT_EQ(describe(out),
              (std::vector<std::string>{"77/9", "1/1", "11/1", "12/1", "2/1", "15/2", "3/1", "4/5", "14/2"}));
    // The list is filled beforehand because findTermsHavingLeadTerm empties its output. An empty
    // list afterwards means that the call ran and that the map held nothing for t1, which has two
    // follow terms.
    TermPairList follow{{term(78, "x", 0), 0}};
    m->findTermsHavingLeadTerm(1, follow);
    EXPECT_TRUE(follow.empty()) << "the follow-term map is left loaded";
}

// getLeadFollowTerms loads the follow-term map itself, on top of what is already there, and
// unloads it at the end. Over a loaded map the four matched follow terms are each entered twice,
// so the result is 4 leads plus 8 follow pairs, 12 in all. The next call gives 4 plus 4.
TEST_F(LeadTerms, LeadFollowTermsOverAPreloadedMapReportFollowTermsTwice) {
    m->loadFollowTermsInMap();
    TermPairList out;
    m->getLeadFollowTerms(out);
    EXPECT_EQ(describe(out), (std::vector<std::string>{"1/1", "11/1", "12/1", "11/1", "12/1", "2/1", "15/2", "15/2",
                                                       "3/1", "4/5", "14/2", "14/2"}));
    TermPairList again;
    m->getLeadFollowTerms(again);
    EXPECT_EQ(again.size(), 8u) << "the second call starts from an empty map";
}

TEST_F(LeadTerms, FollowTermMapIsFilledOnlyByLoadingAndEmptiedByUnloading) {
    TermPairList out{{term(5, "old", 0), 0}};
    m->findTermsHavingLeadTerm(1, out);
    EXPECT_TRUE(out.empty()) << "not loaded: nothing, and the list is emptied";

    m->loadFollowTermsInMap();
    m->findTermsHavingLeadTerm(1, out);
    EXPECT_EQ(describe(out), (std::vector<std::string>{"11/1", "12/1"}));
    // No lead term has the id 99, yet t13 is found. The map is keyed by the lead id that the
    // follow term names, and nothing checks that such a lead exists.
    m->findTermsHavingLeadTerm(99, out);
    EXPECT_EQ(describe(out), (std::vector<std::string>{"13/1"}));

    // A second load adds to the map instead of replacing it, so the two entries for t1 become
    // four, in the order of the two loads. The pair left in the list by the previous search is
    // gone, as the search clears its output.
    m->loadFollowTermsInMap();
    m->findTermsHavingLeadTerm(1, out);
    EXPECT_EQ(describe(out), (std::vector<std::string>{"11/1", "12/1", "11/1", "12/1"}));

    // A copy of the model carries the loaded map with it.
    TextModel_ copy(*m);
    // The original is unloaded after the copy was made. The copy still answers, and gives t15
    // twice because the map had been loaded twice by then, so the two maps are independent.
    m->unloadFollowTermsMap();
    m->findTermsHavingLeadTerm(1, out);
    EXPECT_TRUE(out.empty());
    copy.findTermsHavingLeadTerm(2, out);
    EXPECT_EQ(describe(out), (std::vector<std::string>{"15/2", "15/2"}));
}

// The given type is one to avoid: a term qualifies when its form matches and its type differs.
// When none qualifies the output is left untouched, so callers have to set it to a known value
// before the call.
TEST_F(LeadTerms, FindLeadTermByFormTakesTheLastTermOfAnotherType) {
    struct Case {
        const char* form;
        int type;
        int expected; // id of the term found; 0 when the output keeps its sentinel
    };
    // In the model "paris" is the form of t2 with type 1 and of t4 with type 5. Type 7 excludes
    // neither and t4 is the later one; type 5 excludes t4 and leaves t2. The pseudo term t21 has
    // the same form and comes later still, but it is not entered in the map.
    const Case cases[] = {
        {"paris", 7, 4},        // both qualify: the last one entered wins
        {"paris", 1, 4},        // t2 has the given type
        {"paris", 5, 2},        // t4 has the given type
        {"john  smith", 1, 0},  // the only term of that form has that type
        {"john  smith", 2, 1},
        {"john smith", 2, 0},   // forms compare exactly
        {"Paris", 2, 0},
        {"lower case", 2, 0},   // not a lead-term group
        {"pseudo one", 2, 0},
    };
    // No term of the model has the id 0, so an expected 0 can stand for "nothing found".
    TermPtr sentinel = term(0, "sentinel", 0);
    TermPtr out = sentinel;
    m->findLeadTermByForm("paris", 7, out);
    EXPECT_EQ(out, sentinel) << "the map is not loaded";

    m->loadLeadTermsInMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " / " + std::to_string(c.type));
        // The sentinel is put back for each case, or a case that finds nothing would show the term
        // found by the case before it.
        out = sentinel;
        m->findLeadTermByForm(c.form, c.type, out);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->getID(), c.expected);
    }

    // Loading twice enters every term twice; the last qualifying entry is still t4. The map is not
    // refreshed when the groups change, until it is unloaded and loaded again.
    m->loadLeadTermsInMap();
    // Index 2 is the second lead-term group, the one that holds t4. The map still yields t4 after
    // the group is cleared, and only unloading and loading again makes t2 the last qualifying
    // entry.
    m->lexGroups[2]->elements.clear();
    out = sentinel;
    m->findLeadTermByForm("paris", 7, out);
    EXPECT_EQ(out->getID(), 4);
    m->unloadLeadTermsMap();
    out = sentinel;
    m->findLeadTermByForm("paris", 7, out);
    EXPECT_EQ(out, sentinel);
    m->loadLeadTermsInMap();
    m->findLeadTermByForm("paris", 7, out);
    EXPECT_EQ(out->getID(), 2);
}

// t30 and t31 sit in groups whose roles differ from the known ones by letter case or a trailing
// space, and they appear in none of these results: roles are compared exactly.
TEST_F(LeadTerms, IdsFormsAndPseudoTermsAreAddedToWhatTheOutputsHeld) {
    std::vector<int> ids{42};
    m->getLeadTermIDs(ids);
    EXPECT_EQ(ids, (std::vector<int>{42, 1, 2, 3, 4}));

    std::set<std::string> lead{"zzz"};
    // The form "paris" belongs to both t2 and t4 and collapses to one entry in the set, while the
    // id list above keeps both terms. The blank form of t3 is kept as it stands.
    m->getLeadTermForms(lead);
    EXPECT_EQ(lead, (std::set<std::string>{"zzz", "john  smith", "paris", "   "}));

    std::set<std::string> pseudo{"a", "b"};
    // The return value is the size of the whole set after the call, not the number of forms added:
    // 2 held before plus 3 distinct pseudo forms make 5, since t20 and t23 share a form.
    EXPECT_EQ(m->getPseudoTermForms(pseudo), 5);
    EXPECT_EQ(pseudo, (std::set<std::string>{"a", "b", "pseudo one", "paris", "pseudo two"}));
    EXPECT_EQ(m->getPseudoTermForms(pseudo), 5) << "forms already held count once";

    std::set<std::string> both{"zzz"};
    m->getLeadTermAndPseudoTermForms(both);
    EXPECT_EQ(both, (std::set<std::string>{"zzz", "john  smith", "paris", "   ", "pseudo one", "pseudo two"}));

    // Unlike the set of forms, the pair list keeps duplicates, so t20 and t23 both appear. The 3
    // beside each new id is the type of the pseudo-term group.
    TermPairList pseudoTerms{{term(9, "kept", 0), 8}};
    m->getPseudoTerms(pseudoTerms);
    EXPECT_EQ(describe(pseudoTerms), (std::vector<std::string>{"9/8", "20/3", "21/3", "22/3", "23/3"}));
}

// The follow term t13 gives its token "stray" although its lead term does not exist, because the
// forms are read straight from the groups. Punctuation stays in a token, as "j." shows.
TEST_F(LeadTerms, TokensAreTheSpaceSeparatedWordsOfLeadAndFollowForms) {
    std::set<std::string> tokens{"zzz"};
    m->getTermTokens(tokens);
    // "john  smith" gives two words, "   " none, " lutece " one; pseudo terms and near-miss roles
    // give nothing.
    EXPECT_EQ(tokens, (std::set<std::string>{"zzz", "john", "smith", "paris", "stray", "j.", "paname", "lutece"}));

    // Only the space separates: tabs and other blanks stay inside a token.
    ORVAML other = parse(doc("<textModel>\n<lexGroup role=\"XT_FOLLOW_TERMS\" elem=\"tm\">\n"
                             "<tm f=\"a&#9;b  c&#10;d \"/>\n<tm f=\"\"/>\n<tm f=\" \"/>\n"
                             "</lexGroup>\n</textModel>\n"));
    // The tab and the line feed are written as character references, since an XML parser turns
    // literal ones in an attribute into spaces, which would split the tokens. The double space and
    // the trailing space give no empty token.
    std::set<std::string> blanks;
    other.getTextModel()->getTermTokens(blanks);
    EXPECT_EQ(blanks, (std::set<std::string>{"a\tb", "c\nd"}));
}

TEST(LeadTermCounts, EachRoleCountsTheElementsOfAllItsGroups) {
    struct Case {
        const char* name;
        const char* groups;
        int lead, follow, pseudo, relation;
    };
    const std::string three = "<tm id=\"t1\"/>\n<tm id=\"t2\"/>\n<tm id=\"t3\"/>\n";
    const Case cases[] = {
        {"two lead groups of 3 and 4, a lower-case role not counted",
         "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm/>\n<tm/>\n<tm/>\n</lexGroup>\n"
         "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm/>\n<tm/>\n<tm/>\n<tm/>\n</lexGroup>\n"
         "<lexGroup role=\"xt_lead_terms\" elem=\"tm\">\n<tm/>\n</lexGroup>\n",
         7, 0, 0, 0},
        {"every role, and groups of other roles",
         "<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n<tv/>\n<tv/>\n</lexGroup>\n"
         "<lexGroup role=\"TLA_PSEUDO_TERM\" elem=\"tm\">\n<tm/>\n</lexGroup>\n"
         "<lexGroup role=\"XT_FOLLOW_TERMS\" elem=\"tm\">\n<tm/>\n<tm/>\n<tm/>\n</lexGroup>\n"
         "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm/>\n</lexGroup>\n"
         "<lexGroup role=\"SYNONYMS\" elem=\"tm\">\n<tm/>\n</lexGroup>\n"
         "<lexGroup elem=\"tm\">\n<tm/>\n</lexGroup>\n",
         1, 3, 1, 2},
        {"no groups", "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ORVAML d = parse(doc(std::string("<textModel>\n") + c.groups + "</textModel>\n"));
        ASSERT_TRUE(d.getTextModel());
        // The starting values are distinct and not zero, so a count that is never written, or is
        // added to, shows up even in the case with no groups, where four zeros are expected.
        int lead = 11, follow = 12, pseudo = 13, relation = 14; // set, not added to
        d.getTextModel()->getTermCounts(lead, follow, pseudo, relation);
        EXPECT_EQ(lead, c.lead);
        EXPECT_EQ(follow, c.follow);
        EXPECT_EQ(pseudo, c.pseudo);
        EXPECT_EQ(relation, c.relation);
    }
}

// The map gets an entry for each lead term: t1, t2, t3 and t4 make the size 4, and follow and
// pseudo terms are not in it. The entry for t2 is there beforehand and must survive.
TEST_F(LeadTerms, TermTypeMapUsesDocumentLevelTypesAndKeepsFirstEntries) {
    std::map<int, boost::shared_ptr<Type_> > out;
    boost::shared_ptr<Type_> earlier = boost::make_shared<Type_>("Earlier", "", "", -1, ANCHOR_NONE, 9);
    out[2] = earlier;
    m->getTermTypeMap(d, out);
    ASSERT_EQ(out.size(), 4u);
    // The first type of id 1 is kept over the later container's.
    ASSERT_TRUE(out[1]);
    EXPECT_EQ(out[1]->getName(), "Person");
    // The pointer itself is compared: the map shares the document's Type_ objects and does not
    // copy them. That is also why t1 and t3, both of type 1, have equal entries.
    EXPECT_EQ(out[1], d.documentTypeContainers[0]->types[0]);
    EXPECT_EQ(out[2], earlier) << "an id already mapped keeps its entry";
    EXPECT_EQ(out[3], out[1]);
    // Type 5 exists only in a text service: t4 maps to an empty pointer.
    ASSERT_EQ(out.count(4), 1u);
    // The entry is counted before this line reads it, because operator[] would itself create the
    // empty pointer being looked for.
    EXPECT_FALSE(out[4]);
}

TEST(LeadTermsElements, WhatIsNotATermIsPassedOver) {
    // Groups of the term roles holding a concept, a term vector and an empty pointer among terms;
    // a relation group holding a term.
    boost::shared_ptr<TextModel_> m = boost::make_shared<TextModel_>();
    // Builds an empty group, appends it to the model and returns the shared pointer, so that
    // filling the returned group also fills the one in the model.
    auto group = [&](const std::string& role, int type) {
        boost::shared_ptr<lexGroup_> g = boost::make_shared<lexGroup_>(LANG_EN, "", role, false, false, OT_TERM, type);
        m->lexGroups.push_back(g);
        return g;
    };
    TermPtr lead = term(1, "alpha beta", 4);
    boost::shared_ptr<Term_> follow = term(2, "gamma", 4);
    follow->setLeadTerm(1);
    boost::shared_ptr<Concept_> concept = boost::make_shared<Concept_>("alpha", 1, 1);
    boost::shared_ptr<TermVector_> vector = boost::make_shared<TermVector_>(2, 1, 1);
    // Each call gives a new list over the same concept and vector. They are placed ahead of the
    // real terms, so a loop that stopped at the first odd element would miss the term after them.
    auto odd = [&]() { return std::vector<boost::shared_ptr<Object_> >{concept, vector, boost::shared_ptr<Object_>()}; };

    boost::shared_ptr<lexGroup_> leads = group("XT_LEAD_TERMS", 4);
    leads->elements = odd();
    leads->elements.push_back(lead);
    boost::shared_ptr<lexGroup_> follows = group("XT_FOLLOW_TERMS", 4);
    follows->elements = odd();
    follows->elements.push_back(follow);
    group("TLA_PSEUDO_TERM", 4)->elements = odd();
    boost::shared_ptr<lexGroup_> relations = group("TLA_RELATION", -1);
    relations->elements = {vector, term(3, "not a relation", 4), boost::shared_ptr<Object_>()};
    // An empty group pointer goes in front, so each of the calls below has to pass over it before
    // it reaches the first real group.
    m->lexGroups.insert(m->lexGroups.begin(), boost::shared_ptr<lexGroup_>());

    TermPairList pairs;
    m->getLeadFollowTerms(pairs);
    EXPECT_EQ(describe(pairs), (std::vector<std::string>{"1/4", "2/4"}));
    pairs.clear();
    m->getPseudoTerms(pairs);
    EXPECT_TRUE(pairs.empty());
    std::vector<int> ids;
    m->getLeadTermIDs(ids);
    EXPECT_EQ(ids, std::vector<int>{1});
    std::set<std::string> forms;
    m->getLeadTermAndPseudoTermForms(forms);
    EXPECT_EQ(forms, std::set<std::string>{"alpha beta"});
    // The pseudo-term group holds no term and adds nothing; the 1 is the lead form already in the
    // set.
    EXPECT_EQ(m->getPseudoTermForms(forms), 1);
    std::set<std::string> tokens;
    m->getTermTokens(tokens);
    EXPECT_EQ(tokens, (std::set<std::string>{"alpha", "beta", "gamma"}));
    // Counts are of the groups' elements, whatever they are.
    int l, f, p, r;
    // Nothing is filtered here, not even the empty pointer: the lead and follow groups count 3 odd
    // elements plus 1 term each, the pseudo and relation groups 3 elements each.
    m->getTermCounts(l, f, p, r);
    EXPECT_EQ(std::vector<int>({l, f, p, r}), std::vector<int>({4, 4, 3, 3}));
    // This document declares no types, so the lead term's type 4 cannot be found, yet the term
    // still gets its entry in the map.
    ORVAML d;
    std::map<int, boost::shared_ptr<Type_> > types;
    m->getTermTypeMap(d, types);
    EXPECT_EQ(types.size(), 1u);
    m->loadLeadTermsInMap();
    TermPtr found;
    m->findLeadTermByForm("alpha", 0, found);
    EXPECT_FALSE(found) << "the concept named alpha is not a lead term";
    m->findLeadTermByForm("alpha beta", 0, found);
    EXPECT_EQ(found, lead);
    m->sortLexGroups();
    EXPECT_FALSE(m->lexGroups.back()) << "an empty group pointer goes last";
}

// Roles compare as strings, so "XT_LEAD_TERMS" comes before "XT_FOLLOW_TERMS" in descending order
// because L is greater than F. The input has the three groups in just the opposite order.
TEST(SortLexGroups, TermGroupsComeFirstByDescendingRoleThenOtherKinds) {
    ORVAML d = parse(doc("<textModel>\n"
                         "<lexGroup name=\"concepts\" elem=\"ct\">\n</lexGroup>\n"
                         "<lexGroup role=\"XT_FOLLOW_TERMS\" elem=\"tm\">\n</lexGroup>\n"
                         "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n</lexGroup>\n"
                         "</textModel>\n"));
    d.getTextModel()->sortLexGroups();
    expectSameLines("<textModel>\n"
                    "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n</lexGroup>\n"
                    "<lexGroup role=\"XT_FOLLOW_TERMS\" elem=\"tm\">\n</lexGroup>\n"
                    "<lexGroup name=\"concepts\" elem=\"ct\">\n</lexGroup>\n"
                    "</textModel>\n",
                    body(write(d)));
}

TEST(SortLexGroups, EquivalentGroupsKeepTheirOrder) {
    // Enough groups that an unstable sort would reorder equivalent ones.
    const ObjectType kinds[] = {OT_CATEGORY, OT_CONCEPT, OT_TERM, OT_CLUSTER, OT_TERM_VECTOR};
    const char* const roles[] = {"TLA_PSEUDO_TERM", "XT_LEAD_TERMS", "", "XT_FOLLOW_TERMS", "XT_LEAD_TERMS"};
    TextModel_ m;
    // Each of the five kinds comes up 60 times among the 300 groups. The name is the index i, so
    // comparing names at the end shows where each group went.
    for (int i = 0; i < 300; ++i) {
        ObjectType kind = kinds[(i * 7) % 5];
        const char* role = kind == OT_TERM ? roles[(i * 3) % 5] : roles[i % 5];
        m.lexGroups.push_back(boost::make_shared<lexGroup_>(LANG_EN, std::to_string(i), role, false, false, kind, -1));
    }
    // This copies the pointers before sorting, so the original order stays available for building
    // the expected result.
    std::vector<boost::shared_ptr<lexGroup_> > expected = m.lexGroups;
    // Term groups rank from 0 to 3, and adding 10 to the other kinds keeps them behind. An empty
    // role is the smallest string and therefore ranks last among term groups.
    auto rank = [](const boost::shared_ptr<lexGroup_>& g) {
        // Term groups by descending role, then the other kinds by ascending kind.
        if (g->getGroupObjectType() != OT_TERM) return 10 + static_cast<int>(g->getGroupObjectType());
        const std::string& r = g->getRole();
        return r == "XT_LEAD_TERMS" ? 0 : r == "XT_FOLLOW_TERMS" ? 1 : r == "TLA_PSEUDO_TERM" ? 2 : 3;
    };
    std::vector<boost::shared_ptr<lexGroup_> > byRank;
    // For each rank the groups are gathered in their original order, which gives a stable result
    // without relying on a sort. The highest rank visited is 10 + OT_CATEGORY; a group ranked
    // above it would be left out, and the size check below would notice.
    for (int r = 0; r < 10 + OT_CATEGORY + 1; ++r)
        for (const auto& g : expected)
            if (rank(g) == r) byRank.push_back(g);
    ASSERT_EQ(byRank.size(), expected.size());
    m.sortLexGroups();
    std::vector<std::string> got, want;
    for (const auto& g : m.lexGroups) got.push_back(g->getName());
    for (const auto& g : byRank) want.push_back(g->getName());
    EXPECT_EQ(got, want);
}
