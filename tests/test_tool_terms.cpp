// orvaml terms, run as a user would.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempPath.h"

#include "support/ToolSupport.h"

using toolsupport::run;
using toolsupport::sample;
using toolsupport::ToolRun;

namespace {

std::string file(const std::string& name, const std::string& text) {
    std::string path = testsupport::tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

class ToolTerms : public toolsupport::ToolTest {};

} // namespace

TEST_F(ToolTerms, EachLeadTermIsFollowedByItsFollowTerms) {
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
    EXPECT_EQ(r.out, "1\tcaf\xC3\xA9 noir\t3\t-1\n"
                     "12\tnoir\t4\t1\n"
                     "2\ttea\t3\t-1\n"
                     "11\tt\xC3\xA9\t4\t2\n"
                     "5\tuntyped\t-1\t-1\n");
}

TEST_F(ToolTerms, TheSampleDocument) {
    ToolRun r = run("terms " + std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1\tAnn & Bob's caf\xC3\xA9\t1\t-1\n"
                     "2\tservice\t1\t-1\n"
                     "3\tservices\t1\t2\n");
}

TEST_F(ToolTerms, DocumentsWithoutLeadTermsPrintNothing) {
    std::string noModel = file("orvaml_terms_nomodel.xml", "<orvaml>\n</orvaml>\n");
    EXPECT_EQ(run("terms " + noModel).out, "");
    std::string empty = file("orvaml_terms_none.xml", "<orvaml>\n<textModel>\n</textModel>\n</orvaml>\n");
    ToolRun r = run("terms " + empty);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(ToolTerms, AParseFailureIsReportedWithTheLibraryMessage) {
    std::string bad = file("orvaml_terms_bad.xml", "<orvaml><textModel></orvaml>");
    ToolRun r = run("terms " + bad);
    EXPECT_EQ(r.status, 1);
    // The library's own message: its source, code and text.
    EXPECT_EQ(r.out.rfind(bad + ": src/SaxHandler:", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(" - 102 - expected end of tag 'textModel'"), std::string::npos) << r.out;
    ToolRun missing = run("terms /nonexistent.xml");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out.rfind("/nonexistent.xml: src/ORVAML:", 0), 0u) << missing.out;
    EXPECT_NE(missing.out.find(" - 105 - "), std::string::npos) << missing.out;
    EXPECT_NE(run("terms").status, 0) << "the file is required";
}
