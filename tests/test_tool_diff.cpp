// orvaml diff, run as a user would: each kind of change on a small pair of documents.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ToolSupport.h"

using toolsupport::file;
using toolsupport::runSplit;
using toolsupport::sample;
using toolsupport::SplitRun;

namespace {

// Runs the diff command on pairs of documents built as strings and checks exit status, text and
// JSON: 0 for the same, 1 for a difference, 2 for trouble. Several tests write this base to a
// file, derive the other side from it with replaced(), and hand both paths to runSplit(). The
// edits search for exact spellings in here, line breaks included, so a change to this text can
// mean a change to them. Details the cases rely on: y2 has no occ, the category "Loose" has no id,
// and "paris" stands as a lead and, capitalised, as a follow term.
const char kBase[] =
    "<orvaml projectName=\"base\" sessionPort=\"80\">\n"
    "<types role=\"NONLING\">\n<type id=\"y1\" name=\"Person\" occ=\"4\"/>\n<type id=\"y2\" name=\"Place\"/>\n</types>\n"
    "<textService name=\"EXTRACTOR\">\n<parameters name=\"General\">\n"
    "<param name=\"Language\">\n<val v=\"en\"/>\n</param>\n</parameters>\n</textService>\n"
    "<textModel>\n"
    "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y2\" elem=\"tm\">\n"
    "<tm id=\"t1\" f=\"paris\" occ=\"3\"/>\n<tm id=\"t2\" f=\"lyon\"/>\n</lexGroup>\n"
    "<lexGroup role=\"XT_FOLLOW_TERMS\" type=\"y2\" elem=\"tm\">\n<tm id=\"t3\" f=\"Paris\" l=\"t1\"/>\n</lexGroup>\n"
    "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y1\" elem=\"tm\">\n<tm id=\"t4\" f=\"ann\"/>\n</lexGroup>\n"
    "<lexGroup name=\"concepts\" elem=\"ct\">\n<ct id=\"c1\" name=\"cities\" ts=\"t1 t2\"/>\n</lexGroup>\n"
    "<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n<tv id=\"r1\" ts=\"t4 t1\" occ=\"2\"/>\n</lexGroup>\n"
    "<lexGroup name=\"taxonomy\" role=\"TAXONOMY\" elem=\"category\">\n"
    "<category id=\"cat1\" name=\"A\">\n<descriptors op=\"OR\">\n<sd s=\"town\"/>\n</descriptors>\n"
    "<category id=\"cat2\" name=\"B\">\n</category>\n</category>\n"
    "<category name=\"Loose\">\n</category>\n"
    "</lexGroup>\n</textModel>\n</orvaml>\n";

// Applies the edits in order, each to the result of the one before, and replaces every occurrence.
// An edit that matches nothing fails the test, so a case cannot pass by comparing unedited text.
// The search text must not be empty, since that would match at every step without end.
std::string replaced(std::string text, const std::vector<std::pair<std::string, std::string> >& edits) {
    for (const auto& e : edits) {
        bool found = false;
        // The search resumes after the inserted text, because a replacement may contain what was
        // searched for: "town" becoming "city" and "town" would otherwise match its own result for
        // ever.
        for (std::size_t at = 0; (at = text.find(e.first, at)) != std::string::npos; at += e.second.size()) {
            text.replace(at, e.first.size(), e.second);
            found = true;
        }
        EXPECT_TRUE(found) << e.first;
    }
    return text;
}

// The lines before the summary.
std::string changes(const std::string& out) { return out.substr(0, out.rfind("Summary: ")); }

class ToolDiff : public toolsupport::ToolTest {};

} // namespace

