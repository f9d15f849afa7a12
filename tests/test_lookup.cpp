// Lookup: getObjects' walk order by kind and owner, and the finders with their cached maps.
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLUtil.h"
#include "operations/IntIndex.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::doc;
using testsupport::parse;

namespace {

// Checks which objects a document hands out, in which order, and when its cached maps notice a
// change. Most tests parse one fixture text, ask for objects by mask, id, name or role, and
// compare short labels of the results with a written list, so that order and repeats count too.
// The caching tests depend on the order of calls: a first lookup fills a map, the document is
// changed behind it, and the map is then marked out of date. The last tests use graphs and keys
// built in code, for deep nesting on a small stack and for the integer index.
typedef boost::shared_ptr<Object_> ObjectPtr;
typedef std::vector<ObjectPtr> ObjectList;

// Every kind at least twice, spread over different owners: the document's own type container, two
// text services, the text model and the text score.
const char* const kEveryKind =
    "<types role=\"DOC\">\n"
    "<type id=\"y1\" name=\"Person\"/>\n"
    "<type id=\"y2\" name=\"Place\"/>\n"
    "</types>\n"
    "<textService name=\"S1\">\n"
    "<parameters name=\"P1\">\n"
    "<param name=\"Language\">\n<val v=\"en\"/>\n</param>\n"
    "<param name=\"shared\">\n<val v=\"a\"/>\n<val v=\"b\"/>\n</param>\n"
    "</parameters>\n"
    "<types role=\"SVC\">\n<type id=\"y3\" name=\"Thing\"/>\n</types>\n"
    "<defGroup name=\"dg1\" role=\"TLA\">\n<def name=\"d1\"/>\n"
    "<defGroup name=\"inner\" role=\"TLA\">\n<def name=\"d3\"/>\n</defGroup>\n"
    "</defGroup>\n"
    "<lexGroup name=\"svcTerms\" role=\"R\" elem=\"tm\">\n<tm id=\"t10\" f=\"svc\"/>\n</lexGroup>\n"
    "<report name=\"r1\"/>\n"
    "</textService>\n"
    "<textService name=\"S2\">\n"
    "<parameters name=\"P2\">\n<param name=\"shared\">\n<val v=\"c\"/>\n</param>\n</parameters>\n"
    "<defGroup name=\"dg2\" role=\"OTHER\">\n<def name=\"d2\"/>\n</defGroup>\n"
    "<lexGroup name=\"svcCats\" elem=\"category\">\n<category id=\"cat20\" name=\"SvcCat\">\n</category>\n</lexGroup>\n"
    "<report name=\"r2\"/>\n"
    "</textService>\n"
    "<textModel>\n"
    "<view name=\"v\">\n<param name=\"viewParam\">\n<val v=\"x\"/>\n</param>\n</view>\n"
    "<lexGroup name=\"mixed\" role=\"R\" elem=\"tm\">\n"
    "<tm id=\"t1\" f=\"one\"/>\n"
    "<ct id=\"c1\" name=\"same\"/>\n"
    "<tv id=\"r1\" ts=\"t1 t2\"/>\n"
    "<cv id=\"cv1\" cs=\"c1\"/>\n"
    "<cluster id=\"clr1\" name=\"cl\">\n<lexGroup elem=\"ct\">\n<ct id=\"c99\" name=\"inner\"/>\n</lexGroup>\n</cluster>\n"
    "<category id=\"cat1\" name=\"A\">\n"
    "<descriptors id=\"desc1\">\n<td t=\"t1\"/>\n"
    "<descriptors id=\"desc2\">\n<cd c=\"c1\"/>\n<descriptors id=\"desc5\">\n<ld l=\"clr1\"/>\n</descriptors>\n"
    "<yd y=\"y2\"/>\n</descriptors>\n"
    "<sd s=\"x\"/>\n<descriptors id=\"desc6\">\n<cd c=\"c2\"/>\n</descriptors>\n</descriptors>\n"
    "<descriptors id=\"desc3\">\n<yd y=\"y1\"/>\n</descriptors>\n"
    "<category id=\"cat2\" name=\"B\">\n"
    "<descriptors id=\"desc4\">\n<td t=\"t2\"/>\n</descriptors>\n"
    "<category id=\"cat3\" name=\"C\">\n</category>\n"
    "</category>\n"
    "<category id=\"cat4\" name=\"D\">\n</category>\n"
    "</category>\n"
    "</lexGroup>\n"
    "<lexGroup name=\"second\" elem=\"tm\">\n"
    "<tm id=\"t2\" f=\"two\"/>\n"
    "<tm id=\"t1\" f=\"another one\"/>\n"
    "<ct id=\"c2\" name=\"same\"/>\n"
    "<tv id=\"r2\" ts=\"t2 t1\"/>\n"
    "<cv id=\"cv2\" cs=\"c2\"/>\n"
    "<cluster id=\"clr2\" name=\"cl2\">\n</cluster>\n"
    "</lexGroup>\n"
    "<index role=\"modelIdx\">\n"
    "<file path=\"f1\">\n"
    "<doc extracId=\"e1\">\n"
    "<seg nbW=\"1\">\n<match conf=\"11\" m=\"cat1\">\n</match>\n</seg>\n"
    "<seg nbW=\"2\">\n<match conf=\"12\" m=\"cat2\">\n</match>\n</seg>\n"
    "</doc>\n"
    "<doc extracId=\"e2\">\n</doc>\n"
    "</file>\n"
    "<file path=\"f2\">\n<doc extracId=\"e3\">\n<seg nbW=\"3\">\n</seg>\n</doc>\n</file>\n"
    "<match conf=\"99\" m=\"cat1\">\n</match>\n"
    "</index>\n"
    "</textModel>\n"
    "<textScore>\n"
    "<lexGroup name=\"scores\" elem=\"category\">\n"
    "<category id=\"cat30\" name=\"Scored\">\n<descriptors id=\"desc30\">\n<sd s=\"scored\"/>\n</descriptors>\n</category>\n"
    "<tm id=\"t30\" f=\"scored term\"/>\n"
    "</lexGroup>\n"
    "<index role=\"scoreIdx\">\n"
    "<file path=\"f3\">\n<doc extracId=\"e4\">\n<seg nbW=\"4\">\n<match conf=\"14\" m=\"cat30\">\n</match>\n</seg>\n</doc>\n</file>\n"
    "<match conf=\"98\" m=\"cat30\">\n</match>\n"
    "</index>\n"
    "</textScore>\n";

// A short readable name for an object: its id string when it has an id of its own, else its kind
// and what tells it apart.
std::string label(const ObjectPtr& o) {
    // A null gets a label of its own because one test starts with a null in the list to see
    // whether a finder keeps what was there.
    if (!o) return "<null>";
    std::string s;
    switch (o->getObjectType()) {
    case OT_TERM: case OT_CONCEPT: case OT_TYPE: case OT_CONCEPT_VECTOR: case OT_TERM_VECTOR:
    case OT_CLUSTER: case OT_CATEGORY: case OT_DESCRIPTOR_CONTAINER:
        // The kind chooses the prefix, so term 1 becomes "t1" and concept 1 becomes "c1". The
        // casts in this switch are to references: an object whose kind does not fit its class
        // throws std::bad_cast and fails the test instead of getting a wrong label.
        ORVAMLUtil::setIDToString(o->getObjectType(), dynamic_cast<RefObject_&>(*o).getID(), s);
        return s;
    case OT_DOCUMENT: return "doc:" + dynamic_cast<Document_&>(*o).getExtractorID();
    case OT_FILE: return "file:" + dynamic_cast<File_&>(*o).getPath();
    // Segments and matches are told apart by a number the fixture gives each of them: nbW 1 to 4
    // for segments and conf 11, 12, 14, 98 and 99 for matches. New ones need values of their own,
    // or two objects would share a label.
    case OT_SEGMENT: return "seg:" + std::to_string(dynamic_cast<Segment_&>(*o).getWordTokenCount());
    case OT_MATCH: return "match:" + std::to_string(dynamic_cast<Match_&>(*o).getConfidence());
    case OT_DESCRIPTOR: {
        Descriptor_& d = dynamic_cast<Descriptor_&>(*o);
        // A string descriptor refers to no object, so its text stands in for an id. The others
        // show the object they point at, with an arrow that keeps the descriptor "->t1" apart from
        // the term "t1" in a mixed list.
        if (d.getRefObjectType() == OT_STRING) return "sd:" + d.getSubstring();
        ORVAMLUtil::setIDToString(d.getRefObjectType(), d.getRefObjectID(), s);
        return "->" + s;
    }
    case OT_VIEW: return "view:" + dynamic_cast<Name_&>(*o).getName();
    case OT_LEX_GROUP: return "group:" + dynamic_cast<Name_&>(*o).getName();
    case OT_TEXT_SERVICE: return "service:" + dynamic_cast<Name_&>(*o).getName();
    case OT_PARAMETER: return "param:" + dynamic_cast<Name_&>(*o).getName();
    case OT_REPORT: return "report:" + dynamic_cast<Name_&>(*o).getName();
    case OT_DEF: return "def:" + dynamic_cast<Name_&>(*o).getName();
    case OT_DEF_GROUP: return "defGroup:" + dynamic_cast<Name_&>(*o).getName();
    case OT_PARAMETER_CONTAINER: return "params:" + dynamic_cast<Name_&>(*o).getName();
    case OT_INDEX: return "index:" + dynamic_cast<Role_&>(*o).getRole();
    case OT_TYPE_CONTAINER: return "types:" + dynamic_cast<Role_&>(*o).getRole();
    case OT_TEXT_MODEL: return "model";
    case OT_TEXT_SCORE: return "score";
    // An unexpected kind still gets a label, so it shows up as a difference between two lists.
    default: return "kind " + std::to_string(o->getObjectType());
    }
}

// Order and repeats are kept, so comparing two label lists checks the walk itself and not just the
// set of objects found.
std::vector<std::string> labels(const ObjectList& list) {
    std::vector<std::string> out;
    for (const ObjectPtr& o : list) out.push_back(label(o));
    return out;
}

// An owner of 0 stands for no restriction. The list is new for each call, so nothing carries over
// between the rows of a table.
std::vector<std::string> objects(ORVAML& d, int mask, ObjectType owner = ObjectType(0)) {
    ObjectList found;
    d.getObjects(mask, found, owner);
    return labels(found);
}

typedef std::vector<std::string> Labels;

// The mask is an int because a row may join several kinds with a bitwise or. The owner is an int
// so that a plain 0 can be written in the table, and it is cast to ObjectType at the call.
struct WalkCase {
    const char* what;
    int mask;
    int owner;
    Labels expected;
};

// gtest builds a new fixture object for each TEST_F, so each test starts with a freshly parsed
// document and unfilled maps, and may change the graph without disturbing the others.
class Lookup : public testing::Test {
protected:
    Lookup() : d(parse(doc(kEveryKind))) {}
    ORVAML d;
};

TEST_F(Lookup, GetObjectsWalksEachKindInItsOrderAndOwner) {
    // In the descriptor row, desc1 holds t1, desc2, sd x and desc6 in that order in the text, but
    // the walk gives ->t1 and sd:x first, then desc2 with all that is below it, then desc6. In the
    // rows for parameter containers the view is listed as well, after P1 and P2, although its own
    // kind is OT_VIEW.
    const WalkCase cases[] = {
        {"nothing", 0, 0, {}},
        {"no section uses these bits", OT_STRING | 0x4000000, 0, {}},
        // Groups of the model, then of each service, then of the score; a cluster's own groups
        // are not visited.
        {"terms", OT_TERM, 0, {"t1", "t2", "t1", "t10", "t30"}},
        {"terms of the services", OT_TERM, OT_TEXT_SERVICE, {"t10"}},
        {"terms of the score", OT_TERM, OT_TEXT_SCORE, {"t30"}},
        {"terms of an owner that owns none", OT_TERM, OT_TERM, {}},
        {"element kinds", OT_CONCEPT | OT_CONCEPT_VECTOR | OT_TERM_VECTOR | OT_CLUSTER, 0,
         {"c1", "r1", "cv1", "clr1", "c2", "r2", "cv2", "clr2"}},
        {"categories in pre-order", OT_CATEGORY, 0, {"cat1", "cat2", "cat3", "cat4", "cat20", "cat30"}},
        // A container's own descriptors come before its nested containers; a category's
        // containers before its descendants'.
        {"descriptor walk", OT_DESCRIPTOR | OT_DESCRIPTOR_CONTAINER, OT_TEXT_MODEL,
         {"desc1", "->t1", "sd:x", "desc2", "->c1", "->y2", "desc5", "->clr1", "desc6", "->c2", "desc3", "->y1",
          "desc4", "->t2"}},
        {"descriptors only", OT_DESCRIPTOR, 0,
         {"->t1", "sd:x", "->c1", "->y2", "->clr1", "->c2", "->y1", "->t2", "sd:scored"}},
        {"containers only", OT_DESCRIPTOR_CONTAINER, 0, {"desc1", "desc2", "desc5", "desc6", "desc3", "desc4", "desc30"}},
        {"categories before their descriptors", OT_CATEGORY | OT_DESCRIPTOR, OT_TEXT_SCORE, {"cat30", "sd:scored"}},
        {"types", OT_TYPE, 0, {"y1", "y2", "y3"}},
        {"types of the services", OT_TYPE, OT_TEXT_SERVICE, {"y3"}},
        {"no types in the model", OT_TYPE, OT_TEXT_MODEL, {}},
        // Depth first; the matches held by an index itself are never collected.
        {"index contents", OT_FILE | OT_DOCUMENT | OT_SEGMENT | OT_MATCH, 0,
         {"file:f1", "doc:e1", "seg:1", "match:11", "seg:2", "match:12", "doc:e2", "file:f2", "doc:e3", "seg:3",
          "file:f3", "doc:e4", "seg:4", "match:14"}},
        {"matches", OT_MATCH, 0, {"match:11", "match:12", "match:14"}},
        {"documents of the score", OT_DOCUMENT, OT_TEXT_SCORE, {"doc:e4"}},
        {"view, whatever the owner", OT_VIEW, OT_TEXT_SCORE, {"view:v"}},
        {"groups", OT_LEX_GROUP, 0, {"group:mixed", "group:second", "group:svcTerms", "group:svcCats", "group:scores"}},
        {"groups of the model", OT_LEX_GROUP, OT_TEXT_MODEL, {"group:mixed", "group:second"}},
        {"indexes", OT_INDEX, 0, {"index:modelIdx", "index:scoreIdx"}},
        {"index of the score", OT_INDEX, OT_TEXT_SCORE, {"index:scoreIdx"}},
        {"top objects", OT_TEXT_SERVICE | OT_TEXT_MODEL | OT_TEXT_SCORE, 0, {"service:S1", "service:S2", "model", "score"}},
        {"parameters, whatever the owner", OT_PARAMETER, OT_TEXT_SCORE,
         {"param:Language", "param:shared", "param:shared", "param:viewParam"}},
        {"reports, whatever the owner", OT_REPORT, OT_TEXT_MODEL, {"report:r1", "report:r2"}},
        {"top definition groups only", OT_DEF | OT_DEF_GROUP, OT_TEXT_SCORE,
         {"defGroup:dg1", "def:d1", "defGroup:dg2", "def:d2"}},
        {"defs", OT_DEF, 0, {"def:d1", "def:d2"}},
        {"parameter containers", OT_PARAMETER_CONTAINER, 0, {"params:P1", "params:P2", "view:v"}},
        {"parameter containers of the view", OT_PARAMETER_CONTAINER, OT_VIEW, {"view:v"}},
        {"parameter containers of the model", OT_PARAMETER_CONTAINER, OT_TEXT_MODEL, {}},
        {"type containers", OT_TYPE_CONTAINER, 0, {"types:DOC", "types:SVC"}},
        {"type containers of the services", OT_TYPE_CONTAINER, OT_TEXT_SERVICE, {"types:SVC"}},
        {"type containers of the model", OT_TYPE_CONTAINER, OT_TEXT_MODEL, {}},
        // Sections run in their own order, not in the order of the bits.
        {"descriptors before types", OT_DESCRIPTOR | OT_TYPE, OT_TEXT_SCORE, {"sd:scored"}},
        {"matches before groups", OT_MATCH | OT_LEX_GROUP, OT_TEXT_SCORE, {"match:14", "group:scores"}},
        {"parameter containers before type containers", OT_TYPE_CONTAINER | OT_PARAMETER_CONTAINER, OT_TEXT_SERVICE,
         {"params:P1", "params:P2", "types:SVC"}},
        {"unknown owner keeps the unrestricted sections", OT_LEX_GROUP | OT_REPORT, OT_CATEGORY,
         {"report:r1", "report:r2"}},
    };
    for (const WalkCase& c : cases) {
        // Names the row in a failure, since all rows share one assertion.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(objects(d, c.mask, ObjectType(c.owner)), c.expected);
    }
}

TEST_F(Lookup, GetObjectsEmptiesTheListFirstAndListsSharedElementsOncePerGroup) {
    // Three nulls are put in beforehand. A mask of 0 collects nothing, so an empty list afterwards
    // shows that getObjects clears it even when it has nothing to add.
    ObjectList found(3, ObjectPtr());
    d.getObjects(0, found);
    EXPECT_TRUE(found.empty());

    boost::shared_ptr<TextModel_> model = d.getTextModel();
    ObjectPtr t2 = model->lexGroups[1]->elements[0];
    // The first group now ends with the very term that the second group begins with. The walk does
    // not drop repeats, so the terms of the model read t1, t2 from the first group and t2, t1 from
    // the second.
    model->lexGroups[0]->elements.push_back(t2);
    d.getObjects(OT_TERM, found, OT_TEXT_MODEL);
    ASSERT_EQ(labels(found), (Labels{"t1", "t2", "t2", "t1"}));
    // Equal labels could come from two terms with the same id; equal pointers show that it is one
    // object listed twice.
    EXPECT_EQ(found[1], found[2]);
}

// The typed listing gives what the untyped one gives, each as its own class; on a const document too.
template <class T>
void expectTypedListing(const ORVAML& d, ObjectType owner = ObjectType(0)) {
    // The untyped call takes its mask from objectTypesOf, so both listings ask for the same kinds
    // under the same owner and must agree position by position.
    std::vector<boost::shared_ptr<T> > typed = d.getObjects<T>(owner);
    ObjectList untyped;
    d.getObjects(objectTypesOf<T>(), untyped, owner);
    // The fatal form is needed here: with lists of different length the loop below would index
    // past the end of the shorter one. It leaves just this helper, and the calling test goes on
    // with the next class.
    ASSERT_EQ(typed.size(), untyped.size()) << typeid(T).name();
    for (std::size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(typed[i].get(), untyped[i].get());
}

TEST_F(Lookup, TypedListingsNeedNoCasts) {
    const ORVAML& view = d;
    expectTypedListing<Term_>(view);
    expectTypedListing<Term_>(view, OT_TEXT_SCORE);
    expectTypedListing<Concept_>(view);
    expectTypedListing<Type_>(view);
    expectTypedListing<Category_>(view);
    expectTypedListing<Descriptor_>(view);
    expectTypedListing<DescriptorContainer_>(view);
    expectTypedListing<File_>(view);
    expectTypedListing<Document_>(view);
    expectTypedListing<Segment_>(view);
    expectTypedListing<Match_>(view);
    expectTypedListing<lexGroup_>(view);
    expectTypedListing<TextService_>(view);
    expectTypedListing<Parameter_>(view);
    expectTypedListing<ParameterContainer_>(view); // the view among them
    expectTypedListing<TypeContainer_>(view);
    std::vector<boost::shared_ptr<Term_> > terms = view.getObjects<Term_>();
    // The five are t1, t2 and the second t1 from the model, t10 from service S1 and t30 from the
    // score.
    ASSERT_EQ(terms.size(), 5u);
    EXPECT_EQ(terms[0]->getID(), 1);
    // An object given a term's kind that is no term is left out rather than handed over as one.
    boost::shared_ptr<Concept_> impostor = boost::make_shared<Concept_>();
    impostor->setObjectType(OT_TERM);
    d.getTextModel()->lexGroups[0]->elements.push_back(impostor);
    EXPECT_EQ(view.getObjects<Term_>().size(), 5u);
    ObjectList untyped;
    view.getObjects(OT_TERM, untyped);
    // The untyped listing goes by the kind an object states, so the concept marked as a term
    // counts and gives 5 + 1 = 6. The typed one also looks at the class and stays at 5.
    EXPECT_EQ(untyped.size(), 6u);
}

// Every lookup answers on a const document as on the same document not const, filling its caches.
TEST_F(Lookup, LookupsWorkOnAConstDocument) {
    // This is a reference to the fixture's document and not a copy, so both names share one set of
    // caches. The first lookup on either of them fills the map that the other then reads.
    const ORVAML& c = d;
    ASSERT_TRUE(c.findObjectByID("t1"));
    EXPECT_EQ(c.findObjectByID("t1"), d.findObjectByID("t1"));
    EXPECT_EQ(c.findObjectByID(2, OT_CONCEPT), d.findObjectByID("c2"));
    ObjectList byName, byNameMutable, byRole, byRoleMutable;
    c.findObjectsByName("Person", OT_TYPE, byName);
    d.findObjectsByName("Person", OT_TYPE, byNameMutable);
    EXPECT_EQ(byName, byNameMutable);
    // The size is checked as well because two empty lists would also compare equal.
    EXPECT_EQ(byName.size(), 1u);
    c.findObjectsByRole("SVC", OT_TYPE_CONTAINER, byRole);
    d.findObjectsByRole("SVC", OT_TYPE_CONTAINER, byRoleMutable);
    EXPECT_EQ(byRole, byRoleMutable);
    EXPECT_EQ(byRole.size(), 1u);
    std::vector<std::string> values;
    c.getParamValues("shared", values);
    // The parameter named "shared" occurs in both services. Its values are gathered across them in
    // document order: a and b from S1, then c from S2.
    EXPECT_EQ(values, (std::vector<std::string>{"a", "b", "c"}));
    std::map<int, std::string> types;
    c.getTypesMap(types);
    // The fixture has three types but the map has two entries, as many as the document's own
    // container holds. The third type, y3, belongs to service S1.
    EXPECT_EQ(types.size(), 2u);
    EXPECT_EQ(c.getModelType(), d.getModelType());
    EXPECT_EQ(c.checkForStringDescriptors(), d.checkForStringDescriptors());
    EXPECT_EQ(c.checkForTLADescriptors(), d.checkForTLADescriptors());
    EXPECT_EQ(c.checkForTLAPatterns(), d.checkForTLAPatterns());
}

TEST_F(Lookup, GetObjectsWithoutModelOrScoreFindsWhatTheServicesHold) {
    // Both setters are given null pointers, which leaves a document with types and services alone.
    // The walk must then skip the sections of the model and the score without following the null.
    d.setTextModel(boost::shared_ptr<TextModel_>());
    d.setTextScore(boost::shared_ptr<TextScore_>());
    // Of the five kinds asked for, one object is left: cat20, in a group of service S2. The view,
    // the indexes and their matches went with the model and the score.
    EXPECT_EQ(objects(d, OT_CATEGORY | OT_VIEW | OT_INDEX | OT_MATCH | OT_TEXT_MODEL), (Labels{"cat20"}));
    EXPECT_EQ(objects(d, OT_PARAMETER_CONTAINER), (Labels{"params:P1", "params:P2"}));
    ORVAML empty;
    // A mask of -1 has all bits set, so each section of the walk runs on a document that has
    // nothing to give.
    EXPECT_TRUE(objects(empty, -1).empty());
}

TEST_F(Lookup, FindObjectByIdKeepsTheFirstObjectInWalkOrder) {
    ObjectList terms;
    d.getObjects(OT_TERM, terms);
    ASSERT_EQ(labels(terms)[0], "t1");
    // The fixture has two terms with id t1, at positions 0 and 2 of the walk. The map keeps the
    // one it meets first, and both forms of the finder, by text and by number with kind, must
    // return that one.
    EXPECT_EQ(d.findObjectByID("t1"), terms[0]);
    EXPECT_EQ(d.findObjectByID(1, OT_TERM), terms[0]);
    EXPECT_NE(d.findObjectByID("t1"), terms[2]);

    // Documents read from a file have no id: all are "d-1", and the first one answers.
    ObjectList documents;
    d.getObjects(OT_DOCUMENT, documents);
    EXPECT_EQ(d.findObjectByID("d-1"), documents.at(0));

    // The first nine rows are ids that must be found. The others must find nothing: c99 sits in a
    // cluster's own group, which the walk does not visit, t01 is not the way id 1 is written, and
    // t2147483648 and t-2147483649 lie just outside a 32-bit int.
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"c2", "c2"}, {"y3", "y3"}, {"cv2", "cv2"}, {"r2", "r2"}, {"clr1", "clr1"}, {"cat3", "cat3"},
        {"cat30", "cat30"}, {"desc5", "desc5"}, {"t30", "t30"},
        // Exact keys only; kinds without an id prefix of their own are never entered.
        {"T1", ""}, {" t1", ""}, {"t1 ", ""}, {"t01", ""}, {"t", ""}, {"", ""}, {"c99", ""}, {"t99", ""},
        {"t+1", ""}, {"t-0", ""}, {"t1x", ""}, {"t2147483648", ""}, {"t-2147483649", ""}, {"x1", ""},
        {"tm1", ""}, {"ct1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ObjectPtr found = d.findObjectByID(c.id);
        EXPECT_EQ(found ? label(found) : "", c.expected);
    }
    // Groups and indexes take no part in the id map, so asking for one by number finds nothing and
    // does not fail.
    EXPECT_FALSE(d.findObjectByID(7, OT_LEX_GROUP));
    EXPECT_FALSE(d.findObjectByID(1, OT_INDEX));
    EXPECT_EQ(label(d.findObjectByID(2, OT_CATEGORY)), "cat2");
}

TEST_F(Lookup, IdMapStaysAsFilledUntilMarkedOutOfDate) {
    // This lookup fills the id map and has to come before the changes below. Without it the map
    // would be filled after them, and y50 would be found at once. The pointer also keeps the old
    // t2 alive once it leaves the model.
    ObjectPtr firstT2 = d.findObjectByID("t2");
    ASSERT_TRUE(firstT2);

    boost::shared_ptr<Type_> added = boost::make_shared<Type_>();
    added->setID(50);
    d.documentTypeContainers[0]->types.push_back(added);
    // A replacement for t2 that walks first, with the old t2 taken out of the model.
    boost::shared_ptr<TextModel_> model = d.getTextModel();
    std::vector<ObjectPtr>& second = model->lexGroups[1]->elements;
    second.erase(second.begin());
    boost::shared_ptr<Term_> newT2 = boost::make_shared<Term_>();
    newT2->setID(2);
    // At the very front of the first group, the new term comes before any other in the walk. A map
    // filled from nothing would therefore give it for t2.
    model->lexGroups[0]->elements.insert(model->lexGroups[0]->elements.begin(), newT2);

    // The type is in the graph already, but a filled map is not compared with the graph, so a new
    // object stays unknown until the map is marked.
    EXPECT_FALSE(d.findObjectByID("y50"));
    d.setIdMapOutOfDate();
    EXPECT_EQ(d.findObjectByID("y50"), added);
    // Refilling adds ids that were missing and leaves an entry whose object still has that id. The
    // old t2 thus keeps answering, although it is no longer in the model and another term with id
    // 2 now is.
    EXPECT_EQ(d.findObjectByID("t2"), firstT2);

    // A copy takes the map as it is, and its state with it.
    ORVAML copy(d);
    boost::shared_ptr<Type_> later = boost::make_shared<Type_>();
    later->setID(51);
    d.documentTypeContainers[0]->types.push_back(later);
    // Had the copy filled a map of its own, it would have found the replacement, which walks
    // first. Getting the old t2 shows that the entries were copied.
    EXPECT_EQ(copy.findObjectByID("t2"), firstT2);
    EXPECT_FALSE(copy.findObjectByID("y51"));
    copy.setIdMapOutOfDate();
    // The type was added through d and is found through the copy, so the two documents share the
    // type container. A change made to it through one is seen by the other once its map is
    // refilled.
    EXPECT_EQ(copy.findObjectByID("y51"), later);
}

// Serves the lookups by name and by role alike; the key is whichever of the two the test passes
// on.
struct FindCase {
    const char* key;
    ObjectType kind;
    Labels expected;
};

TEST_F(Lookup, FindObjectsByNameMatchesExactNameAndKind) {
    // Unlike getObjects, this finder appends to the list. The null put in first must still be
    // there, ahead of c1 and c2, so a caller that reuses a list has to clear it.
    ObjectList before(1, ObjectPtr());
    d.findObjectsByName("same", OT_CONCEPT, before);
    EXPECT_EQ(labels(before), (Labels{"<null>", "c1", "c2"}));

    const FindCase cases[] = {
        {"Person", OT_TYPE, {"y1"}},
        {"Thing", OT_TYPE, {"y3"}},
        {"cl", OT_CLUSTER, {"clr1"}},
        {"B", OT_CATEGORY, {"cat2"}},
        {"mixed", OT_LEX_GROUP, {"group:mixed"}},
        {"S2", OT_TEXT_SERVICE, {"service:S2"}},
        {"shared", OT_PARAMETER, {"param:shared", "param:shared"}},
        {"r2", OT_REPORT, {"report:r2"}},
        {"d1", OT_DEF, {"def:d1"}},
        {"dg2", OT_DEF_GROUP, {"defGroup:dg2"}},
        {"P1", OT_PARAMETER_CONTAINER, {"params:P1"}},
        {"same", ObjectType(OT_CONCEPT | OT_TYPE), {}},
        {"Same", OT_CONCEPT, {}},
        {"same", OT_TYPE, {}},
        // The view carries its own kind and is not entered; nor are a cluster's own groups or
        // definition sub-groups.
        {"v", OT_VIEW, {}},
        {"v", OT_PARAMETER_CONTAINER, {}},
        {"inner", OT_CONCEPT, {}},
        {"d3", OT_DEF, {}},
    };
    // The kind is matched as one exact value and not as a mask: "same" with OT_CONCEPT | OT_TYPE
    // finds nothing, although two concepts have that name.
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.key);
        ObjectList found;
        d.findObjectsByName(c.key, c.kind, found);
        EXPECT_EQ(labels(found), c.expected);
    }
}

