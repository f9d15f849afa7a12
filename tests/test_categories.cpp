// Categories, descriptor containers and descriptors: reading, writing and the descendant walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLCategories.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLTextModel.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::expectSameLines;
using testsupport::doc;
using testsupport::lines;
using testsupport::parse;
using testsupport::rewrite;
using testsupport::xmlOf;

namespace {

// The same pointer type that subCategories holds and getSubCategories fills, so the tests can
// assign child lists and pass result vectors without conversion.
typedef boost::shared_ptr<Category_> CategoryPtr;

// The lexical groups of a parsed document's text model.
lexGroup_& firstGroup(ORVAML& d) {
    // The returned reference points into the model that the document holds, not into the local
    // pointer, so `d` has to outlive every use of the group.
    boost::shared_ptr<TextModel_> m = d.getTextModel();
    EXPECT_TRUE(m && !m->lexGroups.empty());
    return *m->lexGroups.at(0);
}

// The first category of a lexGroup that holds `inner`.
CategoryPtr readCategory(ORVAML& d, const std::string& inner) {
    // `inner` has to be one complete element, because it becomes the whole content of the group.
    // The wrapper supplies the text model with one lexGroup that firstGroup looks for; 229 keeps
    // the strings in utf-8.
    d.parseFromString(doc("<textModel>\n<lexGroup elem=\"category\">\n" + inner + "</lexGroup>\n</textModel>\n"), 229);
    lexGroup_& g = firstGroup(d);
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one. A wrong count is recorded as a failure here, then an empty group
    // gives a null pointer and a group with several elements gives its first. The cast also yields
    // null when that element is not a category, so callers test the pointer before using it.
    EXPECT_EQ(g.elements.size(), 1u);
    if (g.elements.empty()) return CategoryPtr();
    return boost::dynamic_pointer_cast<Category_>(g.elements[0]);
}

// The one descriptor of a rule that holds `descriptor`.
boost::shared_ptr<Descriptor_> readDescriptor(ORVAML& d, const std::string& descriptor) {
    // Builds on readCategory with the smallest category that can hold a descriptor: one rule with
    // `descriptor` as its only member.
    CategoryPtr c = readCategory(d, "<category>\n<descriptors>\n" + descriptor + "\n</descriptors>\n</category>\n");
    if (!c || c->descriptorContainers.size() != 1 || c->descriptorContainers[0]->descriptors.size() != 1) {
        // The message quotes the XML, since the same helper serves whole tables of inputs.
        // Returning null lets the caller stop before it dereferences anything.
        ADD_FAILURE() << "no single descriptor read from " << descriptor;
        return boost::shared_ptr<Descriptor_>();
    }
    // A rule's member list mixes plain descriptors with nested rules, so this cast can also give
    // null, namely when the single member read was itself a container.
    return boost::dynamic_pointer_cast<Descriptor_>(c->descriptorContainers[0]->descriptors[0]);
}

// Every element kind of the family, every attribute set, written as the writer writes it.
const char* const kTaxonomy =
    "<textModel>\n"
    "<lexGroup name=\"Taxo\" role=\"TAXONOMY\" nbElements=\"1\" nbRecursElements=\"4\" elem=\"category\">\n"
    "<category id=\"cat1\" creationTime=\"2020-01-01\" modificationTime=\"2020-02-02\" annotation=\"a &amp; b\""
    " validated=\"1\" name=\"Root\" userDefinedParent=\"1\" sel=\"1\" iCode=\"R1\" label=\"Root label\""
    " displayLabel=\"1\">\n"
    "<descriptors id=\"desc5\" creationTime=\"c\" modificationTime=\"m\" op=\"AND\" scope=\"CLAUSE\""
    " userDefined=\"1\" validated=\"1\" displayAsRule=\"1\">\n"
    "<td t=\"t3\" boolStat=\"MAND\" occ=\"2\" unique=\"1\" w=\"500\" locked=\"1\" sel=\"1\" aStar=\"START\""
    " wStar=\"START_AND_END\"/>\n"
    "<cd c=\"c4\"/>\n"
    "<yd y=\"y2\" boolStat=\"NOT\"/>\n"
    "<ld l=\"clr12\" wStar=\"END\"/>\n"
    "<sd s=\"flu\" aStar=\"END\"/>\n"
    "<descriptors op=\"NOT\" scope=\"TL\">\n"
    "<td t=\"t9\"/>\n"
    "</descriptors>\n"
    "<cd c=\"c8\" boolStat=\"SUFF\"/>\n"
    "</descriptors>\n"
    "<descriptors op=\"SEQUENCE\">\n"
    "</descriptors>\n"
    "<category id=\"cat2\" name=\"B\">\n"
    "<category id=\"cat3\" name=\"C\">\n"
    "</category>\n"
    "</category>\n"
    "<category name=\"D\">\n"
    "</category>\n"
    "</category>\n"
    "</lexGroup>\n"
    "</textModel>\n";

// The text is parsed once, inspected field by field and then written back for comparison.
// kTaxonomy therefore has to stay exactly as the writer produces it, with its attribute order and
// with defaults left out; a change to it usually needs a matching change in the numbers checked
// below.
TEST(Categories, TaxonomyIsReadIntoTheTreeAndWrittenBackUnchanged) {
    ORVAML d = parse(doc(kTaxonomy));
    lexGroup_& g = firstGroup(d);
    // ASSERT ends the test here, because the lines that follow index into the list and would read
    // past its end if nothing had been parsed.
    ASSERT_EQ(g.elements.size(), 1u);
    // The object type is checked before the static_cast below, which does no check of its own at
    // run time.
    ASSERT_EQ(g.elements[0]->getObjectType(), OT_CATEGORY);
    Category_& root = static_cast<Category_&>(*g.elements[0]);
    EXPECT_EQ(root.getID(), 1);
    EXPECT_EQ(root.getName(), "Root");
    EXPECT_EQ(root.getAnnotation(), "a & b");
    EXPECT_EQ(root.getCode(), "R1");
    EXPECT_EQ(root.getLabel(), "Root label");
    EXPECT_EQ(root.getCreationTime(), "2020-01-01");
    EXPECT_EQ(root.getModificationTime(), "2020-02-02");
    EXPECT_TRUE(root.getValidated() && root.getUserDefinedParent() && root.getSelected() && root.getDisplayLabel());

    // The two rules of the root keep their document order: the AND rule with its seven members
    // comes first, the empty SEQUENCE rule second.
    ASSERT_EQ(root.descriptorContainers.size(), 2u);
    DescriptorContainer_& rule = *root.descriptorContainers[0];
    EXPECT_EQ(rule.getID(), 5);
    EXPECT_EQ(rule.getBoolOp(), BOOL_OP_AND);
    EXPECT_EQ(rule.getScope(), SCOPE_CLAUSE);
    EXPECT_TRUE(rule.getUserDefined() && rule.getValidated() && rule.getDisplayAsRule());
    EXPECT_EQ(root.descriptorContainers[1]->getBoolOp(), BOOL_OP_SEQUENCE);

    // The nested rule stands between the descriptors around it.
    const ObjectType kinds[] = {OT_TERM, OT_CONCEPT, OT_TYPE, OT_CLUSTER, OT_STRING, OT_DESCRIPTOR_CONTAINER, OT_CONCEPT};
    // The ids are listed in step with `kinds`. The string descriptor has no reference attribute,
    // so its id stays at 0. The -1 only fills the nested rule's place and is never compared,
    // because that turn of the loop ends at `continue`.
    const int ids[] = {3, 4, 2, 12, 0, -1, 8};
    // Seven counts the direct members only: six descriptors and one nested rule. The `t9`
    // descriptor belongs to the nested rule and must not show up in this list.
    ASSERT_EQ(rule.descriptors.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Nested rules and descriptors share one list of base objects, so the expected kind
        // decides which class the entry may be cast to.
        if (kinds[i] == OT_DESCRIPTOR_CONTAINER) {
            ASSERT_EQ(rule.descriptors[i]->getObjectType(), OT_DESCRIPTOR_CONTAINER);
            DescriptorContainer_& nested = static_cast<DescriptorContainer_&>(*rule.descriptors[i]);
            EXPECT_EQ(nested.getBoolOp(), BOOL_OP_NOT);
            EXPECT_EQ(nested.getScope(), SCOPE_TL);
            ASSERT_EQ(nested.descriptors.size(), 1u);
            EXPECT_EQ(static_cast<Descriptor_&>(*nested.descriptors[0]).getRefObjectID(), 9);
            // The checks after this point cast to Descriptor_, which a container is not.
            continue;
        }
        ASSERT_EQ(rule.descriptors[i]->getObjectType(), OT_DESCRIPTOR);
        Descriptor_& desc = static_cast<Descriptor_&>(*rule.descriptors[i]);
        EXPECT_EQ(desc.getRefObjectType(), kinds[i]);
        EXPECT_EQ(desc.getRefObjectID(), ids[i]);
    }
    // The first member is the one that sets every optional descriptor attribute, so reading each
    // getter here covers them all. Weight 500 and occurrence 2 differ from the defaults of 1000
    // and 1, which shows that they were really read.
    Descriptor_& td = static_cast<Descriptor_&>(*rule.descriptors[0]);
    EXPECT_EQ(td.getBoolStat(), BOOL_STAT_MAND);
    EXPECT_EQ(td.getOccurrences(), 2);
    EXPECT_EQ(td.getWeight(), 500);
    EXPECT_TRUE(td.getUnique() && td.getLocked() && td.getSelected());
    EXPECT_EQ(td.getAStar(), WILDCARD_START);
    EXPECT_EQ(td.getWStar(), WILDCARD_START_AND_END);
    EXPECT_EQ(static_cast<Descriptor_&>(*rule.descriptors[4]).getSubstring(), "flu");

    std::vector<CategoryPtr> all;
    // The walk starts below the root, which is not part of its own result. B comes first, then its
    // child C, then B's sibling D, so three entries are expected although the tree has four
    // categories.
    root.getSubCategories(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->getName(), "B");
    EXPECT_EQ(all[1]->getName(), "C");
    EXPECT_EQ(all[2]->getName(), "D");
    // D has no id attribute in the text. It keeps -1, the value for "no id", and the writer then
    // leaves the attribute out, as the comparison below requires.
    EXPECT_EQ(all[2]->getID(), -1);

    // Besides comparing the text, testsupport::write checks the whole document against the schema,
    // so this line fails on invalid output too. body() strips the declaration and the root tags,
    // which kTaxonomy does not contain.
    expectSameLines(kTaxonomy, testsupport::body(testsupport::write(d)));
}

TEST(Categories, SubCategoriesAreAppendedDepthFirstInPreOrder) {
    Category_ a("A", 1, false);
    CategoryPtr b = boost::make_shared<Category_>("B", 2, false);
    CategoryPtr c = boost::make_shared<Category_>("C", 3, false);
    CategoryPtr d = boost::make_shared<Category_>("D", 4, false);
    CategoryPtr e = boost::make_shared<Category_>("E", 5, false);
    // The tree is A with children B and D, then C under B and E under C. A walk by levels would
    // give B, D, C, E, while the expected pre-order gives B, C, E, D, so the shape tells the two
    // orders apart.
    a.subCategories = {b, d};
    b->subCategories = {c};
    c->subCategories = {e};

    // The output vector starts with an unrelated entry to show that the walk appends to what is
    // there and does not clear it first.
    CategoryPtr earlier = boost::make_shared<Category_>("earlier", 9, false);
    std::vector<CategoryPtr> out{earlier};
    a.getSubCategories(out);
    std::vector<std::string> names;
    for (const CategoryPtr& x : out) names.push_back(x->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"earlier", "B", "C", "E", "D"}));

    // A category without children adds nothing, and it does not add itself either.
    std::vector<CategoryPtr> none;
    e->getSubCategories(none);
    EXPECT_TRUE(none.empty());
}

