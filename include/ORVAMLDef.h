/// \file
/// The fixed strings of the vocabulary that are not element or attribute names: the names of text
/// services, parameter containers and parameters, enumerated parameter values, parameter defaults, and
/// the roles of types, lexical groups, definition groups and definitions.
#ifndef ORVAML_DEF_H
#define ORVAML_DEF_H

#include <string>

#include "ORVAMLExport.h"

namespace LUMO {

/// The fixed strings of the vocabulary, as static constants; each is documented with its value.
class ORVAML_API ORVAMLDef {
public:
    /// Nothing to set up: every member is static.
    ORVAMLDef() = default;
    ///@{
    /// Nothing to copy or move: both leave the object as it is.
    ORVAMLDef& operator=(const ORVAMLDef& other);
    // Declaring this move assignment makes the implicit copy constructor deleted, and no move
    // constructor is generated either. An instance can therefore be default-constructed and
    // assigned to, but `ORVAMLDef b = a;` does not compile. The strings are static members, so
    // assigning one instance to another cannot change them.
    ORVAMLDef& operator=(ORVAMLDef&& other) noexcept;
    ///@}

    /// @name Names of the text services
    ///@{
    static const std::string _TEXTSERVICE_NAME_CATEGORIZE_STR; ///< "CATEGORIZER"
    // A static std::string declared this way takes its text from a definition outside the class,
    // and the note beside it only mirrors that text, so change both together. Such strings are
    // constructed at start-up, in no fixed order relative to statics of other source files, so the
    // initialiser of another static should not read them.
    static const std::string _TEXTSERVICE_NAME_CLASSIFIER_STR; ///< "CLASSIFIER"
    static const std::string _TEXTSERVICE_NAME_EXTRACTOR_STR; ///< "EXTRACTOR"
    static const std::string _TEXTSERVICE_NAME_WEBFEED_STR; ///< "WEBFEED"
    ///@}

    /// @name Names of the parameter containers
    ///@{
    static const std::string _PARAMETERS_NAME_CHANNEL_NUMBER_STR; ///< "Channel"
    static const std::string _PARAMETERS_NAME_CTZ_STRATEGY_STR; ///< "CategorizationStrategy"
    // Starts with a lower-case letter, unlike "DocumentSettings" just below. std::string
    // comparison is case-sensitive, so "DocumentProcessor" would not match this name.
    static const std::string _PARAMETERS_NAME_DOCPROCESSOR_SETTINGS_STR; ///< "documentProcessor"
    static const std::string _PARAMETERS_NAME_DOCUMENT_SETTINGS_STR; ///< "DocumentSettings"
    static const std::string _PARAMETERS_NAME_EXTRACT_SETTINGS_STR; ///< "ExtractionSettings"
    static const std::string _PARAMETERS_NAME_GENERAL_STR; ///< "General"
    // The text cannot be rebuilt from the identifier: GROUP gives "GroupingSettings", EXTRACT
    // gives "ExtractionSettings" and INDEX gives "IndexationSettings". Use the constant instead of
    // composing the string.
    static const std::string _PARAMETERS_NAME_GROUP_SETTINGS_STR; ///< "GroupingSettings"
    static const std::string _PARAMETERS_NAME_INDEX_SETTINGS_STR; ///< "IndexationSettings"
    static const std::string _PARAMETERS_NAME_LANGIDENTIFIERCONF_STR; ///< "languageIdentifierConf"
    // Shares the prefix "languageIdentifier" with the container above and differs only in its
    // ending, so compare the whole name; a prefix test would accept both.
    static const std::string _PARAMETERS_NAME_LANGIDENTIFIERINI_STR; ///< "languageIdentifierIni"
    static const std::string _PARAMETERS_NAME_TRANSLATION_SETTINGS_STR; ///< "TranslationSettings"
    ///@}