// Each case edits the base, diffs base against the result and compares the whole text before the
// summary, so an extra line fails as much as a missing one. The cases also pin how objects are
// paired: types by name, terms by role, form and type name, relations by their terms in order,
// categories by id or, without one, by name.
TEST_F(ToolDiff, EachKindOfChange) {
    const std::string base = file("orvaml_diff_base.xml", kBase);
    // An edit can surface as more than one field or line. Raising occ from 3 to 4 also moves
    // globalOccurrences, and renaming the term "lyon" to "nice" changes the concept that lists it.
    // Attributes that are absent show their default, such as occurrences 1 or scope "TU", while an
    // absent port shows as none.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string> > edits;
        std::string expected;
        // Cases that leave this out expect 1; the type renumbering case sets 0 although it still
        // prints a line.
        int status = 1; // a renumbering alone is no difference
    } cases[] = {
        {"header field", {{"projectName=\"base\"", "projectName=\"next\""}, {" sessionPort=\"80\"", ""}},
         "header changed document: projectName \"base\" -> \"next\", sessionPort 80 -> none\n"},
        {"type added and removed", {{"name=\"Person\" occ=\"4\"", "name=\"People\" occ=\"4\""}},
         "type removed \"Person\"\ntype added \"People\"\n"
         // The terms of type y1 now have a type of another name.
         "term removed lead \"ann\" (type Person)\nterm added lead \"ann\" (type People)\n"},
        {"type fields, the name in another case",
         {{"name=\"Person\" occ=\"4\"", "name=\"PERSON\" occ=\"5\" used=\"1\""}},
         "type changed \"Person\": name \"Person\" -> \"PERSON\", occurrences 4 -> 5, used false -> true\n"},
        {"type renumbered, and everything that refers to it", {{"y2", "y7"}},
         "type renumbered \"Place\": id \"y2\" -> \"y7\"\n", 0},
        {"term counts and lead", {{"f=\"paris\" occ=\"3\"", "f=\"paris\" occ=\"4\" used=\"1\""}, {"l=\"t1\"", "l=\"t2\""}},
         "term changed lead \"paris\" (type Place): occurrences 3 -> 4, globalOccurrences 3 -> 4, "
         "used false -> true\n"
         "term changed follow \"Paris\" (type Place): lead \"paris\" -> \"lyon\"\n"},
        {"terms added and removed within their role",
         {{"<tm id=\"t2\" f=\"lyon\"/>", "<tm id=\"t2\" f=\"nice\"/>"},
          {"<tm id=\"t4\" f=\"ann\"/>", "<tm id=\"t4\" f=\"ann\"/>\n<tm id=\"t5\" f=\"paris\"/>"}},
         "term removed lead \"lyon\" (type Place)\nterm added lead \"nice\" (type Place)\n"
         "term added lead \"paris\" (type Person)\n"
         "concept changed \"cities\": terms [\"paris\", \"lyon\"] -> [\"paris\", \"nice\"]\n"},
        {"concept and relation", {{"ts=\"t1 t2\"", "ts=\"t2\" occ=\"9\""}, {"ts=\"t4 t1\" occ=\"2\"", "ts=\"t4 t1\" occ=\"3\""}},
         "concept changed \"cities\": occurrences 1 -> 9, terms [\"paris\", \"lyon\"] -> [\"lyon\"]\n"
         "relation changed [\"ann\", \"paris\"]: occurrences 2 -> 3\n"},
        {"relation of other terms", {{"ts=\"t4 t1\"", "ts=\"t1 t4\""}},
         "relation removed [\"ann\", \"paris\"]\nrelation added [\"paris\", \"ann\"]\n"},
        {"category moved, changed, matched by name",
         {{"<category id=\"cat2\" name=\"B\">\n</category>\n</category>\n", "</category>\n<category id=\"cat2\" name=\"B2\">\n</category>\n"},
          {"<category name=\"Loose\">", "<category name=\"Loose\" iCode=\"L\">"}},
         "category moved cat2 \"B\": name \"B\" -> \"B2\", parent \"cat1\" -> none\n"
         "category changed \"Loose\": code \"\" -> \"L\"\n"},
        {"descriptors", {{"<sd s=\"town\"/>", "<sd s=\"city\"/>\n<sd s=\"town\"/>"}},
         "category changed cat1 \"A\"\n  + <sd s=\"city\"/>\n"},
        {"rule attributes", {{"<descriptors op=\"OR\">", "<descriptors op=\"AND\" scope=\"TL\">"}},
         "category changed cat1 \"A\": descriptors[0].boolOp \"OR\" -> \"AND\", descriptors[0].scope \"TU\" -> \"TL\"\n"},
        {"services, containers and parameters",
         {{"<val v=\"en\"/>", "<val v=\"en\"/>\n<val v=\"fr\"/>"},
          {"</textService>\n", "<parameters name=\"Extra\"/>\n</textService>\n<textService name=\"INDEXER\"/>\n"}},
         "service added \"INDEXER\"\nparameter container added \"EXTRACTOR\" \"Extra\"\n"
         "parameter changed \"EXTRACTOR\" \"General\" \"Language\": values [\"en\"] -> [\"en\", \"fr\"]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string other = file("orvaml_diff_other.xml", replaced(kBase, c.edits));
        SplitRun r = runSplit("diff " + base + " " + other);
        // On a mismatch the error output is shown, which tells a failed run (2) from a wrong
        // answer.
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(changes(r.out), c.expected);
    }
}

