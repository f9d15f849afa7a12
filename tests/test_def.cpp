// The vocabulary strings: values that look misspelt must stay as they are, because documents and
// services already use them.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ORVAMLDef.h"

using LUMO::ORVAMLDef;

namespace {

// One row of a value table. The constant is held by address, so the check reads the library's own
// string and not a copy made for the table.
struct DefCase {
    const char* name;
    const std::string* constant;
    const char* expected;
};

// Builds a row from the member's name, so the label in a failure message cannot drift from the
// constant it describes. DEF_CASE(_PARAM_NAME_TAGS, "Tags") becomes the text "_PARAM_NAME_TAGS",
// the address of that member and the literal. A renamed or removed member stops the test from
// compiling.
#define DEF_CASE(member, literal) DefCase{#member, &ORVAMLDef::member, literal}

// The expected literals are written out by hand and must not be derived from the constants,
// otherwise a changed value would agree with itself. When a row fails, the constant is what has to
// go back, since the strings are part of the format that documents use.
TEST(ORVAMLDef, ValuesAreExactlyTheirLiterals) {
    const DefCase cases[] = {
        // Boundaries of the groups.
        DEF_CASE(_TEXTSERVICE_NAME_CATEGORIZE_STR, "CATEGORIZER"),
        DEF_CASE(_TEXTSERVICE_NAME_WEBFEED_STR, "WEBFEED"),
        DEF_CASE(_PARAMETERS_NAME_CHANNEL_NUMBER_STR, "Channel"),
        DEF_CASE(_PARAMETERS_NAME_DOCPROCESSOR_SETTINGS_STR, "documentProcessor"),
        DEF_CASE(_PARAMETERS_NAME_TRANSLATION_SETTINGS_STR, "TranslationSettings"),
        DEF_CASE(_PARAM_NAME_APPLY_TLA, "ApplyTLA"),
        DEF_CASE(_DEFAULT_PARAM_VAL_APPLY_TLA, "0"),
        DEF_CASE(_PARAM_NAME_LANGUAGE_STR, "Language"),
        DEF_CASE(_DEFAULT_PARAM_VAL_LANGUAGE_STR, "en"),
        DEF_CASE(_DEFAULT_PARAM_VAL_LOGFILE_STR, "LangIdentifier.log"),
        DEF_CASE(_DEFAULT_PARAM_VAL_NUM_CHARS_STR, "10000"),
        DEF_CASE(_DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_PORT_STR, "9999"),
        DEF_CASE(_DEFAULT_PARAM_VAL_TLA_OUTPUT_FILE, "ptnmatcher.txt"),
        DEF_CASE(_DEFAULT_PARAM_VAL_SAVE_MATCH_IN_REPOSITORY_STR, "1"),
        DEF_CASE(_PARAM_NAME_XTR_FREQ_THRESHOLD_STR, "FrequencyThresHold"),
        DEF_CASE(_DEFAULT_PARAM_VAL_XTR_FREQ_THRESHOLD_STR, "1"),
        DEF_CASE(_PARAM_NAME_ASCENDING, "bAscending"),
        DEF_CASE(_PARAM_NAME_WORDS, "Words"),
        DEF_CASE(_VAL_E_CREATE_CATEGORIES_BY_docFrequency_STR, "docFrequency"),
        DEF_CASE(_VAL_E_CREATE_LINK_BY_Cooccurrence_STR, "Cooccurrence"),
        DEF_CASE(_VAL_E_KIND_OF_DESCRIPTOR_type_STR, "type"),
        DEF_CASE(_PARSE_SOLUTION_1PASS_STR, "1pass"),
        DEF_CASE(_TLA_JAPANESE_ALGORITHMS_DEPEND, "Depend"),
        DEF_CASE(_TLA_JAPANESE_SENSE_MODE_TANBUN, "SENSE_MODE_TANBUN"),
        DEF_CASE(_PARAM_TYPE_ROLE_NONLING, "NONLING"),
        DEF_CASE(_PARAM_LEXGROUP_ROLE_ABBREVIATION, "ABBREVIATION"),
        DEF_CASE(_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS, "XT_LEAD_TERMS"),
        DEF_CASE(_PARAM_LEXGROUP_ROLE_XT_FOLLOW_TERMS, "XT_FOLLOW_TERMS"),
        DEF_CASE(_PARAM_LEXGROUP_ROLE_TLA_PSEUDO_TERM, "TLA_PSEUDO_TERM"),
        DEF_CASE(_PARAM_LEXGROUP_ROLE_TLA_RELATION, "TLA_RELATION"),
        DEF_CASE(_PARAM_LEXGROUP_ROLE_TAXONOMY, "TAXONOMY"),
        DEF_CASE(_PARAM_LEXGROUP_ROLE_GETVIEW, "GETVIEW"),
        DEF_CASE(_PARAM_DEFGROUP_ROLE_NONLINGUISTIC_REGEXP_STR, "REGEX"),
        DEF_CASE(_PARAM_DEFGROUP_ROLE_TLA_VARIABLE_STR, "VARIABLE"),
        DEF_CASE(_PARAM_DEF_ROLE_PATTERN_OUTPUTDIC_STR, "outputdic"),
        DEF_CASE(_PARAM_DEF_ROLE_PATTERN_VALUE_STR, "value"),
        // Values that differ from what their names suggest.
        DEF_CASE(_PARAM_NAME_MIN_OCC_FILTER, "eMinOccFilte"),
        DEF_CASE(_PARAM_NAME_SHOW_JAPANESE_NATIVE_RESULT_OUTPUT_FILE_STR,
                 "ShowJapaneseNativeResultOuputFile"),
        DEF_CASE(_PARAM_NAME_I_MIN_DESCRIPTOR_PER_FLAG_CAT_STR, "iMinDescriptorsPerFlatCat"),
        DEF_CASE(_PARAM_NAME_B_WANT_NON_CLASSIFIER_STR, "bWantNonClassifiedInOutput"),
        DEF_CASE(_PARAM_NAME_KEYS_STR, "textFields"),
        DEF_CASE(_PARAM_NAME_I_MIN_NO_OF_DOC_STR, "iMinNbD"),
        DEF_CASE(_PARAM_NAME_CONTRIBUTORS_STR, "Contributor"),
        DEF_CASE(_PARAM_LEXGROUP_ROLE_LANG_USER_ADDED_TERMS, "PoS"),
        DEF_CASE(_PARAM_LEXGROUP_ROLE_USER_ADDED_TERMS, "POSITIVE_TERMS"),
        DEF_CASE(_PARAM_NAME_TAGS, "Tags"),
        DEF_CASE(_PARAM_NAME_TAGS_STR, "tags"),
    };
    for (const DefCase& c : cases) {
        // The loop shares one EXPECT line among all rows, so the trace is what tells which
        // constant differs.
        SCOPED_TRACE(c.name);
        // std::string equality compares the lengths too, so a stray trailing character fails here.
        EXPECT_EQ(*c.constant, std::string(c.expected));
    }
    // Counts the letters of "eMinOccFilte", which ends without the "r" its name would suggest; a
    // corrected spelling would have 13.
    EXPECT_EQ(ORVAMLDef::_PARAM_NAME_MIN_OCC_FILTER.size(), 12u);
    // The two constants differ only in the case of their first letter, "Tags" against "tags", so
    // neither can replace the other in an exact comparison.
    EXPECT_NE(ORVAMLDef::_PARAM_NAME_TAGS, ORVAMLDef::_PARAM_NAME_TAGS_STR);
}

// An empty default is still a real string object that can be read like the others, and it must not
// hold a blank or another placeholder character.
TEST(ORVAMLDef, EmptyDefaultsAreZeroLengthStrings) {
    const DefCase cases[] = {
        DEF_CASE(_DEFAULT_PARAM_VAL_APPLY_TLA_SETNAME, ""),
        DEF_CASE(_DEFAULT_PARAM_VAL_FILTERING_DIR_STR, ""),
        DEF_CASE(_DEFAULT_PARAM_VAL_LIST_CHAR_CODES_STOP_STR, ""),
        DEF_CASE(_DEFAULT_PARAM_VAL_SORT_DATE_STR, ""),
        DEF_CASE(_DEFAULT_PARAM_VAL_TLA_OUTPUT_MODE, ""),
        DEF_CASE(_DEFAULT_PARAM_VAL_TRANSLATION_DIRECTORY_STR, ""),
    };
    for (const DefCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.constant->empty());
        EXPECT_EQ(c.constant->size(), 0u);
    }
    // The host name default is left open but must name something.
    EXPECT_FALSE(ORVAMLDef::_DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_HOSTNAME_STR.empty());
}