    /// @name Parameters with a default: each name is followed by its default value
    ///@{
    static const std::string _PARAM_NAME_APPLY_TLA; ///< "ApplyTLA"
    // Defaults are held as text even when they look like numbers. "0" is a non-empty string, so a
    // test with empty() would take it for a value that is switched on; convert it or compare it
    // with "0".
    static const std::string _DEFAULT_PARAM_VAL_APPLY_TLA; ///< "0"
    // "ApplyTLA" is a prefix of this name, so a search for the shorter parameter has to compare
    // whole strings or it will also hit this one.
    static const std::string _PARAM_NAME_APPLY_TLA_SETNAME; ///< "ApplyTLASetName"
    static const std::string _DEFAULT_PARAM_VAL_APPLY_TLA_SETNAME; ///< empty
    // The list that goes with this switch is a parameter of its own,
    // "ListOfCharacterCodesAsStopWords", declared further down, so changing one leaves the other
    // as it was.
    static const std::string _PARAM_NAME_CHAR_CODES_STOP_STR; ///< "EnableCharacterCodesAsStopWords"
    static const std::string _DEFAULT_PARAM_VAL_CHAR_CODES_STOP_STR; ///< "0"
    static const std::string _PARAM_NAME_CHECK_VALID_EXTENSION_STR; ///< "CheckForValidFileExtensions"
    static const std::string _DEFAULT_PARAM_VAL_CHECK_VALID_EXTENSION_STR; ///< "1"
    static const std::string _PARAM_NAME_CREATE_MINIMAL_MODEL_STR; ///< "CreateMinimalModel"
    static const std::string _DEFAULT_PARAM_VAL_CREATE_MINIMAL_MODEL_STR; ///< "1"
    static const std::string _PARAM_NAME_DOCUMENT_TYPE_STR; ///< "DocumentType"
    static const std::string _DEFAULT_PARAM_VAL_DOCUMENT_TYPE_STR; ///< "0"
    static const std::string _PARAM_NAME_EXTRACTION_PATTERNS_STR; ///< "ExtractPatterns"
    static const std::string _DEFAULT_PARAM_VAL_EXTRACTION_PATTERNS_STR; ///< "0"
    // The pairs are sorted by the byte order of their identifiers, in which an underscore comes
    // after the capital letters. That is why EXTRACTION_PATTERNS stands before EXTRACT_DIGIT; a
    // new pair goes in by the same order.
    static const std::string _PARAM_NAME_EXTRACT_DIGIT_STR; ///< "ExtractDigitAsAdjectives"
    static const std::string _DEFAULT_PARAM_VAL_EXTRACT_DIGIT_STR; ///< "0"
    static const std::string _PARAM_NAME_EXTRACT_MAIL_URL_STR; ///< "ExtractEmailURLs"
    static const std::string _DEFAULT_PARAM_VAL_EXTRACT_MAIL_URL_STR; ///< "0"
    static const std::string _PARAM_NAME_EXTRACT_NON_LING_STR; ///< "ExtractNonLingEntities"
    static const std::string _DEFAULT_PARAM_VAL_EXTRACT_NON_LING_STR; ///< "1"
    static const std::string _PARAM_NAME_EXTRACT_UNITERMS_STR; ///< "ExtractUniterms"
    static const std::string _DEFAULT_PARAM_VAL_EXTRACT_UNITERMS_STR; ///< "1"
    // Written in capitals with an underscore, as are "NUM_CHARS" and
    // "USE_FIRST_SUPPORTED_LANGUAGE", while neighbours such as "ExtractUniterms" are in mixed
    // case. The spelling is part of the key, so do not convert it to the other style.
    static const std::string _PARAM_NAME_FALLBACK_LANGUAGE_STR; ///< "FALLBACK_LANGUAGE"
    // A keyword and not a language code, in contrast to the "en" of the Language parameter. Code
    // that reads this value has to recognise "ignore" before it treats the text as a language.
    static const std::string _DEFAULT_PARAM_VAL_FALLBACK_LANGUAGE_STR; ///< "ignore"
    static const std::string _PARAM_NAME_FILTERING_DIR_STR; ///< "FilteringDirectory"
    static const std::string _DEFAULT_PARAM_VAL_FILTERING_DIR_STR; ///< empty
    static const std::string _PARAM_NAME_FUZZY_GROUPING_MIN_CHAR_STR; ///< "FuzzyGroupingMinChar"
    // This default exists independently of the FuzzyGrouping switch, whose own default is "0".
    // With both left alone, the minimum is "5" while the switch is "0".
    static const std::string _DEFAULT_PARAM_VAL_FUZZY_GROUPING_MIN_CHAR_STR; ///< "5"
    static const std::string _PARAM_NAME_FUZZY_GROUPING_STR; ///< "FuzzyGrouping"
    static const std::string _DEFAULT_PARAM_VAL_FUZZY_GROUPING_STR; ///< "0"
    static const std::string _PARAM_NAME_GERMAN_FILTERING_STR; ///< "GermanFiltering"
    static const std::string _DEFAULT_PARAM_VAL_GERMAN_FILTERING_STR; ///< "0"
    // Has the same text as _PARAM_NAME_XTR_FREQ_THRESHOLD_STR, so the two constants compare equal
    // and the name alone does not tell which threshold is meant. In a single flat map of
    // parameters they would share one entry.
    static const std::string _PARAM_NAME_IDX_FREQ_THRESHOLD_STR; ///< "FrequencyThresHold"
    static const std::string _DEFAULT_PARAM_VAL_IDX_FREQ_THRESHOLD_STR; ///< "1"
    static const std::string _PARAM_NAME_LANGUAGE_STR; ///< "Language"
    // A two-letter code. The translation parameters below use three-letter ones, where English is
    // "eng", so a value copied from one to the other has to be mapped first.
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_STR; ///< "en"
    static const std::string _PARAM_NAME_LANGUAGE_WEAVER_HOSTNAME_STR; ///< "LanguageWeaverHostName"
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_HOSTNAME_STR; ///< "localhost"
    static const std::string _PARAM_NAME_LANGUAGE_WEAVER_PORT_STR; ///< "LanguageWeaverPort"
    // The port is text and is kept apart from the host name, so a caller that opens a socket has
    // to convert it to a number and combine it with the host parameter itself.
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_PORT_STR; ///< "9999"
    static const std::string _PARAM_NAME_LANGUAGE_WEAVER_SOURCE_LANGUAGE_STR; ///< "LanguageWeaverSourceLanguage"
    // A three-letter code, like the target default "eng". The source and target are separate
    // parameters, so overriding one leaves the other at its default.
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_SOURCE_LANGUAGE_STR; ///< "ara"
    static const std::string _PARAM_NAME_LANGUAGE_WEAVER_TARGET_LANGUAGE_STR; ///< "LanguageWeaverTargetLanguage"
    static const std::string _DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_TARGET_LANGUAGE_STR; ///< "eng"
    static const std::string _PARAM_NAME_LINK_TYPE_STR; ///< "LinkType"
    static const std::string _DEFAULT_PARAM_VAL_LINK_TYPE_STR; ///< "1"
    static const std::string _PARAM_NAME_LIST_CHAR_CODES_STOP_STR; ///< "ListOfCharacterCodesAsStopWords"
    static const std::string _DEFAULT_PARAM_VAL_LIST_CHAR_CODES_STOP_STR; ///< empty
    static const std::string _PARAM_NAME_LOGFILE_STR; ///< "LOGFILE"
    // A bare file name with no directory. If it is opened as it stands, the file lands in the
    // working directory of the process.
    static const std::string _DEFAULT_PARAM_VAL_LOGFILE_STR; ///< "LangIdentifier.log"
    static const std::string _PARAM_NAME_MAX_CHAR_PER_EXTRACT_STR; ///< "MaxCharPerExtract"
    // Together with the "1" of MinCharPerExtract, the defaults span 1 to 800. Convert both before
    // comparing them: as strings, "1000" sorts before "800", although the number is larger.
    static const std::string _DEFAULT_PARAM_VAL_MAX_CHAR_PER_EXTRACT_STR; ///< "800"
    static const std::string _PARAM_NAME_MAX_WORD_LENGTH_STR; ///< "MaxWordLength"
    static const std::string _DEFAULT_PARAM_VAL_MAX_WORD_LENGTH_STR; ///< "25"
    static const std::string _PARAM_NAME_MIN_CHAR_PER_EXTRACT_STR; ///< "MinCharPerExtract"
    static const std::string _DEFAULT_PARAM_VAL_MIN_CHAR_PER_EXTRACT_STR; ///< "1"
    static const std::string _PARAM_NAME_NB_PLAIN_PERMUTED_WORDS_STR; ///< "NumberOfPlainPermutedWords"
    static const std::string _DEFAULT_PARAM_VAL_NB_PLAIN_PERMUTED_WORDS_STR; ///< "3"
    // Here the text keeps "Nb", whereas NB_PLAIN_PERMUTED_WORDS just above is spelled out as
    // "NumberOfPlainPermutedWords". The same piece of an identifier does not give the same piece
    // of text.
    static const std::string _PARAM_NAME_NB_THREADS_STR; ///< "NbThreads"
    static const std::string _DEFAULT_PARAM_VAL_NB_THREADS_STR; ///< "0"
    static const std::string _PARAM_NAME_NORMALIZATION_STR; ///< "Normalization"
    static const std::string _DEFAULT_PARAM_VAL_NORMALIZATION_STR; ///< "1"
    static const std::string _PARAM_NAME_NUM_CHARS_STR; ///< "NUM_CHARS"
    static const std::string _DEFAULT_PARAM_VAL_NUM_CHARS_STR; ///< "10000"
    static const std::string _PARAM_NAME_OPTIMISE_SPEED_STR; ///< "OptimiseSpeed"
    static const std::string _DEFAULT_PARAM_VAL_OPTIMISE_SPEED_STR; ///< "1"
    static const std::string _PARAM_NAME_PERSON_GROUPING_STR; ///< "PersonGrouping"
    static const std::string _DEFAULT_PARAM_VAL_PERSON_GROUPING_STR; ///< "1"
    static const std::string _PARAM_NAME_RE_USE_TRANSLATION_STR; ///< "ReUseTranslation"
    static const std::string _DEFAULT_PARAM_VAL_RE_USE_TRANSLATION_STR; ///< "0"
    static const std::string _PARAM_NAME_SAVE_MATCH_IN_REPOSITORY; ///< "SaveMatchInRepository"
    // The default ends in _STR but its name constant does not; SAVE_RESULT_IN_REPOSITORY and
    // TERM_CONTAINER_DEPTH follow the same pattern, while APPLY_TLA has the suffix on neither. A
    // macro that builds one identifier from the other would fail to compile for some pairs.
    static const std::string _DEFAULT_PARAM_VAL_SAVE_MATCH_IN_REPOSITORY_STR; ///< "1"
    static const std::string _PARAM_NAME_SAVE_RESULT_IN_REPOSITORY; ///< "SaveResultInRepository"
    static const std::string _DEFAULT_PARAM_VAL_SAVE_RESULT_IN_REPOSITORY_STR; ///< "1"
    /// "ShowJapaneseNativeResultOuputFile"
    static const std::string _PARAM_NAME_SHOW_JAPANESE_NATIVE_RESULT_OUTPUT_FILE_STR;
    /// "JapaneseNativeResult.txt"
    static const std::string _DEFAULT_PARAM_VAL_SHOW_JAPANESE_NATIVE_RESULT_OUTPUT_FILE_STR;
    // The pair above begins with the same text but its default is a file name, whereas this one
    // defaults to "0". Match the full name, or a file name may be read as a switch.
    static const std::string _PARAM_NAME_SHOW_JAPANESE_NATIVE_RESULT_STR; ///< "ShowJapaneseNativeResult"
    static const std::string _DEFAULT_PARAM_VAL_SHOW_JAPANESE_NATIVE_RESULT_STR; ///< "0"
    static const std::string _PARAM_NAME_SORT_DATE_STR; ///< "SortDate"
    static const std::string _DEFAULT_PARAM_VAL_SORT_DATE_STR; ///< empty
    static const std::string _PARAM_NAME_SUSPEND_INVALID_CHAR_STR; ///< "SuspendInvalidCharactersFilter"
    static const std::string _DEFAULT_PARAM_VAL_SUSPEND_INVALID_CHAR_STR; ///< "0"
    static const std::string _PARAM_NAME_TERM_CONTAINER_DEPTH; ///< "TermContainerDepth"
    static const std::string _DEFAULT_PARAM_VAL_TERM_CONTAINER_DEPTH_STR; ///< "5"
    static const std::string _PARAM_NAME_TEXTUAL_UNITY_STR; ///< "TextualUnity"
    static const std::string _DEFAULT_PARAM_VAL_TEXTUAL_UNITY_STR; ///< "1"
    static const std::string _PARAM_NAME_TEXT_ENCODING_STR; ///< "TextEncoding"
    static const std::string _DEFAULT_PARAM_VAL_TEXT_ENCODING_STR; ///< "auto"
    static const std::string _PARAM_NAME_TLA_HIT_ONLY; ///< "TLAHitOnly"
    static const std::string _DEFAULT_PARAM_VAL_TLA_HIT_ONLY; ///< "1"
    static const std::string _PARAM_NAME_TLA_JAPANESE_SENSE_MODE_STR; ///< "TLAJapaneseSenseMode"
    // Same text as _TLA_JAPANESE_SENSE_MODE_ALL, but a separate constant. If that choice is ever
    // renamed, this default has to follow, or it will no longer be one of the listed choices.
    static const std::string _DEFAULT_PARAM_VAL_TLA_JAPANESE_SENSE_MODE_STR; ///< "SENSE_MODE_ALL"
    static const std::string _PARAM_NAME_TLA_MANAGE_DBL; ///< "TLAManageDBL"
    static const std::string _DEFAULT_PARAM_VAL_TLA_MANAGE_DBL; ///< "0"
    static const std::string _PARAM_NAME_TLA_OUTPUT_FILE; ///< "TLAOutputFile"
    // Also a bare file name, so the directory it ends up in depends on the code that opens it.
    static const std::string _DEFAULT_PARAM_VAL_TLA_OUTPUT_FILE; ///< "ptnmatcher.txt"
    static const std::string _PARAM_NAME_TLA_OUTPUT_MODE; ///< "TLAOutputMode"
    static const std::string _DEFAULT_PARAM_VAL_TLA_OUTPUT_MODE; ///< empty
    static const std::string _PARAM_NAME_TRANSLATION_ACCURACY_STR; ///< "TranslationAccuracy"
    // The default is "2", so this value has to be read as a number; reducing it to true or false
    // would make "1" and "2" the same.
    static const std::string _DEFAULT_PARAM_VAL_TRANSLATION_ACCURACY_STR; ///< "2"
    static const std::string _PARAM_NAME_TRANSLATION_DIRECTORY_STR; ///< "TranslationDirectory"
    static const std::string _DEFAULT_PARAM_VAL_TRANSLATION_DIRECTORY_STR; ///< empty
    static const std::string _PARAM_NAME_UPPER_CASE_STR; ///< "UpperCase"
    static const std::string _DEFAULT_PARAM_VAL_UPPER_CASE_STR; ///< "1"
    static const std::string _PARAM_NAME_USE_FIRST_SUPPORTED_LANGUAGE_STR; ///< "USE_FIRST_SUPPORTED_LANGUAGE"
    static const std::string _DEFAULT_PARAM_VAL_USE_FIRST_SUPPORTED_LANGUAGE_STR; ///< "1"
    static const std::string _PARAM_NAME_VERBOSE_STR; ///< "VERBOSE"
    static const std::string _DEFAULT_PARAM_VAL_VERBOSE_STR; ///< "0"
    // Equal in text to _PARAM_NAME_IDX_FREQ_THRESHOLD_STR, and both defaults are "1". Keep the two
    // constants in step when the spelling changes, and tell the parameters apart by where they are
    // stored, not by name.
    static const std::string _PARAM_NAME_XTR_FREQ_THRESHOLD_STR; ///< "FrequencyThresHold"
    static const std::string _DEFAULT_PARAM_VAL_XTR_FREQ_THRESHOLD_STR; ///< "1"
    ///@}

