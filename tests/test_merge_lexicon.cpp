// Merging lexicon objects: the per-object rules, type-container and lexical-group matching, and
// the term-by-term merge of term and relation groups.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "support/TestSupport.h"

using namespace LUMO;
using boost::shared_ptr;

namespace {

// Old type id to new type id. Type container merges fill it by reference, so a test can check
// which pairs were entered.
typedef std::map<int, int> IdMap;
typedef std::vector<shared_ptr<lexGroup_> > Groups;

// The form comes from the id, so term(3) is "term 3". Occurrences default to 1; tests that must
// see whose count survived a merge pass different ones.
shared_ptr<Term_> term(int id, int occ = 1) { return boost::make_shared<Term_>("term " + std::to_string(id), occ, -1, 1, id); }

// The arity given to the constructor is the length of the list, so that it agrees with termIds,
// which has to be filled in afterwards because the constructor does not take the sequence.
shared_ptr<TermVector_> relation(int id, std::vector<int> termIds, bool used = false) {
    shared_ptr<TermVector_> v = boost::make_shared<TermVector_>(static_cast<int>(termIds.size()), 1, id);
    v->termIds = termIds;
    v->setUsed(used);
    return v;
}

// The code also comes from the id, so type(7, "PERSON") has code "C7". The other fields stay
// neutral, because the container tests tell types apart by id, name and object.
shared_ptr<Type_> type(int id, const std::string& name) {
    return boost::make_shared<Type_>(name, "C" + std::to_string(id), "", -1, ANCHOR_NONE, id);
}

// The defaults give an English term group of type 1, neither user-defined nor ordered. Two calls
// with the same name and role therefore agree in every key, and a test can vary one key at a time.
shared_ptr<lexGroup_> group(const std::string& name, const std::string& role, int type = 1,
                            ObjectType kind = OT_TERM, eLang lang = LANG_EN) {
    return boost::make_shared<lexGroup_>(lang, name, role, false, false, kind, type);
}

// Replaces the element list and returns the same group, so that a filled group can be written as
// one expression. The list is copied but its elements are shared, which lets tests compare
// elements by pointer.
shared_ptr<lexGroup_> withElements(shared_ptr<lexGroup_> g, std::vector<shared_ptr<Object_> > elements) {
    g->elements = elements;
    return g;
}

// Lists the element ids in group order. The cast is to a reference, so an element without an id
// throws std::bad_cast instead of being left out of the result unnoticed.
std::vector<int> idsOf(const lexGroup_& g) {
    std::vector<int> ids;
    for (const shared_ptr<Object_>& e : g.elements) ids.push_back(dynamic_cast<RefObject_&>(*e).getID());
    return ids;
}

// ---- per-object rules

TEST(MergeLexiconRules, TermTakesItsCountsEvenZerosAndOrsUsed) {
    // The four combinations of the used flag. The expected column is the logical OR: only false
    // with false stays false.
    struct Case {
        bool mine, theirs, expected;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mine) + " <- " + std::to_string(c.theirs));
        // Inflection 2, anchor, occurrences 5, lead term 9, sense number 3 and id 1. The numbers
        // differ from one another, so the checks at the end would also notice two fields being
        // exchanged.
        shared_ptr<Term_> t = boost::make_shared<Term_>("form", short(2), ANCHOR_S, 5, 9, 3, 1);
        t->setPoses("n");
        t->setType(4);
        t->setIsPseudoTerm(true);
        t->setDocuments(6);
        t->setGlobalOccurrences(7);
        t->setGlobalDocuments(8);
        // Both flags are cleared on the receiving term only, and the last checks expect them to be
        // still clear after the merge.
        t->setIdx(false);
        t->setXtr(false);
        t->setUsed(c.mine);
        shared_ptr<Term_> in = boost::make_shared<Term_>("other", short(5), ANCHOR_E, 0, 2, 1, 77);
        // Together with the occurrence count of 0 in the constructor, these zeros test that a
        // count is taken as it stands. A merge that read zero as "not given" would leave 5, 6, 7
        // and 8 in place.
        in->setDocuments(0);
        in->setGlobalOccurrences(0);
        in->setGlobalDocuments(0);
        in->setPoses("v");
        in->setType(9);
        in->setUsed(c.theirs);
        t->merge(in);
        EXPECT_EQ(t->getUsed(), c.expected);
        EXPECT_EQ(t->getOccurrences(), 0);
        EXPECT_EQ(t->getDocuments(), 0);
        EXPECT_EQ(t->getGlobalOccurrences(), 0);
        EXPECT_EQ(t->getGlobalDocuments(), 0);
        // Everything else is kept.
        EXPECT_EQ(t->getID(), 1);
        EXPECT_EQ(t->getForm(), "form");
        EXPECT_EQ(t->getPoses(), "n");
        EXPECT_EQ(t->getType(), 4);
        EXPECT_EQ(t->getLeadTerm(), 9);
        EXPECT_EQ(t->getSenseNumber(), 3);
        EXPECT_EQ(t->getInflect(), 2);
        EXPECT_EQ(t->getAnchor(), ANCHOR_S);
        EXPECT_EQ(t->isPseudoTerm(), 1);
        EXPECT_FALSE(t->getIdx());
        EXPECT_FALSE(t->getXtr());
    }
}