// Many names, most shared by several objects: each name's objects come back in document order,
// and names that are not there find nothing.
TEST(LookupNames, ManySharedNamesKeepDocumentOrder) {
    ORVAML d;
    boost::shared_ptr<TextModel_> model = boost::make_shared<TextModel_>();
    boost::shared_ptr<lexGroup_> group = boost::make_shared<lexGroup_>();
    for (int i = 0; i < 3000; ++i) {
        // The remainder shares 700 names among 3000 concepts. Since 3000 is 4 * 700 + 200, the
        // names n0 to n199 belong to five concepts each and n200 to n699 to four. The id is the
        // position in the group, so a list of ids shows the order directly.
        boost::shared_ptr<Concept_> c = boost::make_shared<Concept_>("n" + std::to_string(i % 700), 1, i);
        group->elements.push_back(c);
    }
    model->lexGroups.push_back(group);
    d.setTextModel(model);
    for (int name : {0, 5, 299, 699}) {
        ObjectList found;
        d.findObjectsByName("n" + std::to_string(name), OT_CONCEPT, found);
        std::vector<int> ids;
        for (const ObjectPtr& o : found) ids.push_back(boost::dynamic_pointer_cast<Concept_>(o)->getID());
        std::vector<int> expected;
        // For name 5 this gives 5, 705, 1405, 2105 and 2805; for 699 it gives 699, 1399, 2099 and
        // 2799.
        for (int i = name; i < 3000; i += 700) expected.push_back(i);
        EXPECT_EQ(ids, expected) << name;
    }
    ObjectList none;
    // n700 is one past the last name in use. One list serves both calls because each would append
    // whatever it found.
    d.findObjectsByName("n700", OT_CONCEPT, none);
    d.findObjectsByName("", OT_CONCEPT, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(Lookup, NameAndRoleMapsAreFilledOnce) {
    ObjectList found;
    d.findObjectsByName("Person", OT_TYPE, found);
    // The role lookup appends to the same list, which then holds y1 at 0, the group "mixed" at 1
    // and "svcTerms" at 2. The casts below rely on these positions, and the two calls also fill
    // both maps before anything is renamed.
    d.findObjectsByRole("R", OT_LEX_GROUP, found);
    ASSERT_EQ(found.size(), 3u);

    boost::dynamic_pointer_cast<Type_>(found[0])->setName("Human");
    boost::dynamic_pointer_cast<lexGroup_>(found[1])->setRole("Q");
    boost::shared_ptr<Concept_> added = boost::make_shared<Concept_>();
    added->setName("same");
    d.getTextModel()->lexGroups[0]->elements.push_back(added);
    // This marks the id map alone. The lookups that follow must still answer from the name and
    // role maps as they were first filled.
    d.setIdMapOutOfDate();

    ObjectList person, human, same, r, q;
    d.findObjectsByName("Person", OT_TYPE, person);
    d.findObjectsByName("Human", OT_TYPE, human);
    d.findObjectsByName("same", OT_CONCEPT, same);
    d.findObjectsByRole("R", OT_LEX_GROUP, r);
    d.findObjectsByRole("Q", OT_LEX_GROUP, q);
    // The type is now called Human but is still filed under Person, and its new name is not known
    // yet. In the same way the added concept is missing from "same".
    EXPECT_EQ(person.size(), 1u);
    EXPECT_TRUE(human.empty());
    EXPECT_EQ(labels(same), (Labels{"c1", "c2"}));
    EXPECT_EQ(labels(r), (Labels{"group:mixed", "group:svcTerms"}));
    EXPECT_TRUE(q.empty());

    // Marked out of date, both maps are filled afresh: names and roles as they are now.
    d.setLookupMapsOutOfDate();
    // The finders append, so without clearing, the results from before would be counted again.
    person.clear(), human.clear(), same.clear(), r.clear(), q.clear();
    d.findObjectsByName("Person", OT_TYPE, person);
    d.findObjectsByName("Human", OT_TYPE, human);
    d.findObjectsByName("same", OT_CONCEPT, same);
    d.findObjectsByRole("R", OT_LEX_GROUP, r);
    d.findObjectsByRole("Q", OT_LEX_GROUP, q);
    EXPECT_TRUE(person.empty());
    EXPECT_EQ(labels(human), (Labels{"y1"}));
    EXPECT_EQ(same.size(), 3u);
    // The new concept is looked for by pointer, because it was never given an id that a label
    // could show.
    EXPECT_EQ(std::count(same.begin(), same.end(), ObjectPtr(added)), 1);
    EXPECT_EQ(labels(r), (Labels{"group:svcTerms"}));
    EXPECT_EQ(labels(q), (Labels{"group:mixed"}));
}

// A saved project and a new extraction that numbers the same two types the other way round.
TEST(LookupAfterMerge, RenumberedObjectsAreFoundUnderTheirNewIds) {
    ORVAML project = parse(doc("<types>\n<type id=\"y3\" name=\"Alpha\"/>\n<type id=\"y7\" name=\"Beta\"/>\n"
                               "<type id=\"y9\" name=\"Kept\"/>\n</types>\n"));
    ORVAML extraction = parse(doc("<types>\n<type id=\"y7\" name=\"Alpha\"/>\n<type id=\"y3\" name=\"Beta\"/>\n"
                                  "<type id=\"y5\" name=\"Gamma\"/>\n</types>\n"));
    // These lookups fill the id map under the old numbers before the merge. The merge then has to
    // deal with entries that have become wrong, which an unfilled map would not test.
    const ObjectPtr alpha = project.findObjectByID(3, OT_TYPE), beta = project.findObjectByID(7, OT_TYPE);
    const ObjectPtr kept = project.findObjectByID(9, OT_TYPE);
    ASSERT_TRUE(alpha && beta && kept);
    project.merge(extraction, false);
    // Taken out of the model, a type that kept its id stays findable.
    project.documentTypeContainers[0]->types.erase(project.documentTypeContainers[0]->types.begin() + 2);
    project.setIdMapOutOfDate();
    // The project's own Alpha object stays and takes the extraction's number 7, while Beta takes
    // 3, so the two have swapped ids. Both old entries must give way, whereas the entry for y9
    // below stays because its object still has that id.
    EXPECT_EQ(project.findObjectByID(7, OT_TYPE), alpha);
    EXPECT_EQ(project.findObjectByID(3, OT_TYPE), beta);
    EXPECT_EQ(project.findObjectByID(9, OT_TYPE), kept);
    // Comparing pointers shows that the merge took over the extraction's Gamma object itself and
    // made no copy, so both documents now refer to it.
    EXPECT_EQ(project.findObjectByID(5, OT_TYPE), extraction.documentTypeContainers[0]->types[2]);
}

TEST_F(Lookup, FindObjectsByRoleCoversGroupsIndexesAndTypeContainers) {
    const FindCase cases[] = {
        {"R", OT_LEX_GROUP, {"group:mixed", "group:svcTerms"}},
        {"TLA", OT_DEF_GROUP, {"defGroup:dg1"}}, // the sub-group of the same role is not visited
        {"tla", OT_DEF_GROUP, {}},
        {"modelIdx", OT_INDEX, {"index:modelIdx"}},
        {"SVC", OT_TYPE_CONTAINER, {"types:SVC"}},
        {"DOC", OT_TYPE_CONTAINER, {"types:DOC"}},
        {"R", OT_INDEX, {}},
        {"", OT_LEX_GROUP, {"group:second", "group:svcCats", "group:scores"}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.key);
        ObjectList found;
        // The list is new for each row, since this finder appends as the one by name does. The
        // text must match exactly: TLA finds dg1 and tla finds nothing. The kind must match as
        // well, so R finds groups but no index.
        d.findObjectsByRole(c.key, c.kind, found);
        EXPECT_EQ(labels(found), c.expected);
    }
}

// Runs `body` on a thread with a 1 MB stack.
template <class Body>
void onSmallStack(Body body) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    // The size is 1 << 20 bytes, or 1,048,576. The assertions return from this function early, so
    // the body would then not run and the caller's results would keep their starting values.
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 1 << 20), 0);
    pthread_t thread;
    // pthread_create takes a plain function pointer. A lambda without captures converts to one,
    // and the body reaches it through the void pointer.
    auto run = [](void* p) -> void* {
        (*static_cast<Body*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &body), 0);
    // The join has to come before the return: the thread uses the local body through its address,
    // and the caller reads the results the body wrote.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(LookupDepth, DeepCategoryAndRuleChainsAreWalkedOnASmallStack) {
    // At this depth a 1 MB stack leaves about 52 bytes per level (1,048,576 / 20,000), less than a
    // recursive walk would need for its frames. The walks must therefore keep their pending work
    // off the call stack.
    const int depth = 20000;
    ORVAML d;
    d.setTextModel(boost::make_shared<TextModel_>());
    boost::shared_ptr<lexGroup_> group = boost::make_shared<lexGroup_>();
    group->setGroupObjectType(OT_CATEGORY);
    group->setRole("GETVIEW");
    d.getTextModel()->lexGroups.push_back(group);

    std::vector<boost::shared_ptr<Category_> > categories;
    std::vector<boost::shared_ptr<DescriptorContainer_> > containers;
    for (int i = 0; i < depth; ++i) {
        categories.push_back(boost::make_shared<Category_>("c", i, false));
        // The first category goes into the group, and each later one goes under the one before it,
        // which makes a single chain. Containers are chained likewise, but all under the first
        // category, so the two chains are tested apart.
        if (i == 0)
            group->elements.push_back(categories.back());
        else
            categories[i - 1]->subCategories.push_back(categories.back());
        containers.push_back(boost::make_shared<DescriptorContainer_>());
        containers.back()->setID(i);
        if (i == 0)
            categories.back()->descriptorContainers.push_back(containers.back());
        else
            containers[i - 1]->descriptors.push_back(containers.back());
    }
    boost::shared_ptr<Descriptor_> text = boost::make_shared<Descriptor_>();
    // The one string descriptor hangs at the very bottom of the container chain, so the check for
    // string descriptors can see it only by walking all 20,000 levels.
    text->setRefObjectType(OT_STRING);
    containers.back()->descriptors.push_back(text);

    std::size_t categoryCount = 0, ruleCount = 0;
    ObjectPtr deepest;
    int bits = 0;
    // Just the lookups run on the small stack. What they find is written to variables outside and
    // asserted after the thread has ended.
    onSmallStack([&] {
        ObjectList found;
        d.getObjects(OT_CATEGORY, found);
        categoryCount = found.size();
        // The same list can be used again because getObjects empties it, so the second count does
        // not include the categories.
        d.getObjects(OT_DESCRIPTOR | OT_DESCRIPTOR_CONTAINER, found);
        ruleCount = found.size();
        deepest = d.findObjectByID("cat" + std::to_string(depth - 1));
        bits = d.checkForStringDescriptors();
    });
    EXPECT_EQ(categoryCount, static_cast<std::size_t>(depth));
    // 20,000 containers and the one descriptor at the bottom.
    EXPECT_EQ(ruleCount, static_cast<std::size_t>(depth + 1));
    EXPECT_EQ(deepest, categories.back());
    EXPECT_EQ(bits, 1);

    // Unlinked level by level so that the test's own teardown stays shallow too.
    d = ORVAML();
    for (boost::shared_ptr<Category_>& c : categories) c->subCategories.clear();
    for (boost::shared_ptr<DescriptorContainer_>& c : containers) c->descriptors.clear();
}

} // namespace