    /// @name Parameters without a default value
    ///@{
    static const std::string _PARAM_NAME_ASCENDING; ///< "bAscending"
    // Parameters in this group have no matching _DEFAULT_PARAM_VAL constant, so a caller that
    // finds one missing has to decide for itself what to do. Giving one a default means moving it
    // to the group above.
    static const std::string _PARAM_NAME_AUTHOR_STR; ///< "Author"
    static const std::string _PARAM_NAME_B_COMPUTE_AND_SAVE_LINKS_IN_REPOSITORY; ///< "bComputeAndSaveLinksInRepository"
    static const std::string _PARAM_NAME_B_MERGE_CATEGORIES_STR; ///< "bMergeCategories"
    static const std::string _PARAM_NAME_B_WANT_CLUSTERS_IN_OUTPUT_STR; ///< "bWantClustersInOutput"
    // The identifier says CLASSIFIER while the text says "Classified", so a search for one does
    // not find the other.
    static const std::string _PARAM_NAME_B_WANT_NON_CLASSIFIER_STR; ///< "bWantNonClassifiedInOutput"
    static const std::string _PARAM_NAME_B_WANT_ONTOLOGY_IN_OUTPUT_STR; ///< "bWantOntologyInOutput"
    static const std::string _PARAM_NAME_B_WANT_TAXO_IN_OUTPUT_STR; ///< "bWantTaxonomyInOutput"
    static const std::string _PARAM_NAME_CONTRIBUTORS_STR; ///< "Contributor"
    static const std::string _PARAM_NAME_DESCRIPTION_STR; ///< "Description"
    static const std::string _PARAM_NAME_DISCARD_LINES; ///< "DiscardLines"
    static const std::string _PARAM_NAME_DISCARD_SCW; ///< "DiscardScw"
    static const std::string _PARAM_NAME_DISCARD_SPEC_WORDS; ///< "DiscardSpecWords"
    static const std::string _PARAM_NAME_DISCARD_TAGS; ///< "DiscardTags"
    static const std::string _PARAM_NAME_DISCARD_WORDS; ///< "DiscardWords"
    // Singular in the text although the identifier says TAGS. "Contributor" above is the same
    // case: its identifier is plural and its text is not.
    static const std::string _PARAM_NAME_DOCID_TAGS_STR; ///< "docIdTag"
    static const std::string _PARAM_NAME_DOC_START_RANK; ///< "iDocumentStartRank"
    static const std::string _PARAM_NAME_EXCLUDED_DIRECTORIES_STR; ///< "excludedDirectories"
    // Its values are the _VAL_E_CREATE_CATEGORIES_BY constants below: "docFrequency", "links" and
    // "occFrequency".
    static const std::string _PARAM_NAME_E_CREATE_CATEGORIES_BY_STR; ///< "eCreateCategoriesBy"
    // The identifier has LINK but the text is "eCreateLinksBy". Its five choices, from
    // "Cooccurrence" to "Semantics", are listed below.
    static const std::string _PARAM_NAME_E_CREATE_LINK_BY_STR; ///< "eCreateLinksBy"
    static const std::string _PARAM_NAME_E_EXCLUDE_TYPE_NAMES_STR; ///< "eExcludedTypeNames"
    static const std::string _PARAM_NAME_E_KIND_OF_DESCRIPTOR_STR; ///< "eKindOfDescriptor"
    static const std::string _PARAM_NAME_E_TYPE_NAME_COMBINATION; ///< "eTypeNameCombination"
    static const std::string _PARAM_NAME_FILE_EXTENSIONS_STR; ///< "fileExtensions"
    static const std::string _PARAM_NAME_GROUP_JAPANESE_ALGORITHMS_STR; ///< "GroupJapaneseAlgorithms"
    static const std::string _PARAM_NAME_HTML_ALG; ///< "HtmlAlg"
    static const std::string _PARAM_NAME_I_CORPUS_LEVEL_STR; ///< "iCorpusLevel"
    static const std::string _PARAM_NAME_I_MAX_CATS_CHILDREN_STR; ///< "iMaxCatChildren"
    // Same text as _PARAM_NAME_I_MAX_CATS_CHILDREN_STR just above, so both constants address one
    // parameter. Writing through both sets the same key twice, and a change of spelling has to be
    // made to both.
    static const std::string _PARAM_NAME_I_MAX_CAT_CHILDREN_STR; ///< "iMaxCatChildren"
    static const std::string _PARAM_NAME_I_MAX_CAT_FOR_A_CONCEPT_STR; ///< "iMaxCatForAConcept"
    static const std::string _PARAM_NAME_I_MAX_CLUSTERS_ELTS_STR; ///< "iMaxClusterElts"
    static const std::string _PARAM_NAME_I_MAX_CLUSTERS_STR; ///< "iMaxClusters"
    static const std::string _PARAM_NAME_I_MAX_COOC_LINKS_BY_CONCEPT; ///< "iMaxCoocLinksByConcept"
    static const std::string _PARAM_NAME_I_MAX_COOC_LINKS_FOR_THIS_CORPUS; ///< "iMaxCoocLinksForThisCorpus"
    static const std::string _PARAM_NAME_I_MAX_DESCRIPTOR_PER_COOC_RULE_STR; ///< "iMaxDescriptorsPerCoocRule"
    static const std::string _PARAM_NAME_I_MAX_DESCRIPTOR_PER_FLAT_CAT_STR; ///< "iMaxDescriptorsPerFlatCat"
    static const std::string _PARAM_NAME_I_MAX_EXT_LINKS_STR; ///< "iMaxExternalLinks"
    static const std::string _PARAM_NAME_I_MAX_INT_LINKS_STR; ///< "iMaxInternalLinks"
    static const std::string _PARAM_NAME_I_MAX_LING_LINKS_BY_CONCEPT; ///< "iMaxLingLinksByConcept"
    static const std::string _PARAM_NAME_I_MAX_LING_LINKS_FOR_THIS_CORPUS; ///< "iMaxLingLinksForThisCorpus"
    static const std::string _PARAM_NAME_I_MAX_STEPS_SEMANTICS_STR; ///< "iMaxStepsSemantics"
    static const std::string _PARAM_NAME_I_MAX_TAXONOMY_CATS_STR; ///< "iMaxTaxonomyCats"
    static const std::string _PARAM_NAME_I_MAX_TAXONOMY_DEPTH_STR; ///< "iMaxTaxonomyDepth"
    static const std::string _PARAM_NAME_I_MAX_TOP_LEVEL_CATS_STR; ///< "iMaxTopLevelCats"
    // The lower bound that goes with "iMaxClusterElts". They are independent strings, and nothing
    // in this class checks that the minimum stays below the maximum.
    static const std::string _PARAM_NAME_I_MIN_CLUSTERS_ELTS_STR; ///< "iMinClusterElts"
    static const std::string _PARAM_NAME_I_MIN_COOC_LINKS_BY_CONCEPT; ///< "iMinCoocLinksByConcept"
    // The identifier has FLAG where its upper bound, I_MAX_DESCRIPTOR_PER_FLAT_CAT, has FLAT. The
    // texts do agree: "iMinDescriptorsPerFlatCat" and "iMaxDescriptorsPerFlatCat".
    static const std::string _PARAM_NAME_I_MIN_DESCRIPTOR_PER_FLAG_CAT_STR; ///< "iMinDescriptorsPerFlatCat"
    // A threshold separate from "iMinLinkValue", whose text is a prefix of this one, so setting
    // the general value does not set this one by name.
    static const std::string _PARAM_NAME_I_MIN_LINK_VALUE_SEMANTICS_STR; ///< "iMinLinkValueSemantics"
    static const std::string _PARAM_NAME_I_MIN_LINK_VALUE_STR; ///< "iMinLinkValue"
    // "NbD" echoes the attribute "nbD", which holds the number of documents on categories and
    // descriptor containers. The capital N differs, so the parameter name cannot be composed from
    // the attribute name.
    static const std::string _PARAM_NAME_I_MIN_NO_OF_DOC_STR; ///< "iMinNbD"
    // The text "textFields" has nothing in common with the identifier; search for both when
    // tracing where this parameter is used.
    static const std::string _PARAM_NAME_KEYS_STR; ///< "textFields"
    // A different parameter from "Language", which has the default "en"; this one has no default,
    // so a missing value does not fall back to "en" by itself.
    static const std::string _PARAM_NAME_MAIN_LANGUAGE_STR; ///< "MainLanguage"
    static const std::string _PARAM_NAME_MAX_DOCUMENTS; ///< "iMaxDocuments"
    static const std::string _PARAM_NAME_MAX_RECORDS_PER_URL_STR; ///< "MaxRecordsPerURL"
    static const std::string _PARAM_NAME_MAX_SCW; ///< "MaxScw"
    // The leading "i" belongs to the text although this identifier has no I_ for it, unlike
    // I_MAX_CLUSTERS with "iMaxClusters". Looking up "MaxTerms" would find nothing.
    static const std::string _PARAM_NAME_MAX_TERMS; ///< "iMaxTerms"
    static const std::string _PARAM_NAME_MIN_AVG_LEN; ///< "MinAvgLen"
    static const std::string _PARAM_NAME_MIN_OCC; ///< "iMinOcc"
    static const std::string _PARAM_NAME_MIN_OCC_FILTER; ///< "eMinOccFilte"
    static const std::string _PARAM_NAME_MIN_WORDS; ///< "MinWords"
    static const std::string _PARAM_NAME_MODIFIED_DATE_STR; ///< "ModifiedDate"
    static const std::string _PARAM_NAME_PARSE_SOLUTION_STR; ///< "ParseSolution"
    static const std::string _PARAM_NAME_PUBLISHED_DATE_STR; ///< "PublishedDate"
    static const std::string _PARAM_NAME_RECENT_ENTRIES_STR; ///< "RecentEntries"
    static const std::string _PARAM_NAME_RE_USE_WEB_FEEDS_LABEL_STR; ///< "ReUseWebFeedsLabel"
    static const std::string _PARAM_NAME_RE_USE_WEB_FEEDS_STR; ///< "ReUseWebFeeds"
    static const std::string _PARAM_NAME_SESSION_DIR_STR; ///< "SessionDir"
    static const std::string _PARAM_NAME_SESSION_ROLE_STR; ///< "SessionRole"
    static const std::string _PARAM_NAME_SESSION_USER_NAME_STR; ///< "SessionUserName"
    static const std::string _PARAM_NAME_SHORT_DESC_STR; ///< "ShortDescription"
    static const std::string _PARAM_NAME_SHOW_INDEX; ///< "bShowIndex"
    static const std::string _PARAM_NAME_SORT_ON; ///< "eSortOn"
    static const std::string _PARAM_NAME_START_RECORD_STR; ///< "StartRecord"
    static const std::string _PARAM_NAME_START_WITH; ///< "sStartWith"
    static const std::string _PARAM_NAME_TAGS; ///< "Tags"
    // Differs from _PARAM_NAME_TAGS only in the case of its first letter. The two are distinct
    // keys, so a case-insensitive lookup, or lower-casing names before storing them, would merge
    // them.
    static const std::string _PARAM_NAME_TAGS_STR; ///< "tags"
    static const std::string _PARAM_NAME_TERM_START_RANK; ///< "iTermStartRank"
    static const std::string _PARAM_NAME_TITLE_STR; ///< "Title"
    static const std::string _PARAM_NAME_TLA_JAPANESE_ALGORITHMS_STR; ///< "TLAJapaneseAlgorithms"
    static const std::string _PARAM_NAME_TYPE_NAMES; ///< "lTypeNames"
    static const std::string _PARAM_NAME_URL_STR; ///< "Url"
    static const std::string _PARAM_NAME_WORDS; ///< "Words"
    ///@}