// Unlike a renumbered type, which gets a line of its own, renumbered terms leave no trace in the
// output.
TEST_F(ToolDiff, IdsAreComparedByWhatTheyReferTo) {
    // Every term renumbered, every reference with it: nothing differs.
    const std::string base = file("orvaml_diff_base.xml", kBase);
    // The quotes keep an edit to a whole attribute value: "t1" in quotes matches the id of the
    // term and the l of the follow term, but not ts="t1 t2", where the quotes enclose the list.
    // The two lists therefore have their own edits.
    const std::string renumbered =
        file("orvaml_diff_renumbered.xml",
             replaced(kBase, {{"\"t1\"", "\"t31\""}, {"\"t2\"", "\"t32\""}, {"\"t3\"", "\"t33\""}, {"\"t4\"", "\"t34\""},
                              {"ts=\"t1 t2\"", "ts=\"t31 t32\""}, {"ts=\"t4 t1\"", "ts=\"t34 t31\""}}));
    SplitRun r = runSplit("diff " + base + " " + renumbered);
    EXPECT_EQ(r.status, 0);
    // The full output is compared, so any line before the summary would fail here even with all
    // counts at zero.
    EXPECT_EQ(r.out, "Summary: header 0, types 0, terms 0, concepts 0, relations 0, categories 0, services 0, "
                     "parameter containers 0, parameters 0\n");
}

