// orvaml terms, run as a user would.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempPath.h"

#include "support/ToolSupport.h"

using toolsupport::file;
using toolsupport::run;
using toolsupport::sample;
using toolsupport::SplitRun;
using toolsupport::ToolRun;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class ToolTerms : public toolsupport::ToolTest {};

} // namespace

TEST_F(ToolTerms, EachLeadTermIsFollowedByItsFollowTerms) {
    // The follow terms stand in the opposite order to their leads: t11 points to t2 and comes
    // before t12, which points to t1. Output in plain file order would therefore fail. t13 points
    // to t9, which does not exist, and the last group has no type.
    std::string path = file("orvaml_terms.xml",
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orvaml>\n<textModel>\n"
                            "<lexGroup role=\"XT_LEAD_TERMS\" type=\"y3\" elem=\"tm\">\n"
                            "<tm id=\"t1\" f=\"caf\xC3\xA9 noir\"/>\n<tm id=\"t2\" f=\"tea\"/>\n</lexGroup>\n"
                            "<lexGroup role=\"XT_FOLLOW_TERMS\" type=\"y4\" elem=\"tm\">\n"
                            "<tm id=\"t11\" f=\"t\xC3\xA9\" l=\"t2\"/>\n<tm id=\"t12\" f=\"noir\" l=\"t1\"/>\n"
                            "<tm id=\"t13\" f=\"stray\" l=\"t9\"/>\n</lexGroup>\n"
                            "<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n<tm id=\"t5\" f=\"untyped\"/>\n</lexGroup>\n"
                            "</textModel>\n</orvaml>\n");
    ToolRun r = run("terms " + path);
    EXPECT_EQ(r.status, 0);
    // Rows are grouped by lead: t12 moves up under t1, and t11 follows t2. t13 is left out because
    // its lead is absent, and t5 shows "-" for the missing type.
    EXPECT_EQ(r.out, "id\tform\ttype\tlead\n"
                     "t1\tcaf\xC3\xA9 noir\ty3\t-\n"
                     "t12\tnoir\ty4\tt1\n"
                     "t2\ttea\ty3\t-\n"
                     "t11\tt\xC3\xA9\ty4\tt2\n"
                     "t5\tuntyped\t-\t-\n");
    // The same rows as JSON, ids as find takes them and null for none.
    ToolRun json = run("terms --json " + path, false);
    EXPECT_EQ(json.status, 0);
    nlohmann::json parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["file"], path);
    // Three leads and two follow terms make five. This is an ASSERT because the lines below index
    // up to element 4.
    ASSERT_EQ(parsed["terms"].size(), 5u);
    EXPECT_EQ(parsed["terms"][0], nlohmann::json({{"id", "t1"}, {"form", "caf\xC3\xA9 noir"}, {"type", "y3"}, {"lead", nullptr}}));
    EXPECT_EQ(parsed["terms"][1], nlohmann::json({{"id", "t12"}, {"form", "noir"}, {"type", "y4"}, {"lead", "t1"}}));
    EXPECT_TRUE(parsed["terms"][4]["type"].is_null());
    // An id taken from the JSON goes straight back into find, which must return that very element.
    EXPECT_EQ(run("find " + path + " " + parsed["terms"][1]["id"].get<std::string>()).out, "<tm id=\"t12\" f=\"noir\" l=\"t1\"/>\n");
}

