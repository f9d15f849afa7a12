// Comparing documents: matching by what objects are, references by what they name, every kind's
// added, removed and changed objects, keys that must not collide, and a property test over many
// small generated documents.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ORVAML.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::doc;
using testsupport::parse;

namespace {

typedef std::vector<std::pair<std::string, std::string> > Edits;

// `text` with every `{NAME}` replaced by its value.
std::string filled(std::string text, const Edits& values) {
    for (const auto& v : values) {
        const std::string mark = "{" + v.first + "}";
        for (std::size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += v.second.size())
            text.replace(at, mark.size(), v.second);
    }
    return text;
}

// `text` with each edit made once; the edited text must be there.
std::string edited(std::string text, const Edits& edits) {
    for (const auto& e : edits) {
        std::size_t at = text.find(e.first);
        EXPECT_NE(at, std::string::npos) << e.first;
        if (at != std::string::npos) text.replace(at, e.first.size(), e.second);
    }
    return text;
}

// Every kind of object, ids as placeholders so that a copy can be renumbered.
const char kTemplate[] =
    "<types role=\"NONLING\">\n<type id=\"{Y1}\" name=\"Person\" occ=\"4\"/>\n<type id=\"{Y2}\" name=\"Place\"/>\n</types>\n"
    "<textService name=\"EXTRACTOR\">\n<parameters name=\"General\">\n"
    "<param name=\"Language\">\n<val v=\"en\"/>\n</param>\n</parameters>\n</textService>\n"
    "<textModel>\n"
    "<lexGroup role=\"XT_LEAD_TERMS\" type=\"{Y2}\" elem=\"tm\">\n"
    "<tm id=\"{T1}\" f=\"paris\" occ=\"3\"/>\n<tm id=\"{T2}\" f=\"lyon\"/>\n</lexGroup>\n"
    "<lexGroup role=\"XT_FOLLOW_TERMS\" type=\"{Y2}\" elem=\"tm\">\n<tm id=\"{T3}\" f=\"Paris\" l=\"{T1}\"/>\n</lexGroup>\n"
    "<lexGroup role=\"XT_LEAD_TERMS\" type=\"{Y1}\" elem=\"tm\">\n<tm id=\"{T4}\" f=\"ann\"/>\n</lexGroup>\n"
    "<lexGroup name=\"concepts\" elem=\"ct\">\n<ct id=\"{C1}\" name=\"cities\" ts=\"{T1} {T2}\"/>\n</lexGroup>\n"
    "<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n<tv id=\"r1\" ts=\"{T4} {T1}\" occ=\"2\"/>\n</lexGroup>\n"
    "<lexGroup name=\"taxonomy\" role=\"TAXONOMY\" elem=\"category\">\n"
    "<category id=\"cat1\" name=\"A\">\n<descriptors op=\"OR\">\n<sd s=\"town\"/>\n<yd y=\"{Y2}\"/>\n<td t=\"{T2}\"/>\n"
    "<cd c=\"{C1}\" w=\"500\"/>\n<descriptors op=\"AND\">\n<yd y=\"{Y1}\" boolStat=\"MAND\"/>\n</descriptors>\n</descriptors>\n"
    "<category id=\"cat2\" name=\"B\">\n</category>\n</category>\n"
    "<category name=\"Loose\">\n</category>\n"
    "</lexGroup>\n</textModel>\n";

const Edits kIds = {{"Y1", "y1"}, {"Y2", "y2"}, {"T1", "t1"}, {"T2", "t2"}, {"T3", "t3"}, {"T4", "t4"}, {"C1", "c1"}};
const Edits kRenumbered = {{"Y1", "y9"},  {"Y2", "y1"},  {"T1", "t14"}, {"T2", "t13"},
                           {"T3", "t12"}, {"T4", "t11"}, {"C1", "c7"}};

std::string base() { return filled(kTemplate, kIds); }

Comparison compared(const std::string& innerA, const std::string& innerB) {
    ORVAML a = parse(doc(innerA)), b = parse(doc(innerB));
    return compare(a, b);
}

// The differences that count (renumberings left out).
std::vector<Difference> counted(const Comparison& c) {
    std::vector<Difference> out;
    for (const Difference& d : c.differences())
        if (d.change != COMPARE_RENUMBERED) out.push_back(d);
    return out;
}

CompareValue text(const std::string& s) {
    CompareValue v;
    v.kind = CompareValue::TEXT;
    v.text = s;
    return v;
}
CompareValue number(long long n) {
    CompareValue v;
    v.kind = CompareValue::NUMBER;
    v.number = n;
    return v;
}

} // namespace

