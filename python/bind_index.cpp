// The text score and the index: files, indexed documents, segments, matches, local references.
#include "Bind.h"

namespace orvamlpy {

using namespace LUMO;

// Registers the Python classes for a text score and its index with pybind11, so that scripts read
// and edit the C++ model in place. The data nests: a TextScore holds an Index, an Index holds
// files, a File holds documents, a document holds segments, and a segment holds references and
// matches, each match with references of its own. Properties go through the C++ getters and
// setters, while the lists are live views. The list views are registered first, then the classes
// from the innermost to the outermost. The LexGroup class that TextScore lists is registered by
// bindLexicon, so a module needs both functions.
void bindIndex(py::module_& m) {
    // One list class can serve several owners: LocalRefList fits the refs of both Match and
    // Segment, MatchList the matches of both Segment and Index. pybind11 raises an error when the
    // same C++ type is registered twice, so an owner must not register a list class of its own.
    bindListView<boost::shared_ptr<LocalRefObject_> >(m, "LocalRefList", "A live list of LocalRef objects of the document");
    bindListView<boost::shared_ptr<Match_> >(m, "MatchList", "A live list of Match objects of the document");
    bindListView<boost::shared_ptr<Segment_> >(m, "SegmentList", "A live list of Segment objects of the document");
    bindListView<boost::shared_ptr<Document_> >(m, "IndexedDocumentList", "A live list of IndexedDocument objects of the document");
    bindListView<boost::shared_ptr<File_> >(m, "FileList", "A live list of File objects of the document");

    // Its object type is the kind of object it refers to.
    auto ref = defineClass<LocalRefObject_, RefObject_>(m, "LocalRef", "A reference to a model object from a segment or match");
    ORVAML_PROP(ref, LocalRefObject_, "local_occurrences", getLocalOccurrences, setLocalOccurrences,
                "How often the object occurs here (\"occ\"), 1 by default.");
    ORVAML_PROP(ref, LocalRefObject_, "weight", getWeight, setWeight,
                "Its weight (\"w\"), 1000 by default.");

    // Match derives from Object_ and not from RefObject_, so its target is given by two fields
    // read together, matched_id and match_type. With matched_id 7 and the default kind, the match
    // points at category 7; the id alone does not say what kind of object is meant.
    auto match = defineClass<Match_, Object_>(m, "Match", "A match of a category (or other object) with its references");
    ORVAML_PROP(match, Match_, "confidence", getConfidence, setConfidence,
                "The confidence (\"conf\").");
    ORVAML_PROP(match, Match_, "matched_id", getMatchedId, setMatchedId,
                "The id of the matched object (\"m\"); -1, the default, is not written.");
    ORVAML_PROP(match, Match_, "match_type", getMatchType, setMatchType,
                "The kind of the matched object (\"mElem\"), ObjectType.CATEGORY by default.");
    ORVAML_PROP(match, Match_, "bool_qualifier", getBoolQualifier, setBoolQualifier,
                "The qualifier (\"boolQual\").");
    // A value set from a script reaches the written document, but a later read in normal mode does
    // not bring it back. Code that depends on the flag after a round trip has to read in lossless
    // mode.
    ORVAML_PROP(match, Match_, "matches_elem_description", getMatchesElemDescription, setMatchesElemDescription,
                "Whether the match is on the element's description; written, read back only in lossless mode.");
    ORVAML_LIST(match, Match_, "refs", refs,
                "The references that made the match. Live: changing it changes the document.");

    auto segment = defineClass<Segment_, Object_>(m, "Segment", "A segment of an indexed document");
    ORVAML_PROP(segment, Segment_, "word_token_count", getWordTokenCount, setWordTokenCount,
                "Its number of words (\"nbW\").");
    ORVAML_PROP(segment, Segment_, "term_count", getTermCount, setTermCount,
                "Its number of term occurrences (\"tmOcc\").");
    // These references belong to the segment directly and are a different list from Match.refs.
    // The bindings do not link the two, so a reference appended to one is not added to the other
    // here.
    ORVAML_LIST(segment, Segment_, "refs", refs,
                "The references to the model objects in the segment. Live: changing it changes the document.");
    ORVAML_LIST(segment, Segment_, "matches", matches,
                "The matches of the segment, written after the references. Live: changing it changes the document.");

    // The Python name is IndexedDocument because Document, as in Document.objects, already means
    // the whole model document in this module.
    auto document = defineClass<Document_, RefObject_>(m, "IndexedDocument", "A document of an indexed file");
    ORVAML_PROP(document, Document_, "extractor_id", getExtractorID, setExtractorID,
                "The extractor's id of the document (\"extracId\").");
    ORVAML_PROP(document, Document_, "offset", getOffset, setOffset,
                "Where the document starts in its file (\"offset\").");
    ORVAML_PROP(document, Document_, "len", getLen, setLen,
                "Its length (\"len\").");
    ORVAML_PROP(document, Document_, "language", getLanguage, setLanguage,
                "Its language (\"lang\"), Lang.EN by default.");
    ORVAML_PROP(document, Document_, "source_language", getSourceLanguage, setSourceLanguage,
                "The language it was translated from (\"srcLang\").");
    ORVAML_PROP(document, Document_, "t_path", getTPath, setTPath,
                "The path of its translation (\"tPath\").");
    ORVAML_PROP(document, Document_, "date", getDate, setDate,
                "Its date, as text (\"date\").");
    ORVAML_PROP(document, Document_, "error", getError, setError,
                "The error met with it (\"error\").");
    ORVAML_PROP(document, Document_, "text", getText, setText,
                "Its text (child \"text\"); written, read back only in lossless mode.");
    ORVAML_PROP(document, Document_, "translated_text", getTranslatedText, setTranslatedText,
                "Its translation (child \"translation\"); written, read back only in lossless mode.");
    ORVAML_PROP(document, Document_, "has_no_concept", getHasNoConcept, setHasNoConcept,
                "Whether no concept was found in it (\"hasNoConcept\").");
    ORVAML_LIST(document, Document_, "segments", segments,
                "Its segments. Live: changing it changes the document.");

    auto file = defineClass<File_, Object_>(m, "File", "An indexed file");
    ORVAML_PROP(file, File_, "path", getPath, setPath,
                "Its path (\"path\").");
    ORVAML_PROP(file, File_, "f_path", getFPath, setFPath,
                "Its file path (\"fPath\").");
    ORVAML_PROP(file, File_, "encoding", getEncoding, setEncoding,
                "The encoding code of the file (\"enc\", written as its name).");
    // File and Index each have a docs_skipped of their own. Nothing in the bindings sums the
    // files' values into the index, so a script that changes one sets the other itself.
    ORVAML_PROP(file, File_, "docs_skipped", getDocsSkipped, setDocsSkipped,
                "How many of its documents were skipped (\"nbDocsSkipped\").");
    ORVAML_LIST(file, File_, "docs", docs,
                "Its documents. Live: changing it changes the document.");

    // The counters have setters of their own and are not tied to the lists in these bindings. A
    // script that appends a File and wants file_count to agree has to set it too.
    auto index = defineClass<Index_, Object_>(m, "Index", "The index: files, documents and matches with their counts");
    addRole(index);
    ORVAML_PROP(index, Index_, "file_count", getFileCount, setFileCount,
                "Number of files (\"nbFiles\").");
    ORVAML_PROP(index, Index_, "doc_count", getDocCount, setDocCount,
                "Number of documents seen (\"nbDocsSeen\").");
    ORVAML_PROP(index, Index_, "segment_count", getSegmentCount, setSegmentCount,
                "Number of segments seen (\"nbSegsSeen\").");
    ORVAML_PROP(index, Index_, "docs_skipped", getDocsSkipped, setDocsSkipped,
                "Number of documents skipped (\"nbDocsSkipped\").");
    ORVAML_PROP(index, Index_, "doc_total_count", getDocTotalCount, setDocTotalCount,
                "Number of documents in all (\"nbDocsTotal\").");
    ORVAML_PROP(index, Index_, "docs_uncategorized", getDocsUncategorized, setDocsUncategorized,
                "Number of documents without a category (\"nbDocsUncategorized\").");
    ORVAML_PROP(index, Index_, "docs_uncategorizable", getDocsUncategorizable, setDocsUncategorizable,
                "Number of documents that cannot have one (\"nbDocsUncategorizable\").");
    // The flag lives only in memory. With it set to false, the files and matches are left out of
    // the output; reading that output gives an index whose flag is true again but whose lists have
    // nothing to restore them from.
    ORVAML_PROP(index, Index_, "output_index", getOutputIndex, setOutputIndex,
                "Whether the files and matches are written, true by default; not an attribute, and a read index always has it true.");
    ORVAML_LIST(index, Index_, "files", files,
                "The files, written first. Live: changing it changes the document.");
    ORVAML_LIST(index, Index_, "matches", matches,
                "The matches of the index itself (not those of its segments); Document.objects does not list them. Live: changing it changes the document.");
    // The new match is already in the matches list when it is returned, so appending it again
    // would list it twice. After merge, counters and lists can differ: an empty index that merges
    // one counting 3 files reports file_count 3 while its files list stays empty.
    index.def("add_match", [](Index_& self, int matchedId) { return wrap(self.addMatch(matchedId)); }, py::arg("matched_id"),
             "Creates a match of the category `matched_id`, appends it to matches and returns it")
        .def("merge", [](Index_& self, const boost::shared_ptr<Index_>& other) { self.merge(other); }, py::arg("other"),
             "Takes the other index's role and counters; its files and matches are not added");

    auto score = defineClass<TextScore_, Object_>(m, "TextScore", "The text score: lexical groups and an index");
    // Sharing means that after `b.index = a.index` both scores hold one Index, and a counter
    // changed through either is seen through both.
    ORVAML_PROP(score, TextScore_, "index", getIndex, setIndex,
                "The index, or None; setting shares the object.");
    ORVAML_LIST(score, TextScore_, "lex_groups", lexGroups,
                "The groups of the score. Live: changing it changes the document.");
    // The two outcomes for the index differ in content. When this score already has an index, the
    // rule of Index.merge applies and the other's files and matches are not added; when it has
    // none, the other's index arrives with its files and matches.
    score.def("merge", [](TextScore_& self, const boost::shared_ptr<TextScore_>& other) { self.merge(other); },
              py::arg("other"),
             "Matches the other score's lexical groups into this one's (as a document merge does), then merges its index into this one's, or takes it when this score has none");
}

} // namespace orvamlpy