TEST_F(ToolTerms, TheSampleDocument) {
    ToolRun r = run("terms " + std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml");
    EXPECT_EQ(r.status, 0);
    // XML needs a reference for the ampersand in an attribute, but the output holds the character
    // itself. t3 is a follow term that shares its lead's type, y1.
    EXPECT_EQ(r.out, "id\tform\ttype\tlead\n"
                     "t1\tAnn & Bob's caf\xC3\xA9\ty1\t-\n"
                     "t2\tservice\ty1\t-\n"
                     "t3\tservices\ty1\tt2\n");
}

TEST_F(ToolTerms, DocumentsWithoutLeadTermsPrintTheHeaderOnly) {
    std::string noModel = file("orvaml_terms_nomodel.xml", "<orvaml>\n</orvaml>\n");
    EXPECT_EQ(run("terms " + noModel).out, "id\tform\ttype\tlead\n");
    // The key must hold an empty array. Were it missing, indexing would yield null, which does not
    // equal an array.
    EXPECT_EQ(nlohmann::json::parse(run("terms --json " + noModel).out)["terms"], nlohmann::json::array());
    std::string empty = file("orvaml_terms_none.xml", "<orvaml>\n<textModel>\n</textModel>\n</orvaml>\n");
    ToolRun r = run("terms " + empty);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "id\tform\ttype\tlead\n");
}

TEST_F(ToolTerms, FormsCannotBreakTheColumns) {
    // The tab and line feed are given as character references because a parser turns literal ones
    // in an attribute into spaces. Printed raw, the line feed would start a new line reading "t9",
    // which looks like another row.
    std::string path = file("orvaml_terms_tab.xml",
                            "<orvaml>\n<textModel>\n<lexGroup role=\"XT_LEAD_TERMS\" elem=\"tm\">\n"
                            "<tm id=\"t1\" f=\"a&#9;b&#10;t9\"/>\n</lexGroup>\n</textModel>\n</orvaml>\n");
    // In the text form each control character becomes two visible characters, backslash and
    // letter, so the row keeps its four columns on one line.
    EXPECT_EQ(run("terms " + path).out, "id\tform\ttype\tlead\nt1\ta\\tb\\nt9\t-\t-\n");
    // Once parsed, the JSON gives back the real tab and line feed, so nothing is lost in that
    // form.
    EXPECT_EQ(nlohmann::json::parse(run("terms --json " + path).out)["terms"][0]["form"], "a\tb\nt9");
}

TEST_F(ToolTerms, AParseFailureIsReportedWithTheLibraryMessage) {
    std::string bad = file("orvaml_terms_bad.xml", "<orvaml><textModel></orvaml>");
    ToolRun r = run("terms " + bad);
    EXPECT_EQ(r.status, 1);
    // The library's code and text, where it stopped.
    EXPECT_EQ(r.out, "orvaml: " + bad + ":1:22: error 102: expected end of tag 'textModel'\n");
    ToolRun missing = run("terms /nonexistent.xml");
    EXPECT_EQ(missing.status, 1);
    // rfind with position 0 tests for a prefix only; the wording after the code is left open.
    EXPECT_EQ(missing.out.rfind("orvaml: /nonexistent.xml: error 105: ", 0), 0u) << missing.out;
    EXPECT_NE(run("terms").status, 0) << "the file is required";
}

TEST_F(ToolTerms, RunningOutOfMemoryIsAFailureWithAMessage) {
    if (toolsupport::sanitized()) GTEST_SKIP() << "address-space limits and a sanitizer do not mix";
    // Limits from too little to read the document to enough for everything: each run either
    // succeeds or says "out of memory" and exits 1; none aborts.
    const std::string path = file("orvaml_terms_many.xml", toolsupport::manyTerms(30000));
    for (const char* args : {"terms ", "terms --json "}) {
        SCOPED_TRACE(args);
        bool failed = false, succeeded = false;
        for (const SplitRun& r : toolsupport::underMemoryLimits(args + path, 50000, 140000, 19)) {
            if (r.status == 0) {
                succeeded = true;
                continue;
            }
            failed = true;
            // A process ended by a signal would not exit with 1, so this also catches an abort.
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_NE(r.err.find("out of memory\n"), std::string::npos) << r.err;
        }
        // If every run failed, or every run succeeded, the loop would have tested only one of the
        // two outcomes.
        EXPECT_TRUE(failed && succeeded) << "the limits straddle what the command needs";
    }
}