TEST(Compare, IdenticalDocumentsAreTheSame) {
    for (const std::string& inner : {std::string(), base()}) {
        Comparison c = compared(inner, inner);
        EXPECT_TRUE(c.same());
        EXPECT_TRUE(c.differences().empty());
        for (int k = 0; k < COMPARE_KINDS; ++k) EXPECT_EQ(c.count(CompareKind(k)), 0);
    }
}

TEST(Compare, ARenumberingAloneIsNoDifference) {
    // Types, terms and concepts renumbered, every reference with them: group and term types,
    // leads, concept and relation terms, type, term and concept descriptors (nested too).
    Comparison c = compared(base(), filled(kTemplate, kRenumbered));
    EXPECT_TRUE(c.same());
    EXPECT_EQ(c.count(COMPARE_TYPE), 0);
    ASSERT_EQ(c.differences().size(), 2u);
    const Difference& d = c.differences()[0];
    EXPECT_EQ(d.kind, COMPARE_TYPE);
    EXPECT_EQ(d.change, COMPARE_RENUMBERED);
    EXPECT_EQ(d.key, "\"Person\"");
    ASSERT_EQ(d.fields.size(), 1u);
    EXPECT_EQ(d.fields[0].name, "id");
    EXPECT_EQ(d.fields[0].a, text("y1"));
    EXPECT_EQ(d.fields[0].b, text("y9"));
}

TEST(Compare, EachSingleFieldChangeIsReportedOnceWithItsKind) {
    const struct {
        const char* edit;
        const char* to;
        CompareKind kind;
        CompareChange change;
        const char* key;
        const char* field;
    } cases[] = {
        {"<orvaml>", "<orvaml projectName=\"p\">", COMPARE_HEADER, COMPARE_CHANGED, "document", "projectName"},
        {"name=\"Person\" occ=\"4\"", "name=\"Person\" occ=\"5\"", COMPARE_TYPE, COMPARE_CHANGED, "\"Person\"", "occurrences"},
        {"name=\"Place\"", "name=\"PLACE\"", COMPARE_TYPE, COMPARE_CHANGED, "\"Place\"", "name"},
        {"f=\"lyon\"", "f=\"lyon\" used=\"1\"", COMPARE_TERM, COMPARE_CHANGED, "lead \"lyon\" (type Place)", "used"},
        {"l=\"t1\"", "l=\"t2\"", COMPARE_TERM, COMPARE_CHANGED, "follow \"Paris\" (type Place)", "lead"},
        {"name=\"cities\"", "name=\"cities\" occ=\"7\"", COMPARE_CONCEPT, COMPARE_CHANGED, "\"cities\"", "occurrences"},
        {"ts=\"t1 t2\"", "ts=\"t2 t1\"", COMPARE_CONCEPT, COMPARE_CHANGED, "\"cities\"", "terms"},
        {"occ=\"2\"", "occ=\"3\"", COMPARE_RELATION, COMPARE_CHANGED, "[\"ann\", \"paris\"]", "occurrences"},
        {"name=\"A\"", "name=\"A\" label=\"x\"", COMPARE_CATEGORY, COMPARE_CHANGED, "cat1 \"A\"", "label"},
        {"name=\"Loose\"", "name=\"Loose\" annotation=\"n\"", COMPARE_CATEGORY, COMPARE_CHANGED, "\"Loose\"", "annotation"},
        {"<val v=\"en\"/>", "<val v=\"fr\"/>", COMPARE_PARAMETER, COMPARE_CHANGED,
         "\"EXTRACTOR\" \"General\" \"Language\"", "values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // The header edit is outside the inner text.
        ORVAML a = parse(doc(base()));
        ORVAML b = parse(edited(doc(base()), {{c.edit, c.to}}));
        Comparison result = compare(a, b);
        EXPECT_FALSE(result.same());
        std::vector<Difference> all = counted(result);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].kind, c.kind);
        EXPECT_EQ(all[0].change, c.change);
        EXPECT_EQ(all[0].key, c.key);
        ASSERT_EQ(all[0].fields.size(), 1u);
        EXPECT_EQ(all[0].fields[0].name, c.field);
        EXPECT_EQ(result.count(c.kind), 1);
    }
}