// Starts with the sample against itself, once from two paths and once with the second document
// read from standard input through "-". It then diffs a base against its merge with another
// document, which ties the two commands together.
TEST_F(ToolDiff, ADocumentAgainstItselfAndAgainstItsMerge) {
    SplitRun same = runSplit("diff " + sample() + " " + sample());
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(changes(same.out), "");
    const std::string text = toolsupport::shell("cat " + sample()).out;
    // The pointer passes the text to the command as its standard input; in the JSON that side is
    // named "<stdin>" instead of by a path.
    SplitRun sameJson = runSplit("diff --json " + sample() + " -", &text);
    ASSERT_EQ(sameJson.status, 0) << sameJson.err;
    nlohmann::json parsed = nlohmann::json::parse(sameJson.out);
    EXPECT_EQ(parsed["same"], true);
    EXPECT_EQ(parsed["b"], "<stdin>");
    EXPECT_TRUE(parsed["differences"].empty());

    // What a merge changes, and nothing else.
    const std::string base = file("orvaml_diff_base.xml", kBase);
    // Chosen so that a merge touches few things: y2 is the base's "Place" in another case with a
    // new count, y9 and its term are new, the Language value differs, and there is no sessionPort.
    const std::string other = file("orvaml_diff_merge_other.xml",
                                   "<orvaml projectName=\"other\">\n"
                                   "<types role=\"NONLING\">\n<type id=\"y2\" name=\"PLACE\" occ=\"6\"/>\n"
                                   "<type id=\"y9\" name=\"Event\"/>\n</types>\n"
                                   "<textService name=\"EXTRACTOR\">\n<parameters name=\"General\">\n"
                                   "<param name=\"Language\">\n<val v=\"fr\"/>\n</param>\n</parameters>\n</textService>\n"
                                   "<textModel>\n<lexGroup role=\"XT_LEAD_TERMS\" type=\"y9\" elem=\"tm\">\n"
                                   "<tm id=\"t9\" f=\"festival\"/>\n</lexGroup>\n</textModel>\n</orvaml>\n");
    const std::string merged = testsupport::tempPath("orvaml_diff_merged.xml");
    // The merge must succeed before the diff means anything, hence ASSERT.
    ASSERT_EQ(runSplit("merge " + base + " " + other + " -o " + merged).status, 0);
    SplitRun r = runSplit("diff " + base + " " + merged);
    EXPECT_EQ(r.status, 1);
    // "Place" and "PLACE" pair up as one changed type, and the terms of that type still match, so
    // the new term is the only one counted. The base type shows 1 occurrence because it has no
    // occ.
    EXPECT_EQ(r.out, "header changed document: projectName \"base\" -> \"other\", sessionPort 80 -> none\n"
                     "type changed \"Place\": name \"Place\" -> \"PLACE\", occurrences 1 -> 6\n"
                     "type added \"Event\"\n"
                     "term added lead \"festival\" (type Event)\n"
                     "parameter changed \"EXTRACTOR\" \"General\" \"Language\": values [\"en\"] -> [\"fr\"]\n"
                     "Summary: header 1, types 2, terms 1, concepts 0, relations 0, categories 0, services 0, "
                     "parameter containers 0, parameters 1\n");
    // The same as JSON, values with their own types.
    nlohmann::json json = nlohmann::json::parse(runSplit("diff --json " + base + " " + merged).out);
    EXPECT_EQ(json["same"], false);
    EXPECT_EQ(json["a"], base);
    EXPECT_EQ(json["summary"], nlohmann::json::parse(R"({"header": 1, "types": 2, "terms": 1, "concepts": 0,
        "relations": 0, "categories": 0, "services": 0, "parameterContainers": 0, "parameters": 1})"));
    // One header, two types, one term and one parameter make five. The size is asserted first
    // because the checks below index into the array, up to 4, in the order of the text lines.
    ASSERT_EQ(json["differences"].size(), 5u);
    // A port is a number in JSON and an absent one is null, where the text form says none.
    EXPECT_EQ(json["differences"][0]["fields"]["sessionPort"], nlohmann::json({{"a", 80}, {"b", nullptr}}));
    // An added object still carries a fields member, as an empty object, so a reader of the JSON
    // need not test for it.
    EXPECT_EQ(json["differences"][3], nlohmann::json({{"kind", "term"}, {"change", "added"}, {"key", "lead \"festival\" (type Event)"},
                                                       {"fields", nlohmann::json::object()}}));
    // The library reads the outer braces as an object, since each item is a pair that begins with
    // a string, and {"en"} as an array of one value.
    EXPECT_EQ(json["differences"][4]["fields"]["values"], nlohmann::json({{"a", {"en"}}, {"b", {"fr"}}}));
}

// A file that cannot be read and a missing second argument both give 2, so a script can tell them
// from a real difference.
TEST_F(ToolDiff, FailuresAndArguments) {
    const std::string base = file("orvaml_diff_base.xml", kBase);
    // 2 for trouble, as diff(1) and cmp(1): 1 always means the documents differ.
    SplitRun missing = runSplit("diff " + base + " /nonexistent.xml");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    // rfind from position 0 equals 0 just when the text begins with this, so the message must open
    // with the tool's name and the path concerned.
    EXPECT_EQ(missing.err.rfind("orvaml: /nonexistent.xml: error 105: ", 0), 0u) << missing.err;
    EXPECT_EQ(runSplit("diff " + base).status, 2);
}