// The incoming vector differs in id, term order, occurrences, value and used flag, and only the
// flag may come across. Matching by term sequence is the job of the group merge; this call merges
// whatever it is given, even {2, 1} into {1, 2}.
TEST(MergeLexiconRules, TermVectorTakesOnlyTheUsedFlag) {
    shared_ptr<TermVector_> v = relation(3, {1, 2});
    v->setValue(4);
    v->setDocuments(5);
    shared_ptr<TermVector_> in = relation(8, {2, 1}, true);
    in->setOccurrences(9);
    in->setValue(1);
    v->merge(in);
    EXPECT_TRUE(v->getUsed());
    EXPECT_EQ(v->getID(), 3);
    EXPECT_EQ(v->getArity(), 2);
    EXPECT_EQ(v->getOccurrences(), 1);
    EXPECT_EQ(v->getDocuments(), 5);
    EXPECT_EQ(v->getValue(), 4);
    EXPECT_EQ(v->termIds, (std::vector<int>{1, 2}));
    // The flag is ORed here as well: a second merge with an unused vector must not clear what the
    // first one set.
    in->setUsed(false);
    v->merge(in);
    EXPECT_TRUE(v->getUsed());
}

// Unlike a term, a type gives up its identity: id, name, code, colour, parts of speech, inflection
// and anchor are all overwritten. Taking the id is what later makes renumbering necessary. The
// used flag survives although the incoming type never sets it, and the xtr flag stays that of the
// receiver.
TEST(MergeLexiconRules, TypeTakesIdNamesAndCountsButKeepsXtr) {
    shared_ptr<Type_> t = boost::make_shared<Type_>("Person", "PER", "#f00", 2, ANCHOR_ENT, 3);
    t->setPoses("n");
    t->setXtr(false);
    t->setUsed(true);
    // The empty colour and the inflection of -1 are there on purpose: they replace "#f00" and 2,
    // so an empty incoming value counts as a value.
    shared_ptr<Type_> in = boost::make_shared<Type_>("PERSON", "P", "", -1, ANCHOR_S, 7);
    in->setOccurrences(0);
    in->setDocuments(4);
    in->setXtr(true);
    t->merge(in);
    EXPECT_EQ(t->getID(), 7);
    EXPECT_EQ(t->getName(), "PERSON");
    EXPECT_EQ(t->getCode(), "P");
    EXPECT_EQ(t->getColor(), "");
    EXPECT_EQ(t->getPoses(), "");
    EXPECT_EQ(t->getInflect(), -1);
    EXPECT_EQ(t->getAnchor(), ANCHOR_S);
    EXPECT_EQ(t->getOccurrences(), 0);
    EXPECT_EQ(t->getDocuments(), 4);
    EXPECT_TRUE(t->getUsed());
    EXPECT_FALSE(t->getXtr());
}

