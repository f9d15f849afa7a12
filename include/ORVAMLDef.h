// The fixed strings of the vocabulary that are not element or attribute names: text service,
// parameter container and parameter names, enumerated parameter values, parameter defaults and the
// roles of types, lexical groups, definition groups and definitions.
#ifndef ORVAML_DEF_H
#define ORVAML_DEF_H

#include <string>

#include "ORVAMLExport.h"

namespace LUMO {

class ORVAML_API ORVAMLDef {
public:
    ORVAMLDef() = default;
    // Nothing to copy or move: both leave the object as it is.
    ORVAMLDef& operator=(const ORVAMLDef& other);
    ORVAMLDef& operator=(ORVAMLDef&& other) noexcept;

    // Names of the text services.
    static const std::string _TEXTSERVICE_NAME_CATEGORIZE_STR;
    static const std::string _TEXTSERVICE_NAME_CLASSIFIER_STR;
    static const std::string _TEXTSERVICE_NAME_EXTRACTOR_STR;
    static const std::string _TEXTSERVICE_NAME_WEBFEED_STR;

    // Names of the parameter containers.
    static const std::string _PARAMETERS_NAME_CHANNEL_NUMBER_STR;
    static const std::string _PARAMETERS_NAME_CTZ_STRATEGY_STR;
    static const std::string _PARAMETERS_NAME_DOCPROCESSOR_SETTINGS_STR;
    static const std::string _PARAMETERS_NAME_DOCUMENT_SETTINGS_STR;
    static const std::string _PARAMETERS_NAME_EXTRACT_SETTINGS_STR;
    static const std::string _PARAMETERS_NAME_GENERAL_STR;
    static const std::string _PARAMETERS_NAME_GROUP_SETTINGS_STR;
    static const std::string _PARAMETERS_NAME_INDEX_SETTINGS_STR;
    static const std::string _PARAMETERS_NAME_LANGIDENTIFIERCONF_STR;
    static const std::string _PARAMETERS_NAME_LANGIDENTIFIERINI_STR;
    static const std::string _PARAMETERS_NAME_TRANSLATION_SETTINGS_STR;

