// Vocabularies: languages, encodings, the default-encoding file, enumerations, identifiers, tuples.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "support/TempPath.h"
#include <sys/stat.h>

#include "support/TestSupport.h"

using namespace LUMO;
typedef ORVAMLUtil U;

TEST(Languages, CodesAndValues) {
    EXPECT_EQ(U::langToStr(LANG_EN_FR), "en-fr");
    EXPECT_EQ(U::langToStr(LANG_JP), "jp");
    // 7 stands for a value without a language of its own: it gives "unknown" instead of failing,
    // and the round trip below leaves it out.
    EXPECT_EQ(U::langToStr(static_cast<eLang>(7)), "unknown");
    EXPECT_EQ(U::langFromStr("EN-FR"), LANG_EN_FR);
    EXPECT_EQ(U::langFromStr("all"), LANG_ALL);
    // Text that is not one of the short codes, and empty text too, ends up as LANG_EN; there is no
    // error value to check for.
    EXPECT_EQ(U::langFromStr("english"), LANG_EN);
    EXPECT_EQ(U::langFromStr(""), LANG_EN);
    for (int v : {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12})
        EXPECT_EQ(U::langFromStr(U::langToStr(static_cast<eLang>(v))), v);
}

TEST(Encodings, NamesOfCodes) {
    // Two kinds of failure are told apart. 1, 56 and 283 are "unsupported", while 0, -1, 284 and
    // 300 are "unknown"; 283 and 284 sit on either side of the upper border.
    struct {
        int code;
        const char* name;
    } cases[] = {{229, "utf-8"}, {238, "windows-1252"}, {-2, "auto"}, {1, "unsupported"}, {300, "unknown"},
                 {213, "shift_jis"}, {222, "utf-16"}, {4, "us-ascii"}, {0, "unknown"}, {56, "unsupported"},
                 {283, "unsupported"}, {284, "unknown"}, {-1, "unknown"}};
    for (const auto& c : cases) EXPECT_EQ(U::encodingToStr(c.code), c.name) << c.code;
}

TEST(Encodings, CodesOfNames) {
    // Names match without regard to case, and aliases share a code: latin1 and ibm819 both give
    // 153. big5 and unicode give -1, but a name that is not recognised gives 0. Nothing is
    // trimmed, so "utf-8 " with its trailing space is not recognised either.
    struct {
        const char* name;
        int code;
    } cases[] = {{"Windows-1252", 238}, {"x-sjis", 213}, {"big5", -1},   {"unicode", -1}, {"UTF-8", 229},
                 {"auto", -2},          {"no-such", 0},  {"latin1", 153}, {"ibm819", 153}, {"utf-8 ", 0}};
    for (const auto& c : cases) EXPECT_EQ(U::encodingFromStr(c.name), c.code) << c.name;
}