TEST(Categories, ConstructedObjectsCarryTheirKinds) {
    Category_ c("N", 4, true);
    EXPECT_EQ(c.getObjectType(), OT_CATEGORY);
    EXPECT_EQ(c.getName(), "N");
    EXPECT_EQ(c.getID(), 4);
    EXPECT_TRUE(c.getSelected());
    // A default-built category has id -1, meaning none was given; the same value is expected when
    // the id attribute is absent from a document.
    EXPECT_EQ(Category_().getID(), -1);

    DescriptorContainer_ r(BOOL_OP_NAND, SCOPE_TL);
    EXPECT_EQ(r.getObjectType(), OT_DESCRIPTOR_CONTAINER);
    EXPECT_EQ(r.getID(), -1);
    EXPECT_EQ(r.getBoolOp(), BOOL_OP_NAND);
    EXPECT_EQ(r.getScope(), SCOPE_TL);
    // The extraction flag starts as true without being passed to the constructor, which is why
    // only a false value needs to be written, as xtr="0".
    EXPECT_TRUE(r.getXtr());

    // A default descriptor refers to concept 0. The reference is written even then, while all the
    // other attributes are at their defaults and stay out.
    Descriptor_ plain;
    EXPECT_EQ(plain.getObjectType(), OT_DESCRIPTOR);
    EXPECT_EQ(plain.getRefObjectType(), OT_CONCEPT);
    EXPECT_EQ(xmlOf(plain), "<cd c=\"c0\"/>\n");

    // The arguments are boolean status, occurrences, weight, unique, locked, kind and id of the
    // target, aStar, wStar and selected. Two pairs of neighbours share a type, so swapping them
    // would still compile; the written line below pins the order, with occ 3, weight 10, unique
    // set, and locked and aStar left out at their defaults.
    Descriptor_ full(BOOL_STAT_SUFF, 3, 10, true, false, OT_CLUSTER, 7, WILDCARD_NONE, WILDCARD_START, true);
    EXPECT_EQ(full.getObjectType(), OT_DESCRIPTOR);
    EXPECT_EQ(xmlOf(full), "<ld l=\"clr7\" boolStat=\"SUFF\" occ=\"3\" unique=\"1\" w=\"10\" sel=\"1\" wStar=\"START\"/>\n");
}

