// The lexicon: types, terms, concepts, lexical and definition groups, vectors and clusters, read
// from documents, attached by their parent and written back.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::body;
using testsupport::doc;
using testsupport::lines;
using testsupport::parse;
using testsupport::rewrite;
using testsupport::write;
using testsupport::xmlOf;

namespace {

typedef std::vector<int> Ints;

// Throws when the element is of another kind, and also for an empty pointer, since dynamic_cast of
// null gives null. A googletest ASSERT cannot be used here because it needs a function returning
// void; the exception ends the test as a failure instead.
template <class T>
T& as(const boost::shared_ptr<Object_>& p) {
    T* t = dynamic_cast<T*>(p.get());
    if (!t) throw std::runtime_error("unexpected element kind");
    return *t;
}

// Every element kind of the lexicon, in the form the writer gives, so that it reads back unchanged.
const char* const kRich =
    "<types userDefined=\"1\" role=\"R\" lang=\"fr\">\n"
    "<type id=\"y1\" code=\"PER\" color=\"#ff0000\" name=\"Person\" kwa=\"ENT\" inf=\"2\" poses=\"N\" occ=\"4\" "
    "nbD=\"3\" used=\"1\"/>\n"
    "<type id=\"y2\"/>\n"
    "</types>\n"
    "<types>\n"
    "</types>\n"
    "<textService name=\"S\">\n"
    "<types>\n"
    "<type name=\"Place\"/>\n"
    "</types>\n"
    "<defGroup name=\"dg\" role=\"r\" types=\"y4 y7\" typesOp=\"AND\" ordered=\"1\" lang=\"en\">\n"
    "<def name=\"d\">\n"
    "<val v=\"a\"/>\n"
    "<val v=\"\"/>\n"
    "</def>\n"
    "<defGroup typesOp=\"OR\" lang=\"de\">\n"
    "</defGroup>\n"
    "</defGroup>\n"
    "<lexGroup role=\"TLA_PSEUDO_TERM\" type=\"y3\" nbElements=\"1\" elem=\"tm\">\n"
    "<tm id=\"t9\" f=\"ACME\"/>\n"
    "</lexGroup>\n"
    "</textService>\n"
    "<textModel>\n"
    "<lexGroup name=\"terms\" lang=\"fr\" type=\"y1\" userDefined=\"1\" ordered=\"1\" nbElements=\"2\" origin=\"o\" "
    "prop=\"p\" elem=\"tm\">\n"
    "<tm id=\"t1\" f=\"data &amp; &lt;more&gt;\" kwa=\"S\" inf=\"3\" poses=\"N\" occ=\"3\" nbD=\"2\" gOcc=\"5\" "
    "gNbD=\"4\" sn=\"2\" used=\"1\" idx=\"0\"/>\n"
    "<tm id=\"t2\" f=\"datum\" l=\"t1\" occ=\"7\"/>\n"
    "</lexGroup>\n"
    "<lexGroup nbElements=\"1\" elem=\"ct\">\n"
    "<ct id=\"c1\" name=\"C\" ts=\"t1 t2\" sns=\"0 3\" occ=\"2\" nbD=\"5\"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"TLA_RELATION\" nbElements=\"2\" elem=\"tv\">\n"
    "<tv id=\"r1\" ts=\"t1 t2\" value=\"4\" arity=\"2\" occ=\"0\" nbD=\"3\" used=\"1\"/>\n"
    "<tv/>\n"
    "</lexGroup>\n"
    "<lexGroup nbElements=\"3\" elem=\"cv\">\n"
    "<cv id=\"cv1\" cs=\"c1 c2\" value=\"2\" occ=\"2\" nbD=\"3\"/>\n"
    "<cv cs=\"c1 c2 c3\" arity=\"3\"/>\n"
    "<cv arity=\"0\"/>\n"
    "</lexGroup>\n"
    "<lexGroup nbElements=\"1\" elem=\"cluster\">\n"
    "<cluster id=\"clr5\" name=\"K\" threshold=\"0\" saturated=\"1\">\n"
    "<lexGroup nbElements=\"1\" elem=\"tm\">\n"
    "<tm id=\"t1\"/>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"side\" elem=\"tm\">\n"
    "</lexGroup>\n"
    "</cluster>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"TAXONOMY\" nbElements=\"1\" nbRecursElements=\"4\" elem=\"category\">\n"
    "<category id=\"cat1\" name=\"Root\">\n"
    "</category>\n"
    "</lexGroup>\n"
    "</textModel>\n"
    "<textScore>\n"
    "<lexGroup name=\"score\" elem=\"tm\">\n"
    "</lexGroup>\n"
    "</textScore>\n";

// The checks go through the document in the order of kRich, and the size of a list is mostly
// asserted before its elements are indexed, since indexing past the end would be undefined. The
// text is written back only after all values were read, so a value lost on reading is reported by
// its getter and not just as a differing line.
TEST(LexiconDocument, EveryElementKindReadsIntoItsParentAndWritesBackUnchanged) {
    ORVAML d = parse(doc(kRich));

    ASSERT_EQ(d.documentTypeContainers.size(), 2u);
    TypeContainer_& types = *d.documentTypeContainers[0];
    EXPECT_EQ(types.getObjectType(), OT_TYPE_CONTAINER);
    EXPECT_TRUE(types.getUserDefined());
    EXPECT_EQ(types.getRole(), "R");
    EXPECT_EQ(types.getLanguage(), LANG_FR);
    ASSERT_EQ(types.types.size(), 2u);
    Type_& person = *types.types[0];
    EXPECT_EQ(person.getObjectType(), OT_TYPE);
    EXPECT_EQ(person.getID(), 1);
    EXPECT_EQ(person.getCode(), "PER");
    EXPECT_EQ(person.getColor(), "#ff0000");
    EXPECT_EQ(person.getName(), "Person");
    EXPECT_EQ(person.getAnchor(), ANCHOR_ENT);
    EXPECT_EQ(person.getInflect(), 2);
    EXPECT_EQ(person.getPoses(), "N");
    EXPECT_EQ(person.getOccurrences(), 4);
    EXPECT_EQ(person.getDocuments(), 3);
    EXPECT_TRUE(person.getUsed());
    // kRich gives no xtr for this type, so the flag is true by default.
    EXPECT_TRUE(person.getXtr());

    ASSERT_EQ(d.textServices.size(), 1u);
    TextService_& s = *d.textServices[0];
    ASSERT_EQ(s.typeContainers.size(), 1u);
    ASSERT_EQ(s.typeContainers[0]->types.size(), 1u);
    EXPECT_EQ(s.typeContainers[0]->types[0]->getName(), "Place");
    ASSERT_EQ(s.defGroups.size(), 1u);
    defGroup_& dg = *s.defGroups[0];
    EXPECT_EQ(dg.getObjectType(), OT_DEF_GROUP);
    EXPECT_EQ(dg.getName(), "dg");
    EXPECT_EQ(dg.getRole(), "r");
    // The parentheses around the braced list keep its comma from splitting the macro's arguments.
    EXPECT_EQ(dg.typeIds, (Ints{4, 7}));
    EXPECT_EQ(dg.getBoolOp(), BOOL_OP_AND);
    EXPECT_TRUE(dg.getOrdered());
    ASSERT_EQ(dg.defs.size(), 1u);
    EXPECT_EQ(dg.defs[0]->getObjectType(), OT_DEF);
    EXPECT_EQ(dg.defs[0]->getName(), "d");
    // The second val has an empty v and still counts as a value, so the list has two entries and
    // not one.
    EXPECT_EQ(dg.defs[0]->values, (std::vector<std::string>{"a", ""}));
    ASSERT_EQ(dg.subGroups.size(), 1u);
    EXPECT_EQ(dg.subGroups[0]->getLanguage(), LANG_DE);
    ASSERT_EQ(s.lexGroups.size(), 1u);
    ASSERT_EQ(s.lexGroups[0]->elements.size(), 1u);
    Term_& pseudo = as<Term_>(s.lexGroups[0]->elements[0]);
    // The tm element carries neither a type nor a pseudo-term flag. Both come from the group
    // around it, here type="y3" and the role TLA_PSEUDO_TERM.
    EXPECT_EQ(pseudo.getType(), 3);
    EXPECT_EQ(pseudo.isPseudoTerm(), 1);

    ASSERT_TRUE(d.getTextModel());
    const std::vector<boost::shared_ptr<lexGroup_> >& groups = d.getTextModel()->lexGroups;
    ASSERT_EQ(groups.size(), 6u);
    lexGroup_& terms = *groups[0];
    EXPECT_EQ(terms.getObjectType(), OT_LEX_GROUP);
    EXPECT_EQ(terms.getName(), "terms");
    EXPECT_EQ(terms.getLanguage(), LANG_FR);
    EXPECT_EQ(terms.getType(), 1);
    EXPECT_TRUE(terms.getUserDefined());
    EXPECT_TRUE(terms.getOrdered());
    EXPECT_EQ(terms.getNumOfElements(), 2);
    EXPECT_EQ(terms.getOrigin(), "o");
    EXPECT_EQ(terms.getProp(), "p");
    EXPECT_EQ(terms.getGroupObjectType(), OT_TERM);
    ASSERT_EQ(terms.elements.size(), 2u);
    Term_& t1 = as<Term_>(terms.elements[0]);
    EXPECT_EQ(t1.getObjectType(), OT_TERM);
    EXPECT_EQ(t1.getID(), 1);
    // The entities of the source are decoded on reading and encoded again by the writer, which is
    // what lets the round trip below match.
    EXPECT_EQ(t1.getForm(), "data & <more>");
    EXPECT_EQ(t1.getAnchor(), ANCHOR_S);
    EXPECT_EQ(t1.getInflect(), 3);
    EXPECT_EQ(t1.getPoses(), "N");
    EXPECT_EQ(t1.getOccurrences(), 3);
    EXPECT_EQ(t1.getDocuments(), 2);
    EXPECT_EQ(t1.getGlobalOccurrences(), 5);
    EXPECT_EQ(t1.getGlobalDocuments(), 4);
    EXPECT_EQ(t1.getSenseNumber(), 2);
    EXPECT_TRUE(t1.getUsed());
    EXPECT_FALSE(t1.getIdx());
    // A term without an l attribute has the lead term -1, which sets it apart from a term whose
    // lead has the id 0.
    EXPECT_EQ(t1.getLeadTerm(), -1);
    EXPECT_EQ(t1.getType(), 1);
    EXPECT_EQ(t1.isPseudoTerm(), 0);
    Term_& t2 = as<Term_>(terms.elements[1]);
    EXPECT_EQ(t2.getLeadTerm(), 1);
    // A follow term's global count comes from "occ".
    EXPECT_EQ(t2.getGlobalOccurrences(), 7);

    // The at() call throws when the group is empty, so no separate size check is needed for these
    // groups of one element.
    Concept_& c1 = as<Concept_>(groups[1]->elements.at(0));
    EXPECT_EQ(groups[1]->getGroupObjectType(), OT_CONCEPT);
    EXPECT_EQ(c1.getObjectType(), OT_CONCEPT);
    EXPECT_EQ(c1.getID(), 1);
    EXPECT_EQ(c1.getName(), "C");
    EXPECT_EQ(c1.termIds, (Ints{1, 2}));
    EXPECT_EQ(c1.senseNumbers, (Ints{0, 3}));
    EXPECT_EQ(c1.getOccurrences(), 2);
    EXPECT_EQ(c1.getDocuments(), 5);

    ASSERT_EQ(groups[2]->elements.size(), 2u);
    TermVector_& r1 = as<TermVector_>(groups[2]->elements[0]);
    EXPECT_EQ(r1.getObjectType(), OT_TERM_VECTOR);
    EXPECT_EQ(r1.getID(), 1);
    EXPECT_EQ(r1.termIds, (Ints{1, 2}));
    EXPECT_EQ(r1.getValue(), 4);
    EXPECT_EQ(r1.getArity(), 2);
    EXPECT_EQ(r1.getOccurrences(), 0);
    EXPECT_EQ(r1.getDocuments(), 3);
    EXPECT_TRUE(r1.getUsed());
    // A term vector read without arity has 0. A concept vector read without it has 2, so the two
    // kinds must not share one default.
    EXPECT_EQ(as<TermVector_>(groups[2]->elements[1]).getArity(), 0);

    ASSERT_EQ(groups[3]->elements.size(), 3u);
    ConceptVector_& cv1 = as<ConceptVector_>(groups[3]->elements[0]);
    EXPECT_EQ(cv1.getObjectType(), OT_CONCEPT_VECTOR);
    EXPECT_EQ(cv1.getID(), 1);
    EXPECT_EQ(cv1.conceptIds, (Ints{1, 2}));
    EXPECT_EQ(cv1.getValue(), 2);
    EXPECT_EQ(cv1.getArity(), 2); // left out by the writer, read as a pair
    EXPECT_EQ(cv1.getOccurrences(), 2);
    EXPECT_EQ(cv1.getDocuments(), 3);
    EXPECT_EQ(as<ConceptVector_>(groups[3]->elements[1]).getArity(), 3);
    // The writer leaves out an arity of 2 for concept vectors, so 0 has to be spelled out to
    // survive reading.
    EXPECT_EQ(as<ConceptVector_>(groups[3]->elements[2]).getArity(), 0);

    Cluster_& k = as<Cluster_>(groups[4]->elements.at(0));
    EXPECT_EQ(k.getObjectType(), OT_CLUSTER);
    EXPECT_EQ(k.getID(), 5);
    EXPECT_EQ(k.getName(), "K");
    EXPECT_EQ(k.getThreshold(), 0);
    EXPECT_TRUE(k.getSaturated());
    ASSERT_TRUE(k.getLexGroup1());
    ASSERT_TRUE(k.getLexGroup2());
    // The first lexGroup inside the cluster fills the first slot and the next one the second.
    // Their elements are read as in a group placed directly under the model.
    EXPECT_EQ(k.getLexGroup1()->elements.size(), 1u);
    EXPECT_EQ(k.getLexGroup2()->getRole(), "side");

    EXPECT_TRUE(groups[5]->isTaxonomy());
    EXPECT_EQ(groups[5]->getNumOfRecursElements(), 4);
    EXPECT_EQ(as<Category_>(groups[5]->elements.at(0)).getName(), "Root");

    ASSERT_TRUE(d.getTextScore());
    ASSERT_EQ(d.getTextScore()->lexGroups.size(), 1u);
    EXPECT_EQ(d.getTextScore()->lexGroups[0]->getName(), "score");

    const std::string written = write(d);
    // Only the body is compared with kRich, because doc() supplies what surrounds it. The check
    // after this one compares the whole written text, surroundings included.
    EXPECT_EQ(lines(body(written)), lines(kRich));
    // Written, read and written again: the same text.
    ORVAML again = parse(written);
    EXPECT_EQ(write(again), written);
}

// Spellings the writer never produces: other letter case, defaults spelled out, unknown
// attributes, written-only attributes, global counts before the local ones.
TEST(LexiconDocument, ReaderNormalisesWhatTheWriterWouldNotWrite) {
    // Element and attribute names match in any letter case. Values equal to the defaults disappear
    // from the output, as do an unknown anchor and the unknown language "xx". A count such as
    // occ="-4" is ignored because it does not start with a digit, and nbElements="0" is completed
    // to 3, the number of ct elements. An unknown elem such as "bogus" falls back to tm.
    const std::string inner =
        "<TYPES LANG=\"EN\" userdefined=\"0\" bogus=\"x\">\n"
        "<Type ID=\"Y3\" INF=\"-1\" KWA=\"nonsense\" OCC=\"1\" nbd=\"1\" used=\"\" XTR=\"0\"/>\n"
        "</TYPES>\n"
        "<textModel>\n"
        "<LEXGROUP ELEM=\"Ct\" Type=\"-1\" nbElements=\"0\" LANG=\"xx\" ordered=\"0\">\n"
        "<CT NAME=\"c\" TS=\" t3\tt4 \" sns=\"\"/>\n"
        "<ct/>\n"
        "<ct occ=\"-4\"/>\n"
        "</LEXGROUP>\n"
        "<lexGroup elem=\"bogus\">\n"
        "<tm gOcc=\"9\" occ=\"2\" gNbD=\"8\" nbD=\"3\" xtr=\"0\" idx=\"x\" l=\"-1\" sn=\"1\"/>\n"
        "<tm occ=\"3\" gOcc=\"9\" l=\"t4\"/>\n"
        "</lexGroup>\n"
        "</textModel>\n";
    // In the first term occ="2" comes after gOcc="9" and overwrites the global count, so gOcc="2"
    // is written; gNbD goes from 8 to 3 in the same way. In the second term gOcc="9" comes last
    // and holds, but it is not written because the term has a lead term.
    const std::string expected =
        "<types>\n"
        "<type id=\"y3\"/>\n"
        "</types>\n"
        "<textModel>\n"
        "<lexGroup nbElements=\"3\" elem=\"ct\">\n"
        "<ct name=\"c\" ts=\"t3 t4\"/>\n"
        "<ct/>\n"
        "<ct/>\n"
        "</lexGroup>\n"
        "<lexGroup nbElements=\"2\" elem=\"tm\">\n"
        "<tm occ=\"2\" nbD=\"3\" gOcc=\"2\" gNbD=\"3\"/>\n"
        "<tm l=\"t4\" occ=\"3\"/>\n"
        "</lexGroup>\n"
        "</textModel>\n";
    EXPECT_EQ(lines(rewrite(inner)), lines(expected));
}

// Each element goes to the innermost open element that takes it; anywhere else it is read,
// with its children, and dropped while its siblings are kept.
TEST(LexiconDocument, ElementsAttachOnlyToTheParentsThatTakeThem) {
    struct Case {
        const char* inner;
        const char* expected;
    };
    // The kept siblings show that dropping one element does not disturb the reading of what
    // follows, and nbElements="1" shows that dropped elements are not counted. The writer has its
    // own order: in the last case the score comes first in the input, but the service is written
    // first, and within the service the types are written ahead of the lexGroup that preceded
    // them.
    const Case cases[] = {
        // "type" outside "types"; "tm", "ct", "tv", "cv" outside "lexGroup".
        {"<type name=\"lost\"/><textService><type name=\"lost\"/><tm f=\"lost\"/><ct/><tv/><cv/>"
         "<types><type name=\"kept\"/></types></textService>\n",
         "<textService>\n<types>\n<type name=\"kept\"/>\n</types>\n</textService>\n"},
        {"<textModel><tm f=\"lost\"/><ct/><tv/><cv/><type/><lexGroup><tm f=\"kept\"/></lexGroup></textModel>\n",
         "<textModel>\n<lexGroup nbElements=\"1\" elem=\"tm\">\n<tm f=\"kept\"/>\n</lexGroup>\n</textModel>\n"},
        // "types" inside a model is read with its types but belongs to nothing.
        {"<textModel><types role=\"x\"><type name=\"lost\"/></types></textModel>\n", "<textModel>\n</textModel>\n"},
        // "lexGroup" inside "types" or "category" belongs to nothing, with its terms.
        {"<textService><types><lexGroup><tm f=\"lost\"/></lexGroup></types></textService>\n",
         "<textService>\n<types>\n</types>\n</textService>\n"},
        {"<textModel><lexGroup elem=\"category\"><category name=\"c\"><lexGroup><tm f=\"lost\"/></lexGroup>"
         "</category></lexGroup></textModel>\n",
         "<textModel>\n<lexGroup nbElements=\"1\" elem=\"category\">\n<category name=\"c\">\n</category>\n"
         "</lexGroup>\n</textModel>\n"},
        // A cluster outside a group is read with its groups and dropped; the term after it is kept.
        {"<textModel><cluster name=\"lost\"><lexGroup><tm f=\"lost\"/></lexGroup></cluster>"
         "<lexGroup><tm f=\"kept\"/></lexGroup></textModel>\n",
         "<textModel>\n<lexGroup nbElements=\"1\" elem=\"tm\">\n<tm f=\"kept\"/>\n</lexGroup>\n</textModel>\n"},
        // Definition groups hang from services and from each other only; "def" from a group only;
        // "val" from a definition only.
        {"<textModel><defGroup name=\"lost\"><def name=\"lost\"/></defGroup></textModel>\n",
         "<textModel>\n</textModel>\n"},
        {"<textService><def name=\"lost\"/><defGroup name=\"g\"><val v=\"lost\"/>"
         "<defGroup name=\"sub\"><def name=\"d\"><val v=\"1\"/></def></defGroup></defGroup></textService>\n",
         "<textService>\n<defGroup name=\"g\" typesOp=\"OR\" lang=\"en\">\n"
         "<defGroup name=\"sub\" typesOp=\"OR\" lang=\"en\">\n<def name=\"d\">\n<val v=\"1\"/>\n</def>\n"
         "</defGroup>\n</defGroup>\n</textService>\n"},
        // A "defGroup" inside "def" is not a sub-group.
        {"<textService><defGroup><def name=\"d\"><defGroup name=\"lost\"/></def></defGroup></textService>\n",
         "<textService>\n<defGroup typesOp=\"OR\" lang=\"en\">\n<def name=\"d\">\n</def>\n</defGroup>\n"
         "</textService>\n"},
        // "lexGroup" under a service, a model and a score; "types" under a service.
        {"<textScore><lexGroup name=\"s\"/></textScore><textService><lexGroup name=\"v\"/><types/></textService>\n",
         "<textService>\n<types>\n</types>\n<lexGroup name=\"v\" elem=\"tm\">\n</lexGroup>\n</textService>\n"
         "<textScore>\n<lexGroup name=\"s\" elem=\"tm\">\n</lexGroup>\n</textScore>\n"},
    };
    // The input is printed on failure, since the cases have no names of their own.
    for (const Case& c : cases) EXPECT_EQ(lines(rewrite(c.inner)), lines(c.expected)) << c.inner;
}

// The first group stays in the first slot, and each later one replaces what the second slot held,
// so "second" is lost once "third" is read.
TEST(LexiconDocument, ClusterKeepsItsFirstGroupAndItsLastOther) {
    ORVAML d = parse(doc("<textModel><lexGroup elem=\"cluster\"><cluster>"
                         "<lexGroup name=\"first\"/><lexGroup name=\"second\"/><lexGroup name=\"third\"/>"
                         "</cluster></lexGroup></textModel>"));
    // This refers into the document, so d must stay alive as long as g and k are used.
    const lexGroup_& g = *d.getTextModel()->lexGroups.at(0);
    ASSERT_EQ(g.elements.size(), 1u);
    Cluster_& k = as<Cluster_>(g.elements[0]);
    ASSERT_TRUE(k.getLexGroup1() && k.getLexGroup2());
    EXPECT_EQ(k.getLexGroup1()->getName(), "first");
    EXPECT_EQ(k.getLexGroup2()->getName(), "third");
}

// The term copies these values from the enclosing group while it is being read. The role has to
// match exactly, so lower case or a trailing space leaves the flag at 0, while the type may come
// with or without its letter: "y12" and "12" both give 12.
TEST(LexiconDocument, TermsTakeTypeAndPseudoTermFlagFromTheirGroup) {
    struct Case {
        const char* groupAttrs;
        int type;
        int pseudo;
    };
    const Case cases[] = {
        {"", -1, 0},
        {" type=\"y12\"", 12, 0},
        {" type=\"12\" role=\"TLA_PSEUDO_TERM\"", 12, 1},
        {" role=\"tla_pseudo_term\"", -1, 0},
        {" role=\"TLA_PSEUDO_TERM \"", -1, 0},
        // The group's attributes are read before its children.
        {" role=\"TLA_PSEUDO_TERM\" type=\"-1\"", -1, 1},
    };
    // The groups hold two terms, so a value handed only to the first child would be caught.
    for (const Case& c : cases) {
        ORVAML d = parse(doc(std::string("<textModel><lexGroup") + c.groupAttrs + "><tm/><tm/></lexGroup></textModel>"));
        const lexGroup_& g = *d.getTextModel()->lexGroups.at(0);
        ASSERT_EQ(g.elements.size(), 2u) << c.groupAttrs;
        for (const boost::shared_ptr<Object_>& e : g.elements) {
            EXPECT_EQ(as<Term_>(e).getType(), c.type) << c.groupAttrs;
            EXPECT_EQ(as<Term_>(e).isPseudoTerm(), c.pseudo) << c.groupAttrs;
        }
    }
}

// ---- reading rules, attribute by attribute

// Reads one element inside a parent that takes it.
ORVAML readIn(const std::string& element) {
    // Takes the tag name from behind the "<" up to the first space, slash or closing bracket. For
    // <tm inf="7x"/> the search stops at index 3, and substr(1, 2) gives "tm".
    const std::string name = element.substr(1, element.find_first_of(" />", 1) - 1);
    std::string inner;
    // The wrapper depends on the tag name, because an element outside a parent that takes it would
    // be dropped and the getters would have nothing to look at. Names not listed here go into a
    // plain lexGroup, whose missing elem does not stop it from holding concepts, vectors or
    // clusters.
    if (name == "types") inner = element;
    else if (name == "type") inner = "<types>" + element + "</types>";
    else if (name == "lexGroup") inner = "<textModel>" + element + "</textModel>";
    else if (name == "defGroup") inner = "<textService>" + element + "</textService>";
    else inner = "<textModel><lexGroup>" + element + "</lexGroup></textModel>";
    return parse(doc(inner));
}

// Returns the first element of the model's first group. A missing model throws here and an empty
// list throws in at(), so a case whose element was dropped fails with an exception instead of
// reading invalid memory.
Object_& element(ORVAML& d) {
    if (!d.getTextModel()) throw std::runtime_error("no text model");
    return *d.getTextModel()->lexGroups.at(0)->elements.at(0);
}
// These accessors return references into the document passed in, so the document has to outlive
// their result. The at() calls throw if the element did not arrive where it was expected.
TypeContainer_& typesOf(ORVAML& d) { return *d.documentTypeContainers.at(0); }
Type_& typeOf(ORVAML& d) { return *typesOf(d).types.at(0); }
lexGroup_& groupOf(ORVAML& d) { return *d.getTextModel()->lexGroups.at(0); }
defGroup_& defGroupOf(ORVAML& d) { return *d.textServices.at(0)->defGroups.at(0); }
// A dynamic_cast to a reference throws std::bad_cast when the element is of another kind, so this
// accessor and the ones after it need no null check.
Term_& termOf(ORVAML& d) { return dynamic_cast<Term_&>(element(d)); }
Concept_& conceptOf(ORVAML& d) { return dynamic_cast<Concept_&>(element(d)); }
TermVector_& tvOf(ORVAML& d) { return dynamic_cast<TermVector_&>(element(d)); }
ConceptVector_& cvOf(ORVAML& d) { return dynamic_cast<ConceptVector_&>(element(d)); }
Cluster_& clusterOf(ORVAML& d) { return dynamic_cast<Cluster_&>(element(d)); }

TEST(LexiconReading, AttributesFollowTheirRules) {
    struct Case {
        const char* element;
        // A lambda without captures converts to this pointer only if its return type is exactly
        // int. The cases whose getter returns a bool, an enumeration or a narrower number
        // therefore state the return type.
        int (*actual)(ORVAML&);
        int expected;
    };
    // Inflection is kept in 16 bits, so 70000 wraps to 4464. A few cases pack two getters into one
    // number: occ="5" with an unreadable nbD gives 5 * 10 + 1 = 51, as the document count stays at
    // its default of 1. Identifiers drop whatever is not a digit, so "x1y2" is 12 and "t-5" is 5,
    // and a value without digits, such as "none", gives 0.
    const Case cases[] = {
        // Digit-first: only a value that starts with a digit is taken.
        {"<tm inf=\"7x\"/>", [](ORVAML& d) -> int { return termOf(d).getInflect(); }, 7},
        {"<tm inf=\"-1\"/>", [](ORVAML& d) -> int { return termOf(d).getInflect(); }, -1},
        {"<tm inf=\" 5\"/>", [](ORVAML& d) -> int { return termOf(d).getInflect(); }, -1},
        {"<tm inf=\"\"/>", [](ORVAML& d) -> int { return termOf(d).getInflect(); }, -1},
        {"<tm inf=\"70000\"/>", [](ORVAML& d) -> int { return termOf(d).getInflect(); }, 70000 - 65536},
        {"<tm sn=\"0\"/>", [](ORVAML& d) { return termOf(d).getSenseNumber(); }, 0},
        {"<tm sn=\"-2\"/>", [](ORVAML& d) { return termOf(d).getSenseNumber(); }, 1},
        // "occ" and "nbD" set the global counts too; only a later "gOcc" or "gNbD" overrides them.
        {"<tm occ=\"3\"/>", [](ORVAML& d) { return termOf(d).getGlobalOccurrences(); }, 3},
        {"<tm occ=\"3\" gOcc=\"9\"/>", [](ORVAML& d) { return termOf(d).getGlobalOccurrences(); }, 9},
        {"<tm gOcc=\"9\" occ=\"3\"/>", [](ORVAML& d) { return termOf(d).getGlobalOccurrences(); }, 3},
        {"<tm gOcc=\"9\" occ=\"x\"/>", [](ORVAML& d) { return termOf(d).getGlobalOccurrences(); }, 9},
        {"<tm nbD=\"4\"/>", [](ORVAML& d) { return termOf(d).getGlobalDocuments(); }, 4},
        {"<tm gNbD=\"8\" nbD=\"4\"/>", [](ORVAML& d) { return termOf(d).getGlobalDocuments(); }, 4},
        {"<tm nbD=\"4\" gNbD=\"8\"/>", [](ORVAML& d) { return termOf(d).getGlobalDocuments(); }, 8},
        // Identifiers keep their digits; only the exact "-1" is negative.
        {"<tm id=\"x1y2\"/>", [](ORVAML& d) { return termOf(d).getID(); }, 12},
        {"<tm id=\"t-5\"/>", [](ORVAML& d) { return termOf(d).getID(); }, 5},
        {"<tm l=\"t4\"/>", [](ORVAML& d) { return termOf(d).getLeadTerm(); }, 4},
        {"<tm l=\"-1\"/>", [](ORVAML& d) { return termOf(d).getLeadTerm(); }, -1},
        {"<tm l=\"\"/>", [](ORVAML& d) { return termOf(d).getLeadTerm(); }, 0},
        {"<tm kwa=\"s_or_e\"/>", [](ORVAML& d) -> int { return termOf(d).getAnchor(); }, ANCHOR_S_OR_E},
        {"<tm kwa=\"S\" kwa2=\"E\"/>", [](ORVAML& d) -> int { return termOf(d).getAnchor(); }, ANCHOR_S},
        {"<tm kwa=\"X\"/>", [](ORVAML& d) -> int { return termOf(d).getAnchor(); }, ANCHOR_NONE},
        // "idx" is a digit-first flag.
        {"<tm idx=\"0\"/>", [](ORVAML& d) -> int { return termOf(d).getIdx(); }, 0},
        {"<tm idx=\"2\"/>", [](ORVAML& d) -> int { return termOf(d).getIdx(); }, 1},
        {"<tm idx=\"false\"/>", [](ORVAML& d) -> int { return termOf(d).getIdx(); }, 1},
        // "xtr" is written only.
        {"<tm xtr=\"0\"/>", [](ORVAML& d) -> int { return termOf(d).getXtr(); }, 1},
        {"<type xtr=\"0\"/>", [](ORVAML& d) -> int { return typeOf(d).getXtr(); }, 1},
        {"<type inf=\"9\"/>", [](ORVAML& d) -> int { return typeOf(d).getInflect(); }, 9},
        {"<type inf=\"-3\"/>", [](ORVAML& d) -> int { return typeOf(d).getInflect(); }, -1},
        {"<type kwa=\"ent_a\"/>", [](ORVAML& d) -> int { return typeOf(d).getAnchor(); }, ANCHOR_ENT_A},
        {"<type occ=\"0\" nbD=\"12\"/>", [](ORVAML& d) { return typeOf(d).getOccurrences() * 100 + typeOf(d).getDocuments(); }, 12},
        {"<type id=\"-1\"/>", [](ORVAML& d) { return typeOf(d).getID(); }, -1},
        {"<types userDefined=\"2\"/>", [](ORVAML& d) -> int { return typesOf(d).getUserDefined(); }, 1},
        {"<types userDefined=\"yes\"/>", [](ORVAML& d) -> int { return typesOf(d).getUserDefined(); }, 0},
        {"<types lang=\"EN-FR\"/>", [](ORVAML& d) -> int { return typesOf(d).getLanguage(); }, LANG_EN_FR},
        {"<types lang=\"english\"/>", [](ORVAML& d) -> int { return typesOf(d).getLanguage(); }, LANG_EN},
        {"<ct occ=\"5\" nbD=\"x\"/>", [](ORVAML& d) { return conceptOf(d).getOccurrences() * 10 + conceptOf(d).getDocuments(); }, 51},
        {"<lexGroup type=\"y12\"/>", [](ORVAML& d) { return groupOf(d).getType(); }, 12},
        {"<lexGroup type=\"-1\"/>", [](ORVAML& d) { return groupOf(d).getType(); }, -1},
        {"<lexGroup type=\"none\"/>", [](ORVAML& d) { return groupOf(d).getType(); }, 0},
        {"<lexGroup elem=\"CLUSTER\"/>", [](ORVAML& d) -> int { return groupOf(d).getGroupObjectType(); }, OT_CLUSTER},
        {"<lexGroup elem=\"type\"/>", [](ORVAML& d) -> int { return groupOf(d).getGroupObjectType(); }, OT_TERM},
        {"<lexGroup nbElements=\"-3\"/>", [](ORVAML& d) { return groupOf(d).getNumOfElements(); }, 0},
        {"<lexGroup nbRecursElements=\"6\"/>", [](ORVAML& d) { return groupOf(d).getNumOfRecursElements(); }, 6},
        {"<lexGroup ordered=\"3\"/>", [](ORVAML& d) -> int { return groupOf(d).getOrdered(); }, 1},
        {"<lexGroup userDefined=\"true\"/>", [](ORVAML& d) -> int { return groupOf(d).getUserDefined(); }, 0},
        {"<lexGroup lang=\"JP\"/>", [](ORVAML& d) -> int { return groupOf(d).getLanguage(); }, LANG_JP},
        {"<defGroup typesOp=\"nand\"/>", [](ORVAML& d) -> int { return defGroupOf(d).getBoolOp(); }, BOOL_OP_NAND},
        {"<defGroup typesOp=\"XOR\"/>", [](ORVAML& d) -> int { return defGroupOf(d).getBoolOp(); }, BOOL_OP_OR},
        {"<defGroup ordered=\"0\"/>", [](ORVAML& d) -> int { return defGroupOf(d).getOrdered(); }, 0},
        {"<defGroup lang=\"de\"/>", [](ORVAML& d) -> int { return defGroupOf(d).getLanguage(); }, LANG_DE},
        {"<tv id=\"r7\"/>", [](ORVAML& d) { return tvOf(d).getID(); }, 7},
        {"<tv arity=\"-3\"/>", [](ORVAML& d) { return tvOf(d).getArity(); }, 0},
        {"<tv arity=\"3\" value=\"-2\"/>", [](ORVAML& d) { return tvOf(d).getArity() * 10 + tvOf(d).getValue(); }, 30},
        // A concept vector without "arity" is a pair; one with an unreadable arity too.
        {"<cv/>", [](ORVAML& d) { return cvOf(d).getArity(); }, 2},
        {"<cv arity=\"0\"/>", [](ORVAML& d) { return cvOf(d).getArity(); }, 0},
        {"<cv arity=\"5\"/>", [](ORVAML& d) { return cvOf(d).getArity(); }, 5},
        {"<cv arity=\"x\"/>", [](ORVAML& d) { return cvOf(d).getArity(); }, 2},
        {"<cv id=\"cv3\" occ=\"0\"/>", [](ORVAML& d) { return cvOf(d).getID() * 10 + cvOf(d).getOccurrences(); }, 30},
        {"<cluster id=\"clr5\"/>", [](ORVAML& d) { return clusterOf(d).getID(); }, 5},
        // "threshold" is a plain number of the whole text.
        {"<cluster threshold=\"-1\"/>", [](ORVAML& d) { return clusterOf(d).getThreshold(); }, -1},
        {"<cluster threshold=\"abc\"/>", [](ORVAML& d) { return clusterOf(d).getThreshold(); }, 0},
        {"<cluster threshold=\" 12x\"/>", [](ORVAML& d) { return clusterOf(d).getThreshold(); }, 12},
        {"<cluster threshold=\"-7\"/>", [](ORVAML& d) { return clusterOf(d).getThreshold(); }, -7},
    };
    // A document is parsed anew for each case, so no attribute carries over from one case to the
    // next.
    for (const Case& c : cases) {
        ORVAML d = readIn(c.element);
        EXPECT_EQ(c.actual(d), c.expected) << c.element;
    }
}

// Two rules for flags are run over the same values. The boolean text rule accepts words such as
// "Yes", "y" and "t", but no number other than "1". The rule for saturated goes by the digits or
// the word "true", so "2" and "01" set it while "Yes" does not.
TEST(LexiconReading, BooleanTextAndSaturatedFlags) {
    struct Case {
        const char* value;
        bool used;      // boolean text rule, starting from false
        bool saturated; // digit or the word "true", starting from false
    };
    const Case cases[] = {
        {"true", true, true},    {"Yes", true, false},  {"1", true, true},    {"y", true, false},
        {"TRUE", true, true},    {"t", true, false},    {"2", false, true},   {"0", false, false},
        {"false", false, false}, {"no", false, false},  {"", false, false},   {"01", false, true},
    };
    for (const Case& c : cases) {
        const std::string v = c.value;
        // used follows the same rule on terms, types and term vectors, so the three are checked
        // against one expectation.
        ORVAML d = readIn("<tm used=\"" + v + "\"/>");
        EXPECT_EQ(termOf(d).getUsed(), c.used) << v;
        ORVAML y = readIn("<type used=\"" + v + "\"/>");
        EXPECT_EQ(typeOf(y).getUsed(), c.used) << v;
        ORVAML r = readIn("<tv used=\"" + v + "\"/>");
        EXPECT_EQ(tvOf(r).getUsed(), c.used) << v;
        ORVAML k = readIn("<cluster saturated=\"" + v + "\"/>");
        EXPECT_EQ(clusterOf(k).getSaturated(), c.saturated) << v;
    }
    // An empty value leaves the flag as an earlier attribute set it.
    ORVAML d = readIn("<tm used=\"1\" used2=\"0\" USED=\"\"/>");
    // XML forbids the same attribute name twice, so the repeat is spelled in another letter case,
    // which the reader treats as the same attribute. used2 is unknown and ignored; if names were
    // matched by their beginning, its "0" would clear the flag.
    EXPECT_TRUE(termOf(d).getUsed());
    // The other flag rule treats an empty value the same way: it does not reset what was already
    // set.
    ORVAML k = readIn("<cluster saturated=\"1\" SATURATED=\"\"/>");
    EXPECT_TRUE(clusterOf(k).getSaturated());
}

TEST(LexiconReading, TuplesAreAppendedInOrder) {
    // The second attribute, TS, adds to the list begun by ts instead of replacing it, so 7 lands
    // after 1, 2 and 9. Sense numbers are read as plain signed numbers, and unreadable text among
    // them becomes 0 but keeps its place.
    ORVAML d = readIn("<ct ts=\" t1\tt2  9 \" sns=\"4 -5 x\" TS=\"c7\"/>");
    EXPECT_EQ(conceptOf(d).termIds, (Ints{1, 2, 9, 7}));
    EXPECT_EQ(conceptOf(d).senseNumbers, (Ints{4, -5, 0}));
    // An empty value adds nothing to the list, not even a 0.
    ORVAML r = readIn("<tv ts=\"t4 t8\" TS=\"\"/>");
    EXPECT_EQ(tvOf(r).termIds, (Ints{4, 8}));
    // Only an entry that is exactly "-1" stays negative. In "c-1" just the digit is kept, which
    // gives 1.
    ORVAML c = readIn("<cv cs=\"c3 c-1 -1\"/>");
    EXPECT_EQ(cvOf(c).conceptIds, (Ints{3, 1, -1}));
    ORVAML g = readIn("<defGroup types=\"y4\" TYPES=\" y7 \"/>");
    EXPECT_EQ(defGroupOf(g).typeIds, (Ints{4, 7}));
}

// ---- writing

TEST(LexiconWriting, TermsWriteOnlyWhatDiffersFromTheDefaults) {
    // The term is held by value, so the setters have to run before the table is built; a later
    // change to the local objects would not reach it.
    struct Case {
        Term_ term;
        const char* expected;
    };
    Term_ data;
    data.setForm("data");
    // The global counts 9 and 8 are set but do not appear in the expected text, because a term
    // with a lead term is written without them.
    Term_ follow;
    follow.setLeadTerm(4);
    follow.setOccurrences(3);
    follow.setGlobalOccurrences(9);
    follow.setDocuments(2);
    follow.setGlobalDocuments(8);
    // The global count is written here even though it equals the local one. In these cases, for a
    // term without a lead term, it appears whenever it or the local count differs from 1.
    Term_ lead;
    lead.setOccurrences(3);
    lead.setGlobalOccurrences(3);
    Term_ onlyGlobal;
    onlyGlobal.setGlobalDocuments(5);
    // The type and the pseudo-term flag are set but not written, since a term gets them back from
    // its group on reading. The anchor 9 has no written name, so kwa is left out. idx and xtr
    // default to true, which is why false is the value that shows.
    Term_ flags;
    flags.setUsed(true);
    flags.setIdx(false);
    flags.setXtr(false);
    flags.setInflect(0);
    flags.setAnchor(static_cast<TypeAnchor>(9));
    flags.setSenseNumber(0);
    flags.setPoses("N A");
    flags.setType(7);
    flags.setIsPseudoTerm(true);
    // The shorter constructor takes form, occurrences, lead term, sense number and id. The longer
    // one takes form, inflection, anchor, occurrences, lead term, sense number and id. The id 0 is
    // written as "t0", whereas -1 stands for no id and is left out.
    const Case cases[] = {
        {Term_(), "<tm/>\n"},
        {data, "<tm f=\"data\"/>\n"},
        {follow, "<tm l=\"t4\" occ=\"3\" nbD=\"2\"/>\n"},
        {lead, "<tm occ=\"3\" gOcc=\"3\"/>\n"},
        {onlyGlobal, "<tm gNbD=\"5\"/>\n"},
        {flags, "<tm inf=\"0\" poses=\"N A\" sn=\"0\" used=\"1\" idx=\"0\" xtr=\"0\"/>\n"},
        // The constructors leave the document count at 0.
        {Term_("x", 2, -1, 1, 5), "<tm id=\"t5\" f=\"x\" occ=\"2\" nbD=\"0\" gOcc=\"1\" gNbD=\"1\"/>\n"},
        {Term_("x", 1, 3, 2, 0), "<tm id=\"t0\" f=\"x\" l=\"t3\" nbD=\"0\" sn=\"2\"/>\n"},
        {Term_("a&b", 2, ANCHOR_E, 1, -1, 1, -1), "<tm f=\"a&amp;b\" kwa=\"E\" inf=\"2\" nbD=\"0\" gNbD=\"1\"/>\n"},
    };
    // The loop copies each case because the table is const, so xmlOf works on an object of its own
    // that can be changed.
    for (Case c : cases) EXPECT_EQ(xmlOf(c.term), c.expected) << c.expected;

    // One term for each of the three constructors, to show that none of them sets a type or the
    // pseudo-term flag.
    const Term_ built[] = {Term_(), Term_("x", 2, -1, 1, 5), Term_("x", 0, ANCHOR_A, 1, -1, 1, 5)};
    for (const Term_& t : built) {
        EXPECT_EQ(t.getObjectType(), OT_TERM);
        EXPECT_EQ(t.getType(), -1);
        EXPECT_EQ(t.isPseudoTerm(), 0);
    }
    // The default constructor starts the document count at 1, the others at 0. This is why the
    // constructed terms above show nbD="0" and the default one shows nothing.
    EXPECT_EQ(Term_().getDocuments(), 1);
    EXPECT_EQ(built[2].getDocuments(), 0);
    EXPECT_EQ(built[2].getGlobalDocuments(), 1);
}

TEST(LexiconWriting, TypesConceptsAndContainers) {
    // The default count is 1, so an occurrence count of 0 is a difference and gets written, unlike
    // a default left alone.
    Type_ plain;
    plain.setXtr(false);
    plain.setOccurrences(0);
    Type_ full("P&Q", "c", "#f", 2, ANCHOR_ENT, 7);
    full.setPoses("N");
    full.setDocuments(3);
    full.setUsed(true);
    EXPECT_EQ(xmlOf(plain), "<type occ=\"0\" xtr=\"0\"/>\n");
    EXPECT_EQ(xmlOf(full), "<type id=\"y7\" code=\"c\" color=\"#f\" name=\"P&amp;Q\" kwa=\"ENT\" inf=\"2\" poses=\"N\" "
                           "nbD=\"3\" used=\"1\"/>\n");
    EXPECT_EQ(xmlOf(*boost::make_shared<Type_>()), "<type/>\n");

    // Three terms stand beside two sense numbers. The writer gives both lists as they are and
    // neither pads nor cuts the shorter one.
    Concept_ lists;
    lists.termIds = {1, 2, 9};
    lists.senseNumbers = {0, 3};
    EXPECT_EQ(xmlOf(lists), "<ct ts=\"t1 t2 t9\" sns=\"0 3\"/>\n");
    // The arguments are name, occurrences and id. The document count starts at 0, which differs
    // from the default and is therefore written as nbD="0".
    Concept_ named("C", 4, 3);
    EXPECT_EQ(named.getObjectType(), OT_CONCEPT);
    EXPECT_EQ(xmlOf(named), "<ct id=\"c3\" name=\"C\" occ=\"4\" nbD=\"0\"/>\n");

    TypeContainer_ empty;
    EXPECT_EQ(xmlOf(empty), "<types>\n</types>\n");
    TypeContainer_ french(LANG_FR, "r", true);
    // An empty pointer in the list is passed over by the writer, so it gives neither a line nor a
    // failure.
    french.types.push_back(boost::shared_ptr<Type_>());
    french.types.push_back(boost::make_shared<Type_>("T", "", "", -1, ANCHOR_NONE, 1));
    EXPECT_EQ(xmlOf(french), "<types userDefined=\"1\" role=\"r\" lang=\"fr\">\n<type id=\"y1\" name=\"T\"/>\n</types>\n");

    // A copied container shares its types.
    TypeContainer_ copy(french);
    // Index 1 is used because index 0 holds the empty pointer. Only the pointers are copied with
    // the container, so renaming through the copy changes the original's type as well.
    copy.types[1]->setName("renamed");
    EXPECT_EQ(french.types[1]->getName(), "renamed");
    EXPECT_EQ(copy.getLanguage(), LANG_FR);
    EXPECT_EQ(copy.getObjectType(), OT_TYPE_CONTAINER);
}

TEST(LexiconWriting, LexGroupCompletesItsCounts) {
    // A group without elements gets no nbElements at all, as a count of 0 is not written.
    lexGroup_ plain;
    EXPECT_EQ(plain.getObjectType(), OT_LEX_GROUP);
    EXPECT_EQ(xmlOf(plain), "<lexGroup elem=\"tm\">\n</lexGroup>\n");
    EXPECT_EQ(plain.getNumOfElements(), 0);

    // Entries of kinds a group does not hold are counted but not written.
    lexGroup_ three;
    // The count comes from the size of the list, so the misplaced type and the empty pointer count
    // too: nbElements is 3 although a single line is written.
    three.elements.push_back(boost::make_shared<Term_>("a", 1, -1, 1, 1));
    three.elements.push_back(boost::make_shared<Type_>());
    three.elements.push_back(boost::shared_ptr<Object_>());
    EXPECT_EQ(xmlOf(three), "<lexGroup nbElements=\"3\" elem=\"tm\">\n<tm id=\"t1\" f=\"a\" nbD=\"0\" gNbD=\"1\"/>\n</lexGroup>\n");
    // Writing changes the group: the number worked out for the output is stored in it.
    EXPECT_EQ(three.getNumOfElements(), 3);
    // Once set, the count is kept even when the list changes.
    three.elements.pop_back();
    // The list now has two entries, but the stored 3 is no longer 0 and is not worked out again.
    // Code that changes elements after writing has to set the count itself.
    EXPECT_EQ(lines(xmlOf(three)).at(0), "<lexGroup nbElements=\"3\" elem=\"tm\">");

    struct Case {
        const char* role;
        int elements;
        int recurs;
        const char* expected;
    };
    // In a taxonomy a recursive count of 0 is replaced by the element count, so 5 and 0 give 5,
    // while a 9 already set is kept. Negative counts are not written. Without the exact role
    // TAXONOMY the recursive count is left out even when it is set, as the 7 in the last case
    // shows.
    const Case cases[] = {
        {"TAXONOMY", 5, 0, "<lexGroup role=\"TAXONOMY\" nbElements=\"5\" nbRecursElements=\"5\" elem=\"category\">\n"},
        {"TAXONOMY", 5, 9, "<lexGroup role=\"TAXONOMY\" nbElements=\"5\" nbRecursElements=\"9\" elem=\"category\">\n"},
        {"TAXONOMY", -2, -1, "<lexGroup role=\"TAXONOMY\" elem=\"category\">\n"},
        {"taxonomy", 5, 0, "<lexGroup role=\"taxonomy\" nbElements=\"5\" elem=\"category\">\n"},
        {"", 0, 7, "<lexGroup elem=\"category\">\n"},
    };
    for (const Case& c : cases) {
        lexGroup_ g(LANG_EN, "", c.role, false, false, OT_CATEGORY, -1);
        g.setNumOfElements(c.elements);
        g.setNumOfRecursElements(c.recurs);
        // Only the opening tag matters here. The line break is put back by hand so that the
        // expected strings can end the way the writer ends a line.
        EXPECT_EQ(lines(xmlOf(g)).at(0) + "\n", c.expected) << c.role << ' ' << c.elements << ' ' << c.recurs;
    }

    struct TypeCase {
        int type;
        const char* expected;
    };
    // Type 0 is a real type and is written. Any negative type counts as none, not just -1.
    const TypeCase typeCases[] = {{0, "<lexGroup type=\"y0\" elem=\"tm\">\n"},
                                  {-1, "<lexGroup elem=\"tm\">\n"},
                                  {-5, "<lexGroup elem=\"tm\">\n"}};
    for (const TypeCase& c : typeCases) {
        lexGroup_ g;
        g.setType(c.type);
        EXPECT_EQ(lines(xmlOf(g)).at(0) + "\n", c.expected) << c.type;
    }

    // With each attribute away from its default, this one case shows the order in which the writer
    // puts them and the escaping of a quote inside a value.
    lexGroup_ full(LANG_DE, "n", "r", true, true, OT_CONCEPT_VECTOR, 4);
    full.setOrigin("o");
    full.setProp("p\"q");
    EXPECT_EQ(xmlOf(full), "<lexGroup name=\"n\" role=\"r\" lang=\"de\" type=\"y4\" userDefined=\"1\" ordered=\"1\" "
                           "origin=\"o\" prop=\"p&quot;q\" elem=\"cv\">\n</lexGroup>\n");
}

TEST(LexiconWriting, GroupCopiesShareTheirChildren) {
    std::set<std::string> forms{"a"};
    lexGroup_ g;
    // The group keeps the address of the set and not its contents, and a copy of the group points
    // to the same set. The set must therefore outlive the group and its copies.
    g.setOutputLeadTermsForm(forms);
    g.elements.push_back(boost::make_shared<Term_>());
    lexGroup_ copy(g);
    // The copy has its own list but the same Term_ objects in it, so a form changed through one
    // group is seen through the other.
    as<Term_>(copy.elements[0]).setForm("shared");
    EXPECT_EQ(as<Term_>(g.elements[0]).getForm(), "shared");
    EXPECT_EQ(copy.getOutputLeadTermsForm(), &forms);

    Cluster_ k("K", 1);
    k.setLexGroup1(boost::make_shared<lexGroup_>());
    // The copied cluster points to the same lexical group as the original, so the new name shows
    // in both.
    Cluster_ kc(k);
    kc.getLexGroup1()->setName("shared");
    EXPECT_EQ(k.getLexGroup1()->getName(), "shared");

    Concept_ c;
    c.termIds = {1};
    // Lists of ids are plain values, not shared objects, so adding an id to the copy leaves the
    // original concept as it was.
    Concept_ cc(c);
    cc.termIds.push_back(2);
    EXPECT_EQ(c.termIds, (Ints{1}));
}

TEST(LexiconWriting, DefinitionGroupsAlwaysWriteOperatorAndLanguage) {
    defGroup_ plain;
    EXPECT_EQ(plain.getObjectType(), OT_DEF_GROUP);
    EXPECT_EQ(xmlOf(plain), "<defGroup typesOp=\"OR\" lang=\"en\">\n</defGroup>\n");

    defGroup_ g(LANG_EN, "g", "r", BOOL_OP_AND, true);
    g.typeIds = {4, 7};
    // The second constructor argument becomes the first entry of values, so the value pushed next
    // is the second one.
    g.defs.push_back(boost::make_shared<Def_>("d", "a"));
    g.defs[0]->values.push_back("");
    // An empty definition pointer is passed over by the writer, as in the other containers.
    g.defs.push_back(boost::shared_ptr<Def_>());
    // The definitions are written before the sub-groups. The sub-group has no name and no role, so
    // its opening tag is left with the two attributes that are written even at their defaults.
    g.subGroups.push_back(boost::make_shared<defGroup_>(LANG_FR, "", "", BOOL_OP_SEQUENCE, false));
    const std::string expected =
        "<defGroup name=\"g\" role=\"r\" types=\"y4 y7\" typesOp=\"AND\" ordered=\"1\" lang=\"en\">\n"
        "<def name=\"d\">\n"
        "<val v=\"a\"/>\n"
        "<val v=\"\"/>\n"
        "</def>\n"
        "<defGroup typesOp=\"SEQUENCE\" lang=\"fr\">\n"
        "</defGroup>\n"
        "</defGroup>\n";
    EXPECT_EQ(lines(xmlOf(g)), lines(expected));

    Def_ d;
    EXPECT_EQ(d.getObjectType(), OT_DEF);
    EXPECT_EQ(xmlOf(d), "<def>\n</def>\n");
}

TEST(LexiconWriting, VectorsAndClusters) {
    // The arity was never set and is 0, so the writer takes it from the list, here 2, and stores
    // it in the vector.
    TermVector_ pair;
    pair.termIds = {4, 8};
    EXPECT_EQ(xmlOf(pair), "<tv ts=\"t4 t8\" arity=\"2\"/>\n");
    EXPECT_EQ(pair.getArity(), 2); // completed by the writer and kept
    // The stored 2 counts as set from now on, so a third term does not change it. As with the
    // element count of a group, code that adds terms after writing has to update the arity itself.
    pair.termIds.push_back(9);
    EXPECT_EQ(xmlOf(pair), "<tv ts=\"t4 t8 t9\" arity=\"2\"/>\n");

    // With no terms the completed arity is still 0, and a term vector with arity 0 is written
    // without the attribute.
    TermVector_ none;
    EXPECT_EQ(xmlOf(none), "<tv/>\n");
    EXPECT_EQ(none.getArity(), 0);

    // The arguments are arity, occurrences and id. A negative arity is neither completed from the
    // list nor written, but the object keeps it. A value of -1 is written, so it does not mean
    // that no value was given.
    TermVector_ negative(-3, 0, 2);
    negative.termIds = {1};
    negative.setValue(-1);
    negative.setDocuments(0);
    negative.setUsed(true);
    EXPECT_EQ(xmlOf(negative), "<tv id=\"r2\" ts=\"t1\" value=\"-1\" occ=\"0\" nbD=\"0\" used=\"1\"/>\n");
    EXPECT_EQ(negative.getArity(), -3);
    // The arity is kept in 16 bits, so 65539 wraps to 3.
    TermVector_ wide(65536 + 3, 1, -1);
    EXPECT_EQ(wide.getArity(), 3);

    struct CvCase {
        ConceptVector_ v;
        const char* expected;
    };
    // Unlike a term vector, a concept vector keeps the arity 0 despite its three concepts, and
    // writes it out. An occurrence count of 0 and a document count of -1 are both left out.
    ConceptVector_ counted;
    counted.setOccurrences(0);
    counted.setDocuments(-1);
    counted.conceptIds = {1, 2, 3};
    ConceptVector_ many(2, 1, -1, 0);
    many.setOccurrences(3);
    many.setDocuments(2);
    // The arguments are arity, documents, id and value, an order that differs from that of
    // TermVector_. Only an arity of 2 is left out, as that is what the reader assumes without the
    // attribute, so 0, 3 and even -1 are written.
    const CvCase cases[] = {
        {ConceptVector_(), "<cv arity=\"0\"/>\n"},
        {ConceptVector_(2, 1, -1, 0), "<cv/>\n"},
        {ConceptVector_(3, 5, 9, 0), "<cv id=\"cv9\" arity=\"3\" nbD=\"5\"/>\n"},
        {ConceptVector_(-1, 0, 0, 4), "<cv id=\"cv0\" value=\"4\" arity=\"-1\"/>\n"},
        {counted, "<cv cs=\"c1 c2 c3\" arity=\"0\"/>\n"},
        {many, "<cv occ=\"3\" nbD=\"2\"/>\n"},
    };
    for (CvCase c : cases) {
        EXPECT_EQ(c.v.getObjectType(), OT_CONCEPT_VECTOR);
        EXPECT_EQ(xmlOf(c.v), c.expected);
    }
    // The constructor takes no occurrence count and leaves it at -1, which the writer omits.
    EXPECT_EQ(ConceptVector_(3, 5, 9, 0).getOccurrences(), -1);
    EXPECT_EQ(counted.getArity(), 0); // never derived from the list

    Cluster_ plain;
    EXPECT_EQ(plain.getObjectType(), OT_CLUSTER);
    EXPECT_EQ(xmlOf(plain), "<cluster>\n</cluster>\n");
    // A threshold of 0 is written because it is not the default: the plain cluster above has none
    // in its output.
    Cluster_ k("K", 5);
    k.setThreshold(0);
    k.setSaturated(true);
    // The first slot is empty and is skipped without a trace. Since the reader fills the first
    // slot first, this group would come back as the first one after a round trip.
    k.setLexGroup2(boost::make_shared<lexGroup_>(LANG_EN, "second", "", false, false, OT_TERM, -1));
    EXPECT_EQ(lines(xmlOf(k)), lines("<cluster id=\"clr5\" name=\"K\" threshold=\"0\" saturated=\"1\">\n"
                                     "<lexGroup name=\"second\" elem=\"tm\">\n</lexGroup>\n</cluster>\n"));
}

// What the writer leaves out reads back as the value it stood for, or as the default.
TEST(LexiconDocument, WrittenVectorsReadBackWithTheirArity) {
    ORVAML d;
    d.setTextModel(boost::make_shared<TextModel_>());
    // This group has the default kind, terms, yet it holds only vectors. They are written by their
    // own kind and read back into it, because elem does not restrict the contents.
    boost::shared_ptr<lexGroup_> g = boost::make_shared<lexGroup_>();
    d.getTextModel()->lexGroups.push_back(g);
    g->elements.push_back(boost::make_shared<ConceptVector_>(2, 1, 1, 0));
    g->elements.push_back(boost::make_shared<ConceptVector_>());
    boost::shared_ptr<ConceptVector_> rare = boost::make_shared<ConceptVector_>(2, 1, 3, 0);
    // An occurrence count of -1 is not written, so it does not survive: the vector comes back with
    // the reader's default of 1, as checked below.
    rare->setOccurrences(-1);
    g->elements.push_back(rare);
    boost::shared_ptr<TermVector_> tv = boost::make_shared<TermVector_>();
    tv->termIds = {1, 2, 3};
    g->elements.push_back(tv);

    ORVAML back = parse(write(d));
    // This refers into the document read back, so back has to live as long as e is used.
    const std::vector<boost::shared_ptr<Object_> >& e = back.getTextModel()->lexGroups.at(0)->elements;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(as<ConceptVector_>(e[0]).getArity(), 2);
    // The 0 survives only because the writer spells it out; had it been left out, the reader would
    // have given 2, as it does for the vector before it.
    EXPECT_EQ(as<ConceptVector_>(e[1]).getArity(), 0);
    EXPECT_EQ(as<ConceptVector_>(e[2]).getOccurrences(), 1);
    // The arity was not set before writing. The writer took 3 from the list of term ids, and the
    // reader got it from the attribute.
    EXPECT_EQ(as<TermVector_>(e[3]).getArity(), 3);
    EXPECT_EQ(back.getTextModel()->lexGroups[0]->getNumOfElements(), 4);
}

} // namespace