// The index behind the id map and the lead-term chains: pages of direct values for keys in dense
// runs, a hash table for sparse ones (switched to on the way, the values kept), and keys past the
// range it was set up for still taken.
TEST(IntIndex, AnswersAsAMapForDenseSparseAndUnforeseenKeys) {
    std::vector<std::int64_t> dense, runs, falling, sparse, denseThenSparse, extremes;
    // One key in seven runs backwards, which also makes repeats: position 3 gives 2996 and so does
    // position 2995. Such a key must keep the value of its first position, here 4.
    for (int i = 0; i < 3000; ++i) dense.push_back(i % 7 == 3 ? 2999 - i : i + 1);
    for (int i = 0; i < 3000; ++i) runs.push_back(i % 2 ? 10000000 + i : i);
    for (int i = 0; i < 3000; ++i) falling.push_back(1500 - i);
    // The step takes the last key to 2,998,968,997, past the range of a 32-bit int, and the first
    // one is below zero.
    for (int i = 0; i < 3000; ++i) sparse.push_back(static_cast<std::int64_t>(i) * 1000003 - 40000);
    for (int i = 0; i < 3000; ++i) denseThenSparse.push_back(i < 2000 ? i : static_cast<std::int64_t>(i) * 1000003);
    extremes = {INT_MIN, -1, 0, 1, INT_MAX, INT_MIN + 1, INT_MAX - 1};
    for (const std::vector<std::int64_t>* keys : {&dense, &runs, &falling, &sparse, &denseThenSparse, &extremes}) {
        // 64-bit arithmetic matters for the last key set: from INT_MIN to INT_MAX the distance is
        // 4,294,967,295, and the misses below also use lo - 1 and hi + 1.
        std::int64_t lo = *std::min_element(keys->begin(), keys->end());
        std::int64_t hi = *std::max_element(keys->begin(), keys->end());
        for (bool foreseen : {true, false}) {
            detail::IntIndex index;
            // Unforeseen: set up for the first key alone, so every other key is outside the range.
            if (foreseen) index.prepare(lo, hi, keys->size());
            else index.prepare(keys->front(), keys->front(), 1);
            std::map<std::int64_t, std::uint32_t> reference;
            for (std::size_t i = 0; i < keys->size(); ++i) {
                // A slot that has not been used reads as 0, which is how the index says "absent".
                // The stored values are therefore positions plus one, so that the first key does
                // not look missing.
                std::uint32_t& v = index.at((*keys)[i]);
                if (!v) v = static_cast<std::uint32_t>(i + 1); // the first value of a key stays
                // emplace leaves an existing key alone, so the reference map follows the same rule
                // of keeping the first value.
                reference.emplace((*keys)[i], static_cast<std::uint32_t>(i + 1));
            }
            for (const auto& r : reference) ASSERT_EQ(index.find(r.first), r.second) << r.first;
            // Looks just outside both ends and near the middle. For the two separate runs the
            // middle key is 5,001,500, which lies in the gap between them. Where the middle key
            // does exist, as in the dense set, it is passed over.
            for (std::int64_t miss : {lo - 1, hi + 1, lo + (hi - lo) / 2 + 1})
                if (!reference.count(miss)) {
                    EXPECT_EQ(index.find(miss), 0u) << miss;
                }
        }
    }
    detail::IntIndex empty;
    EXPECT_EQ(empty.find(5), 0u);
    // A range whose end lies before its start, with no keys, stands for an empty set. Finding must
    // still answer 0 after it, and a key added later must be taken.
    empty.prepare(0, -1, 0);
    EXPECT_EQ(empty.find(0), 0u);
    empty.at(7) = 3;
    EXPECT_EQ(empty.find(7), 3u);
}