TEST(Compare, FieldValuesKeepTheirTypes) {
    Comparison c = compared(base(), edited(base(), {{"l=\"t1\"", ""}, {"ts=\"t1 t2\"", "ts=\"t1 t77\""}}));
    std::vector<Difference> all = counted(c);
    ASSERT_EQ(all.size(), 2u);
    // A lead that is gone is none; a term id that names no term stays the id.
    EXPECT_EQ(all[0].fields[0].a, text("paris"));
    EXPECT_EQ(all[0].fields[0].b.kind, CompareValue::NONE);
    ASSERT_EQ(all[1].fields[0].b.items.size(), 2u);
    EXPECT_EQ(all[1].fields[0].b.items[1], text("t77"));
    Comparison types = compared(base(), edited(base(), {{"occ=\"4\"", "occ=\"6\""}}));
    EXPECT_EQ(counted(types)[0].fields[0].a, number(4));
}

TEST(Compare, AddedAndRemovedAtEveryLevel) {
    const struct {
        const char* removed; // taken out of the second document
        CompareKind kind;
        const char* key;
    } cases[] = {
        {"<type id=\"y2\" name=\"Place\"/>\n", COMPARE_TYPE, "\"Place\""},
        {"<tm id=\"t2\" f=\"lyon\"/>\n", COMPARE_TERM, "lead \"lyon\" (type Place)"},
        {"<ct id=\"c1\" name=\"cities\" ts=\"t1 t2\"/>\n", COMPARE_CONCEPT, "\"cities\""},
        {"<tv id=\"r1\" ts=\"t4 t1\" occ=\"2\"/>\n", COMPARE_RELATION, "[\"ann\", \"paris\"]"},
        {"<category id=\"cat2\" name=\"B\">\n</category>\n", COMPARE_CATEGORY, "cat2 \"B\""},
        {"<category name=\"Loose\">\n</category>\n", COMPARE_CATEGORY, "\"Loose\""},
        {"<param name=\"Language\">\n<val v=\"en\"/>\n</param>\n", COMPARE_PARAMETER, "\"EXTRACTOR\" \"General\" \"Language\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        const std::string smaller = edited(base(), {{c.removed, ""}});
        for (bool removed : {true, false}) {
            Comparison result = removed ? compared(base(), smaller) : compared(smaller, base());
            // What refers to the object changes too (a term's concept): only the object itself is
            // added or removed.
            std::vector<const Difference*> found;
            for (const Difference& d : result.differences())
                if (d.change == COMPARE_ADDED || d.change == COMPARE_REMOVED)
                    if (d.kind == c.kind || d.kind == COMPARE_CATEGORY) found.push_back(&d);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0]->kind, c.kind);
            EXPECT_EQ(found[0]->change, removed ? COMPARE_REMOVED : COMPARE_ADDED);
            EXPECT_EQ(found[0]->key, c.key);
            EXPECT_TRUE(found[0]->fields.empty());
        }
    }
    // A service with its containers and parameters: each level is reported.
    Comparison services = compared(base(), edited(base(), {{"</textService>\n", "</textService>\n<textService name=\"I\">\n"
                                                                                 "<parameters name=\"P\">\n<param name=\"x\"/>\n"
                                                                                 "</parameters>\n</textService>\n"}}));
    std::vector<Difference> all = counted(services);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "\"I\"");
    EXPECT_EQ(all[1].key, "\"I\" \"P\"");
    EXPECT_EQ(all[2].key, "\"I\" \"P\" \"x\"");
    for (const Difference& d : all) EXPECT_EQ(d.change, COMPARE_ADDED);
}