TEST(MergeLexiconRules, LexGroupTakesItsFieldsAndTheSameElements) {
    // Compared by address at the end, because the group refers to this very set. It is declared
    // before the group so that it outlives it.
    std::set<std::string> forms{"a"};
    shared_ptr<lexGroup_> g = withElements(group("mine", "R", 1), {term(1), term(2)});
    g->setOutputLeadTermsForm(forms);
    // The incoming group never sets an origin, and the check expects "" afterwards: fields are
    // overwritten even by empty values.
    g->setOrigin("o");
    shared_ptr<lexGroup_> in = boost::make_shared<lexGroup_>(LANG_FR, "theirs", "S", true, true, OT_CONCEPT, 5);
    // Counts of 4 and 6 do not fit the single element added below. The merge has to copy them as
    // stated, not recount the list.
    in->setNumOfElements(4);
    in->setNumOfRecursElements(6);
    in->setProp("p");
    shared_ptr<Concept_> c = boost::make_shared<Concept_>("c", 1, 3);
    in->elements.push_back(c);
    g->merge(in);
    EXPECT_EQ(g->getName(), "theirs");
    EXPECT_EQ(g->getRole(), "S");
    EXPECT_EQ(g->getLanguage(), LANG_FR);
    EXPECT_EQ(g->getType(), 5);
    EXPECT_EQ(g->getGroupObjectType(), OT_CONCEPT);
    EXPECT_TRUE(g->getUserDefined());
    EXPECT_TRUE(g->getOrdered());
    EXPECT_EQ(g->getNumOfElements(), 4);
    EXPECT_EQ(g->getNumOfRecursElements(), 6);
    EXPECT_EQ(g->getOrigin(), "");
    EXPECT_EQ(g->getProp(), "p");
    EXPECT_EQ(g->getOutputLeadTermsForm(), &forms);
    // The two old terms are gone and the concept is the same object as in the incoming group, not
    // a copy of it.
    ASSERT_EQ(g->elements.size(), 1u);
    EXPECT_EQ(g->elements[0], c);
}

TEST(MergeLexiconRules, AnObjectMergedIntoItselfStaysAsItIs) {
    shared_ptr<lexGroup_> g = withElements(group("g", "R"), {term(1), term(2)});
    // The group merge replaces the element list with that of the incoming group. Here both are one
    // list, so emptying the target before reading the source would lose terms 1 and 2.
    g->merge(g);
    EXPECT_EQ(idsOf(*g), (std::vector<int>{1, 2}));

    shared_ptr<TypeContainer_> c = boost::make_shared<TypeContainer_>(LANG_EN, "R", false);
    c->types = {type(1, "A"), type(2, "B")};
    IdMap map;
    // Each type finds itself by name with an equal id, so nothing is appended and no pair enters
    // the map.
    c->merge(c, map);
    EXPECT_EQ(c->types.size(), 2u);
    EXPECT_TRUE(map.empty());
}

// ---- type containers

TEST(MergeLexiconTypes, TypesMatchByNameIgnoringCaseAndTakeTheIncomingIds) {
    shared_ptr<TypeContainer_> mine = boost::make_shared<TypeContainer_>(LANG_EN, "NONLING", false);
    // Each type plays one part: person changes its id, place has no counterpart, same meets an
    // equal id, and personAgain repeats a name that the first type has already claimed.
    shared_ptr<Type_> person = type(3, "Person"), place = type(4, "Place"), same = type(6, "Same"),
                      personAgain = type(8, "PERSON");
    mine->types = {person, place, same, personAgain};
    shared_ptr<TypeContainer_> theirs = boost::make_shared<TypeContainer_>(LANG_FR, "nonling", true);
    shared_ptr<Type_> thing = type(10, "Thing"), thing2 = type(11, "THING");
    // Taken in order: PERSON 7 merges into person (3 becomes 7), Thing 10 has no counterpart and
    // is appended, THING 11 merges into that new entry (10 becomes 11), and same 6 merges without
    // an id change.
    theirs->types = {type(7, "PERSON"), thing, thing2, type(6, "same")};
    IdMap map;
    mine->merge(theirs, map);

    // The direct call does not ask whether the containers belong together: language, the spelling
    // of the role and the user-defined flag are simply taken, although the flag differed. Matching
    // happens in testTypeContainerMerge.
    EXPECT_EQ(mine->getLanguage(), LANG_FR);
    EXPECT_EQ(mine->getRole(), "nonling");
    EXPECT_TRUE(mine->getUserDefined());
    // Four receiving types plus one appended Thing. Had the second Thing not looked among the
    // types appended by the same merge, there would be six.
    ASSERT_EQ(mine->types.size(), 5u);
    EXPECT_EQ(mine->types[0], person);
    EXPECT_EQ(person->getID(), 7);
    EXPECT_EQ(person->getName(), "PERSON");
    // Only the first receiving type of a name merges.
    EXPECT_EQ(personAgain->getID(), 8);
    EXPECT_EQ(place->getID(), 4);
    // The first incoming "Thing" is appended itself; the second merges into it.
    EXPECT_EQ(mine->types[4], thing);
    EXPECT_EQ(thing->getID(), 11);
    EXPECT_EQ(thing->getName(), "THING");
    EXPECT_EQ(same->getName(), "same");
    // Equal ids enter nothing.
    EXPECT_EQ(map, (IdMap{{3, 7}, {10, 11}}));

    // The first pair entered for an id stays.
    shared_ptr<TypeContainer_> again = boost::make_shared<TypeContainer_>(LANG_EN, "R", false);
    // Type 3 becomes 8 here, but the map passed in already sends 3 to 7. The type takes its new id
    // all the same while the map keeps the older pair, so a map reused across containers does not
    // describe each change made.
    again->types = {type(3, "Org")};
    shared_ptr<TypeContainer_> later = boost::make_shared<TypeContainer_>(LANG_EN, "R", false);
    later->types = {type(8, "ORG")};
    again->merge(later, map);
    EXPECT_EQ(again->types[0]->getID(), 8);
    EXPECT_EQ(map, (IdMap{{3, 7}, {10, 11}}));
}