// Repeats one command under a series of memory limits and accepts two outcomes: a correct 0, as
// the document is compared with itself, or a clean failure. A crash or a 1 fails the test.
TEST_F(ToolDiff, RunningOutOfMemoryIsTrouble) {
    if (toolsupport::sanitized()) GTEST_SKIP() << "address-space limits and a sanitizer do not mix";
    // Each run either answers or says "out of memory" and exits 2, however far it got.
    const std::string path = file("orvaml_diff_many.xml", toolsupport::manyTerms(20000));
    // Both flags must end up true. If each run succeeded, the failure path would go untested; if
    // each failed, the limits would be too tight to show anything.
    bool failed = false, succeeded = false;
    for (const SplitRun& r : toolsupport::underMemoryLimits("diff --json " + path + " " + path, 50000, 170000, 25)) {
        if (r.status == 0) {
            succeeded = true;
            continue;
        }
        failed = true;
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("out of memory\n"), std::string::npos) << r.err;
        // Guards against the tool's name being printed twice, as a prefix and again as the place
        // of the error.
        EXPECT_EQ(r.err.find("orvaml: orvaml:"), std::string::npos) << "the tool is not a place: " << r.err;
    }
    EXPECT_TRUE(failed && succeeded) << "the limits straddle what the command needs";
}

// The outer rule holds 20000 descriptors and the nested one 10000, each naming a 6000-byte name. A
// copy of the name in each would take 30000 x 6000 bytes, or 180 MB, for one document alone.
TEST_F(ToolDiff, DescriptorsCostNothingEachBeyondTheirObject) {
    if (toolsupport::sanitized()) GTEST_SKIP() << "address-space limits and a sanitizer do not mix";
    // A rule of many descriptors naming a few long names, against itself and against a copy under
    // other ids: compared by what they name, within the memory that reading both takes and a
    // little more (copies of the names for each descriptor would need some 500 MB).
    const std::string name(6000, 'n');
    std::string rule;
    // Alternates term and type descriptors, with "cd" ones in the nested rule below, so that all
    // three kinds of reference are covered.
    for (int i = 0; i < 10000; ++i) rule += "<td t=\"t1\"/>\n<yd y=\"y1\" w=\"5\"/>\n";
    std::string nested;
    for (int i = 0; i < 10000; ++i) nested += "<cd c=\"c1\"/>\n";
    const std::string text =
        "<orvaml>\n<types>\n<type id=\"y1\" name=\"" + name + "\"/>\n</types>\n<textModel>\n"
        "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm id=\"t1\" f=\"" + name + "\"/>\n</lexGroup>\n"
        "<lexGroup elem=\"ct\">\n<ct id=\"c1\" name=\"" + name + "\"/>\n</lexGroup>\n"
        "<lexGroup role=\"TAXONOMY\" elem=\"category\">\n<category id=\"cat1\" name=\"A\">\n<descriptors op=\"OR\">\n" +
        rule + "<descriptors op=\"AND\">\n" + nested + "</descriptors>\n</descriptors>\n</category>\n</lexGroup>\n"
        "</textModel>\n</orvaml>\n";
    const std::string path = file("orvaml_diff_rules.xml", text);
    // The quoted edits change each id together with every descriptor that refers to it. The
    // renumbered type is reported but does not count as a difference, so 0 is expected for this
    // copy too.
    const std::string renumbered =
        file("orvaml_diff_rules_renumbered.xml", replaced(text, {{"\"t1\"", "\"t9\""}, {"\"y1\"", "\"y9\""}, {"\"c1\"", "\"c9\""}}));
    for (const std::string& other : {path, renumbered}) {
        // A single run under a single limit: unlike the test above, this one has to succeed. The
        // size is asserted before runs[0] is read.
        const std::vector<SplitRun> runs = toolsupport::underMemoryLimits("diff " + path + " " + other, 150000, 150000, 1);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].status, 0) << runs[0].err;
    }
}