    // Parameters that have a default: each name is followed by its default value.
    static const std::string _PARAM_NAME_APPLY_TLA;
    static const std::string _DEFAULT_PARAM_VAL_APPLY_TLA;
    static const std::string _PARAM_NAME_APPLY_TLA_SETNAME;
    static const std::string _DEFAULT_PARAM_VAL_APPLY_TLA_SETNAME;
    static const std::string _PARAM_NAME_CHAR_CODES_STOP_STR;
    static const std::string _DEFAULT_PARAM_VAL_CHAR_CODES_STOP_STR;
    static const std::string _PARAM_NAME_CHECK_VALID_EXTENSION_STR;
    static const std::string _DEFAULT_PARAM_VAL_CHECK_VALID_EXTENSION_STR;
    static const std::string _PARAM_NAME_CREATE_MINIMAL_MODEL_STR;
    static const std::string _DEFAULT_PARAM_VAL_CREATE_MINIMAL_MODEL_STR;
    static const std::string _PARAM_NAME_DOCUMENT_TYPE_STR;
    static const std::string _DEFAULT_PARAM_VAL_DOCUMENT_TYPE_STR;
    static const std::string _PARAM_NAME_EXTRACTION_PATTERNS_STR;
    static const std::string _DEFAULT_PARAM_VAL_EXTRACTION_PATTERNS_STR;
    static const std::string _PARAM_NAME_EXTRACT_DIGIT_STR;
    static const std::string _DEFAULT_PARAM_VAL_EXTRACT_DIGIT_STR;
    static const std::string _PARAM_NAME_EXTRACT_MAIL_URL_STR;
    static const std::string _DEFAULT_PARAM_VAL_EXTRACT_MAIL_URL_STR;
    static const std::string _PARAM_NAME_EXTRACT_NON_LING_STR;
    static const std::string _DEFAULT_PARAM_VAL_EXTRACT_NON_LING_STR;
    static const std::string _PARAM_NAME_EXTRACT_UNITERMS_STR;
    static const std::string _DEFAULT_PARAM_VAL_EXTRACT_UNITERMS_STR;
    static const std::string _PARAM_NAME_FALLBACK_LANGUAGE_STR;
    static const std::string _DEFAULT_PARAM_VAL_FALLBACK_LANGUAGE_STR;
    static const std::string _PARAM_NAME_FILTERING_DIR_STR;
    static const std::string _DEFAULT_PARAM_VAL_FILTERING_DIR_STR;
    static const std::string _PARAM_NAME_FUZZY_GROUPING_MIN_CHAR_STR;
    static const std::string _DEFAULT_PARAM_VAL_FUZZY_GROUPING_MIN_CHAR_STR;
    static const std::string _PARAM_NAME_FUZZY_GROUPING_STR;
    static const std::string _DEFAULT_PARAM_VAL_FUZZY_GROUPING_STR;
    static const std::string _PARAM_NAME_GERMAN_FILTERING_STR;
    static const std::string _DEFAULT_PARAM_VAL_GERMAN_FILTERING_STR;
    static const std::string _PARAM_NAME_IDX_FREQ_THRESHOLD_STR;
    static const std::string _DEFAULT_PARAM_VAL_IDX_FREQ_THRESHOLD_STR;
    static const std::string _PARAM_NAME_LANGUAGE_STR;
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_STR;
    static const std::string _PARAM_NAME_LANGUAGE_WEAVER_HOSTNAME_STR;
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_HOSTNAME_STR;
    static const std::string _PARAM_NAME_LANGUAGE_WEAVER_PORT_STR;
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_PORT_STR;
    static const std::string _PARAM_NAME_LANGUAGE_WEAVER_SOURCE_LANGUAGE_STR;
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_SOURCE_LANGUAGE_STR;
    static const std::string _PARAM_NAME_LANGUAGE_WEAVER_TARGET_LANGUAGE_STR;
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_TARGET_LANGUAGE_STR;
    static const std::string _PARAM_NAME_LINK_TYPE_STR;
    static const std::string _DEFAULT_PARAM_VAL_LINK_TYPE_STR;
    static const std::string _PARAM_NAME_LIST_CHAR_CODES_STOP_STR;
    static const std::string _DEFAULT_PARAM_VAL_LIST_CHAR_CODES_STOP_STR;
    static const std::string _PARAM_NAME_LOGFILE_STR;
    static const std::string _DEFAULT_PARAM_VAL_LOGFILE_STR;
    static const std::string _PARAM_NAME_MAX_CHAR_PER_EXTRACT_STR;
    static const std::string _DEFAULT_PARAM_VAL_MAX_CHAR_PER_EXTRACT_STR;
    static const std::string _PARAM_NAME_MAX_WORD_LENGTH_STR;
    static const std::string _DEFAULT_PARAM_VAL_MAX_WORD_LENGTH_STR;
    static const std::string _PARAM_NAME_MIN_CHAR_PER_EXTRACT_STR;
    static const std::string _DEFAULT_PARAM_VAL_MIN_CHAR_PER_EXTRACT_STR;
    static const std::string _PARAM_NAME_NB_PLAIN_PERMUTED_WORDS_STR;
    static const std::string _DEFAULT_PARAM_VAL_NB_PLAIN_PERMUTED_WORDS_STR;
    static const std::string _PARAM_NAME_NB_THREADS_STR;
    static const std::string _DEFAULT_PARAM_VAL_NB_THREADS_STR;
    static const std::string _PARAM_NAME_NORMALIZATION_STR;
    static const std::string _DEFAULT_PARAM_VAL_NORMALIZATION_STR;
    static const std::string _PARAM_NAME_NUM_CHARS_STR;
    static const std::string _DEFAULT_PARAM_VAL_NUM_CHARS_STR;
    static const std::string _PARAM_NAME_OPTIMISE_SPEED_STR;
    static const std::string _DEFAULT_PARAM_VAL_OPTIMISE_SPEED_STR;
    static const std::string _PARAM_NAME_PERSON_GROUPING_STR;
    static const std::string _DEFAULT_PARAM_VAL_PERSON_GROUPING_STR;
    static const std::string _PARAM_NAME_RE_USE_TRANSLATION_STR;
    static const std::string _DEFAULT_PARAM_VAL_RE_USE_TRANSLATION_STR;
    static const std::string _PARAM_NAME_SAVE_MATCH_IN_REPOSITORY;
    static const std::string _DEFAULT_PARAM_VAL_SAVE_MATCH_IN_REPOSITORY_STR;
    static const std::string _PARAM_NAME_SAVE_RESULT_IN_REPOSITORY;
    static const std::string _DEFAULT_PARAM_VAL_SAVE_RESULT_IN_REPOSITORY_STR;
    static const std::string _PARAM_NAME_SHOW_JAPANESE_NATIVE_RESULT_OUTPUT_FILE_STR;
    static const std::string _DEFAULT_PARAM_VAL_SHOW_JAPANESE_NATIVE_RESULT_OUTPUT_FILE_STR;
    static const std::string _PARAM_NAME_SHOW_JAPANESE_NATIVE_RESULT_STR;
    static const std::string _DEFAULT_PARAM_VAL_SHOW_JAPANESE_NATIVE_RESULT_STR;
    static const std::string _PARAM_NAME_SORT_DATE_STR;
    static const std::string _DEFAULT_PARAM_VAL_SORT_DATE_STR;
    static const std::string _PARAM_NAME_SUSPEND_INVALID_CHAR_STR;
    static const std::string _DEFAULT_PARAM_VAL_SUSPEND_INVALID_CHAR_STR;
    static const std::string _PARAM_NAME_TERM_CONTAINER_DEPTH;
    static const std::string _DEFAULT_PARAM_VAL_TERM_CONTAINER_DEPTH_STR;
    static const std::string _PARAM_NAME_TEXTUAL_UNITY_STR;
    static const std::string _DEFAULT_PARAM_VAL_TEXTUAL_UNITY_STR;
    static const std::string _PARAM_NAME_TEXT_ENCODING_STR;
    static const std::string _DEFAULT_PARAM_VAL_TEXT_ENCODING_STR;
    static const std::string _PARAM_NAME_TLA_HIT_ONLY;
    static const std::string _DEFAULT_PARAM_VAL_TLA_HIT_ONLY;
    static const std::string _PARAM_NAME_TLA_JAPANESE_SENSE_MODE_STR;
    static const std::string _DEFAULT_PARAM_VAL_TLA_JAPANESE_SENSE_MODE_STR;
    static const std::string _PARAM_NAME_TLA_MANAGE_DBL;
    static const std::string _DEFAULT_PARAM_VAL_TLA_MANAGE_DBL;
    static const std::string _PARAM_NAME_TLA_OUTPUT_FILE;
    static const std::string _DEFAULT_PARAM_VAL_TLA_OUTPUT_FILE;
    static const std::string _PARAM_NAME_TLA_OUTPUT_MODE;
    static const std::string _DEFAULT_PARAM_VAL_TLA_OUTPUT_MODE;
    static const std::string _PARAM_NAME_TRANSLATION_ACCURACY_STR;
    static const std::string _DEFAULT_PARAM_VAL_TRANSLATION_ACCURACY_STR;
    static const std::string _PARAM_NAME_TRANSLATION_DIRECTORY_STR;
    static const std::string _DEFAULT_PARAM_VAL_TRANSLATION_DIRECTORY_STR;
    static const std::string _PARAM_NAME_UPPER_CASE_STR;
    static const std::string _DEFAULT_PARAM_VAL_UPPER_CASE_STR;
    static const std::string _PARAM_NAME_USE_FIRST_SUPPORTED_LANGUAGE_STR;
    static const std::string _DEFAULT_PARAM_VAL_USE_FIRST_SUPPORTED_LANGUAGE_STR;
    static const std::string _PARAM_NAME_VERBOSE_STR;
    static const std::string _DEFAULT_PARAM_VAL_VERBOSE_STR;
    static const std::string _PARAM_NAME_XTR_FREQ_THRESHOLD_STR;
    static const std::string _DEFAULT_PARAM_VAL_XTR_FREQ_THRESHOLD_STR;