// Containers are counterparts when their roles agree apart from case and their user-defined flags
// are equal. Two empty roles match; a shorter role such as "NONLIN" does not match "NONLING".
TEST(MergeLexiconTypes, ContainersMatchByRoleIgnoringCaseAndByUserDefined) {
    struct Case {
        const char* mine;
        bool mineUser;
        const char* theirs;
        bool theirUser;
        bool matches;
    } cases[] = {
        {"NONLING", false, "NONLING", false, true}, {"NONLING", false, "nonLing", false, true},
        {"NONLING", false, "nonling", true, false}, {"NONLING", true, "NONLING", false, false},
        {"NONLING", false, "NONLIN", false, false}, {"", false, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mine) + " / " + c.theirs);
        // The unrelated container at the front makes the search go past a non-match, so a
        // counterpart is expected at position 1.
        std::vector<shared_ptr<TypeContainer_> > list{boost::make_shared<TypeContainer_>(LANG_EN, "other", false),
                                                      boost::make_shared<TypeContainer_>(LANG_EN, c.mine, c.mineUser)};
        list[1]->types = {type(1, "A")};
        shared_ptr<TypeContainer_> in = boost::make_shared<TypeContainer_>(LANG_EN, c.theirs, c.theirUser);
        // The names "A" and "a" match, so a container merge must turn id 1 into 2 and enter that
        // pair. The map thus tells a real merge from a mere match.
        in->types = {type(2, "a")};
        IdMap map;
        ORVAMLUtil::testTypeContainerMerge(in, list, map);
        if (c.matches) {
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[1]->types[0]->getID(), 2);
            EXPECT_EQ(map, (IdMap{{1, 2}}));
        } else {
            ASSERT_EQ(list.size(), 3u);
            // Without a counterpart the incoming container is itself added at the end, and the
            // types already there keep their ids.
            EXPECT_EQ(list[2], in);
            EXPECT_EQ(list[1]->types[0]->getID(), 1);
            EXPECT_TRUE(map.empty());
        }
    }
}

// Both containers in the list would match role "r". Only the first may change; filling both would
// put the type into the document twice.
TEST(MergeLexiconTypes, OnlyTheFirstMatchingContainerMerges) {
    std::vector<shared_ptr<TypeContainer_> > list{boost::make_shared<TypeContainer_>(LANG_EN, "R", false),
                                                  boost::make_shared<TypeContainer_>(LANG_EN, "R", false)};
    shared_ptr<TypeContainer_> in = boost::make_shared<TypeContainer_>(LANG_DE, "r", false);
    shared_ptr<Type_> t = type(5, "T");
    in->types = {t};
    IdMap map;
    ORVAMLUtil::testTypeContainerMerge(in, list, map);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->getLanguage(), LANG_DE);
    // The receiving container was empty, so the incoming type is appended as the same object,
    // which the pointer comparison checks.
    EXPECT_EQ(list[0]->types, (std::vector<shared_ptr<Type_> >{t}));
    EXPECT_TRUE(list[1]->types.empty());
    EXPECT_EQ(list[1]->getLanguage(), LANG_EN);
    // A container already in the list is its own counterpart.
    ORVAMLUtil::testTypeContainerMerge(list[0], list, map);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->types.size(), 1u);
}

