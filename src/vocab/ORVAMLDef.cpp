// Definitions of the vocabulary strings. They live in this one translation unit so that they are
// built at load in declaration order and destroyed at unload in reverse order.
#include "ORVAMLDef.h"

namespace LUMO {

// Gives storage to the constant strings that name services, parameter containers, parameters,
// their defaults, their choices, and the roles of types and groups. They are static const members,
// so the program shares one copy and needs no object to use them. That is also why copy assignment
// transfers nothing and just returns the target. Values, even numeric ones, are kept as text, the
// form in which Parameter_ holds them. Static initialisers in other translation units may run
// before these strings are built and must not read them.
ORVAMLDef& ORVAMLDef::operator=(const ORVAMLDef&) { return *this; }

// Moving takes nothing from the source either, because const static strings cannot be handed over;
// hence it can promise not to throw.
ORVAMLDef& ORVAMLDef::operator=(ORVAMLDef&&) noexcept { return *this; }

// Names of the text services.
const std::string ORVAMLDef::_TEXTSERVICE_NAME_CATEGORIZE_STR = "CATEGORIZER";
// The text, not the constant's name, is what a service would carry. TextService_ writes its name
// as given, so changing the literal changes the documents written with it.
const std::string ORVAMLDef::_TEXTSERVICE_NAME_CLASSIFIER_STR = "CLASSIFIER";
const std::string ORVAMLDef::_TEXTSERVICE_NAME_EXTRACTOR_STR = "EXTRACTOR";
const std::string ORVAMLDef::_TEXTSERVICE_NAME_WEBFEED_STR = "WEBFEED";

// Names of the parameter containers.
const std::string ORVAMLDef::_PARAMETERS_NAME_CHANNEL_NUMBER_STR = "Channel";
// Names of this group suit TextService_::addParameter, which makes a container of the given name
// to be filled with parameters.
const std::string ORVAMLDef::_PARAMETERS_NAME_CTZ_STRATEGY_STR = "CategorizationStrategy";
// Starts with a small letter, like the two language identifier containers below, while the other
// container names start with a capital. The case is part of the name.
const std::string ORVAMLDef::_PARAMETERS_NAME_DOCPROCESSOR_SETTINGS_STR = "documentProcessor";
const std::string ORVAMLDef::_PARAMETERS_NAME_DOCUMENT_SETTINGS_STR = "DocumentSettings";
const std::string ORVAMLDef::_PARAMETERS_NAME_EXTRACT_SETTINGS_STR = "ExtractionSettings";
const std::string ORVAMLDef::_PARAMETERS_NAME_GENERAL_STR = "General";
const std::string ORVAMLDef::_PARAMETERS_NAME_GROUP_SETTINGS_STR = "GroupingSettings";
const std::string ORVAMLDef::_PARAMETERS_NAME_INDEX_SETTINGS_STR = "IndexationSettings";
const std::string ORVAMLDef::_PARAMETERS_NAME_LANGIDENTIFIERCONF_STR = "languageIdentifierConf";
const std::string ORVAMLDef::_PARAMETERS_NAME_LANGIDENTIFIERINI_STR = "languageIdentifierIni";
const std::string ORVAMLDef::_PARAMETERS_NAME_TRANSLATION_SETTINGS_STR = "TranslationSettings";

// Parameters that have a default: each name is followed by its default value.
const std::string ORVAMLDef::_PARAM_NAME_APPLY_TLA = "ApplyTLA";
// Kept as text to fit the string constructor of Parameter_. Passing the number 0 to its int
// constructor would store the same "0".
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_APPLY_TLA = "0";
const std::string ORVAMLDef::_PARAM_NAME_APPLY_TLA_SETNAME = "ApplyTLASetName";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_APPLY_TLA_SETNAME = "";
// Works as a pair with ListOfCharacterCodesAsStopWords further down: by their names, this one is
// the switch and that one the list.
const std::string ORVAMLDef::_PARAM_NAME_CHAR_CODES_STOP_STR = "EnableCharacterCodesAsStopWords";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_CHAR_CODES_STOP_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_CHECK_VALID_EXTENSION_STR = "CheckForValidFileExtensions";
// Here the default is "1", where the switch above has "0"; defaults differ from parameter to
// parameter, so look each one up by its own constant.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_CHECK_VALID_EXTENSION_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_CREATE_MINIMAL_MODEL_STR = "CreateMinimalModel";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_CREATE_MINIMAL_MODEL_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_DOCUMENT_TYPE_STR = "DocumentType";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_DOCUMENT_TYPE_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_EXTRACTION_PATTERNS_STR = "ExtractPatterns";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_EXTRACTION_PATTERNS_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_EXTRACT_DIGIT_STR = "ExtractDigitAsAdjectives";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_EXTRACT_DIGIT_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_EXTRACT_MAIL_URL_STR = "ExtractEmailURLs";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_EXTRACT_MAIL_URL_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_EXTRACT_NON_LING_STR = "ExtractNonLingEntities";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_EXTRACT_NON_LING_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_EXTRACT_UNITERMS_STR = "ExtractUniterms";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_EXTRACT_UNITERMS_STR = "1";
// One of five names spelled in capitals, with LOGFILE, NUM_CHARS, USE_FIRST_SUPPORTED_LANGUAGE and
// VERBOSE. The spelling is part of the name and is not to be brought in line with the others.
const std::string ORVAMLDef::_PARAM_NAME_FALLBACK_LANGUAGE_STR = "FALLBACK_LANGUAGE";
// Not a language code. ORVAMLUtil::langFromStr would turn it into LANG_EN, so it has to be
// compared as text before any conversion.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_FALLBACK_LANGUAGE_STR = "ignore";
const std::string ORVAMLDef::_PARAM_NAME_FILTERING_DIR_STR = "FilteringDirectory";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_FILTERING_DIR_STR = "";
const std::string ORVAMLDef::_PARAM_NAME_FUZZY_GROUPING_MIN_CHAR_STR = "FuzzyGroupingMinChar";
// A minimum that belongs to FuzzyGrouping, the next name in the list, whose own default is "0".
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_FUZZY_GROUPING_MIN_CHAR_STR = "5";
const std::string ORVAMLDef::_PARAM_NAME_FUZZY_GROUPING_STR = "FuzzyGrouping";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_FUZZY_GROUPING_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_GERMAN_FILTERING_STR = "GermanFiltering";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_GERMAN_FILTERING_STR = "0";
// Has the same text as _PARAM_NAME_XTR_FREQ_THRESHOLD_STR. In one container the two could not be
// told apart, so what separates them is the container they are put in.
const std::string ORVAMLDef::_PARAM_NAME_IDX_FREQ_THRESHOLD_STR = "FrequencyThresHold";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_IDX_FREQ_THRESHOLD_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_LANGUAGE_STR = "Language";
// Matches a code in the language table, so ORVAMLUtil::langFromStr turns it into LANG_EN.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_LANGUAGE_STR = "en";
const std::string ORVAMLDef::_PARAM_NAME_LANGUAGE_WEAVER_HOSTNAME_STR = "LanguageWeaverHostName";
// The translation server is looked for on the local machine unless told otherwise.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_HOSTNAME_STR = "localhost";
const std::string ORVAMLDef::_PARAM_NAME_LANGUAGE_WEAVER_PORT_STR = "LanguageWeaverPort";
// The port is text as well, and code that needs a number has to convert it.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_PORT_STR = "9999";
const std::string ORVAMLDef::_PARAM_NAME_LANGUAGE_WEAVER_SOURCE_LANGUAGE_STR = "LanguageWeaverSourceLanguage";
// A three-letter code, like the target default "eng". The language table knows neither, and
// ORVAMLUtil::langFromStr would give LANG_EN for both, so keep these values away from it.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_SOURCE_LANGUAGE_STR = "ara";
const std::string ORVAMLDef::_PARAM_NAME_LANGUAGE_WEAVER_TARGET_LANGUAGE_STR = "LanguageWeaverTargetLanguage";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_LANGUAGE_WEAVER_TARGET_LANGUAGE_STR = "eng";
const std::string ORVAMLDef::_PARAM_NAME_LINK_TYPE_STR = "LinkType";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_LINK_TYPE_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_LIST_CHAR_CODES_STOP_STR = "ListOfCharacterCodesAsStopWords";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_LIST_CHAR_CODES_STOP_STR = "";
const std::string ORVAMLDef::_PARAM_NAME_LOGFILE_STR = "LOGFILE";
// A bare file name with no directory, so where the file ends up depends on the code that opens it.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_LOGFILE_STR = "LangIdentifier.log";
const std::string ORVAMLDef::_PARAM_NAME_MAX_CHAR_PER_EXTRACT_STR = "MaxCharPerExtract";
// Upper bound whose lower partner is MinCharPerExtract with default "1". A change to either has to
// keep the minimum at or below the maximum.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_MAX_CHAR_PER_EXTRACT_STR = "800";
const std::string ORVAMLDef::_PARAM_NAME_MAX_WORD_LENGTH_STR = "MaxWordLength";
// Digits as text: detail::atoiRule reads this as 25, and reads 0 from text that does not start
// with a number.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_MAX_WORD_LENGTH_STR = "25";
const std::string ORVAMLDef::_PARAM_NAME_MIN_CHAR_PER_EXTRACT_STR = "MinCharPerExtract";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_MIN_CHAR_PER_EXTRACT_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_NB_PLAIN_PERMUTED_WORDS_STR = "NumberOfPlainPermutedWords";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_NB_PLAIN_PERMUTED_WORDS_STR = "3";
const std::string ORVAMLDef::_PARAM_NAME_NB_THREADS_STR = "NbThreads";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_NB_THREADS_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_NORMALIZATION_STR = "Normalization";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_NORMALIZATION_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_NUM_CHARS_STR = "NUM_CHARS";
// Written without separators, because a decimal reader such as detail::atoiRule stops at the first
// character that is not a digit: "10,000" would be read as 10.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_NUM_CHARS_STR = "10000";
const std::string ORVAMLDef::_PARAM_NAME_OPTIMISE_SPEED_STR = "OptimiseSpeed";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_OPTIMISE_SPEED_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_PERSON_GROUPING_STR = "PersonGrouping";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_PERSON_GROUPING_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_RE_USE_TRANSLATION_STR = "ReUseTranslation";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_RE_USE_TRANSLATION_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_SAVE_MATCH_IN_REPOSITORY = "SaveMatchInRepository";
// This constant ends in _STR while the one for its name does not. The same goes for the next pair
// and for TermContainerDepth, so find a default by its place after the name, not by adding a
// prefix.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_SAVE_MATCH_IN_REPOSITORY_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_SAVE_RESULT_IN_REPOSITORY = "SaveResultInRepository";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_SAVE_RESULT_IN_REPOSITORY_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_SHOW_JAPANESE_NATIVE_RESULT_OUTPUT_FILE_STR =
    "ShowJapaneseNativeResultOuputFile";
// A bare file name again. It is the partner of the switch ShowJapaneseNativeResult just below,
// which is "0" by default.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_SHOW_JAPANESE_NATIVE_RESULT_OUTPUT_FILE_STR =
    "JapaneseNativeResult.txt";
const std::string ORVAMLDef::_PARAM_NAME_SHOW_JAPANESE_NATIVE_RESULT_STR = "ShowJapaneseNativeResult";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_SHOW_JAPANESE_NATIVE_RESULT_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_SORT_DATE_STR = "SortDate";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_SORT_DATE_STR = "";
const std::string ORVAMLDef::_PARAM_NAME_SUSPEND_INVALID_CHAR_STR = "SuspendInvalidCharactersFilter";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_SUSPEND_INVALID_CHAR_STR = "0";
const std::string ORVAMLDef::_PARAM_NAME_TERM_CONTAINER_DEPTH = "TermContainerDepth";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TERM_CONTAINER_DEPTH_STR = "5";
const std::string ORVAMLDef::_PARAM_NAME_TEXTUAL_UNITY_STR = "TextualUnity";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TEXTUAL_UNITY_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_TEXT_ENCODING_STR = "TextEncoding";
// The same text as _PARSE_SOLUTION_AUTO_STR, but for another parameter; the two are independent
// and can change separately.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TEXT_ENCODING_STR = "auto";
const std::string ORVAMLDef::_PARAM_NAME_TLA_HIT_ONLY = "TLAHitOnly";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TLA_HIT_ONLY = "1";
const std::string ORVAMLDef::_PARAM_NAME_TLA_JAPANESE_SENSE_MODE_STR = "TLAJapaneseSenseMode";
// Repeats the text of _TLA_JAPANESE_SENSE_MODE_ALL, so change both together. It cannot simply copy
// that constant: strings here are built from top to bottom, and the copy would read one that is
// not built yet.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TLA_JAPANESE_SENSE_MODE_STR = "SENSE_MODE_ALL";
const std::string ORVAMLDef::_PARAM_NAME_TLA_MANAGE_DBL = "TLAManageDBL";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TLA_MANAGE_DBL = "0";
const std::string ORVAMLDef::_PARAM_NAME_TLA_OUTPUT_FILE = "TLAOutputFile";
// As with the other file names in this group, no directory is given.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TLA_OUTPUT_FILE = "ptnmatcher.txt";
const std::string ORVAMLDef::_PARAM_NAME_TLA_OUTPUT_MODE = "TLAOutputMode";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TLA_OUTPUT_MODE = "";
const std::string ORVAMLDef::_PARAM_NAME_TRANSLATION_ACCURACY_STR = "TranslationAccuracy";
// A number and not a switch, unlike the many "0" and "1" defaults around it, so it must not be
// read as a plain yes or no.
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TRANSLATION_ACCURACY_STR = "2";
const std::string ORVAMLDef::_PARAM_NAME_TRANSLATION_DIRECTORY_STR = "TranslationDirectory";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_TRANSLATION_DIRECTORY_STR = "";
const std::string ORVAMLDef::_PARAM_NAME_UPPER_CASE_STR = "UpperCase";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_UPPER_CASE_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_USE_FIRST_SUPPORTED_LANGUAGE_STR = "USE_FIRST_SUPPORTED_LANGUAGE";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_USE_FIRST_SUPPORTED_LANGUAGE_STR = "1";
const std::string ORVAMLDef::_PARAM_NAME_VERBOSE_STR = "VERBOSE";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_VERBOSE_STR = "0";
// Shares its text with _PARAM_NAME_IDX_FREQ_THRESHOLD_STR, and both defaults are "1". Changing the
// text or the default of one leaves the other as it was.
const std::string ORVAMLDef::_PARAM_NAME_XTR_FREQ_THRESHOLD_STR = "FrequencyThresHold";
const std::string ORVAMLDef::_DEFAULT_PARAM_VAL_XTR_FREQ_THRESHOLD_STR = "1";

// Parameters without a default value.
const std::string ORVAMLDef::_PARAM_NAME_ASCENDING = "bAscending";
// There is no matching default constant for names in this group, so code that finds such a
// parameter absent has to decide for itself what to do.
const std::string ORVAMLDef::_PARAM_NAME_AUTHOR_STR = "Author";
const std::string ORVAMLDef::_PARAM_NAME_B_COMPUTE_AND_SAVE_LINKS_IN_REPOSITORY =
    "bComputeAndSaveLinksInRepository";
// The small letter in front, as in b, i or e, belongs to the stored name. A lookup without it
// finds nothing.
const std::string ORVAMLDef::_PARAM_NAME_B_MERGE_CATEGORIES_STR = "bMergeCategories";
const std::string ORVAMLDef::_PARAM_NAME_B_WANT_CLUSTERS_IN_OUTPUT_STR = "bWantClustersInOutput";
// Constant and text differ in more than case here: the text says NonClassified. Search for the
// literal when tracing a document back to the code.
const std::string ORVAMLDef::_PARAM_NAME_B_WANT_NON_CLASSIFIER_STR = "bWantNonClassifiedInOutput";
const std::string ORVAMLDef::_PARAM_NAME_B_WANT_ONTOLOGY_IN_OUTPUT_STR = "bWantOntologyInOutput";
const std::string ORVAMLDef::_PARAM_NAME_B_WANT_TAXO_IN_OUTPUT_STR = "bWantTaxonomyInOutput";
// The constant is plural and the text singular; the text is what counts in a document.
const std::string ORVAMLDef::_PARAM_NAME_CONTRIBUTORS_STR = "Contributor";
const std::string ORVAMLDef::_PARAM_NAME_DESCRIPTION_STR = "Description";
const std::string ORVAMLDef::_PARAM_NAME_DISCARD_LINES = "DiscardLines";
const std::string ORVAMLDef::_PARAM_NAME_DISCARD_SCW = "DiscardScw";
const std::string ORVAMLDef::_PARAM_NAME_DISCARD_SPEC_WORDS = "DiscardSpecWords";
const std::string ORVAMLDef::_PARAM_NAME_DISCARD_TAGS = "DiscardTags";
const std::string ORVAMLDef::_PARAM_NAME_DISCARD_WORDS = "DiscardWords";
const std::string ORVAMLDef::_PARAM_NAME_DOCID_TAGS_STR = "docIdTag";
// Partner of iTermStartRank further down: one rank for documents and one for terms, under separate
// names.
const std::string ORVAMLDef::_PARAM_NAME_DOC_START_RANK = "iDocumentStartRank";
const std::string ORVAMLDef::_PARAM_NAME_EXCLUDED_DIRECTORIES_STR = "excludedDirectories";
// Its choices are the _VAL_E_CREATE_CATEGORIES_BY_ constants below: docFrequency, links and
// occFrequency.
const std::string ORVAMLDef::_PARAM_NAME_E_CREATE_CATEGORIES_BY_STR = "eCreateCategoriesBy";
// Takes one of the five _VAL_E_CREATE_LINK_BY_ texts below, from Cooccurrence to Semantics. The
// constant says LINK, but the stored name says Links.
const std::string ORVAMLDef::_PARAM_NAME_E_CREATE_LINK_BY_STR = "eCreateLinksBy";
const std::string ORVAMLDef::_PARAM_NAME_E_EXCLUDE_TYPE_NAMES_STR = "eExcludedTypeNames";
// The choices listed below for this name are "term" and "type".
const std::string ORVAMLDef::_PARAM_NAME_E_KIND_OF_DESCRIPTOR_STR = "eKindOfDescriptor";
const std::string ORVAMLDef::_PARAM_NAME_E_TYPE_NAME_COMBINATION = "eTypeNameCombination";
const std::string ORVAMLDef::_PARAM_NAME_FILE_EXTENSIONS_STR = "fileExtensions";
const std::string ORVAMLDef::_PARAM_NAME_GROUP_JAPANESE_ALGORITHMS_STR = "GroupJapaneseAlgorithms";
const std::string ORVAMLDef::_PARAM_NAME_HTML_ALG = "HtmlAlg";
const std::string ORVAMLDef::_PARAM_NAME_I_CORPUS_LEVEL_STR = "iCorpusLevel";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_CATS_CHILDREN_STR = "iMaxCatChildren";
// The same text as the constant above it, so both reach the same parameter. A change to one
// literal without the other would split them into two names.
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_CAT_CHILDREN_STR = "iMaxCatChildren";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_CAT_FOR_A_CONCEPT_STR = "iMaxCatForAConcept";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_CLUSTERS_ELTS_STR = "iMaxClusterElts";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_CLUSTERS_STR = "iMaxClusters";
// Limit per concept; the next constant is the limit for the corpus as a whole. The two names
// differ just in their endings, so take care when copying one.
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_COOC_LINKS_BY_CONCEPT = "iMaxCoocLinksByConcept";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_COOC_LINKS_FOR_THIS_CORPUS = "iMaxCoocLinksForThisCorpus";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_DESCRIPTOR_PER_COOC_RULE_STR = "iMaxDescriptorsPerCoocRule";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_DESCRIPTOR_PER_FLAT_CAT_STR = "iMaxDescriptorsPerFlatCat";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_EXT_LINKS_STR = "iMaxExternalLinks";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_INT_LINKS_STR = "iMaxInternalLinks";
// The linguistic links have the same pair of limits as the co-occurrence links above, one per
// concept and one for the corpus.
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_LING_LINKS_BY_CONCEPT = "iMaxLingLinksByConcept";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_LING_LINKS_FOR_THIS_CORPUS = "iMaxLingLinksForThisCorpus";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_STEPS_SEMANTICS_STR = "iMaxStepsSemantics";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_TAXONOMY_CATS_STR = "iMaxTaxonomyCats";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_TAXONOMY_DEPTH_STR = "iMaxTaxonomyDepth";
const std::string ORVAMLDef::_PARAM_NAME_I_MAX_TOP_LEVEL_CATS_STR = "iMaxTopLevelCats";
const std::string ORVAMLDef::_PARAM_NAME_I_MIN_CLUSTERS_ELTS_STR = "iMinClusterElts";
// Lower partner of iMaxCoocLinksByConcept. Nothing in this list ties the two values together, so
// the code that sets them has to keep the minimum at or below the maximum.
const std::string ORVAMLDef::_PARAM_NAME_I_MIN_COOC_LINKS_BY_CONCEPT = "iMinCoocLinksByConcept";
// Lower partner of iMaxDescriptorsPerFlatCat; apart from Min and Max the two texts are the same.
const std::string ORVAMLDef::_PARAM_NAME_I_MIN_DESCRIPTOR_PER_FLAG_CAT_STR = "iMinDescriptorsPerFlatCat";
const std::string ORVAMLDef::_PARAM_NAME_I_MIN_LINK_VALUE_SEMANTICS_STR = "iMinLinkValueSemantics";
// The beginning of iMinLinkValueSemantics, the name above it, so the two have to be compared as
// whole strings.
const std::string ORVAMLDef::_PARAM_NAME_I_MIN_LINK_VALUE_STR = "iMinLinkValue";
const std::string ORVAMLDef::_PARAM_NAME_I_MIN_NO_OF_DOC_STR = "iMinNbD";
// The text bears no likeness to the constant's name, so a search for "keys" in a document will not
// find this parameter.
const std::string ORVAMLDef::_PARAM_NAME_KEYS_STR = "textFields";
const std::string ORVAMLDef::_PARAM_NAME_MAIN_LANGUAGE_STR = "MainLanguage";
const std::string ORVAMLDef::_PARAM_NAME_MAX_DOCUMENTS = "iMaxDocuments";
const std::string ORVAMLDef::_PARAM_NAME_MAX_RECORDS_PER_URL_STR = "MaxRecordsPerURL";
const std::string ORVAMLDef::_PARAM_NAME_MAX_SCW = "MaxScw";
const std::string ORVAMLDef::_PARAM_NAME_MAX_TERMS = "iMaxTerms";
const std::string ORVAMLDef::_PARAM_NAME_MIN_AVG_LEN = "MinAvgLen";
const std::string ORVAMLDef::_PARAM_NAME_MIN_OCC = "iMinOcc";
const std::string ORVAMLDef::_PARAM_NAME_MIN_OCC_FILTER = "eMinOccFilte";
const std::string ORVAMLDef::_PARAM_NAME_MIN_WORDS = "MinWords";
const std::string ORVAMLDef::_PARAM_NAME_MODIFIED_DATE_STR = "ModifiedDate";
// Takes one of the three _PARSE_SOLUTION_ texts below: "1pass", "2pass" or "auto".
const std::string ORVAMLDef::_PARAM_NAME_PARSE_SOLUTION_STR = "ParseSolution";
const std::string ORVAMLDef::_PARAM_NAME_PUBLISHED_DATE_STR = "PublishedDate";
const std::string ORVAMLDef::_PARAM_NAME_RECENT_ENTRIES_STR = "RecentEntries";
const std::string ORVAMLDef::_PARAM_NAME_RE_USE_WEB_FEEDS_LABEL_STR = "ReUseWebFeedsLabel";
const std::string ORVAMLDef::_PARAM_NAME_RE_USE_WEB_FEEDS_STR = "ReUseWebFeeds";
const std::string ORVAMLDef::_PARAM_NAME_SESSION_DIR_STR = "SessionDir";
const std::string ORVAMLDef::_PARAM_NAME_SESSION_ROLE_STR = "SessionRole";
const std::string ORVAMLDef::_PARAM_NAME_SESSION_USER_NAME_STR = "SessionUserName";
const std::string ORVAMLDef::_PARAM_NAME_SHORT_DESC_STR = "ShortDescription";
const std::string ORVAMLDef::_PARAM_NAME_SHOW_INDEX = "bShowIndex";
const std::string ORVAMLDef::_PARAM_NAME_SORT_ON = "eSortOn";
const std::string ORVAMLDef::_PARAM_NAME_START_RECORD_STR = "StartRecord";
const std::string ORVAMLDef::_PARAM_NAME_START_WITH = "sStartWith";
const std::string ORVAMLDef::_PARAM_NAME_TAGS = "Tags";
// Differs from the constant above in the case of one letter. They are two names as long as the
// comparison is exact; one that ignores case, such as equalsIgnoreCase, would merge them.
const std::string ORVAMLDef::_PARAM_NAME_TAGS_STR = "tags";
const std::string ORVAMLDef::_PARAM_NAME_TERM_START_RANK = "iTermStartRank";
const std::string ORVAMLDef::_PARAM_NAME_TITLE_STR = "Title";
// Its choices stand below as the _TLA_JAPANESE_ALGORITHMS_ constants: Depend, None and Sense.
const std::string ORVAMLDef::_PARAM_NAME_TLA_JAPANESE_ALGORITHMS_STR = "TLAJapaneseAlgorithms";
const std::string ORVAMLDef::_PARAM_NAME_TYPE_NAMES = "lTypeNames";
const std::string ORVAMLDef::_PARAM_NAME_URL_STR = "Url";
const std::string ORVAMLDef::_PARAM_NAME_WORDS = "Words";

// Choices of eCreateCategoriesBy, eCreateLinksBy and eKindOfDescriptor.
const std::string ORVAMLDef::_VAL_E_CREATE_CATEGORIES_BY_docFrequency_STR = "docFrequency";
// In these choice constants the part before _STR repeats the stored text letter for letter, small
// letters included, so keep the two in step when adding one.
const std::string ORVAMLDef::_VAL_E_CREATE_CATEGORIES_BY_links_STR = "links";
const std::string ORVAMLDef::_VAL_E_CREATE_CATEGORIES_BY_occFrequency_STR = "occFrequency";
// Unlike the choices for categories, the link choices start with a capital; the case is part of
// the value.
const std::string ORVAMLDef::_VAL_E_CREATE_LINK_BY_Cooccurrence_STR = "Cooccurrence";
const std::string ORVAMLDef::_VAL_E_CREATE_LINK_BY_Derivation_STR = "Derivation";
const std::string ORVAMLDef::_VAL_E_CREATE_LINK_BY_Equivalence_STR = "Equivalence";
const std::string ORVAMLDef::_VAL_E_CREATE_LINK_BY_Inclusion_STR = "Inclusion";
const std::string ORVAMLDef::_VAL_E_CREATE_LINK_BY_Semantics_STR = "Semantics";
const std::string ORVAMLDef::_VAL_E_KIND_OF_DESCRIPTOR_term_STR = "term";
const std::string ORVAMLDef::_VAL_E_KIND_OF_DESCRIPTOR_type_STR = "type";

// Choices of ParseSolution.
const std::string ORVAMLDef::_PARSE_SOLUTION_1PASS_STR = "1pass";
const std::string ORVAMLDef::_PARSE_SOLUTION_2PASS_STR = "2pass";
// Lets the parameter name a choice other than a fixed number of passes, so code that handles it
// must test for this word and not just read the leading digit.
const std::string ORVAMLDef::_PARSE_SOLUTION_AUTO_STR = "auto";

// Choices of TLAJapaneseAlgorithms and TLAJapaneseSenseMode.
const std::string ORVAMLDef::_TLA_JAPANESE_ALGORITHMS_DEPEND = "Depend";
// A word of its own and not an absent parameter, so it has to be handled as one of the choices.
const std::string ORVAMLDef::_TLA_JAPANESE_ALGORITHMS_NONE = "None";
const std::string ORVAMLDef::_TLA_JAPANESE_ALGORITHMS_SENSE = "Sense";
// Also the default of TLAJapaneseSenseMode, repeated there as a literal. The mode texts carry the
// SENSE_MODE_ prefix in the value itself, while the algorithm choices above have none.
const std::string ORVAMLDef::_TLA_JAPANESE_SENSE_MODE_ALL = "SENSE_MODE_ALL";
const std::string ORVAMLDef::_TLA_JAPANESE_SENSE_MODE_HATSUGEN = "SENSE_MODE_HATSUGEN";
const std::string ORVAMLDef::_TLA_JAPANESE_SENSE_MODE_TANBUN = "SENSE_MODE_TANBUN";

// Role of a type.
const std::string ORVAMLDef::_PARAM_TYPE_ROLE_NONLING = "NONLING";

// Roles of lexical groups.
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_ABBREVIATION = "ABBREVIATION";
// For most lexical group roles the text is the part of the constant's name after ROLE_. The two
// USER_ADDED_TERMS roles in this group are the exceptions.
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_EXCLUDED_EXTRACT_TERM = "EXCLUDED_EXTRACT_TERM";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_FORCED_EXTRACT_TERM = "FORCED_EXTRACT_TERM";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_FORCED_TYPE_TERM = "FORCED_TYPE_TERM";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_FUZZY_EXCLUDE_TERMS = "FUZZY_EXCLUDE_TERMS";
// Mixed case and unrelated to the constant's name, so a search by role text has to use "PoS" as it
// stands.
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_LANG_USER_ADDED_TERMS = "PoS";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_NONLING_NORM = "NONLING_NORM";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_NORMALIZATION_TERM = "NORMALIZATION_TERM";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_SUBSTITUTION_KEYWORD = "SUBSTITUTION_KEYWORD";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_SYNONYM_TERMS = "SYNONYM_TERMS";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_TYPE_TERM = "TYPE_TERM";
// The text is POSITIVE_TERMS, not the USER_ADDED_TERMS that the name suggests. The constant with
// LANG in its name is another role with another text.
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_USER_ADDED_TERMS = "POSITIVE_TERMS";

// Roles of the lexical groups the operations look for.
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS = "XT_LEAD_TERMS";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_FOLLOW_TERMS = "XT_FOLLOW_TERMS";
// Begins with TLA_ like the next role, but not every role with that prefix is for lexical groups:
// the definition groups below have a role that is plain "TLA".
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_PSEUDO_TERM = "TLA_PSEUDO_TERM";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_RELATION = "TLA_RELATION";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_TAXONOMY = "TAXONOMY";
const std::string ORVAMLDef::_PARAM_LEXGROUP_ROLE_GETVIEW = "GETVIEW";

// Roles of definition groups.
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_DYNAMIC_POS_PATTERNS_STR = "DYNAMIC_POS_PATTERNS";
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_NONLINGUISTIC_ENTITIES_STR = "NONLINGUISTIC_ENTITIES";
// The same text as _PARAM_DEFGROUP_ROLE_TLA_MACRO_STR. The role alone cannot show which kind of
// macro group is meant; the code has to know that from elsewhere.
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_NONLINGUISTIC_MACRO_STR = "MACRO";
// The text stops at REGEX, one letter short of the constant's name.
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_NONLINGUISTIC_REGEXP_STR = "REGEX";
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_NTTDATA_STR = "NTTDATA";
// This role and the next two each begin with the text of the one after: PATTERN_SETS, PATTERN_SET,
// PATTERN. A test by prefix would take a set for a pattern, so compare the whole string.
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_PATTERN_SETS_STR = "PATTERN_SETS";
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_PATTERN_SET_STR = "PATTERN_SET";
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_PATTERN_STR = "PATTERN";
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_TLA_MACRO_STR = "MACRO";
// Also the first three letters of roles such as TLA_RELATION, so it needs a comparison of the full
// text as well.
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_TLA_STR = "TLA";
const std::string ORVAMLDef::_PARAM_DEFGROUP_ROLE_TLA_VARIABLE_STR = "VARIABLE";

// Roles of the definitions inside a pattern.
const std::string ORVAMLDef::_PARAM_DEF_ROLE_PATTERN_ORDER_STR = "order";
// Starts with the full text of the next role, "output", so a prefix test would confuse the two.
// The roles in this group are in small letters, unlike the group roles above.
const std::string ORVAMLDef::_PARAM_DEF_ROLE_PATTERN_OUTPUTDIC_STR = "outputdic";
const std::string ORVAMLDef::_PARAM_DEF_ROLE_PATTERN_OUTPUT_STR = "output";
// Built last and so destroyed first at unload; code that runs during unload cannot count on it,
// nor on the strings before it.
const std::string ORVAMLDef::_PARAM_DEF_ROLE_PATTERN_VALUE_STR = "value";

}  // namespace LUMO