    // Parameters without a default value.
    static const std::string _PARAM_NAME_ASCENDING;
    static const std::string _PARAM_NAME_AUTHOR_STR;
    static const std::string _PARAM_NAME_B_COMPUTE_AND_SAVE_LINKS_IN_REPOSITORY;
    static const std::string _PARAM_NAME_B_MERGE_CATEGORIES_STR;
    static const std::string _PARAM_NAME_B_WANT_CLUSTERS_IN_OUTPUT_STR;
    static const std::string _PARAM_NAME_B_WANT_NON_CLASSIFIER_STR;
    static const std::string _PARAM_NAME_B_WANT_ONTOLOGY_IN_OUTPUT_STR;
    static const std::string _PARAM_NAME_B_WANT_TAXO_IN_OUTPUT_STR;
    static const std::string _PARAM_NAME_CONTRIBUTORS_STR;
    static const std::string _PARAM_NAME_DESCRIPTION_STR;
    static const std::string _PARAM_NAME_DISCARD_LINES;
    static const std::string _PARAM_NAME_DISCARD_SCW;
    static const std::string _PARAM_NAME_DISCARD_SPEC_WORDS;
    static const std::string _PARAM_NAME_DISCARD_TAGS;
    static const std::string _PARAM_NAME_DISCARD_WORDS;
    static const std::string _PARAM_NAME_DOCID_TAGS_STR;
    static const std::string _PARAM_NAME_DOC_START_RANK;
    static const std::string _PARAM_NAME_EXCLUDED_DIRECTORIES_STR;
    static const std::string _PARAM_NAME_E_CREATE_CATEGORIES_BY_STR;
    static const std::string _PARAM_NAME_E_CREATE_LINK_BY_STR;
    static const std::string _PARAM_NAME_E_EXCLUDE_TYPE_NAMES_STR;
    static const std::string _PARAM_NAME_E_KIND_OF_DESCRIPTOR_STR;
    static const std::string _PARAM_NAME_E_TYPE_NAME_COMBINATION;
    static const std::string _PARAM_NAME_FILE_EXTENSIONS_STR;
    static const std::string _PARAM_NAME_GROUP_JAPANESE_ALGORITHMS_STR;
    static const std::string _PARAM_NAME_HTML_ALG;
    static const std::string _PARAM_NAME_I_CORPUS_LEVEL_STR;
    static const std::string _PARAM_NAME_I_MAX_CATS_CHILDREN_STR;
    static const std::string _PARAM_NAME_I_MAX_CAT_CHILDREN_STR;
    static const std::string _PARAM_NAME_I_MAX_CAT_FOR_A_CONCEPT_STR;
    static const std::string _PARAM_NAME_I_MAX_CLUSTERS_ELTS_STR;
    static const std::string _PARAM_NAME_I_MAX_CLUSTERS_STR;
    static const std::string _PARAM_NAME_I_MAX_COOC_LINKS_BY_CONCEPT;
    static const std::string _PARAM_NAME_I_MAX_COOC_LINKS_FOR_THIS_CORPUS;
    static const std::string _PARAM_NAME_I_MAX_DESCRIPTOR_PER_COOC_RULE_STR;
    static const std::string _PARAM_NAME_I_MAX_DESCRIPTOR_PER_FLAT_CAT_STR;
    static const std::string _PARAM_NAME_I_MAX_EXT_LINKS_STR;
    static const std::string _PARAM_NAME_I_MAX_INT_LINKS_STR;
    static const std::string _PARAM_NAME_I_MAX_LING_LINKS_BY_CONCEPT;
    static const std::string _PARAM_NAME_I_MAX_LING_LINKS_FOR_THIS_CORPUS;
    static const std::string _PARAM_NAME_I_MAX_STEPS_SEMANTICS_STR;
    static const std::string _PARAM_NAME_I_MAX_TAXONOMY_CATS_STR;
    static const std::string _PARAM_NAME_I_MAX_TAXONOMY_DEPTH_STR;
    static const std::string _PARAM_NAME_I_MAX_TOP_LEVEL_CATS_STR;
    static const std::string _PARAM_NAME_I_MIN_CLUSTERS_ELTS_STR;
    static const std::string _PARAM_NAME_I_MIN_COOC_LINKS_BY_CONCEPT;
    static const std::string _PARAM_NAME_I_MIN_DESCRIPTOR_PER_FLAG_CAT_STR;
    static const std::string _PARAM_NAME_I_MIN_LINK_VALUE_SEMANTICS_STR;
    static const std::string _PARAM_NAME_I_MIN_LINK_VALUE_STR;
    static const std::string _PARAM_NAME_I_MIN_NO_OF_DOC_STR;
    static const std::string _PARAM_NAME_KEYS_STR;
    static const std::string _PARAM_NAME_MAIN_LANGUAGE_STR;
    static const std::string _PARAM_NAME_MAX_DOCUMENTS;
    static const std::string _PARAM_NAME_MAX_RECORDS_PER_URL_STR;
    static const std::string _PARAM_NAME_MAX_SCW;
    static const std::string _PARAM_NAME_MAX_TERMS;
    static const std::string _PARAM_NAME_MIN_AVG_LEN;
    static const std::string _PARAM_NAME_MIN_OCC;
    static const std::string _PARAM_NAME_MIN_OCC_FILTER;
    static const std::string _PARAM_NAME_MIN_WORDS;
    static const std::string _PARAM_NAME_MODIFIED_DATE_STR;
    static const std::string _PARAM_NAME_PARSE_SOLUTION_STR;
    static const std::string _PARAM_NAME_PUBLISHED_DATE_STR;
    static const std::string _PARAM_NAME_RECENT_ENTRIES_STR;
    static const std::string _PARAM_NAME_RE_USE_WEB_FEEDS_LABEL_STR;
    static const std::string _PARAM_NAME_RE_USE_WEB_FEEDS_STR;
    static const std::string _PARAM_NAME_SESSION_DIR_STR;
    static const std::string _PARAM_NAME_SESSION_ROLE_STR;
    static const std::string _PARAM_NAME_SESSION_USER_NAME_STR;
    static const std::string _PARAM_NAME_SHORT_DESC_STR;
    static const std::string _PARAM_NAME_SHOW_INDEX;
    static const std::string _PARAM_NAME_SORT_ON;
    static const std::string _PARAM_NAME_START_RECORD_STR;
    static const std::string _PARAM_NAME_START_WITH;
    static const std::string _PARAM_NAME_TAGS;
    static const std::string _PARAM_NAME_TAGS_STR;
    static const std::string _PARAM_NAME_TERM_START_RANK;
    static const std::string _PARAM_NAME_TITLE_STR;
    static const std::string _PARAM_NAME_TLA_JAPANESE_ALGORITHMS_STR;
    static const std::string _PARAM_NAME_TYPE_NAMES;
    static const std::string _PARAM_NAME_URL_STR;
    static const std::string _PARAM_NAME_WORDS;