// Runs one category through write, read and write again. The document count and xtr="0" appear in
// the first text, yet the objects read from it hold the defaults.
TEST(Categories, WrittenOnlyCountsAndFlagsAreNotReadBack) {
    Category_ c;
    c.setDocuments(42);
    boost::shared_ptr<DescriptorContainer_> r = boost::make_shared<DescriptorContainer_>();
    // Both values have to differ from their defaults, otherwise the first text would not contain
    // them and the reading half would prove nothing.
    r->setXtr(false);
    r->setDocuments(3);
    c.descriptorContainers.push_back(r);
    const std::string written = xmlOf(c);
    EXPECT_EQ(written,
              "<category nbD=\"42\">\n"
              "<descriptors op=\"OR\" xtr=\"0\" nbD=\"3\">\n"
              "</descriptors>\n"
              "</category>\n");

    ORVAML d;
    CategoryPtr back = readCategory(d, written);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getDocuments(), 0);
    ASSERT_EQ(back->descriptorContainers.size(), 1u);
    EXPECT_TRUE(back->descriptorContainers[0]->getXtr());
    EXPECT_EQ(back->descriptorContainers[0]->getDocuments(), 0);
    // The second writing has lost xtr and nbD for good. The op attribute remains, since it is
    // written even for the default OR.
    EXPECT_EQ(xmlOf(*back->descriptorContainers[0]), "<descriptors op=\"OR\">\n</descriptors>\n");
}