// ---- lexical groups

TEST(MergeLexiconGroups, MatchingFollowsKeysAndFirstElementKinds) {
    // What the list should look like afterwards. Dropped and Untouched are checked alike, but in
    // the first the incoming group is left out and in the second it was in the list from the
    // start. EmptiedFirst means that only the elements of the first group go.
    enum Outcome { Appended, Dropped, MergedFirst, MergedSecond, EmptiedFirst, Untouched };
    typedef shared_ptr<Object_> E;
    // One row: the groups already there, the incoming group and the expected result. The text in
    // what names the failing row.
    struct Case {
        const char* what;
        Groups list;
        shared_ptr<lexGroup_> in;
        Outcome outcome;
    };
    // These two groups serve as list entry and incoming group at once. The second has a role that
    // is never merged, so identity must be tested before the role; otherwise the group would be
    // appended a second time.
    shared_ptr<lexGroup_> self = withElements(group("self", "R"), {term(1)});
    shared_ptr<lexGroup_> selfSynonyms = withElements(group("s", "SYNONYM_TERMS"), {term(1)});
    // A term and a concept with the same id 9, so that the id cannot tell them apart when the
    // first elements are compared.
    const E tm = term(9), ct = boost::make_shared<Concept_>("c", 1, 9);
    // The rows follow the decision in order. Three roles, in exact spelling, are always appended.
    // Otherwise name and role ignoring case, type, language and group kind must agree, and without
    // such a counterpart the group is appended. An empty incoming group then empties its
    // counterpart. A filled one goes to the first counterpart that is empty or whose first element
    // is of the same kind: with a concept group at 0 and a term group at 1, term 9 goes to 1. If
    // counterparts exist but none fits, the incoming group is dropped, not appended.
    std::vector<Case> cases = {
        {"synonyms are never merged", {withElements(group("s", "SYNONYM_TERMS"), {term(1)})},
         withElements(group("s", "SYNONYM_TERMS"), {tm}), Appended},
        {"fuzzy exclusions are never merged", {withElements(group("s", "FUZZY_EXCLUDE_TERMS"), {term(1)})},
         withElements(group("s", "FUZZY_EXCLUDE_TERMS"), {tm}), Appended},
        {"forced terms are never merged", {withElements(group("s", "FORCED_EXTRACT_TERM"), {term(1)})},
         withElements(group("s", "FORCED_EXTRACT_TERM"), {tm}), Appended},
        {"the same word in lower case is matched", {withElements(group("s", "SYNONYM_TERMS"), {term(1)})},
         withElements(group("S", "synonym_terms"), {tm}), MergedFirst},
        {"another type", {withElements(group("g", "R", 1), {term(1)})}, withElements(group("g", "R", 2), {tm}),
         Appended},
        {"another language", {withElements(group("g", "R", 1, OT_TERM, LANG_FR), {term(1)})},
         withElements(group("g", "R", 1), {tm}), Appended},
        {"another group kind", {withElements(group("g", "R", 1, OT_CONCEPT), {term(1)})},
         withElements(group("g", "R", 1), {tm}), Appended},
        {"another name", {withElements(group("g", "R"), {term(1)})}, withElements(group("h", "R"), {tm}),
         Appended},
        {"an empty incoming group empties its counterpart", {withElements(group("g", "R"), {term(1)})},
         group("G", "r"), EmptiedFirst},
        {"an empty counterpart takes the incoming group", {group("g", "R")}, withElements(group("g", "R"), {tm}),
         MergedFirst},
        {"only counterparts of another first kind: dropped", {withElements(group("g", "R"), {ct})},
         withElements(group("g", "R"), {tm}), Dropped},
        {"a later counterpart of the same kind", {withElements(group("g", "R"), {ct}), withElements(group("g", "R"), {term(2)})},
         withElements(group("g", "R"), {tm}), MergedSecond},
        {"a later empty counterpart", {withElements(group("g", "R"), {ct}), group("g", "R")},
         withElements(group("g", "R"), {tm}), MergedSecond},
        {"the first of two counterparts",
         {withElements(group("g", "R"), {term(1)}), withElements(group("G", "r"), {term(2)})},
         withElements(group("g", "R"), {tm}), MergedFirst},
        {"no group at all", {}, withElements(group("g", "R"), {tm}), Appended},
        {"a group already in the list", {self}, self, Untouched},
        {"a never-merged group already in the list", {selfSynonyms}, selfSynonyms, Untouched},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This copies pointers only, so c.list keeps its length but shares its groups with the
        // list being merged. That is why the element lists are saved separately before the merge.
        Groups list = c.list;
        std::vector<std::vector<shared_ptr<Object_> > > before;
        for (const shared_ptr<lexGroup_>& g : list) before.push_back(g->elements);
        const std::string firstName = list.empty() ? "" : list[0]->getName();
        ORVAMLUtil::testLexGroupMerge(c.in, list);
        switch (c.outcome) {
        case Appended:
            ASSERT_EQ(list.size(), c.list.size() + 1);
            EXPECT_EQ(list.back(), c.in);
            // Appending must leave the groups before it alone, so each old element list is
            // compared with its saved copy.
            for (std::size_t i = 0; i < c.list.size(); ++i) EXPECT_EQ(list[i]->elements, before[i]);
            break;
        case Dropped:
        case Untouched:
            ASSERT_EQ(list.size(), c.list.size());
            for (std::size_t i = 0; i < c.list.size(); ++i) EXPECT_EQ(list[i]->elements, before[i]);
            break;
        case MergedFirst:
        case MergedSecond: {
            ASSERT_EQ(list.size(), c.list.size());
            std::size_t k = c.outcome == MergedFirst ? 0 : 1;
            // The counterpart now holds the incoming elements themselves, along with the incoming
            // spelling of name and role, such as "S" and "synonym_terms" in the lower-case row.
            EXPECT_EQ(list[k]->elements, c.in->elements);
            EXPECT_EQ(list[k]->getName(), c.in->getName());
            EXPECT_EQ(list[k]->getRole(), c.in->getRole());
            for (std::size_t i = 0; i < c.list.size(); ++i) {
                // A merge changes one counterpart only; a second group with the same keys keeps
                // its elements.
                if (i != k) {
                    EXPECT_EQ(list[i]->elements, before[i]);
                }
            }
            break;
        }
        // The incoming group here is spelled "G" and "r". The name staying "g" shows that an empty
        // group clears the elements without passing on its own fields.
        case EmptiedFirst:
            ASSERT_EQ(list.size(), c.list.size());
            EXPECT_TRUE(list[0]->elements.empty());
            EXPECT_EQ(list[0]->getName(), firstName); // nothing else changes
            break;
        }
    }
}