    /// @name Choices of eCreateCategoriesBy, eCreateLinksBy and eKindOfDescriptor
    ///@{
    static const std::string _VAL_E_CREATE_CATEGORIES_BY_docFrequency_STR; ///< "docFrequency"
    static const std::string _VAL_E_CREATE_CATEGORIES_BY_links_STR; ///< "links"
    static const std::string _VAL_E_CREATE_CATEGORIES_BY_occFrequency_STR; ///< "occFrequency"
    // The link choices start with a capital, whereas the category choices above start with a
    // lower-case letter. The identifiers repeat the value in its exact case, which has to be kept
    // when comparing.
    static const std::string _VAL_E_CREATE_LINK_BY_Cooccurrence_STR; ///< "Cooccurrence"
    static const std::string _VAL_E_CREATE_LINK_BY_Derivation_STR; ///< "Derivation"
    static const std::string _VAL_E_CREATE_LINK_BY_Equivalence_STR; ///< "Equivalence"
    static const std::string _VAL_E_CREATE_LINK_BY_Inclusion_STR; ///< "Inclusion"
    static const std::string _VAL_E_CREATE_LINK_BY_Semantics_STR; ///< "Semantics"
    static const std::string _VAL_E_KIND_OF_DESCRIPTOR_term_STR; ///< "term"
    // A choice of eKindOfDescriptor, written out in full. It is not the element name of a type
    // descriptor, which is "yd", just as "term" is not "td".
    static const std::string _VAL_E_KIND_OF_DESCRIPTOR_type_STR; ///< "type"
    ///@}