// The same list of references is used in a concept and in a relation, so both comparisons are
// covered.
TEST_F(ToolDiff, AReferenceToALongNameComparesInConstantTime) {
    // 200000 references to a form of 20000 bytes in a 1.2 MB document: hashing or comparing the
    // form at each reference took some 15 s of CPU; the CPU limit only stops such a run.
    std::string ids;
    // The separator goes before every id but the first. The result is 200000 x 3 - 1 = 599999
    // bytes, and it appears twice in the document, which gives the 1.2 MB.
    for (int i = 0; i < 200000; ++i) ids += i ? " t1" : "t1";
    const std::string path = file("orvaml_diff_long_form.xml",
                                  "<orvaml>\n<textModel>\n<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm id=\"t1\" f=\"" +
                                      std::string(20000, 'f') + "\"/>\n</lexGroup>\n<lexGroup elem=\"ct\">\n<ct id=\"c1\" name=\"c\" ts=\"" +
                                      ids + "\"/>\n</lexGroup>\n<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n<tv id=\"r1\" ts=\"" + ids +
                                      "\"/>\n</lexGroup>\n</textModel>\n</orvaml>\n");
    // The parentheses start a subshell, so the CPU limit applies to this command and not to later
    // ones. A run stopped by the limit ends with a status other than 0, which fails the check.
    const toolsupport::ToolRun r = toolsupport::shell("(ulimit -t 5 && " + std::string(ORVAML_TOOL) + " diff " + path + " " + path +
                                                      " >/dev/null 2>&1)");
    EXPECT_EQ(r.status, 0);
}

// First finds, for each of 17 levels, two different blocks that take the running hash from one
// state to the same next state. Picking either block at each level then gives 2^17 = 131072
// distinct names that all end in the same low 18 bits.
TEST_F(ToolDiff, NamesBuiltToShareHashBitsDoNotMakeItQuadratic) {
    // 2^17 concept names whose FNV-1a hashes agree in their low 18 bits (those bits depend only on
    // the same bits of the running hash, so pairs of three-letter blocks that lead to one state
    // multiply): with those bits as the table slot, matching them took minutes of CPU.
    const int levels = 17;
    constexpr std::uint64_t mask = (std::uint64_t(1) << 18) - 1;
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One FNV-1a round per byte, cut to 18 bits. Cutting early is sound because the low bits of an
    // xor and of a product depend only on the low bits of the operands.
    auto step = [](std::uint64_t h, const std::string& s) {
        for (unsigned char c : s) h = ((h ^ c) * 1099511628211ull) & mask;
        return h;
    };
    // Begins at the FNV-1a offset basis, as a hash of the whole name would; another start would
    // make the blocks collide for a different function.
    std::uint64_t state = 14695981039346656037ull & mask;
    std::vector<std::pair<std::string, std::string> > pairs;
    std::vector<int> seen;
    for (int level = 0; level < levels; ++level) {
        // Maps a state to the block that reached it, with -1 for none. It is cleared for each
        // level because the blocks now start from another state.
        seen.assign(mask + 1, -1);
        const std::size_t n = alphabet.size();
        // Writes i as three digits in base 62: 0 is "aaa", 1 is "aab" and 62 is "aba".
        auto block = [&](std::size_t i) { return std::string{alphabet[i / n / n], alphabet[i / n % n], alphabet[i % n]}; };
        // Stops at the first collision, when pairs has grown by one. There are 62^3 = 238328
        // blocks to try, which is fewer than the 262144 states, but a collision normally turns up
        // after some hundreds.
        for (std::size_t i = 0; i < n * n * n && pairs.size() == std::size_t(level); ++i) {
            const std::uint64_t next = step(state, block(i));
            if (seen[next] >= 0) {
                pairs.emplace_back(block(static_cast<std::size_t>(seen[next])), block(i));
                // Both blocks of the pair lead here, so the next level continues from one state
                // whichever was chosen.
                state = next;
            } else {
                seen[next] = static_cast<int>(i);
            }
        }
        ASSERT_EQ(pairs.size(), std::size_t(level + 1));
    }
    std::string concepts;
    for (int n = 0; n < (1 << levels); ++n) {
        std::string name;
        // Bit number level of n picks the block: n = 5, binary 101, takes the second block at
        // levels 0 and 2 and the first elsewhere. Every name has 17 x 3 = 51 letters.
        for (int level = 0; level < levels; ++level) name += (n >> level) & 1 ? pairs[level].second : pairs[level].first;
        concepts += "<ct id=\"c" + std::to_string(n + 1) + "\" name=\"" + name + "\"/>\n";
    }
    const std::string path =
        file("orvaml_diff_colliding.xml", "<orvaml>\n<textModel>\n<lexGroup elem=\"ct\">\n" + concepts + "</lexGroup>\n</textModel>\n</orvaml>\n");
    // Well under a second in fact; the CPU limit only stops a run that would go on for minutes.
    const toolsupport::ToolRun r = toolsupport::shell("(ulimit -t 8 && " + std::string(ORVAML_TOOL) + " diff " + path + " " + path +
                                                      " >/dev/null 2>&1)");
    EXPECT_EQ(r.status, 0);
}

