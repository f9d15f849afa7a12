// Merging the objects of a text service: definitions, parameters, reports, their containers and
// groups, and the service itself with the renumbering of type ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "support/TestSupport.h"

using namespace LUMO;
using boost::shared_ptr;

namespace {

// Builds small pairs of receiving and incoming objects, merges them, and checks which receiving
// object was chosen, what it took over and what was appended. Objects are merged either directly,
// where the caller has already picked the pair, or through the ORVAMLUtil helpers, which search a
// list for a counterpart first. An IdMap runs through the group and service tests: a service merge
// fills it with old receiving type id to new id, and group merges use it to renumber the receiving
// side. The tests climb from single objects to groups, then services, and end with whole parsed
// documents.
typedef std::map<int, int> IdMap;
typedef std::vector<int> Ints;
typedef std::vector<std::string> Values;
typedef std::vector<shared_ptr<defGroup_> > DefGroups;

// The parameters cover what decides whether two groups are counterparts: name, type ids, role and
// language. The OR operator and the unordered flag are fixed, so a test that needs them to differ
// constructs its group directly.
shared_ptr<defGroup_> defGroup(const std::string& name, Ints typeIds, const std::string& role = "TLA",
                               eLang lang = LANG_EN) {
    shared_ptr<defGroup_> g = boost::make_shared<defGroup_>(lang, name, role, BOOL_OP_OR, false);
    g->typeIds = typeIds;
    return g;
}

shared_ptr<Def_> def(const std::string& name, const std::string& value) { return boost::make_shared<Def_>(name, value); }

// Only the id and the name vary, because the tests pair types by name and then follow what happens
// to the id.
shared_ptr<Type_> type(int id, const std::string& name) {
    return boost::make_shared<Type_>(name, "", "", -1, ANCHOR_NONE, id);
}

// Language and role are the same for each container built here, so the containers of two services
// pair up and their types get compared.
shared_ptr<TypeContainer_> types(std::vector<shared_ptr<Type_> > list) {
    shared_ptr<TypeContainer_> c = boost::make_shared<TypeContainer_>(LANG_EN, "R", false);
    c->types = list;
    return c;
}

// The single term carries a number derived from the type, 300 for type 3 and 700 for type 7, so
// groups of different types do not hold equal terms. A test can then tell whose elements a merged
// group ended up with.
shared_ptr<lexGroup_> lexGroup(const std::string& name, int type) {
    shared_ptr<lexGroup_> g = boost::make_shared<lexGroup_>(LANG_EN, name, "R", false, false, OT_TERM, type);
    g->elements.push_back(boost::make_shared<Term_>("f", 1, -1, 1, type * 100));
    return g;
}

// ---- per-object rules

TEST(MergeServicesRules, DefinitionsAndParametersTakeNameAndCopiesOfTheValues) {
    // The receiving definition starts with two values and the incoming one has a single value.
    // Ending with just "x" shows that the value list is replaced as a whole, neither appended to
    // nor overwritten position by position.
    shared_ptr<Def_> d = def("a", "1");
    d->values.push_back("2");
    shared_ptr<Def_> dIn = def("A", "x");
    d->merge(dIn);
    EXPECT_EQ(d->getName(), "A");
    EXPECT_EQ(d->values, (Values{"x"}));
    // Changing the source after the merge proves that the two definitions do not share one value
    // list.
    dIn->values[0] = "changed";
    EXPECT_EQ(d->values, (Values{"x"}));

    shared_ptr<Parameter_> p = boost::make_shared<Parameter_>("p", "1");
    // This parameter is given a name but no values. An empty incoming list still replaces the
    // receiving one, so "1" is lost: empty means no values, not "keep what is there".
    shared_ptr<Parameter_> pIn = boost::make_shared<Parameter_>();
    pIn->setName("P");
    p->merge(pIn);
    EXPECT_EQ(p->getName(), "P");
    EXPECT_TRUE(p->values.empty());
}

TEST(MergeServicesRules, ReportsMatchByNameIgnoringCaseAndTakeTheFigures) {
    std::vector<shared_ptr<Report_> > list{boost::make_shared<Report_>("load", 1, 2),
                                           boost::make_shared<Report_>("extraction", 10, 20)};
    // Only the name and the warning value are set, so CPU and memory peak stay at -1. The merge
    // copies these too: 10 and 20 on the receiving report become -1 instead of surviving as the
    // last known figures.
    shared_ptr<Report_> in = boost::make_shared<Report_>("EXTRACTION");
    in->setWarningValue(3);
    ORVAMLUtil::testReportMerge(in, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->getName(), "EXTRACTION");
    EXPECT_EQ(list[1]->getCPU(), -1);
    EXPECT_EQ(list[1]->getMemPeak(), -1);
    EXPECT_EQ(list[1]->getWarningValue(), 3);
    EXPECT_EQ(list[0]->getCPU(), 1);

    // No entry has this name, so the incoming object itself goes to the end of the list. The
    // pointer comparison below would fail for a copy.
    shared_ptr<Report_> other = boost::make_shared<Report_>("other", 5);
    ORVAMLUtil::testReportMerge(other, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2], other);
}