    /// @name Choices of ParseSolution
    ///@{
    static const std::string _PARSE_SOLUTION_1PASS_STR; ///< "1pass"
    static const std::string _PARSE_SOLUTION_2PASS_STR; ///< "2pass"
    // Equal to the default of TextEncoding, but a choice of another parameter. Keep the constants
    // apart so that changing one vocabulary does not alter the other.
    static const std::string _PARSE_SOLUTION_AUTO_STR; ///< "auto"
    ///@}

    /// @name Choices of TLAJapaneseAlgorithms and TLAJapaneseSenseMode
    ///@{
    static const std::string _TLA_JAPANESE_ALGORITHMS_DEPEND; ///< "Depend"
    // A value in its own right: a parameter set to "None" is present and non-empty, so it has to
    // be told apart from a parameter that was never set.
    static const std::string _TLA_JAPANESE_ALGORITHMS_NONE; ///< "None"
    static const std::string _TLA_JAPANESE_ALGORITHMS_SENSE; ///< "Sense"
    static const std::string _TLA_JAPANESE_SENSE_MODE_ALL; ///< "SENSE_MODE_ALL"
    static const std::string _TLA_JAPANESE_SENSE_MODE_HATSUGEN; ///< "SENSE_MODE_HATSUGEN"
    static const std::string _TLA_JAPANESE_SENSE_MODE_TANBUN; ///< "SENSE_MODE_TANBUN"
    ///@}