TEST(Compare, CategoriesMoveAndDescriptorsCompareByWhatTheyName) {
    // Moved out of its parent.
    Comparison moved = compared(base(), edited(base(), {{"<category id=\"cat2\" name=\"B\">\n</category>\n</category>\n",
                                                         "</category>\n<category id=\"cat2\" name=\"B\">\n</category>\n"}}));
    std::vector<Difference> all = counted(moved);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].change, COMPARE_MOVED);
    EXPECT_EQ(all[0].fields[0].name, "parent");
    EXPECT_EQ(all[0].fields[0].a, text("cat1"));
    EXPECT_EQ(all[0].fields[0].b.kind, CompareValue::NONE);

    // A descriptor of another type, in the nested container: that container is removed and added,
    // shown as written.
    Comparison descriptors = compared(base(), edited(base(), {{"<yd y=\"y1\" boolStat", "<yd y=\"y2\" boolStat"}}));
    all = counted(descriptors);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].kind, COMPARE_CATEGORY);
    EXPECT_TRUE(all[0].fields.empty());
    ASSERT_EQ(all[0].descriptorsRemoved.size(), 1u);
    ASSERT_EQ(all[0].descriptorsAdded.size(), 1u);
    EXPECT_NE(all[0].descriptorsAdded[0].find("<yd y=\"y2\" boolStat=\"MAND\"/>"), std::string::npos);
}

TEST(Compare, ARuleWhoseContainerAttributesChangeIsAChangedCategory) {
    CompareValue no, yes;
    no.kind = yes.kind = CompareValue::FLAG;
    yes.flag = true;
    const struct {
        const char* to; // in place of the top-level container's start tag
        const char* field;
        CompareValue a, b;
    } cases[] = {
        {"<descriptors op=\"AND\">", "descriptors[0].boolOp", text("OR"), text("AND")},
        {"<descriptors op=\"OR\" scope=\"TL\">", "descriptors[0].scope", text("TU"), text("TL")},
        {"<descriptors op=\"OR\" validated=\"1\">", "descriptors[0].validated", no, yes},
        {"<descriptors op=\"OR\" userDefined=\"1\">", "descriptors[0].userDefined", no, yes},
        {"<descriptors op=\"OR\" displayAsRule=\"1\">", "descriptors[0].displayAsRule", no, yes},
        {"<descriptors op=\"OR\" creationTime=\"2026\">", "descriptors[0].creationTime", text(""), text("2026")},
        {"<descriptors op=\"OR\" modificationTime=\"2027\">", "descriptors[0].modificationTime", text(""), text("2027")},
        // A second rule, empty: its descriptors are none, the count tells.
        {"<descriptors op=\"OR\">\n</descriptors>\n<descriptors op=\"OR\">", "descriptorContainers", number(1), number(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        Comparison result = compared(base(), edited(base(), {{"<descriptors op=\"OR\">", c.to}}));
        EXPECT_FALSE(result.same());
        EXPECT_EQ(result.count(COMPARE_CATEGORY), 1);
        std::vector<Difference> all = counted(result);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].kind, COMPARE_CATEGORY);
        EXPECT_EQ(all[0].change, COMPARE_CHANGED);
        EXPECT_EQ(all[0].key, "cat1 \"A\"");
        ASSERT_EQ(all[0].fields.size(), 1u);
        EXPECT_EQ(all[0].fields[0].name, c.field);
        EXPECT_EQ(all[0].fields[0].a, c.a);
        EXPECT_EQ(all[0].fields[0].b, c.b);
        EXPECT_TRUE(all[0].descriptorsAdded.empty() && all[0].descriptorsRemoved.empty());
    }

    // What the format does not read back (extraction mark, document count), set in memory; the
    // second rule paired by its position; several attributes of one rule at once.
    const std::string twoRules = "<descriptors op=\"OR\">\n</descriptors>\n<descriptors ";
    ORVAML a = parse(doc(edited(base(), {{"<descriptors op=\"OR\">", twoRules + "op=\"OR\">"}})));
    ORVAML b = parse(doc(edited(base(), {{"<descriptors op=\"OR\">", twoRules + "op=\"NOT\" scope=\"CLAUSE\">"}})));
    DescriptorContainer_& second =
        *static_cast<Category_&>(*a.getTextModel()->lexGroups[5]->elements[0]).descriptorContainers.at(1);
    second.setXtr(false);
    second.setDocuments(4);
    std::vector<Difference> all = counted(compare(a, b));
    ASSERT_EQ(all.size(), 1u);
    std::vector<std::string> names;
    for (const CompareField& f : all[0].fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"descriptors[1].boolOp", "descriptors[1].scope", "descriptors[1].xtr",
                                               "descriptors[1].documents"}));
    EXPECT_EQ(all[0].fields[1].b, text("CLAUSE"));
    EXPECT_EQ(all[0].fields[2].a, no);
    EXPECT_EQ(all[0].fields[3].a, number(4));
    EXPECT_TRUE(all[0].descriptorsAdded.empty() && all[0].descriptorsRemoved.empty());

    // A nested rule is a descriptor of its container, matched whole: its attributes changed, it is
    // removed and added.
    all = counted(compared(base(), edited(base(), {{"<descriptors op=\"AND\">", "<descriptors op=\"NOR\">"}})));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].fields.empty());
    ASSERT_EQ(all[0].descriptorsRemoved.size(), 1u);
    ASSERT_EQ(all[0].descriptorsAdded.size(), 1u);
    EXPECT_EQ(all[0].descriptorsAdded[0].rfind("<descriptors op=\"NOR\">", 0), 0u);
}