TEST(MergeServicesRules, ContainerMergesParametersByNameAndKeepsTheOthers) {
    shared_ptr<ParameterContainer_> mine = boost::make_shared<ParameterContainer_>("General");
    // The two containers get different element names because the merge treats them differently
    // from the name: the receiving element name stays, while the container name is taken from the
    // incoming side.
    mine->setElementName("parameters");
    // Adding "Q" after "q" creates a second parameter, since addParameter does not fold names that
    // differ by case. The receiving list therefore holds three entries before the merge.
    shared_ptr<Parameter_> p = mine->addParameter("p", "1"), q = mine->addParameter("q", "2"),
                           qAgain = mine->addParameter("Q", "22");
    shared_ptr<ParameterContainer_> theirs = boost::make_shared<ParameterContainer_>("GENERAL");
    theirs->setElementName("view");
    // Both names occur in the incoming list with no exact receiving order to rely on: "Q" has two
    // candidates on the receiving side, "r" has none until it is appended itself.
    shared_ptr<Parameter_> qIn = theirs->addParameter("Q", "20"), r = theirs->addParameter("r", "3"),
                           rAgain = theirs->addParameter("R", "30");
    mine->merge(theirs);
    EXPECT_EQ(mine->getName(), "GENERAL");
    EXPECT_EQ(mine->getElementName(), "parameters");
    // p, q with the incoming values (only the first q of the name), then r: the second r merges
    // into the first, appended earlier in the same merge.
    ASSERT_EQ(mine->parameters.size(), 4u);
    // Receiving parameters are updated in place, so pointers held from before the merge still
    // refer to the entries in the list.
    EXPECT_EQ(mine->parameters[0], p);
    EXPECT_EQ(mine->parameters[1], q);
    EXPECT_EQ(q->getName(), "Q");
    EXPECT_EQ(q->values, (Values{"20"}));
    EXPECT_EQ(qAgain->values, (Values{"22"}));
    // The appended entry is the incoming object, not a copy. Folding "R" into it therefore also
    // changes the parameter that the incoming container holds: it was "r" with "3" and is now "R"
    // with "30".
    EXPECT_EQ(mine->parameters[3], r);
    EXPECT_EQ(r->getName(), "R");
    EXPECT_EQ(r->values, (Values{"30"}));
    EXPECT_EQ(p->values, (Values{"1"}));
}

TEST(MergeServicesRules, ContainersMatchTheFirstOfTheSameNameIgnoringCase) {
    std::vector<shared_ptr<ParameterContainer_> > list{boost::make_shared<ParameterContainer_>("a"),
                                                       boost::make_shared<ParameterContainer_>("Settings"),
                                                       boost::make_shared<ParameterContainer_>("settings")};
    // Two entries equal this name up to case, at positions 1 and 2. The parameter must arrive in
    // position 1 alone, and the unrelated "a" in front must not stop the search.
    shared_ptr<ParameterContainer_> in = boost::make_shared<ParameterContainer_>("SETTINGS");
    in->addParameter("x", "1");
    ORVAMLUtil::testParameterContainerMerge(in, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->getName(), "SETTINGS");
    EXPECT_EQ(list[1]->parameters.size(), 1u);
    EXPECT_TRUE(list[2]->parameters.empty());
    shared_ptr<ParameterContainer_> other = boost::make_shared<ParameterContainer_>("b");
    ORVAMLUtil::testParameterContainerMerge(other, list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3], other);
    // A container already in the list is its own counterpart.
    ORVAMLUtil::testParameterContainerMerge(list[1], list);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1]->parameters.size(), 1u);
}

// ---- definition groups

