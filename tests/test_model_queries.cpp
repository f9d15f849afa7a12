// Inspection: model type, parameter values, document types, descriptor checks and TLA patterns.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::doc;
using testsupport::parse;

namespace {

// Checks what a document answers about itself: its model type, parameter values, type names, and
// whether its categories or settings call for string or TLA handling. Most tests assemble a small
// XML text from the helpers here, parse it and compare the answer with a table row, whose
// description is printed through SCOPED_TRACE when the row fails. The container test builds its
// objects by hand instead, so one rule can be tried alone and then inside a category tree.
// Parameter values are cached on the document, so in the tests that use them the order of lookups
// and changes matters.
std::string model(const std::string& groups) { return doc("<textModel>\n" + groups + "</textModel>\n"); }

// Both arguments go in as raw XML, so elements must be whole lines ending in a newline. Leaving
// elements out gives a group with no children.
std::string group(const std::string& attributes, const std::string& elements = "") {
    return "<lexGroup " + attributes + ">\n" + elements + "</lexGroup>\n";
}

// The first group whose role equals TAXONOMY, ignoring case, settles the answer, and groups after
// it are not consulted. Without such a group the result is MODEL_TYPE_NONE. A prop that is not
// exactly boolean, ignoring case, gives MODEL_TYPE_NOT_BOOLEAN even if origin is docFrequency;
// with a boolean prop, origin decides between the two boolean types.
TEST(Inspection, ModelTypeComesFromTheFirstTaxonomyGroup) {
    const struct {
        const char* what;
        std::string text;
        ModelType expected;
    } cases[] = {
        {"no text model", doc(""), MODEL_TYPE_NONE},
        {"no taxonomy group", model(group("role=\"GETVIEW\" prop=\"boolean\" elem=\"category\"")), MODEL_TYPE_NONE},
        {"letter case ignored",
         model(group("role=\"taxonomy\" prop=\"BOOLEAN\" origin=\"DOCFREQUENCY\" elem=\"category\"")),
         MODEL_TYPE_BOOLEAN_DOC_FREQUENCY},
        {"other origin", model(group("role=\"TAXONOMY\" prop=\"boolean\" origin=\"links\"")), MODEL_TYPE_BOOLEAN},
        {"no origin", model(group("role=\"TAXONOMY\" prop=\"Boolean\"")), MODEL_TYPE_BOOLEAN},
        {"empty prop", model(group("role=\"TAXONOMY\" origin=\"docFrequency\"")), MODEL_TYPE_NOT_BOOLEAN},
        {"prop that only starts like boolean", model(group("role=\"TAXONOMY\" prop=\"booleans\"")),
         MODEL_TYPE_NOT_BOOLEAN},
        {"first taxonomy decides",
         model(group("role=\"OTHER\" prop=\"boolean\"") + group("role=\"TAXONOMY\" prop=\"fuzzy\"") +
               group("role=\"TAXONOMY\" prop=\"boolean\" origin=\"docFrequency\"")),
         MODEL_TYPE_NOT_BOOLEAN},
        {"taxonomy role must match whole", model(group("role=\"TAXONOMY2\" prop=\"boolean\"")), MODEL_TYPE_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ORVAML d = parse(c.text);
        EXPECT_EQ(d.getModelType(), c.expected);
    }
}

// The name shared occurs under P1 of the first service, after another parameter in P2 of the
// second service, and in a view of the text model. One lookup therefore shows the whole order of
// the walk: a, b, c, then the value from the view.
const char* const kParameters =
    "<textService name=\"S1\">\n"
    "<parameters name=\"P1\">\n<param name=\"shared\">\n<val v=\"a\"/>\n<val v=\"b\"/>\n</param>\n</parameters>\n"
    "</textService>\n"
    "<textService name=\"S2\">\n"
    "<parameters name=\"P2\">\n<param name=\"other\">\n<val v=\"z\"/>\n</param>\n"
    "<param name=\"shared\">\n<val v=\"c\"/>\n</param>\n</parameters>\n"
    "</textService>\n"
    "<textModel>\n<view name=\"v\">\n<param name=\"shared\">\n<val v=\"from view\"/>\n</param>\n</view>\n</textModel>\n";

// The first lookup gathers the values and later lookups answer from what was gathered. The test
// therefore changes the document only after the first calls, and expects the old answers.
TEST(Inspection, ParamValuesInWalkOrderAndCached) {
    ORVAML d = parse(doc(kParameters));
    // The entry already in the vector shows that values are appended rather than assigned: kept
    // stays in front of a.
    std::vector<std::string> values(1, "kept");
    d.getParamValues("shared", values);
    EXPECT_EQ(values, (std::vector<std::string>{"kept", "a", "b", "c", "from view"}));

    std::vector<std::string> none;
    // Parameter names are compared with their letter case, so Shared does not find shared. A name
    // without a match leaves the vector as it was.
    d.getParamValues("Shared", none);
    d.getParamValues("missing", none);
    EXPECT_TRUE(none.empty());

    // Filled once: a parameter added or changed later is not seen.
    d.textServices[0]->parameterContainers[0]->addParameter("added", "new");
    d.textServices[0]->parameterContainers[0]->parameters[0]->values.push_back("d");
    std::vector<std::string> added, shared;
    d.getParamValues("added", added);
    d.getParamValues("shared", shared);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(shared, (std::vector<std::string>{"a", "b", "c", "from view"}));

    // A copy takes the cache with it.
    ORVAML copy(d);
    std::vector<std::string> copied;
    copy.getParamValues("other", copied);
    EXPECT_EQ(copied, (std::vector<std::string>{"z"}));
}

// Gathering that turns up no value at all does not count as done. The only parameter here has no
// val element, so the first lookup leaves the cache empty, the next one walks the document again,
// and the parameter added in between is found.
TEST(Inspection, ParamValuesCollectAgainWhileNoValueWasFound) {
    ORVAML d = parse(doc("<textService name=\"S\">\n<parameters name=\"P\">\n<param name=\"empty\">\n</param>\n"
                         "</parameters>\n</textService>\n"));
    std::vector<std::string> values;
    d.getParamValues("empty", values);
    EXPECT_TRUE(values.empty());
    d.textServices[0]->parameterContainers[0]->addParameter("later", "1");
    d.getParamValues("later", values);
    EXPECT_EQ(values, (std::vector<std::string>{"1"}));
}

// Only types containers directly under the document are read, which is why y6 from the text
// service is absent. The first entry for an id wins: 3 keeps mine from the caller over Third, and
// 4 keeps Fourth over Again from the second container.
TEST(Inspection, TypesMapTakesDocumentTypesAndKeepsExistingEntries) {
    ORVAML d = parse(doc("<types>\n<type id=\"y3\" name=\"Third\"/>\n<type id=\"y4\" name=\"Fourth\"/>\n</types>\n"
                         "<types>\n<type id=\"y4\" name=\"Again\"/>\n<type id=\"y5\" name=\"Fifth\"/>\n</types>\n"
                         "<textService name=\"S\">\n<types>\n<type id=\"y6\" name=\"Service\"/>\n</types>\n"
                         "</textService>\n"));
    std::map<int, std::string> types{{3, "mine"}};
    d.getTypesMap(types);
    EXPECT_EQ(types, (std::map<int, std::string>{{3, "mine"}, {4, "Fourth"}, {5, "Fifth"}}));
}

// A category tree whose only descriptor of interest, `rule`, sits in a nested container of a
// sub-category's container.
std::string deepRule(const std::string& rule) {
    // The rule has ordinary entries in front of it at both levels, t1 in cat1 and c1 in cat2. A
    // search that stopped at the top category, at the first descriptor or at the outer container
    // would miss it.
    return "<category id=\"cat1\">\n<descriptors>\n<td t=\"t1\"/>\n</descriptors>\n"
           "<category id=\"cat2\">\n<descriptors>\n<cd c=\"c1\"/>\n" +
           rule + "</descriptors>\n</category>\n</category>\n";
}

// Here the string descriptor is one container further down than the concept descriptor beside it.
const std::string kDeepString = deepRule("<descriptors>\n<sd s=\"text\"/>\n</descriptors>\n");
// The container is empty on purpose: a TLA rule is recognised by its operator, not by what it
// holds.
const std::string kDeepSequence = deepRule("<descriptors op=\"SEQUENCE\">\n</descriptors>\n");

// One row of the table below. The two int fields are bit masks in which 1 stands for a GETVIEW
// group and 2 for a TAXONOMY group.
struct CheckCase {
    const char* what;
    std::string groups;
    int stringBits;
    int tlaBits;
};

// Each check builds its mask on its own. In the row with both roles, the GETVIEW group has only a
// sequence and the TAXONOMY group only a string descriptor, so the string check gives 2 and the
// TLA check gives 1. A hit in any group of a role sets that role's bit, wherever the group stands.
TEST(Inspection, DescriptorChecksSetOneBitPerGroupRole) {
    // This category holds only a term descriptor and satisfies neither check. Rows that put it
    // first show that the search goes on to later categories and groups.
    const std::string plain = "<category id=\"cat9\">\n<descriptors>\n<td t=\"t1\"/>\n</descriptors>\n</category>\n";
    const CheckCase cases[] = {
        {"getview group, three levels deep", group("role=\"GETVIEW\" elem=\"category\"", kDeepString), 1, 0},
        {"taxonomy group, letter case ignored", group("role=\"Taxonomy\" elem=\"category\"", kDeepString), 2, 0},
        {"group of neither role", group("role=\"OTHER\" elem=\"category\"", kDeepString + kDeepSequence), 0, 0},
        {"both roles",
         group("role=\"getview\" elem=\"category\"", kDeepSequence) +
             group("role=\"TAXONOMY\" elem=\"category\"", plain + kDeepString),
         2, 1},
        {"a later category of the group", group("role=\"GETVIEW\" elem=\"category\"", plain + kDeepString), 1, 0},
        {"a later group of the same role",
         group("role=\"GETVIEW\" elem=\"category\"", plain) +
             group("role=\"GETVIEW\" elem=\"category\"", kDeepString + kDeepSequence),
         1, 1},
        // Only groups meant for categories are looked at.
        {"group of terms holding a category", group("role=\"GETVIEW\" elem=\"tm\"", kDeepString), 0, 0},
        {"nothing found", group("role=\"GETVIEW\" elem=\"category\"", plain), 0, 0},
        {"empty group", group("role=\"GETVIEW\" elem=\"category\""), 0, 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        ORVAML d = parse(model(c.groups));
        EXPECT_EQ(d.checkForStringDescriptors(), c.stringBits);
        EXPECT_EQ(d.checkForTLADescriptors(), c.tlaBits);
    }
    // A document into which nothing was parsed answers 0 to both checks.
    ORVAML empty;
    EXPECT_EQ(empty.checkForStringDescriptors(), 0);
    EXPECT_EQ(empty.checkForTLADescriptors(), 0);
}

// Only the kind of object referred to is set, because the string check depends on that kind and
// not on an id.
boost::shared_ptr<Descriptor_> descriptor(ObjectType refersTo) {
    boost::shared_ptr<Descriptor_> d = boost::make_shared<Descriptor_>();
    d->setRefObjectType(refersTo);
    return d;
}

// A container passes the string check when it or a container nested in it holds an OT_STRING
// descriptor. It passes the TLA check when its operator is SEQUENCE or TL, or its scope is TL, or
// a nested container qualifies; its descriptors have no say in that, as the first row shows with
// an empty list.
TEST(Inspection, ContainerChecks) {
    typedef boost::shared_ptr<DescriptorContainer_> ContainerPtr;
    const struct {
        const char* what;
        BoolOp op;
        Scope scope;
        std::vector<ObjectType> descriptors;
        bool nestedString; // a nested OR/TU container holding a string descriptor
        bool nestedTla;    // a nested SEQUENCE container
        bool stringHolds;
        bool tlaHolds;
    } cases[] = {
        {"AND over the whole text, no entries", BOOL_OP_AND, SCOPE_TL, {}, false, false, false, true},
        {"OR in a text unit, descriptors only", BOOL_OP_OR, SCOPE_TU, {OT_TERM, OT_STRING}, false, false, true, false},
        {"sequence", BOOL_OP_SEQUENCE, SCOPE_CLAUSE, {OT_CONCEPT}, false, false, false, true},
        {"text link operator", BOOL_OP_TL, SCOPE_TU, {}, false, false, false, true},
        {"no string descriptor", BOOL_OP_NOT, SCOPE_CLAUSE, {OT_TERM, OT_CONCEPT, OT_TYPE, OT_CLUSTER}, false, false,
         false, false},
        {"nested string descriptor", BOOL_OP_AND, SCOPE_TU, {OT_TERM}, true, false, true, false},
        {"nested TLA rule", BOOL_OP_OR, SCOPE_TU, {OT_STRING}, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContainerPtr rule = boost::make_shared<DescriptorContainer_>(c.op, c.scope);
        for (ObjectType t : c.descriptors) rule->descriptors.push_back(descriptor(t));
        if (c.nestedString) {
            ContainerPtr nested = boost::make_shared<DescriptorContainer_>();
            nested->descriptors.push_back(descriptor(OT_STRING));
            // Descriptors and nested containers share one list, so a nested rule is pushed as one
            // more entry.
            rule->descriptors.push_back(nested);
        }
        if (c.nestedTla) rule->descriptors.push_back(boost::make_shared<DescriptorContainer_>(BOOL_OP_SEQUENCE, SCOPE_TU));
        EXPECT_EQ(rule->checkForStringDescriptors(), c.stringHolds);
        EXPECT_EQ(rule->checkForTLADescriptors(), c.tlaHolds);

        // The same rule under a grandchild category decides for the root.
        boost::shared_ptr<Category_> root = boost::make_shared<Category_>(), child = boost::make_shared<Category_>(),
                                     grandchild = boost::make_shared<Category_>();
        // An empty sub-category comes before the one that leads to the rule, and an empty default
        // container comes before the rule itself. The search has to pass both, so a negative first
        // answer must not end it.
        root->subCategories.push_back(boost::make_shared<Category_>());
        root->subCategories.push_back(child);
        child->subCategories.push_back(grandchild);
        grandchild->descriptorContainers.push_back(boost::make_shared<DescriptorContainer_>());
        grandchild->descriptorContainers.push_back(rule);
        EXPECT_EQ(root->checkForStringDescriptors(), c.stringHolds);
        EXPECT_EQ(root->checkForTLADescriptors(), c.tlaHolds);
    }
    // With neither rules nor sub-categories there is nothing to find, and both checks answer
    // false.
    Category_ bare;
    EXPECT_FALSE(bare.checkForStringDescriptors());
    EXPECT_FALSE(bare.checkForTLADescriptors());
}

// Three things can make the answer true: the document language is jp, a parameter named Language
// has the value jp, or a definition group directly under a text service has the role TLA. Names,
// values and roles are compared whole and with their letter case, and the role of a sub-group does
// not count.
TEST(Inspection, TLAPatternsFromLanguageParametersOrDefinitionGroups) {
    const auto service = [](const std::string& inner) { return doc("<textService name=\"S\">\n" + inner + "</textService>\n"); };
    // The value en comes first, so the check has to look beyond the first value of the parameter.
    const auto language = [](const char* value) {
        return "<parameters name=\"P\">\n<param name=\"Language\">\n<val v=\"en\"/>\n<val v=\"" + std::string(value) +
               "\"/>\n</param>\n</parameters>\n";
    };
    const struct {
        const char* what;
        std::string text;
        bool expected;
    } cases[] = {
        {"nothing", doc(""), false},
        {"Japanese parameter value", service(language("jp")), true},
        {"value in other letter case", service(language("JP")), false},
        {"value with more letters", service(language("jpn")), false},
        {"parameter name in other letter case",
         service("<parameters name=\"P\">\n<param name=\"language\">\n<val v=\"jp\"/>\n</param>\n</parameters>\n"), false},
        {"TLA definition group", service("<defGroup name=\"g\" role=\"TLA\">\n</defGroup>\n"), true},
        {"role in other letter case", service("<defGroup name=\"g\" role=\"tla\">\n</defGroup>\n"), false},
        {"TLA only in a sub-group",
         service("<defGroup name=\"g\">\n<defGroup name=\"h\" role=\"TLA\">\n</defGroup>\n</defGroup>\n"), false},
        {"Japanese document", "<?xml version=\"1.0\"?>\n<orvaml lang=\"jp\">\n</orvaml>\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ORVAML d = parse(c.text);
        EXPECT_EQ(d.checkForTLAPatterns(), c.expected);
    }

    // The document language decides before any parameter is looked at: the value cache is not
    // filled, so a parameter added afterwards is still seen.
    ORVAML japanese;
    boost::shared_ptr<ParameterContainer_> parameters = japanese.addTextService("S")->addParameter("P");
    // This value matters: since gathering is repeated while nothing was found, a document without
    // values would still see the later parameter even if the check had looked at the parameters.
    parameters->addParameter("x", "y");
    japanese.setLanguage(LANG_JP);
    EXPECT_TRUE(japanese.checkForTLAPatterns());
    parameters->addParameter("later", "z");
    std::vector<std::string> values;
    japanese.getParamValues("later", values);
    EXPECT_EQ(values, (std::vector<std::string>{"z"}));
}

} // namespace