    /// @name The role of a type
    ///@{
    static const std::string _PARAM_TYPE_ROLE_NONLING; ///< "NONLING"
    ///@}

    /// @name Roles of lexical groups
    ///@{
    static const std::string _PARAM_LEXGROUP_ROLE_ABBREVIATION; ///< "ABBREVIATION"
    static const std::string _PARAM_LEXGROUP_ROLE_EXCLUDED_EXTRACT_TERM; ///< "EXCLUDED_EXTRACT_TERM"
    static const std::string _PARAM_LEXGROUP_ROLE_FORCED_EXTRACT_TERM; ///< "FORCED_EXTRACT_TERM"
    static const std::string _PARAM_LEXGROUP_ROLE_FORCED_TYPE_TERM; ///< "FORCED_TYPE_TERM"
    static const std::string _PARAM_LEXGROUP_ROLE_FUZZY_EXCLUDE_TERMS; ///< "FUZZY_EXCLUDE_TERMS"
    // Mixed case, unlike the other lexical group roles, which are in capitals. Converting a role
    // to upper case before comparing would stop this one from matching.
    static const std::string _PARAM_LEXGROUP_ROLE_LANG_USER_ADDED_TERMS; ///< "PoS"
    static const std::string _PARAM_LEXGROUP_ROLE_NONLING_NORM; ///< "NONLING_NORM"
    static const std::string _PARAM_LEXGROUP_ROLE_NORMALIZATION_TERM; ///< "NORMALIZATION_TERM"
    static const std::string _PARAM_LEXGROUP_ROLE_SUBSTITUTION_KEYWORD; ///< "SUBSTITUTION_KEYWORD"
    static const std::string _PARAM_LEXGROUP_ROLE_SYNONYM_TERMS; ///< "SYNONYM_TERMS"
    // "FORCED_TYPE_TERM" ends with this text, so a substring search for "TYPE_TERM" would pick up
    // both roles; compare the whole role.
    static const std::string _PARAM_LEXGROUP_ROLE_TYPE_TERM; ///< "TYPE_TERM"
    // The text is "POSITIVE_TERMS" and does not follow the identifier. Its near namesake
    // LANG_USER_ADDED_TERMS stands for the unrelated text "PoS".
    static const std::string _PARAM_LEXGROUP_ROLE_USER_ADDED_TERMS; ///< "POSITIVE_TERMS"
    ///@}