    // Choices of eCreateCategoriesBy, eCreateLinksBy and eKindOfDescriptor.
    static const std::string _VAL_E_CREATE_CATEGORIES_BY_docFrequency_STR;
    static const std::string _VAL_E_CREATE_CATEGORIES_BY_links_STR;
    static const std::string _VAL_E_CREATE_CATEGORIES_BY_occFrequency_STR;
    static const std::string _VAL_E_CREATE_LINK_BY_Cooccurrence_STR;
    static const std::string _VAL_E_CREATE_LINK_BY_Derivation_STR;
    static const std::string _VAL_E_CREATE_LINK_BY_Equivalence_STR;
    static const std::string _VAL_E_CREATE_LINK_BY_Inclusion_STR;
    static const std::string _VAL_E_CREATE_LINK_BY_Semantics_STR;
    static const std::string _VAL_E_KIND_OF_DESCRIPTOR_term_STR;
    static const std::string _VAL_E_KIND_OF_DESCRIPTOR_type_STR;

    // Choices of ParseSolution.
    static const std::string _PARSE_SOLUTION_1PASS_STR;
    static const std::string _PARSE_SOLUTION_2PASS_STR;
    static const std::string _PARSE_SOLUTION_AUTO_STR;

    // Choices of TLAJapaneseAlgorithms and TLAJapaneseSenseMode.
    static const std::string _TLA_JAPANESE_ALGORITHMS_DEPEND;
    static const std::string _TLA_JAPANESE_ALGORITHMS_NONE;
    static const std::string _TLA_JAPANESE_ALGORITHMS_SENSE;
    static const std::string _TLA_JAPANESE_SENSE_MODE_ALL;
    static const std::string _TLA_JAPANESE_SENSE_MODE_HATSUGEN;
    static const std::string _TLA_JAPANESE_SENSE_MODE_TANBUN;