TEST(Compare, KeysDoNotCollide) {
    const std::string groups =
        "<textModel>\n<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm id=\"t1\" f=\"a\"/>\n<tm id=\"t2\" f=\"b\"/>\n"
        "<tm id=\"t3\" f=\"a&quot;, &quot;b\"/>\n</lexGroup>\n<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n{TV}</lexGroup>\n"
        "</textModel>\n";
    // A relation of the terms "a" and "b" is not one of the single form `a", "b`.
    Comparison relations = compared(filled(groups, {{"TV", "<tv id=\"r1\" ts=\"t1 t2\"/>\n"}}),
                                    filled(groups, {{"TV", "<tv id=\"r1\" ts=\"t3\"/>\n"}}));
    EXPECT_FALSE(relations.same());
    EXPECT_EQ(relations.count(COMPARE_RELATION), 2);

    // Form and type are separate parts of a term's key (control characters are set in code: the
    // format cannot carry them).
    const std::string typed = doc("<types>\n<type id=\"y1\" name=\"T\"/>\n</types>\n<textModel>\n"
                                  "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y1\" elem=\"tm\">\n<tm id=\"t1\" f=\"F\"/>\n"
                                  "</lexGroup>\n</textModel>\n");
    auto named = [&typed](const std::string& type, const std::string& form) {
        ORVAML d = parse(typed);
        d.documentTypeContainers[0]->types[0]->setName(type);
        static_cast<Term_&>(*d.getTextModel()->lexGroups[0]->elements[0]).setForm(form);
        return d;
    };
    ORVAML ta = named("c", "a\x1F" "b"), tb = named("b\x1F" "c", "a");
    EXPECT_EQ(compare(ta, tb).count(COMPARE_TERM), 2);

    // Types of the same name pair up in order; a name that looks like a counted duplicate is a
    // name of its own.
    ORVAML types = parse(doc("<types>\n<type id=\"y1\" name=\"x\"/>\n<type id=\"y2\" name=\"x\"/>\n"
                             "<type id=\"y3\" name=\"x2\" occ=\"5\"/>\n</types>\n"));
    types.documentTypeContainers[0]->types[2]->setName("x\x1E" "2");
    EXPECT_TRUE(compare(types, types).same());
    ORVAML renamed = parse(doc("<types>\n<type id=\"y7\" name=\"x\"/>\n<type id=\"y8\" name=\"x\"/>\n"
                               "<type id=\"y3\" name=\"x2\" occ=\"5\"/>\n</types>\n"));
    renamed.documentTypeContainers[0]->types[2]->setName("x\x1E" "2");
    EXPECT_TRUE(compare(types, renamed).same());
}

TEST(Compare, ReferencesCostNothingEach) {
    // Many references to one long form, in a concept and a relation: compared by what they
    // name, not by copies of the form.
    std::string ids;
    for (int i = 0; i < 50000; ++i) ids += i ? " t1" : "t1";
    const std::string inner = "<textModel>\n<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm id=\"t1\" f=\"" +
                              std::string(2000, 'f') + "\"/>\n</lexGroup>\n<lexGroup elem=\"ct\">\n<ct id=\"c1\" name=\"c\" ts=\"" +
                              ids + "\"/>\n</lexGroup>\n<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n<tv id=\"r1\" ts=\"" + ids +
                              "\"/>\n</lexGroup>\n</textModel>\n";
    EXPECT_TRUE(compared(inner, inner).same());
}