    /// @name Roles of the lexical groups the lead-term, merge and inspection operations look for
    ///@{
    static const std::string _PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS;   ///< "XT_LEAD_TERMS": lead terms.
    static const std::string _PARAM_LEXGROUP_ROLE_XT_FOLLOW_TERMS; ///< "XT_FOLLOW_TERMS": follow terms.
    static const std::string _PARAM_LEXGROUP_ROLE_TLA_PSEUDO_TERM; ///< "TLA_PSEUDO_TERM": pseudo terms.
    static const std::string _PARAM_LEXGROUP_ROLE_TLA_RELATION;    ///< "TLA_RELATION": relation terms.
    // Marks a lexical group whose elements are categories, so code walking such a group has to
    // expect Category_ objects with their descriptor containers and sub-categories.
    static const std::string _PARAM_LEXGROUP_ROLE_TAXONOMY;        ///< "TAXONOMY": a category taxonomy.
    static const std::string _PARAM_LEXGROUP_ROLE_GETVIEW;         ///< "GETVIEW": a category view.
    ///@}

    /// @name Roles of definition groups
    ///@{
    static const std::string _PARAM_DEFGROUP_ROLE_DYNAMIC_POS_PATTERNS_STR; ///< "DYNAMIC_POS_PATTERNS"
    static const std::string _PARAM_DEFGROUP_ROLE_NONLINGUISTIC_ENTITIES_STR; ///< "NONLINGUISTIC_ENTITIES"
    static const std::string _PARAM_DEFGROUP_ROLE_NONLINGUISTIC_MACRO_STR; ///< "MACRO"
    // The text is "REGEX", without the final P of the identifier.
    static const std::string _PARAM_DEFGROUP_ROLE_NONLINGUISTIC_REGEXP_STR; ///< "REGEX"
    static const std::string _PARAM_DEFGROUP_ROLE_NTTDATA_STR; ///< "NTTDATA"
    static const std::string _PARAM_DEFGROUP_ROLE_PATTERN_SETS_STR; ///< "PATTERN_SETS"
    // "PATTERN" is a prefix of this role, and this role is a prefix of "PATTERN_SETS". Only a
    // comparison of the whole string separates the three.
    static const std::string _PARAM_DEFGROUP_ROLE_PATTERN_SET_STR; ///< "PATTERN_SET"
    static const std::string _PARAM_DEFGROUP_ROLE_PATTERN_STR; ///< "PATTERN"
    // Same text as _PARAM_DEFGROUP_ROLE_NONLINGUISTIC_MACRO_STR. A group with role "MACRO" can
    // therefore be either kind, and code has to use its surroundings to decide which.
    static const std::string _PARAM_DEFGROUP_ROLE_TLA_MACRO_STR; ///< "MACRO"
    static const std::string _PARAM_DEFGROUP_ROLE_TLA_STR; ///< "TLA"
    static const std::string _PARAM_DEFGROUP_ROLE_TLA_VARIABLE_STR; ///< "VARIABLE"
    ///@}

    /// @name Roles of the definitions inside a pattern
    ///@{
    static const std::string _PARAM_DEF_ROLE_PATTERN_ORDER_STR; ///< "order"
    // These definition roles are in lower case, while the group roles above are in capitals, so
    // the two sets do not match each other by accident in an exact comparison.
    static const std::string _PARAM_DEF_ROLE_PATTERN_OUTPUTDIC_STR; ///< "outputdic"
    // A prefix of "outputdic", so test for equality; a prefix test for "output" would accept the
    // other role too.
    static const std::string _PARAM_DEF_ROLE_PATTERN_OUTPUT_STR; ///< "output"
    static const std::string _PARAM_DEF_ROLE_PATTERN_VALUE_STR; ///< "value"
    ///@}
};

}  // namespace LUMO

#endif