    // Role of a type.
    static const std::string _PARAM_TYPE_ROLE_NONLING;

    // Roles of lexical groups.
    static const std::string _PARAM_LEXGROUP_ROLE_ABBREVIATION;
    static const std::string _PARAM_LEXGROUP_ROLE_EXCLUDED_EXTRACT_TERM;
    static const std::string _PARAM_LEXGROUP_ROLE_FORCED_EXTRACT_TERM;
    static const std::string _PARAM_LEXGROUP_ROLE_FORCED_TYPE_TERM;
    static const std::string _PARAM_LEXGROUP_ROLE_FUZZY_EXCLUDE_TERMS;
    static const std::string _PARAM_LEXGROUP_ROLE_LANG_USER_ADDED_TERMS;
    static const std::string _PARAM_LEXGROUP_ROLE_NONLING_NORM;
    static const std::string _PARAM_LEXGROUP_ROLE_NORMALIZATION_TERM;
    static const std::string _PARAM_LEXGROUP_ROLE_SUBSTITUTION_KEYWORD;
    static const std::string _PARAM_LEXGROUP_ROLE_SYNONYM_TERMS;
    static const std::string _PARAM_LEXGROUP_ROLE_TYPE_TERM;
    static const std::string _PARAM_LEXGROUP_ROLE_USER_ADDED_TERMS;