namespace {

// A small random document: types, typed lead and follow terms, concepts and relations over them,
// a category tree with descriptors, a service; ids from `ids` so that a copy can be renumbered.
std::string randomDocument(std::mt19937& rng, int idBase) {
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int types = 1 + pick(3), terms = 1 + pick(6);
    std::string s = "<types>\n";
    for (int y = 0; y < types; ++y)
        s += "<type id=\"y" + std::to_string(idBase + y) + "\" name=\"T" + std::to_string(pick(3)) + "\"/>\n";
    s += "</types>\n<textModel>\n";
    for (const char* role : {"XT_LEAD_TERMS", "XT_FOLLOW_TERMS"}) {
        s += "<lexGroup role=\"" + std::string(role) + "\" type=\"y" + std::to_string(idBase + pick(types)) + "\" elem=\"tm\">\n";
        for (int t = 0; t < terms; ++t)
            s += "<tm id=\"t" + std::to_string(idBase + t + (role[3] == 'F' ? 100 : 0)) + "\" f=\"f" + std::to_string(pick(4)) +
                 "\" occ=\"" + std::to_string(1 + pick(3)) + "\"" +
                 (role[3] == 'F' ? " l=\"t" + std::to_string(idBase + pick(terms)) + "\"" : std::string()) + "/>\n";
        s += "</lexGroup>\n";
    }
    auto termIds = [&](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? " t" : "t") + std::to_string(idBase + pick(terms));
        return out;
    };
    s += "<lexGroup elem=\"ct\">\n";
    for (int c = 0; c < pick(3); ++c)
        s += "<ct id=\"c" + std::to_string(idBase + c) + "\" name=\"c" + std::to_string(pick(2)) + "\" ts=\"" + termIds(1 + pick(3)) +
             "\"/>\n";
    s += "</lexGroup>\n<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n";
    for (int r = 0; r < pick(4); ++r) s += "<tv id=\"r" + std::to_string(r + 1) + "\" ts=\"" + termIds(2) + "\"/>\n";
    s += "</lexGroup>\n<lexGroup role=\"TAXONOMY\" elem=\"category\">\n";
    for (int c = 0; c < pick(3); ++c)
        s += "<category id=\"cat" + std::to_string(pick(3)) + "\" name=\"K\">\n<descriptors op=\"OR\">\n<yd y=\"y" +
             std::to_string(idBase + pick(types)) + "\"/>\n<td t=\"" + termIds(1) + "\"/>\n</descriptors>\n" +
             "<category name=\"S" + std::to_string(pick(2)) + "\">\n</category>\n</category>\n";
    s += "</lexGroup>\n</textModel>\n";
    return s;
}

} // namespace

TEST(Compare, GeneratedDocumentsAgainstThemselvesTheirRenumberingAndEachOther) {
    std::mt19937 seeds(28);
    for (int round = 0; round < 300; ++round) {
        const unsigned seed = seeds();
        SCOPED_TRACE(seed);
        std::mt19937 rngA(seed), rngRenumbered(seed), rngB(seed + 1);
        const std::string a = randomDocument(rngA, 1), renumbered = randomDocument(rngRenumbered, 500),
                          b = randomDocument(rngB, 1);
        // A document compared with itself, or with a copy under other ids, is the same.
        EXPECT_TRUE(compared(a, a).same());
        EXPECT_TRUE(compared(a, renumbered).same());
        // Comparing the other way round swaps added and removed, one for one, and keeps the counts.
        Comparison ab = compared(a, b), ba = compared(b, a);
        EXPECT_EQ(ab.same(), ba.same());
        int added = 0, removed = 0;
        for (const Difference& d : ab.differences()) added += d.change == COMPARE_ADDED, removed += d.change == COMPARE_REMOVED;
        for (const Difference& d : ba.differences()) added -= d.change == COMPARE_REMOVED, removed -= d.change == COMPARE_ADDED;
        EXPECT_EQ(added, 0);
        EXPECT_EQ(removed, 0);
        for (int k = 0; k < COMPARE_KINDS; ++k) EXPECT_EQ(ab.count(CompareKind(k)), ba.count(CompareKind(k)));
    }
}