// ---- term-by-term merge

TEST(MergeLexiconTerms, AGroupWithoutCounterpartIsAddedOnlyForTheThreeTermRoles) {
    // Outside these three roles a group without a counterpart is left out. The role is compared
    // with its exact case, which is why "xt_lead_terms" is not added although "XT_LEAD_TERMS" is.
    struct Case {
        const char* role;
        bool added;
    } cases[] = {{"XT_LEAD_TERMS", true},   {"XT_FOLLOW_TERMS", true}, {"TLA_PSEUDO_TERM", true},
                 {"TLA_RELATION", false},   {"SYNONYM_TERMS", false},  {"xt_lead_terms", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        TextModel_ model;
        // Same role, another type: not a counterpart.
        model.lexGroups.push_back(withElements(group("", c.role, 2), {term(1)}));
        shared_ptr<lexGroup_> in = withElements(group("", c.role, 1), {term(1)});
        model.mergeTermLexGroups(in, false);
        ASSERT_EQ(model.lexGroups.size(), c.added ? 2u : 1u);
        if (c.added) {
            EXPECT_EQ(model.lexGroups[1], in);
        }
        // The group of type 2 holds term 1 as well, but the same term id does not make it a
        // counterpart: it still has its one element.
        EXPECT_EQ(model.lexGroups[0]->elements.size(), 1u);
    }
}

// A group finds its counterpart by role and type, not by name: "other" goes into "lead", the first
// group of type 1. Within it terms are matched by id; a known term takes counts and used flag, an
// unknown one is appended.
TEST(MergeLexiconTerms, TermsMergeByIdAndNewOnesAreAppended) {
    TextModel_ model;
    // Two receiving terms share id 1, and t2 stands before them. The list is deliberately not in
    // id order, so a merge that sorted it would be noticed.
    shared_ptr<Term_> t1 = term(1, 10), t2 = term(2, 20), t1again = term(1, 15);
    model.lexGroups = {group("lead", "XT_LEAD_TERMS", 2),  // another type
                       withElements(group("lead", "XT_LEAD_TERMS", 1), {t2, t1, t1again}),
                       withElements(group("later", "XT_LEAD_TERMS", 1), {term(3)})};
    shared_ptr<Term_> in1 = term(1, 11), in2 = term(2, 0), in3 = term(3, 30), in3again = term(3, 31);
    in2->setUsed(true);
    shared_ptr<lexGroup_> in = withElements(group("other", "XT_LEAD_TERMS", 1), {in1, in2, in3, in3again});
    model.mergeTermLexGroups(in, false);
    lexGroup_& g = *model.lexGroups[1];
    EXPECT_EQ(g.getName(), "lead");
    // Terms 1 and 2 take the incoming counts (of two terms 1, the first); term 3 is not in the
    // set built before the loop, so both incoming terms 3 are appended.
    ASSERT_EQ(g.elements.size(), 5u);
    EXPECT_EQ(g.elements[0], t2);
    EXPECT_EQ(t2->getOccurrences(), 0);
    EXPECT_TRUE(t2->getUsed());
    EXPECT_EQ(t1->getOccurrences(), 11);
    EXPECT_EQ(t1again->getOccurrences(), 15);
    EXPECT_EQ(g.elements[3], in3);
    EXPECT_EQ(g.elements[4], in3again);
    // Term 3 is known to this later group, which has the same role and type. That does not count,
    // since the search ends at the first counterpart; this group is neither consulted nor changed.
    EXPECT_EQ(model.lexGroups[2]->elements.size(), 1u);
    EXPECT_TRUE(model.lexGroups[0]->elements.empty());
}

// With replace the counterpart's list becomes the incoming one, so term 1 disappears and term 5
// arrives, without any comparison by id. Name and language stay, and the different language does
// not prevent the match.
TEST(MergeLexiconTerms, ReplaceTakesOnlyTheElements) {
    TextModel_ model;
    model.lexGroups = {withElements(group("mine", "XT_FOLLOW_TERMS", 1), {term(1), term(2)})};
    shared_ptr<lexGroup_> in = withElements(group("theirs", "XT_FOLLOW_TERMS", 1, OT_TERM, LANG_FR), {term(2), term(5)});
    model.mergeTermLexGroups(in, true);
    ASSERT_EQ(model.lexGroups.size(), 1u);
    EXPECT_EQ(model.lexGroups[0]->elements, in->elements);
    EXPECT_EQ(model.lexGroups[0]->getName(), "mine");
    EXPECT_EQ(model.lexGroups[0]->getLanguage(), LANG_EN);
}

TEST(MergeLexiconTerms, RelationsMergeIntoTheFirstWithTheSameTermSequence) {
    TextModel_ model;
    // r5 and r2 have the same sequence, with the higher id first in the list. That separates
    // "first in the list" from "lowest id", and the lowest id is what counts.
    shared_ptr<TermVector_> r5 = relation(5, {1, 2}), r2 = relation(2, {1, 2}), r3 = relation(3, {2, 1}),
                            r4 = relation(4, {2, 3});
    model.lexGroups = {withElements(group("", "TLA_RELATION", -1), {r5, r2, r3, r4})};
    // 9 has the sequence of r2 and r5. 10 reverses r4, 11 extends r4 by one term, and 12 uses
    // terms that no receiving relation mentions. All are marked as used, so a wrong match would
    // show as a flag.
    shared_ptr<lexGroup_> in = withElements(
        group("", "TLA_RELATION", -1),
        {relation(9, {1, 2}, true), relation(10, {3, 2}, true), relation(11, {2, 3, 4}, true), relation(12, {7, 8}, true)});
    model.mergeTermLexGroups(in, false);
    // Ascending ids: r2 comes before r5. Another order, another length or unknown ids: dropped.
    EXPECT_TRUE(r2->getUsed());
    EXPECT_FALSE(r5->getUsed());
    EXPECT_FALSE(r3->getUsed());
    EXPECT_FALSE(r4->getUsed());
    // Relations are never appended, in contrast to terms: the list keeps its four entries in their
    // old order.
    EXPECT_EQ(idsOf(*model.lexGroups[0]), (std::vector<int>{5, 2, 3, 4}));

    // Without a relation group there is nothing to merge into.
    TextModel_ empty;
    empty.mergeTermLexGroups(in, false);
    EXPECT_TRUE(empty.lexGroups.empty());
}

TEST(MergeLexiconTerms, AGroupMergedIntoItselfLosesNothing) {
    // Either way the source is also the target: a replace that cleared first would lose
    // everything, and a term-by-term merge that missed an id would append to the list it is
    // reading.
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        TextModel_ model;
        shared_ptr<lexGroup_> lead = withElements(group("", "XT_LEAD_TERMS", 1), {term(1), term(2)});
        shared_ptr<lexGroup_> rel = withElements(group("", "TLA_RELATION", 1), {relation(1, {1, 2})});
        model.lexGroups = {lead, rel};
        model.mergeTermLexGroups(lead, replace);
        model.mergeTermLexGroups(rel, replace);
        ASSERT_EQ(model.lexGroups.size(), 2u);
        EXPECT_EQ(idsOf(*lead), (std::vector<int>{1, 2}));
        EXPECT_EQ(idsOf(*rel), (std::vector<int>{1}));
    }
}