TEST(ORVAMLDef, SharedValuesAreDistinctConstantsThatCompareEqual) {
    // Two constants that carry the same text, together with that text. The members are addresses
    // because the test compares identity as well as content.
    struct Pair {
        const std::string* a;
        const std::string* b;
        const char* value;
    };
    const Pair pairs[] = {
        {&ORVAMLDef::_PARAM_NAME_I_MAX_CATS_CHILDREN_STR, &ORVAMLDef::_PARAM_NAME_I_MAX_CAT_CHILDREN_STR,
         "iMaxCatChildren"},
        {&ORVAMLDef::_PARAM_NAME_IDX_FREQ_THRESHOLD_STR, &ORVAMLDef::_PARAM_NAME_XTR_FREQ_THRESHOLD_STR,
         "FrequencyThresHold"},
        {&ORVAMLDef::_PARAM_DEFGROUP_ROLE_NONLINGUISTIC_MACRO_STR,
         &ORVAMLDef::_PARAM_DEFGROUP_ROLE_TLA_MACRO_STR, "MACRO"},
        {&ORVAMLDef::_PARSE_SOLUTION_AUTO_STR, &ORVAMLDef::_DEFAULT_PARAM_VAL_TEXT_ENCODING_STR, "auto"},
        {&ORVAMLDef::_TLA_JAPANESE_SENSE_MODE_ALL, &ORVAMLDef::_DEFAULT_PARAM_VAL_TLA_JAPANESE_SENSE_MODE_STR,
         "SENSE_MODE_ALL"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.value);
        // Compares addresses: each name must have its own string object, so a row that lists the
        // same member twice by mistake fails here as well.
        EXPECT_NE(p.a, p.b);
        // Checking against the literal as well as against the partner catches the case where both
        // constants were changed together and still agree.
        EXPECT_EQ(*p.a, p.value);
        EXPECT_EQ(*p.a, *p.b);
    }
}

// The constants are reached through the class and not through an object, so an instance has no
// vocabulary of its own to copy or move.
TEST(ORVAMLDef, AssignmentChangesNothingAndReturnsTarget) {
    ORVAMLDef a;
    ORVAMLDef b;
    // Comparing addresses shows that the operator returns the left-hand object itself, as chained
    // assignments expect, and not a copy. The next line asks the same of assignment from an
    // rvalue.
    EXPECT_EQ(&(a = b), &a);
    EXPECT_EQ(&(a = std::move(b)), &a);
    // Reads one constant after both assignments to show that the shared strings kept their value.
    EXPECT_EQ(ORVAMLDef::_TEXTSERVICE_NAME_EXTRACTOR_STR, "EXTRACTOR");
}

#undef DEF_CASE

}  // namespace