// Points ALLUSERSPROFILE at a temporary folder so that the library looks for its default-encoding
// file there. The variable belongs to the whole process, so TearDown must put it back or later
// tests would see this folder.
class DefaultEncodingFile : public testing::Test {
protected:
    template <class F>
    static CException failure(F f) {
        try {
            f();
        } catch (const CException& e) {
            return e;
        }
        return CException(0, "nothing thrown", "", 0);
    }
    void SetUp() override {
        // The old value is recorded before anything can fail, because gtest runs TearDown even
        // after a fatal failure in SetUp. It is copied since a later setenv may invalidate the
        // pointer from getenv.
        const char* old = std::getenv("ALLUSERSPROFILE");
        // Tells an unset variable from one set to an empty value; `oldValue` is empty in both
        // cases.
        hadOld = old != nullptr;
        if (old) oldValue = old;
        base = testsupport::tempPath("orvaml_profile");
        std::string folder = base + "/Halvorn/ORVA/Ventiq/18.2";
        ASSERT_TRUE(testsupport::freshFolder(folder));
        file = folder + "/default_encoding.txt";
        setProfile(base.c_str());
    }
    void TearDown() override {
        std::remove(file.c_str());
        // Null removes the variable, which is the right restoration when it was not set before.
        setProfile(hadOld ? oldValue.c_str() : nullptr);
    }
    static void setProfile(const char* value) {
#ifdef _WIN32
        ::_putenv_s("ALLUSERSPROFILE", value ? value : ""); // an empty value removes it
#else
        if (value)
            ::setenv("ALLUSERSPROFILE", value, 1);
        else
            ::unsetenv("ALLUSERSPROFILE");
#endif
    }
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // the next line asks the library for it. Binary mode keeps the \r\n of the tests as written.
    void contains(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    bool hadOld = false;
    std::string oldValue, base, file;
};

TEST_F(DefaultEncodingFile, FirstLineThatIsNeitherEmptyNorAComment) {
    // The tests rewrite the file between calls and expect a new answer each time, so the library
    // may not keep the first result. With no file, or an empty one, the answer is windows-1252.
    EXPECT_EQ(U::getDefaultEncoding(), "windows-1252"); // no file
    // The comment and the blank line are passed over, utf-8 is taken, and latin1 is never reached.
    contains("# comment\n\nutf-8\nlatin1\n");
    EXPECT_EQ(U::getDefaultEncoding(), "utf-8");
    contains("");
    EXPECT_EQ(U::getDefaultEncoding(), "windows-1252");
    // A trailing space stays part of the name, whereas the \r of a Windows line end, tested next,
    // is dropped.
    contains("utf-8 \n");
    EXPECT_EQ(U::getDefaultEncoding(), "utf-8 ");
    contains("# written on another system\r\n\r\nutf-8\r\n");
    EXPECT_EQ(U::getDefaultEncoding(), "utf-8");
}

TEST_F(DefaultEncodingFile, ChoosesTheEncodingOfNewDocumentsAndOfCode238) {
    contains("utf-8\n");
    ORVAML d;
    EXPECT_EQ(d.getToEncoding(), "utf-8");
    // 238 is the code named windows-1252, yet here it takes the encoding from the file: the
    // document ends up in utf-8 and the two bytes of the é come back unchanged.
    d.parseFromString("<orvaml projectName=\"\xC3\xA9\"/>", 238);
    EXPECT_EQ(d.getToEncoding(), "utf-8");
    EXPECT_EQ(d.getProjectName(), "\xC3\xA9");
    // 229 names utf-8 directly.
    d.parseFromString("<orvaml/>", 229);
    EXPECT_EQ(d.getToEncoding(), "utf-8");
}

// A default encoding that cannot hold strings is refused like any other, and the library's own
// messages stay readable (ASCII text read as UTF-16 would be other characters).
TEST_F(DefaultEncodingFile, ARefusedDefaultEncodingIsReportedReadably) {
    contains("utf-16\n");
    ORVAML d;
    // Creating the document accepts the name without complaint; the refusal comes only when
    // strings are written or parsed.
    EXPECT_EQ(d.getToEncoding(), "utf-16");
    for (CException e : {failure([&] { std::string out; d.writeToString(out); }),
                         failure([&] { d.parseFromString("<orvaml/>", 238); })}) {
        EXPECT_EQ(e.getMessage().rfind("strings cannot be held in memory in the encoding utf-16: ", 0), 0u)
            << e.getMessage();
    }
}

TEST_F(DefaultEncodingFile, SubstitutionByteIsReplacedOnlyForTheExactName) {
    contains("Windows-1250\n");
    ORVAML d;
    // U+4E2D has no byte in Windows-1250, so the conversion puts the substitute 0x1A in its place.
    // With the name spelled with a capital W, that byte stays in the project name.
    d.parseFromString("<orvaml projectName=\"&#x4E2D;\"/>", 238);
    EXPECT_EQ(d.getToEncoding(), "Windows-1250");
    EXPECT_NE(d.getProjectName().find('\x1A'), std::string::npos);
}

TEST(Enumerations, TextForms) {
    EXPECT_EQ(U::TextModelRoleFromStr("full"), TM_ROLE_FULL);
    EXPECT_EQ(U::TextModelRoleFromStr("PARTIAL"), TM_ROLE_SUMMARY);
    // The leading space is not trimmed, so this is not recognised as FULL and gives
    // TM_ROLE_SUMMARY.
    EXPECT_EQ(U::TextModelRoleFromStr(" FULL"), TM_ROLE_SUMMARY);
    EXPECT_EQ(U::boolOpFromStr("sequence"), BOOL_OP_SEQUENCE);
    EXPECT_EQ(U::boolOpFromStr("NONE"), BOOL_OP_OR);
    // Two functions turn an operator into text: boolOpToStr gives OR for BOOL_OP_NONE, while
    // boolOpToString keeps NONE. They are not interchangeable.
    EXPECT_EQ(U::boolOpToStr(BOOL_OP_NONE), "OR");
    EXPECT_EQ(U::boolOpToString(BOOL_OP_NONE), "NONE");
    EXPECT_EQ(U::boolOpToString(BOOL_OP_TL), "TL");
    EXPECT_EQ(U::scopeFromStr("sentence"), SCOPE_TU);
    EXPECT_EQ(U::typeAnchorFromStr("s_or_e"), ANCHOR_S_OR_E);
    EXPECT_EQ(U::typeAnchorFromStr("X"), ANCHOR_NONE);
    EXPECT_EQ(U::typeAnchorToStr(ANCHOR_NONE), "");
    // A value outside the enumeration yields the same text as "none" does: empty for anchors,
    // "NONE" for qualifiers and states.
    EXPECT_EQ(U::typeAnchorToStr(static_cast<TypeAnchor>(9)), "");
    EXPECT_EQ(U::wildcardPosFromStr("middle"), WILDCARD_NONE);
    EXPECT_EQ(U::boolQualifierToStr(static_cast<BoolQualifier>(5)), "NONE");
    EXPECT_EQ(U::boolStatToStr(static_cast<BoolStat>(-1)), "NONE");
}

TEST(Enumerations, EveryValueRoundTrips) {
    for (int v = 0; v <= 1; ++v) EXPECT_EQ(U::TextModelRoleFromStr(U::TextModelRoleToStr(TextModelRole(v))), v);
    // BOOL_OP_NONE lies outside this range: its text is OR, which reads back as BOOL_OP_OR.
    for (int v = 0; v <= 6; ++v) EXPECT_EQ(U::boolOpFromStr(U::boolOpToStr(BoolOp(v))), v);
    for (int v = 0; v <= 2; ++v) EXPECT_EQ(U::boolQualifierFromStr(U::boolQualifierToStr(BoolQualifier(v))), v);
    for (int v = 0; v <= 3; ++v) EXPECT_EQ(U::boolStatFromStr(U::boolStatToStr(BoolStat(v))), v);
    for (int v = 0; v <= 2; ++v) EXPECT_EQ(U::scopeFromStr(U::scopeToStr(Scope(v))), v);
    // Anchors start at -1, unlike the other enumerations, and 9 is already out of range.
    for (int v = -1; v <= 8; ++v) EXPECT_EQ(U::typeAnchorFromStr(U::typeAnchorToStr(TypeAnchor(v))), v);
    for (int v = 0; v <= 3; ++v) EXPECT_EQ(U::wildcardPosFromStr(U::wildcardPosToStr(WildcardPos(v))), v);
}

TEST(Identifiers, WrittenForms) {
    std::string s;
    U::setIDToString(OT_TERM, 12, s);
    EXPECT_EQ(s, "t12");
    // The prefix need not resemble the type's name: a term vector gets r and a lex group tm. The
    // same string is reused throughout, so each call must replace its content, not append to it.
    U::setIDToString(OT_TERM_VECTOR, 3, s);
    EXPECT_EQ(s, "r3");
    U::setIDToString(OT_LEX_GROUP, 3, s);
    EXPECT_EQ(s, "tm3");
    U::setIDToString("y", -1, s);
    EXPECT_EQ(s, "y-1");
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would not give an int.
    U::intToString(-2147483647 - 1, s);
    EXPECT_EQ(s, "-2147483648");
    U::String16 w;
    U::setIDToString(OT_DESCRIPTOR_CONTAINER, 7, w);
    EXPECT_EQ(w, U::String16({'d', 'e', 's', 'c', '7'}));
    U::setIDToString(std::string("\xE9"), 1, w); // one unit a byte, never sign-extended
    EXPECT_EQ(w, U::String16({0xE9, '1'}));
    EXPECT_EQ(U::objectTypeToPrefix(OT_CATEGORY), "cat");
    // Not a round trip: OT_TYPE is written as "tm", while the text "type" reads as OT_TERM.
    EXPECT_EQ(U::elemTypeToStr(OT_TYPE), "tm");
    EXPECT_EQ(U::elemTypeFromStr("CLUSTER"), OT_CLUSTER);
    EXPECT_EQ(U::elemTypeFromStr("type"), OT_TERM);
}

TEST(Identifiers, ReadForms) {
    // The digits are gathered across other characters, so x1y2 gives 12. A minus counts only as
    // the very first character: "-1" is -1 but "t-1" is 1. No digits give 0, and a number too
    // large stops at 2147483647.
    struct {
        const char* text;
        int id;
    } cases[] = {{"t12", 12},  {"12", 12}, {"x1y2", 12}, {"-1", -1}, {"t-1", 1},
                 {"t-5", 5},   {"", 0},    {"abc", 0},   {"t99999999999", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(U::getIDFromString(std::string(c.text)), c.id) << c.text;
    // The 16-bit overload ignores even a leading minus, so the same text gives 1 here and -1
    // above.
    EXPECT_EQ(U::getIDFromString(U::String16({'-', '1'})), 1);
}

TEST(Identifiers, Tuples) {
    std::vector<int> v{42};
    // Results are appended, so the 42 already there stays in front, and the double space adds no
    // empty entry.
    U::breakApartTuple(v, true, "t1 t2  t3");
    EXPECT_EQ(v, (std::vector<int>{42, 1, 2, 3}));
    std::vector<int> plain;
    // With false the parts are read as plain integers, so the sign of -5 is kept.
    U::breakApartTuple(plain, false, " 4\t-5 ");
    EXPECT_EQ(plain, (std::vector<int>{4, -5}));
    std::vector<int> none;
    U::breakApartTuple(none, true, " \n\t ");
    U::breakApartTuple(none, false, "");
    EXPECT_TRUE(none.empty());
    std::vector<int> wide;
    // Read as identifiers in 16-bit text, "-1" becomes 1, in line with the 16-bit getIDFromString.
    U::breakApartTuple(wide, true, U::String16({'t', '7', ' ', '-', '1'}));
    EXPECT_EQ(wide, (std::vector<int>{7, 1}));
}

TEST(Objects, BasesKeepNoCommentAndCompareRolesExactly) {
    Role_ r;
    r.setRole("TAXONOMY");
    EXPECT_FALSE(r.hasRole("taxonomy"));
    EXPECT_TRUE(r.hasRole("TAXONOMY"));
    Term_ t;
    // The base class accepts the comment and drops it, so reading it back gives an empty string.
    t.setComment("ignored");
    EXPECT_EQ(t.getComment(), "");
    EXPECT_EQ(t.getObjectType(), OT_TERM);
}