// Ids far apart, at the ends of the range, and of the same number under different prefixes.
TEST(LookupSparseIds, EveryIdIsFoundWhateverItsNumber) {
    ORVAML d = parse(doc("<textModel>\n<lexGroup>\n"
                         "<tm id=\"t2147483647\" f=\"max\"/>\n<tm id=\"t0\" f=\"zero\"/>\n"
                         "<tm id=\"t1000000\" f=\"far\"/>\n<tm id=\"t5\" f=\"five\"/>\n"
                         "<ct id=\"c5\" name=\"five\"/>\n<tm id=\"t1000000\" f=\"second far\"/>\n"
                         "</lexGroup>\n</textModel>\n"));
    // The ids that must not be found are direct neighbours of ones that exist: 999999, 6 and
    // 2147483646. An index that rounded or mixed up sparse keys would answer for them.
    const struct {
        const char* id;
        const char* form;
    } cases[] = {{"t2147483647", "max"}, {"t0", "zero"}, {"t1000000", "far"}, {"t5", "five"},
                 {"t999999", ""},        {"t6", ""},     {"t2147483646", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Casting a null pointer gives null again, so an id that is not found and an object that
        // is no term both end up as a null t. For t1000000, which occurs twice, the form must be
        // "far", that of the first.
        boost::shared_ptr<Term_> t = boost::dynamic_pointer_cast<Term_>(d.findObjectByID(c.id));
        EXPECT_EQ(t ? t->getForm() : "", c.form);
    }
    // The term t5 and the concept c5 share the number 5, so the kind has to be part of what the
    // map looks up.
    boost::shared_ptr<Concept_> c = boost::dynamic_pointer_cast<Concept_>(d.findObjectByID("c5"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getName(), "five");
}