// Checks that a rule whose operator and scope alone changed is reported in text and in JSON, with
// status 1 in both. The edited copy goes in through standard input.
TEST_F(ToolDiff, AChangedRuleIsADifference) {
    // The sample's rule from "AND within the title" to "OR" in the default scope.
    const std::string text = toolsupport::shell("cat " + sample()).out;
    // Dropping the scope attribute is what puts the rule in the default scope, which the diff then
    // shows as "TU".
    const std::string edited = replaced(text, {{"op=\"AND\" scope=\"TL\"", "op=\"OR\""}});
    SplitRun r = runSplit("diff " + sample() + " -", &edited);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "category changed cat1 \"Service\": descriptors[0].boolOp \"AND\" -> \"OR\", "
                     "descriptors[0].scope \"TL\" -> \"TU\"\n"
                     "Summary: header 0, types 0, terms 0, concepts 0, relations 0, categories 1, services 0, "
                     "parameter containers 0, parameters 0\n");
    SplitRun json = runSplit("diff --json " + sample() + " -", &edited);
    EXPECT_EQ(json.status, 1) << json.err;
    nlohmann::json parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["same"], false);
    EXPECT_EQ(parsed["differences"], nlohmann::json::parse(R"([{"kind": "category", "change": "changed", "key": "cat1 \"Service\"",
        "fields": {"descriptors[0].boolOp": {"a": "AND", "b": "OR"}, "descriptors[0].scope": {"a": "TL", "b": "TU"}}}])"));
}

// Diffs one base twice: against a copy whose type has a new id, and against a copy whose
// descriptor points to another type. The first is the same document, the second is not.
TEST_F(ToolDiff, RenumberingIsInformationAndEveryJsonDifferenceHasFields) {
    // A type descriptor follows its type's new id: only the renumbering is shown, and it is not
    // counted.
    const std::string withDescriptor = replaced(kBase, {{"<sd s=\"town\"/>", "<sd s=\"town\"/>\n<yd y=\"y1\"/>"}});
    const std::string base = file("orvaml_diff_yd.xml", withDescriptor);
    // The quoted edit reaches the type's id, the type of its term group and the descriptor, so all
    // three still agree.
    const std::string renumbered = file("orvaml_diff_yd_renumbered.xml", replaced(withDescriptor, {{"\"y1\"", "\"y9\""}}));
    SplitRun r = runSplit("diff --json " + base + " " + renumbered);
    EXPECT_EQ(r.status, 0) << r.out;
    nlohmann::json json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["same"], true);
    EXPECT_EQ(json["summary"]["types"], 0);
    // The list has an entry although "same" is true and the count is 0, so a reader of the JSON
    // must not take a non-empty list as a difference.
    EXPECT_EQ(json["differences"], nlohmann::json::parse(R"([{"kind": "type", "change": "renumbered", "key": "\"Person\"",
        "fields": {"id": {"a": "y1", "b": "y9"}}}])"));

    // A descriptor change: fields (none here) and the descriptors on each side.
    const std::string other = file("orvaml_diff_yd_other.xml", replaced(withDescriptor, {{"<yd y=\"y1\"/>", "<yd y=\"y2\"/>"}}));
    json = nlohmann::json::parse(runSplit("diff --json " + base + " " + other).out);
    EXPECT_EQ(json["differences"], nlohmann::json::parse(R"([{"kind": "category", "change": "changed", "key": "cat1 \"A\"",
        "fields": {}, "descriptorsRemoved": ["<yd y=\"y1\"/>"], "descriptorsAdded": ["<yd y=\"y2\"/>"]}])"));
}