// The same merges on groups read from a document, written back.
TEST(MergeLexiconTerms, DocumentGroupsMergeTermByTerm) {
    ORVAML base = testsupport::parse(testsupport::doc(
        "<textModel>\n"
        "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y1\" elem=\"tm\">\n"
        "<tm id=\"t1\" f=\"one\" occ=\"4\"/>\n"
        "<tm id=\"t2\" f=\"two\" occ=\"5\" used=\"1\"/>\n"
        "</lexGroup>\n"
        "<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n"
        "<tv id=\"r1\" ts=\"t1 t2\" value=\"3\"/>\n"
        "</lexGroup>\n"
        "</textModel>\n"));
    ORVAML other = testsupport::parse(testsupport::doc(
        "<textModel>\n"
        "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y1\" elem=\"tm\">\n"
        "<tm id=\"t2\" f=\"TWO\" occ=\"9\" nbD=\"3\"/>\n"
        "<tm id=\"t3\" f=\"three\"/>\n"
        "</lexGroup>\n"
        "<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n"
        "<tv id=\"r7\" ts=\"t1 t2\" used=\"1\"/>\n"
        "<tv id=\"r8\" ts=\"t2 t3\" used=\"1\"/>\n"
        "</lexGroup>\n"
        "</textModel>\n"));
    // Groups are merged in document order, so t3 is already in the lead group when relation r8 (t2
    // t3) arrives. r8 is dropped all the same, since only an existing relation can take a merge.
    for (const shared_ptr<lexGroup_>& g : other.getTextModel()->lexGroups)
        base.getTextModel()->mergeTermLexGroups(g, false);
    // t2 keeps its form "two" and its used mark but takes occ 9 and nbD 3, and t3 is appended. r1
    // keeps its id and value 3 and gains only the used mark of r7. t1 was read with occ 4 alone
    // and is written with gOcc 4 too.
    testsupport::expectSameLines(
        "<textModel>\n"
        "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y1\" nbElements=\"3\" elem=\"tm\">\n"
        "<tm id=\"t1\" f=\"one\" occ=\"4\" gOcc=\"4\"/>\n"
        "<tm id=\"t2\" f=\"two\" occ=\"9\" nbD=\"3\" gOcc=\"9\" gNbD=\"3\" used=\"1\"/>\n"
        "<tm id=\"t3\" f=\"three\"/>\n"
        "</lexGroup>\n"
        "<lexGroup role=\"TLA_RELATION\" nbElements=\"1\" elem=\"tv\">\n"
        "<tv id=\"r1\" ts=\"t1 t2\" value=\"3\" arity=\"2\" used=\"1\"/>\n"
        "</lexGroup>\n"
        "</textModel>\n",
        testsupport::body(testsupport::write(base)));
}

} // namespace