    // Roles of the lexical groups the lead-term, merge and inspection operations look for.
    static const std::string _PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS;   ///< "XT_LEAD_TERMS": lead terms.
    static const std::string _PARAM_LEXGROUP_ROLE_XT_FOLLOW_TERMS; ///< "XT_FOLLOW_TERMS": follow terms.
    static const std::string _PARAM_LEXGROUP_ROLE_TLA_PSEUDO_TERM; ///< "TLA_PSEUDO_TERM": pseudo terms.
    static const std::string _PARAM_LEXGROUP_ROLE_TLA_RELATION;    ///< "TLA_RELATION": relation terms.
    static const std::string _PARAM_LEXGROUP_ROLE_TAXONOMY;        ///< "TAXONOMY": a category taxonomy.
    static const std::string _PARAM_LEXGROUP_ROLE_GETVIEW;         ///< "GETVIEW": a category view.

    // Roles of definition groups.
    static const std::string _PARAM_DEFGROUP_ROLE_DYNAMIC_POS_PATTERNS_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_NONLINGUISTIC_ENTITIES_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_NONLINGUISTIC_MACRO_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_NONLINGUISTIC_REGEXP_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_NTTDATA_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_PATTERN_SETS_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_PATTERN_SET_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_PATTERN_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_TLA_MACRO_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_TLA_STR;
    static const std::string _PARAM_DEFGROUP_ROLE_TLA_VARIABLE_STR;

    // Roles of the definitions inside a pattern.
    static const std::string _PARAM_DEF_ROLE_PATTERN_ORDER_STR;
    static const std::string _PARAM_DEF_ROLE_PATTERN_OUTPUTDIC_STR;
    static const std::string _PARAM_DEF_ROLE_PATTERN_OUTPUT_STR;
    static const std::string _PARAM_DEF_ROLE_PATTERN_VALUE_STR;
};

}  // namespace LUMO

#endif