TEST(Categories, TheElementNameAloneDecidesWhatADescriptorRefersTo) {
    // Each row gives the text to read, the expected kind and id, and the text written afterwards.
    // In the first row the element td fixes the kind as a term, the attribute c="c5" contributes
    // just the number 5, and the writer joins them as t="t5". The yd row shows that a bare number
    // is accepted without its letters, and the last row that -1 is written without them.
    struct Case {
        const char* read;
        ObjectType kind;
        int id;
        const char* written;
    } const cases[] = {
        {"<td c=\"c5\"/>", OT_TERM, 5, "<td t=\"t5\"/>"},
        {"<cd l=\"clr6\"/>", OT_CONCEPT, 6, "<cd c=\"c6\"/>"},
        {"<yd t=\"7\"/>", OT_TYPE, 7, "<yd y=\"y7\"/>"},
        {"<ld l=\"clr12\"/>", OT_CLUSTER, 12, "<ld l=\"clr12\"/>"},
        // The last reference attribute wins.
        {"<ld t=\"t1\" l=\"clr2\"/>", OT_CLUSTER, 2, "<ld l=\"clr2\"/>"},
        // A string descriptor keeps its id but writes no reference.
        {"<sd s=\"x &lt; y\" y=\"y3\"/>", OT_STRING, 3, "<sd s=\"x &lt; y\"/>"},
        {"<TD T=\"t8\"/>", OT_TERM, 8, "<td t=\"t8\"/>"},
        {"<cd/>", OT_CONCEPT, 0, "<cd c=\"c0\"/>"},
        {"<td t=\"-1\"/>", OT_TERM, -1, "<td t=\"-1\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        // A fresh document for each row keeps anything read earlier from affecting the result.
        ORVAML d;
        boost::shared_ptr<Descriptor_> desc = readDescriptor(d, c.read);
        ASSERT_TRUE(desc);
        EXPECT_EQ(desc->getRefObjectType(), c.kind);
        EXPECT_EQ(desc->getRefObjectID(), c.id);
        // The newline is added because toXML ends the element with one, while the table rows leave
        // it out.
        EXPECT_EQ(xmlOf(*desc), std::string(c.written) + "\n");
    }
}

TEST(Categories, AttributeValuesFollowTheirReadingRules) {
    typedef std::function<bool(ORVAML&)> Check;
    // These three factories pair an attribute text with a predicate and return a check that parses
    // only when the loop calls it. The inner lambda captures by value because the factory's
    // parameters are gone by then; the captured `attrs` pointer stays valid because the rows pass
    // string literals.
    auto descriptor = [](const char* attrs, std::function<bool(Descriptor_&)> ok) -> Check {
        return [=](ORVAML& d) {
            boost::shared_ptr<Descriptor_> x = readDescriptor(d, std::string("<td ") + attrs + "/>");
            // A null result makes the check fail instead of being dereferenced, so a descriptor
            // that cannot be read is reported like a wrong value.
            return x && ok(*x);
        };
    };
    auto category = [](const char* attrs, std::function<bool(Category_&)> ok) -> Check {
        return [=](ORVAML& d) {
            CategoryPtr x = readCategory(d, std::string("<category ") + attrs + ">\n</category>\n");
            return x && ok(*x);
        };
    };
    // Same pattern as the other two factories, with the attributes on an otherwise empty rule
    // inside a plain category. The size is tested before the index, so a dropped rule fails the
    // check cleanly.
    auto rule = [](const char* attrs, std::function<bool(DescriptorContainer_&)> ok) -> Check {
        return [=](ORVAML& d) {
            CategoryPtr x = readCategory(d, std::string("<category>\n<descriptors ") + attrs + ">\n</descriptors>\n</category>\n");
            return x && x->descriptorContainers.size() == 1 && ok(*x->descriptorContainers[0]);
        };
    };
    // `what` is printed on failure and `check` does the parsing. Rows that expect a default show
    // that unusable input was ignored: occ "-2" leaves 1 and an empty w leaves 1000, while w
    // "12abc" gives 12 because reading stops at the first non-digit. In the row with sel="1"
    // SEL="0" both spellings name the same flag and are applied in order, so it ends up false.
    struct Case {
        const char* what;
        Check check;
    } const cases[] = {
        // displayLabel reads a plain number: blanks and a sign may lead.
        {"displayLabel ' -3'", category("displayLabel=\" -3\"", [](Category_& c) { return c.getDisplayLabel(); })},
        {"displayLabel '+1'", category("displayLabel=\"+1\"", [](Category_& c) { return c.getDisplayLabel(); })},
        {"displayLabel 'yes'", category("displayLabel=\"yes\"", [](Category_& c) { return !c.getDisplayLabel(); })},
        {"displayLabel '0'", category("displayLabel=\"0\"", [](Category_& c) { return !c.getDisplayLabel(); })},
        // The other flags are digit-first: anything else leaves them as they were.
        {"sel ' 1'", category("sel=\" 1\"", [](Category_& c) { return !c.getSelected(); })},
        {"sel '2x'", category("sel=\"2x\"", [](Category_& c) { return c.getSelected(); })},
        {"sel '1' then '0'", category("sel=\"1\" SEL=\"0\"", [](Category_& c) { return !c.getSelected(); })},
        {"validated 'true'", category("validated=\"true\"", [](Category_& c) { return !c.getValidated(); })},
        {"nbD is ignored", category("nbD=\"5\"", [](Category_& c) { return c.getDocuments() == 0; })},
        {"id 'cat7'", category("id=\"cat7\"", [](Category_& c) { return c.getID() == 7; })},
        {"id '-1'", category("id=\"-1\"", [](Category_& c) { return c.getID() == -1; })},
        {"unique '-1'", descriptor("unique=\"-1\"", [](Descriptor_& x) { return !x.getUnique(); })},
        {"locked '01'", descriptor("locked=\"01\"", [](Descriptor_& x) { return x.getLocked(); })},
        {"occ '-2'", descriptor("occ=\"-2\"", [](Descriptor_& x) { return x.getOccurrences() == 1; })},
        {"occ '0'", descriptor("occ=\"0\"", [](Descriptor_& x) { return x.getOccurrences() == 0; })},
        {"w '12abc'", descriptor("w=\"12abc\"", [](Descriptor_& x) { return x.getWeight() == 12; })},
        {"w ''", descriptor("w=\"\"", [](Descriptor_& x) { return x.getWeight() == 1000; })},
        {"boolStat 'suff'", descriptor("boolStat=\"suff\"", [](Descriptor_& x) { return x.getBoolStat() == BOOL_STAT_SUFF; })},
        {"boolStat 'maybe'", descriptor("boolStat=\"maybe\"", [](Descriptor_& x) { return x.getBoolStat() == BOOL_STAT_NONE; })},
        {"aStar 'end'", descriptor("aStar=\"end\"", [](Descriptor_& x) { return x.getAStar() == WILDCARD_END; })},
        {"wStar 'middle'", descriptor("wStar=\"middle\"", [](Descriptor_& x) { return x.getWStar() == WILDCARD_NONE; })},
        {"op 'nor'", rule("op=\"nor\"", [](DescriptorContainer_& r) { return r.getBoolOp() == BOOL_OP_NOR; })},
        {"op 'NONE'", rule("op=\"NONE\"", [](DescriptorContainer_& r) { return r.getBoolOp() == BOOL_OP_OR; })},
        {"scope 'sentence'", rule("scope=\"sentence\"", [](DescriptorContainer_& r) { return r.getScope() == SCOPE_TU; })},
        {"scope 'tl'", rule("scope=\"tl\"", [](DescriptorContainer_& r) { return r.getScope() == SCOPE_TL; })},
        {"xtr '0' is ignored", rule("xtr=\"0\" nbD=\"4\"", [](DescriptorContainer_& r) { return r.getXtr() && r.getDocuments() == 0; })},
        {"id 'desc3'", rule("id=\"desc3\"", [](DescriptorContainer_& r) { return r.getID() == 3; })},
    };
    // Each case gets its own document and a non-fatal EXPECT, so one wrong rule neither influences
    // nor hides the others.
    for (const Case& c : cases) {
        ORVAML d;
        EXPECT_TRUE(c.check(d)) << c.what;
    }
}

TEST(Categories, WriterLeavesOutWhatCannotBeWritten) {
    DescriptorContainer_ r;
    // A valid term descriptor with every option at its default. It has to survive as the bare `<td
    // t="t1"/>`, which shows that the entries skipped after it do not stop the writer or disturb
    // their neighbours.
    r.descriptors.push_back(boost::make_shared<Descriptor_>(BOOL_STAT_NONE, 1, 1000, false, false, OT_TERM, 1,
                                                            WILDCARD_NONE, WILDCARD_NONE, false));
    // Kinds a rule cannot refer to, an entry that is no rule member, and an empty slot.
    r.descriptors.push_back(boost::make_shared<Descriptor_>(BOOL_STAT_MAND, 1, 1000, false, false, OT_CATEGORY, 2,
                                                            WILDCARD_NONE, WILDCARD_NONE, false));
    // Object types can be joined as bit flags, as masks for getObjects are. Both flags here are
    // valid targets on their own, but a descriptor needs exactly one kind to choose its element
    // name, so the combination is left out.
    r.descriptors.push_back(boost::make_shared<Descriptor_>(BOOL_STAT_MAND, 1, 1000, false, false,
                                                            static_cast<ObjectType>(OT_TERM | OT_CONCEPT), 3,
                                                            WILDCARD_NONE, WILDCARD_NONE, false));
    // The list holds pointers to the common base class, so nothing in the type system prevents a
    // category from being put here; the writer has to sort it out.
    r.descriptors.push_back(boost::make_shared<Category_>("stray", 4, false));
    r.descriptors.push_back(boost::shared_ptr<Object_>());
    // This valid entry stands last on purpose: it is reached only if the writer passes over the
    // null slot before it and goes on. Its scope is the default TU, so only op is written.
    r.descriptors.push_back(boost::make_shared<DescriptorContainer_>(BOOL_OP_TL, SCOPE_TU));
    EXPECT_EQ(xmlOf(r),
              "<descriptors op=\"OR\">\n"
              "<td t=\"t1\"/>\n"
              "<descriptors op=\"TL\">\n"
              "</descriptors>\n"
              "</descriptors>\n");

    // Null entries in either child list are passed over as well, and the category still gets its
    // start and end tags.
    Category_ c;
    c.subCategories.push_back(CategoryPtr());
    c.descriptorContainers.push_back(boost::shared_ptr<DescriptorContainer_>());
    EXPECT_EQ(xmlOf(c), "<category>\n</category>\n");
}

TEST(Categories, MisplacedElementsAreDroppedWhileTheirSiblingsAreRead) {
    // A descriptor outside a rule, a rule outside a category, a category inside a rule: all dropped
    // with whatever they hold.
    const std::string inner =
        "<textModel>\n"
        "<lexGroup elem=\"category\">\n"
        "<descriptors op=\"AND\">\n<td t=\"t1\"/>\n</descriptors>\n"
        "<td t=\"t2\"/>\n"
        "<category name=\"A\">\n"
        "<sd s=\"loose\"/>\n"
        "<descriptors>\n"
        "<category name=\"inRule\">\n<descriptors>\n<cd c=\"c3\"/>\n</descriptors>\n</category>\n"
        "<cd c=\"c4\"/>\n"
        "</descriptors>\n"
        "</category>\n"
        "</lexGroup>\n"
        "<category name=\"underModel\">\n</category>\n"
        "</textModel>\n"
        "<textService>\n<category name=\"underService\">\n</category>\n</textService>\n";
    // Each dropped element takes its content along, so c3 does not leak into the outer rule, yet
    // c4 right after it is kept. nbElements is 1 because only A was stored. The rule had no op and
    // gains the default OR, and the service is written ahead of the model although it came second
    // in the input.
    EXPECT_EQ(rewrite(inner),
              "<textService>\n"
              "</textService>\n"
              "<textModel>\n"
              "<lexGroup nbElements=\"1\" elem=\"category\">\n"
              "<category name=\"A\">\n"
              "<descriptors op=\"OR\">\n"
              "<cd c=\"c4\"/>\n"
              "</descriptors>\n"
              "</category>\n"
              "</lexGroup>\n"
              "</textModel>\n");
}

} // namespace