TEST(MergeServicesDefGroups, CounterpartsHaveTheSameKeysAndTheSameTypeIdsInAnyOrder) {
    // Ids match when both lists have the same length and each receiving id occurs among the
    // incoming ones. The test runs in one direction and ignores repetition, so {1, 1} against {1,
    // 2} matches, while {1, 2} against {1, 1} does not because 2 is not found.
    struct Case {
        const char* what;
        shared_ptr<defGroup_> mine;
        shared_ptr<defGroup_> in;
        bool matches;
    } cases[] = {
        {"ids in another order", defGroup("g", {1, 2}), defGroup("g", {2, 1}), true},
        {"one id more", defGroup("g", {1, 2}), defGroup("g", {1, 2, 3}), false},
        {"one id less", defGroup("g", {1, 2}), defGroup("g", {1}), false},
        {"no ids on either side", defGroup("g", {}), defGroup("g", {}), true},
        {"each receiving id among the incoming ones", defGroup("g", {1, 1}), defGroup("g", {1, 2}), true},
        {"a receiving id missing", defGroup("g", {1, 2}), defGroup("g", {1, 1}), false},
        {"name and role ignoring case", defGroup("Patterns", {4}, "Tla"), defGroup("PATTERNS", {4}, "tlA"), true},
        {"another name", defGroup("g", {4}), defGroup("h", {4}), false},
        {"another role", defGroup("g", {4}, "TLA"), defGroup("g", {4}, "TLB"), false},
        {"another language", defGroup("g", {4}, "TLA", LANG_FR), defGroup("g", {4}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A twin of the receiving group after it: only the first counterpart merges.
        shared_ptr<defGroup_> twin =
            defGroup(c.mine->getName(), c.mine->typeIds, c.mine->getRole(), c.mine->getLanguage());
        // The unrelated group in front puts the expected match at position 1, so a merge that
        // simply took the first entry would be noticed.
        DefGroups list{defGroup("first", {9}), c.mine, twin};
        // Ids and name are copied now because a successful merge overwrites them in the receiving
        // group, and the twin has to be compared with the old state.
        const Ints before = c.mine->typeIds;
        const std::string name = c.mine->getName();
        // An empty map keeps renumbering out of the picture, so the outcome depends on the keys
        // alone.
        IdMap map;
        ORVAMLUtil::testDefGroupMerge(c.in, list, map);
        // On a match the receiving group takes the incoming ids as they are, order included: {1,
        // 2} becomes {2, 1}, and {1, 1} becomes {1, 2}. Without a match the incoming object is
        // appended and the receiving group keeps its ids.
        if (c.matches) {
            ASSERT_EQ(list.size(), 3u);
            EXPECT_EQ(list[1]->getName(), c.in->getName());
            EXPECT_EQ(list[1]->typeIds, c.in->typeIds);
        } else {
            ASSERT_EQ(list.size(), 4u);
            EXPECT_EQ(list[3], c.in);
            EXPECT_EQ(list[1]->typeIds, before);
        }
        // The twin has the same keys as the receiving group, so any change to it would mean that
        // the search went on after its first hit.
        EXPECT_EQ(twin->getName(), name);
        EXPECT_EQ(twin->typeIds, before);
    }
}

TEST(MergeServicesDefGroups, MergeTakesFieldsAndIncomingDefinitionsFoldedByName) {
    shared_ptr<defGroup_> mine = defGroup("g", {1, 2});
    shared_ptr<Def_> a = def("A", "a"), b = def("B", "b");
    mine->defs = {a, b};
    // Each field differs from the receiving group, so none of the checks below can pass by
    // coincidence.
    shared_ptr<defGroup_> in = boost::make_shared<defGroup_>(LANG_DE, "G", "r", BOOL_OP_SEQUENCE, true);
    in->typeIds = {7, 3};
    shared_ptr<Def_> bIn = def("b", "b2"), c = def("C", "c"), x1 = def("X", "1"), x2 = def("x", "2");
    in->defs = {bIn, c, x1, x2};
    // The map does not touch the incoming ids: they are already the new ones.
    IdMap map{{3, 30}, {7, 70}};
    // A direct merge does not ask whether the groups are counterparts: ids {1, 2} and {7, 3} would
    // not match in a list, yet the fields are taken over. If the map were applied to the incoming
    // ids, the result would be {70, 30}.
    mine->merge(in, map);
    EXPECT_EQ(mine->getName(), "G");
    EXPECT_EQ(mine->getRole(), "r");
    EXPECT_EQ(mine->getLanguage(), LANG_DE);
    EXPECT_EQ(mine->getBoolOp(), BOOL_OP_SEQUENCE);
    EXPECT_TRUE(mine->getOrdered());
    EXPECT_EQ(mine->typeIds, (Ints{7, 3}));
    // Exactly the incoming objects; the two X are one, the first holding the second's values.
    EXPECT_EQ(mine->defs, (std::vector<shared_ptr<Def_> >{bIn, c, x1}));
    EXPECT_EQ(x1->getName(), "x");
    EXPECT_EQ(x1->values, (Values{"2"}));
    // Receiving definitions are dropped from the group, not emptied or altered. "B" is likewise
    // replaced by the incoming "b" instead of being merged with it.
    EXPECT_EQ(a->values, (Values{"a"}));
}

TEST(MergeServicesDefGroups, SubGroupsAreMatchedRecursively) {
    shared_ptr<defGroup_> mine = defGroup("g", {1});
    // Two sub-groups carry id 3, which the map changes, on two levels. The third carries id 1,
    // which is not in the map, and has no incoming counterpart.
    shared_ptr<defGroup_> inner = defGroup("inner", {3}), deeper = defGroup("deeper", {3}), keep = defGroup("keep", {1});
    inner->subGroups = {deeper};
    mine->subGroups = {keep, inner};
    shared_ptr<defGroup_> in = defGroup("g", {1});
    // The incoming sub-groups already use id 8. Before renumbering, {3} and {8} would not match,
    // and "INNER" would be appended next to "inner" instead of merging into it.
    shared_ptr<defGroup_> innerIn = defGroup("INNER", {8}), deeperIn = defGroup("deeper", {8}), fresh = defGroup("fresh", {2});
    innerIn->subGroups = {deeperIn, fresh};
    deeperIn->defs = {def("d", "1")};
    in->subGroups = {innerIn};
    IdMap map{{3, 8}};
    mine->merge(in, map);
    // The receiving sub-groups are renumbered before they are compared, and then match.
    ASSERT_EQ(mine->subGroups.size(), 2u);
    EXPECT_EQ(mine->subGroups[1], inner);
    EXPECT_EQ(inner->getName(), "INNER");
    // Unlike definitions, receiving sub-groups survive the merge: "deeper" is merged in place and
    // "fresh" is added behind it.
    EXPECT_EQ(inner->subGroups, (DefGroups{deeper, fresh}));
    EXPECT_EQ(deeper->defs, deeperIn->defs);
    EXPECT_EQ(deeper->typeIds, (Ints{8}));
    EXPECT_EQ(keep->typeIds, (Ints{1}));
}

// Types 3 and 7 exchange their ids between the two services.
TEST(MergeServicesDefGroups, ExchangedIdsAreRenumberedOnceAndIncomingGroupsNever) {
    // An exchange is the hard case for renumbering, since each new id is also an old one. Applying
    // the map twice to the same group turns 3 into 7 and back into 3, which looks as if nothing
    // had been done.
    shared_ptr<TextService_> mine = boost::make_shared<TextService_>("EXTRACTOR");
    mine->typeContainers = {types({type(3, "Person"), type(7, "Place")})};
    // "person" has no incoming counterpart and "both" has one, so the renumbering is seen both
    // with and without a following match.
    shared_ptr<defGroup_> person = defGroup("person", {3}), both = defGroup("both", {3, 7});
    shared_ptr<defGroup_> sub = defGroup("sub", {7});
    both->subGroups = {sub};
    mine->defGroups = {person, both};
    shared_ptr<lexGroup_> persons = lexGroup("persons", 3);
    mine->lexGroups = {persons};

    shared_ptr<TextService_> theirs = boost::make_shared<TextService_>("EXTRACTOR");
    theirs->typeContainers = {types({type(7, "person"), type(3, "place")})};
    // "place" is type 3 on the incoming side: appended, then matched by the next incoming group
    // with the same ids; renumbering it would make it {7} and lose that match.
    shared_ptr<defGroup_> place = defGroup("place", {3}), placeAgain = defGroup("place", {3});
    placeAgain->defs = {def("again", "1")};
    shared_ptr<defGroup_> bothIn = defGroup("both", {7, 3}), subIn = defGroup("sub", {3});
    bothIn->subGroups = {subIn};
    theirs->defGroups = {place, placeAgain, bothIn};
    shared_ptr<lexGroup_> personsIn = lexGroup("persons", 7);
    theirs->lexGroups = {personsIn};

    // The map starts empty and is filled while the types are merged: "Person" gives 3 to 7 and
    // "Place" gives 7 to 3.
    IdMap map;
    mine->merge(theirs, map);
    EXPECT_EQ(map, (IdMap{{3, 7}, {7, 3}}));
    // With no incoming group of this name, the new id can only come from the renumbering of the
    // receiving side.
    EXPECT_EQ(person->typeIds, (Ints{7}));
    ASSERT_EQ(mine->defGroups.size(), 3u);
    EXPECT_EQ(mine->defGroups[2], place);
    EXPECT_EQ(place->typeIds, (Ints{3}));
    // The second incoming "place" was folded into the first, which is why the list has three
    // groups and not four.
    EXPECT_EQ(place->defs, placeAgain->defs);
    // {3, 7} became {7, 3}, which matches; its sub-group {7} became {3} and matches too.
    EXPECT_EQ(both->typeIds, (Ints{7, 3}));
    EXPECT_EQ(both->subGroups, (DefGroups{sub}));
    EXPECT_EQ(sub->typeIds, (Ints{3}));
    EXPECT_EQ(subIn->typeIds, (Ints{3}));
    // The lexical group of type 3 is now of type 7 and finds the incoming group of type 7.
    ASSERT_EQ(mine->lexGroups.size(), 1u);
    EXPECT_EQ(persons->getType(), 7);
    // The group object is the receiving one, but its elements are now those of the incoming group.
    EXPECT_EQ(persons->elements, personsIn->elements);
    // Sending the incoming group through the map as well would have turned its 7 into 3.
    EXPECT_EQ(personsIn->getType(), 7);
}

TEST(MergeServicesDefGroups, AGroupMergedIntoItselfLosesNothing) {
    shared_ptr<defGroup_> g = defGroup("g", {3});
    g->defs = {def("a", "1"), def("b", "2")};
    g->subGroups = {defGroup("s", {3})};
    IdMap map{{3, 7}};
    // Here the receiving and incoming lists are the same object, so clearing one before reading
    // the other would empty the group. The ids stay {3} although the map has an entry for 3: a
    // self-merge leaves them alone.
    g->merge(g, map);
    EXPECT_EQ(g->defs.size(), 2u);
    EXPECT_EQ(g->typeIds, (Ints{3}));
    DefGroups list{g};
    // Searched through a list, the group finds itself and is neither appended a second time nor
    // stripped of its contents.
    ORVAMLUtil::testDefGroupMerge(g, list, map);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(g->defs.size(), 2u);
    EXPECT_EQ(g->subGroups.size(), 1u);
}

// ---- text services

TEST(MergeServicesService, TypeIdsChangeBeforeTheGroupsAreMatched) {
    // The services differ in the case of their names and in the id of the one type they share, so
    // the merge has to take the name and change 5 to 9.
    shared_ptr<TextService_> mine = boost::make_shared<TextService_>("S");
    mine->typeContainers = {types({type(5, "Person")})};
    // Group "g" matches the incoming "G" only after its type has gone from 5 to 9. Matching first
    // would compare 5 with 9, append "G", and leave three groups instead of two.
    shared_ptr<lexGroup_> five = lexGroup("g", 5), other = lexGroup("h", 6);
    mine->lexGroups = {five, other};
    shared_ptr<TextService_> theirs = boost::make_shared<TextService_>("s");
    theirs->typeContainers = {types({type(9, "PERSON")})};
    shared_ptr<lexGroup_> nine = lexGroup("G", 9);
    theirs->lexGroups = {nine};
    IdMap map;
    mine->merge(theirs, map);
    EXPECT_EQ(mine->getName(), "s");
    // Only the type that found a counterpart with another id is recorded. Id 6 has no entry, so
    // group "h" keeps it.
    EXPECT_EQ(map, (IdMap{{5, 9}}));
    EXPECT_EQ(mine->typeContainers[0]->types[0]->getID(), 9);
    ASSERT_EQ(mine->lexGroups.size(), 2u);
    EXPECT_EQ(five->getType(), 9);
    EXPECT_EQ(five->getName(), "G");
    EXPECT_EQ(five->elements, nine->elements);
    EXPECT_EQ(other->getType(), 6);
}

TEST(MergeServicesService, AServiceMergedIntoItselfLosesNothing) {
    // The service has one or more of each kind of child it can lose: parameters, types, a
    // definition group, a named and a role-only lexical group, and a report.
    ORVAML d = testsupport::parse(testsupport::doc(
        "<textService name=\"EXTRACTOR\">\n"
        "<parameters name=\"General\">\n<param name=\"a\">\n<val v=\"1\"/>\n</param>\n</parameters>\n"
        "<types>\n<type id=\"y3\" name=\"T\"/>\n</types>\n"
        "<defGroup name=\"g\" types=\"y3\" typesOp=\"OR\" lang=\"en\">\n<def name=\"d\">\n</def>\n</defGroup>\n"
        "<lexGroup name=\"l\" type=\"y3\" elem=\"tm\">\n<tm id=\"t1\" f=\"x\"/>\n</lexGroup>\n"
        "<lexGroup role=\"SYNONYM_TERMS\" elem=\"tm\">\n<tm id=\"t2\" f=\"y\"/>\n</lexGroup>\n"
        "<report name=\"r\" cpu=\"1\"/>\n"
        "</textService>\n"));
    // The comparison is between two written forms, not with the source text, so differences that
    // writing itself introduces do not count. It has to be taken before the merge changes the
    // document.
    const std::string before = testsupport::write(d);
    // The map is filled in advance with the id that the service uses, so an unwanted renumbering
    // would show up as y8 in the output.
    IdMap map{{3, 8}};
    d.textServices[0]->merge(d.textServices[0], map);
    EXPECT_EQ(testsupport::write(d), before);
}

// Person 9 becomes 4 and Org 19 becomes 20. The receiving sub-groups name the new ids too, whether
// or not an incoming sub-group meets them, and each is renumbered once.
TEST(MergeServicesService, NestedDefinitionGroupsFollowTheirTypes) {
    // "P" will meet an incoming group and "Q" will not. Both have nested groups, and "P2" sits two
    // levels down with two ids, so renumbering must reach each depth and each id in a list.
    ORVAML project = testsupport::parse(testsupport::doc(
        "<textService name=\"EXTRACTOR\">\n"
        "<types>\n<type id=\"y9\" name=\"Person\"/>\n<type id=\"y19\" name=\"Org\"/>\n</types>\n"
        "<defGroup name=\"P\" types=\"y19\" typesOp=\"OR\" lang=\"en\">\n"
        "<defGroup name=\"P1\" types=\"y9\" typesOp=\"OR\" lang=\"en\">\n"
        "<defGroup name=\"P2\" types=\"y19 y9\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n</defGroup>\n"
        "</defGroup>\n"
        "<defGroup name=\"Q\" types=\"y9\" typesOp=\"OR\" lang=\"en\">\n"
        "<defGroup name=\"Q1\" types=\"y19\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n</defGroup>\n"
        "</textService>\n"));
    // The incoming "P" has another operator and no sub-groups. The result must take the AND and
    // still keep "P1" and "P2" from the receiving side.
    ORVAML extraction = testsupport::parse(testsupport::doc(
        "<textService name=\"EXTRACTOR\">\n"
        "<types>\n<type id=\"y4\" name=\"Person\"/>\n<type id=\"y20\" name=\"Org\"/>\n</types>\n"
        "<defGroup name=\"P\" types=\"y20\" typesOp=\"AND\" lang=\"en\">\n</defGroup>\n"
        "</textService>\n"));
    project.merge(extraction, false);
    testsupport::expectSameLines(
        "<textService name=\"EXTRACTOR\">\n"
        "<types>\n<type id=\"y4\" name=\"Person\"/>\n<type id=\"y20\" name=\"Org\"/>\n</types>\n"
        "<defGroup name=\"P\" types=\"y20\" typesOp=\"AND\" lang=\"en\">\n"
        "<defGroup name=\"P1\" types=\"y4\" typesOp=\"OR\" lang=\"en\">\n"
        "<defGroup name=\"P2\" types=\"y20 y4\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n</defGroup>\n"
        "</defGroup>\n"
        "<defGroup name=\"Q\" types=\"y4\" typesOp=\"OR\" lang=\"en\">\n"
        "<defGroup name=\"Q1\" types=\"y20\" typesOp=\"OR\" lang=\"en\">\n</defGroup>\n</defGroup>\n"
        "</textService>\n",
        testsupport::body(testsupport::write(project)));

    // A group merged on its own renumbers its sub-groups the same way.
    shared_ptr<defGroup_> mine = defGroup("g", {1}), sub = defGroup("sub", {3}), deeper = defGroup("deeper", {3});
    sub->subGroups = {deeper};
    mine->subGroups = {sub};
    IdMap map{{3, 8}};
    // The incoming group has no sub-groups, so no match below the top level could trigger the
    // change from 3 to 8. The merge has to walk down the receiving tree by itself.
    mine->merge(defGroup("g", {1}), map);
    EXPECT_EQ(sub->typeIds, (Ints{8}));
    EXPECT_EQ(deeper->typeIds, (Ints{8}));
}

// A service's reports and parameter containers, merged through its index, match as the public
// one-at-a-time merges do, which scan the list from the front: the first entry of each name up to
// letter case, entries appended during the merge included, an entry shared by both lists its own
// counterpart, null entries skipped.
TEST(MergeServicesService, ReportsAndContainersMatchAsAScanFromTheFront) {
    // Two pairs differ only in case and "c" stands alone, so short random lists often contain
    // several candidates for one name.
    const char* const names[] = {"a", "A", "b", "B", "c"};
    // One side's lists: each entry a name, -1 for a null entry, or 100 + i for the receiving
    // list's entry i (shared).
    struct World {
        // Pointers cannot be compared between two separately built worlds, but positions in this
        // list can, since both are built in the same order. The container list below grows in step
        // with it, so one index identifies both objects.
        std::vector<shared_ptr<Report_> > made; // every report made, its index its identity
        std::vector<shared_ptr<ParameterContainer_> > madeContainers;
        shared_ptr<TextService_> mine = boost::make_shared<TextService_>("S"), theirs = boost::make_shared<TextService_>("S");
    };
    // Merging changes its operands, so each way of merging needs its own world. Building twice
    // from the same picks gives distinct objects with equal identities.
    auto build = [&names](const Ints& receiving, const Ints& incoming) {
        World w;
        auto fill = [&](const Ints& picks, shared_ptr<TextService_>& into) {
            for (int n : picks) {
                if (n < 0) {
                    into->reports.push_back(shared_ptr<Report_>());
                    into->parameterContainers.push_back(shared_ptr<ParameterContainer_>());
                } else if (n >= 100) {
                    // A shared entry puts the same object in both services. The offset of 100
                    // keeps these picks apart from name indexes, which stop at 4.
                    into->reports.push_back(w.mine->reports[n - 100]);
                    into->parameterContainers.push_back(w.mine->parameterContainers[n - 100]);
                } else {
                    // The identity doubles as CPU figure and parameter value, so the result
                    // reveals who supplied the data. Receiving {0} and incoming {1} make "a" with
                    // 0 and "A" with 1; after the merge the report shows as "0 A 1" and the
                    // container as "0 A A=1".
                    const int id = static_cast<int>(w.made.size());
                    w.made.push_back(boost::make_shared<Report_>(names[n], id, id));
                    w.madeContainers.push_back(boost::make_shared<ParameterContainer_>(names[n]));
                    w.madeContainers.back()->addParameter(names[n], std::to_string(id));
                    into->reports.push_back(w.made.back());
                    into->parameterContainers.push_back(w.madeContainers.back());
                }
            }
        };
        // The receiving side must be filled first, because shared picks of the incoming side index
        // into its lists.
        fill(receiving, w.mine);
        fill(incoming, w.theirs);
        return w;
    };
    // Each entry of the result: its identity, name and what it took from its counterparts.
    auto shown = [](const World& w) {
        std::vector<std::string> out;
        for (const shared_ptr<Report_>& r : w.mine->reports) {
            // For a null entry the search finds nothing, and the position is then not used: the
            // line is just "null".
            const auto at = std::find(w.made.begin(), w.made.end(), r);
            out.push_back(r ? std::to_string(at - w.made.begin()) + " " + r->getName() + " " + std::to_string(r->getCPU())
                            : "null");
        }
        for (const shared_ptr<ParameterContainer_>& c : w.mine->parameterContainers) {
            const auto at = std::find(w.madeContainers.begin(), w.madeContainers.end(), c);
            std::string line = c ? std::to_string(at - w.madeContainers.begin()) + " " + c->getName() : "null";
            // Reading the first value is possible for each parameter here, since build gives each
            // one exactly one value and merging replaces it with another single value.
            if (c)
                for (const shared_ptr<Parameter_>& p : c->parameters) line += " " + p->getName() + "=" + p->values.at(0);
            out.push_back(line);
        }
        return out;
    };
    // A fixed seed, with plain remainders in place of library distributions, yields the same lists
    // on each run and platform, so a failing round can be reproduced by its number.
    std::mt19937 rng(25);
    for (int round = 0; round < 300; ++round) {
        Ints receiving, incoming;
        // Lengths run from 0 to 5, so empty lists are covered too, and about one entry in eight is
        // null.
        for (int i = static_cast<int>(rng() % 6); i > 0; --i) receiving.push_back(rng() % 8 == 0 ? -1 : static_cast<int>(rng() % 5));
        for (int i = static_cast<int>(rng() % 6); i > 0; --i) {
            const unsigned pick = rng() % 8;
            // The check for an empty list avoids a remainder by zero. The -1 it yields also rules
            // out a shared pick below.
            const int shared = receiving.empty() ? -1 : static_cast<int>(rng() % receiving.size());
            // An entry is shared only if the chosen receiving entry is not null; otherwise a name
            // is drawn. With receiving {2, -1} and shared 1, for example, the pick falls through
            // to a name.
            incoming.push_back(pick == 0                                   ? -1
                               : pick == 1 && shared >= 0 && receiving[shared] >= 0 ? 100 + shared
                                                                                    : static_cast<int>(rng() % 5));
        }
        SCOPED_TRACE(round);
        World indexed = build(receiving, incoming), scanned = build(receiving, incoming);
        IdMap map;
        indexed.mine->merge(indexed.theirs, map);
        // The reference result feeds incoming entries in list order, nulls included, so entries
        // appended by earlier steps are candidates for later ones.
        for (const shared_ptr<Report_>& r : scanned.theirs->reports) ORVAMLUtil::testReportMerge(r, scanned.mine->reports);
        for (const shared_ptr<ParameterContainer_>& c : scanned.theirs->parameterContainers)
            ORVAMLUtil::testParameterContainerMerge(c, scanned.mine->parameterContainers);
        // Comparing the text forms checks order, identity, final name and merged data in one step,
        // and the first differing round ends the test.
        ASSERT_EQ(shown(indexed), shown(scanned));
    }
}

// Two services read from documents, merged, and written back.
TEST(MergeServicesService, DocumentServicesMerge) {
    // Here "Person" has id 1 and "Place" id 2. The definition group uses both, the lexical group
    // only the first, so one changed id has to be followed in two kinds of group.
    ORVAML base = testsupport::parse(testsupport::doc(
        "<textService name=\"EXTRACTOR\">\n"
        "<parameters name=\"General\">\n"
        "<param name=\"Language\">\n<val v=\"en\"/>\n</param>\n"
        "<param name=\"keep\">\n<val v=\"k\"/>\n</param>\n"
        "</parameters>\n"
        "<types role=\"NONLING\">\n<type id=\"y1\" name=\"Person\"/>\n<type id=\"y2\" name=\"Place\"/>\n</types>\n"
        "<defGroup name=\"patterns\" types=\"y1 y2\" typesOp=\"AND\" lang=\"en\">\n"
        "<def name=\"a\">\n<val v=\"1\"/>\n</def>\n"
        "</defGroup>\n"
        "<lexGroup name=\"people\" type=\"y1\" elem=\"tm\">\n<tm id=\"t1\" f=\"ann\"/>\n</lexGroup>\n"
        "<report name=\"extraction\" cpu=\"10\"/>\n"
        "</textService>\n"));
    // "PERSON" has id 5 here. The receiving "patterns" group goes from {1, 2} to {5, 2} and then
    // matches {2, 5} in spite of the order; unchanged, it would have been kept beside the incoming
    // one.
    ORVAML other = testsupport::parse(testsupport::doc(
        "<textService name=\"EXTRACTOR\">\n"
        "<parameters name=\"general\">\n"
        "<param name=\"language\">\n<val v=\"fr\"/>\n<val v=\"de\"/>\n</param>\n"
        "</parameters>\n"
        "<parameters name=\"Extra\">\n</parameters>\n"
        "<types role=\"nonling\">\n<type id=\"y5\" name=\"PERSON\"/>\n<type id=\"y6\" name=\"Thing\"/>\n</types>\n"
        "<defGroup name=\"patterns\" types=\"y2 y5\" typesOp=\"OR\" lang=\"en\">\n"
        "<def name=\"b\">\n<val v=\"2\"/>\n</def>\n"
        "</defGroup>\n"
        "<lexGroup name=\"people\" type=\"y5\" elem=\"tm\">\n<tm id=\"t9\" f=\"bob\"/>\n</lexGroup>\n"
        "<report name=\"Extraction\" cpu=\"20\" memPeak=\"3\"/>\n"
        "</textService>\n"));
    base.merge(other, false);
    // "Place" has no incoming counterpart and "Thing" no receiving one, so neither needs an entry:
    // the first keeps id 2 and the second is appended with id 6.
    EXPECT_EQ(base.getTypeIdMap(), (IdMap{{1, 5}}));
    // The expected text shows both policies side by side. Parameters and types without a
    // counterpart are kept, as "keep" and "Place" are, whereas matched groups swap their contents:
    // definition "a" gives way to "b" and term "ann" to "bob".
    testsupport::expectSameLines(
        "<textService name=\"EXTRACTOR\">\n"
        "<parameters name=\"general\">\n"
        "<param name=\"language\">\n<val v=\"fr\"/>\n<val v=\"de\"/>\n</param>\n"
        "<param name=\"keep\">\n<val v=\"k\"/>\n</param>\n"
        "</parameters>\n"
        "<parameters name=\"Extra\">\n</parameters>\n"
        "<types role=\"nonling\">\n<type id=\"y5\" name=\"PERSON\"/>\n<type id=\"y2\" name=\"Place\"/>\n"
        "<type id=\"y6\" name=\"Thing\"/>\n</types>\n"
        "<defGroup name=\"patterns\" types=\"y2 y5\" typesOp=\"OR\" lang=\"en\">\n"
        "<def name=\"b\">\n<val v=\"2\"/>\n</def>\n"
        "</defGroup>\n"
        "<lexGroup name=\"people\" type=\"y5\" nbElements=\"1\" elem=\"tm\">\n<tm id=\"t9\" f=\"bob\"/>\n</lexGroup>\n"
        "<report name=\"Extraction\" cpu=\"20\" memPeak=\"3\"/>\n"
        "</textService>\n",
        testsupport::body(testsupport::write(base)));
}

} // namespace
