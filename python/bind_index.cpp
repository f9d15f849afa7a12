// The text score and the index: files, indexed documents, segments, matches, local references.
#include "Bind.h"

namespace orvamlpy {

using namespace LUMO;

// Gives Python the results side of the model, from the text score down to single references. A
// TextScore holds an Index, the index holds files, a file holds documents, a document holds
// segments, and a segment holds references and matches; a match carries references of its own.
// Matches appear at two levels, on the index and on a segment, using one class for both. As with
// the other binders, the base classes must be registered before this function runs.
void bindIndex(py::module_& m) {
    // Lists are registered from the innermost element outwards and once per element type. One
    // MatchList serves both Index and Segment, and one LocalRefList serves both Segment and Match;
    // pybind11 rejects a second registration of the same C++ type.
    bindListView<boost::shared_ptr<LocalRefObject_> >(m, "LocalRefList");
    bindListView<boost::shared_ptr<Match_> >(m, "MatchList");
    bindListView<boost::shared_ptr<Segment_> >(m, "SegmentList");
    bindListView<boost::shared_ptr<Document_> >(m, "IndexedDocumentList");
    bindListView<boost::shared_ptr<File_> >(m, "FileList");

    // Its object type is the kind of object it refers to.
    auto ref = defineClass<LocalRefObject_, RefObject_>(m, "LocalRef", "A reference to a model object from a segment or match");
    // The count belongs to the place that holds the reference, so the same model object can have a
    // different value in each segment or match.
    ORVAML_PROP(ref, LocalRefObject_, "local_occurrences", getLocalOccurrences, setLocalOccurrences);
    ORVAML_PROP(ref, LocalRefObject_, "weight", getWeight, setWeight);

    auto match = defineClass<Match_, Object_>(m, "Match", "A match of a category (or other object) with its references");
    ORVAML_PROP(match, Match_, "confidence", getConfidence, setConfidence);
    // A match names its object by number, not by pointer. To reach the object, pass this number
    // with the fitting kind to Document.find_object_by_id.
    ORVAML_PROP(match, Match_, "matched_id", getMatchedId, setMatchedId);
    ORVAML_PROP(match, Match_, "match_type", getMatchType, setMatchType);
    ORVAML_PROP(match, Match_, "bool_qualifier", getBoolQualifier, setBoolQualifier);
    ORVAML_PROP(match, Match_, "matches_elem_description", getMatchesElemDescription, setMatchesElemDescription);
    ORVAML_LIST(match, Match_, "refs", refs);

    auto segment = defineClass<Segment_, Object_>(m, "Segment", "A segment of an indexed document");
    ORVAML_PROP(segment, Segment_, "word_token_count", getWordTokenCount, setWordTokenCount);
    ORVAML_PROP(segment, Segment_, "term_count", getTermCount, setTermCount);
    ORVAML_LIST(segment, Segment_, "refs", refs);
    ORVAML_LIST(segment, Segment_, "matches", matches);

    // Exposed as IndexedDocument because bindDocument gives the name Document to the ORVAML class,
    // and pybind11 refuses two classes of one name in the same module.
    auto document = defineClass<Document_, RefObject_>(m, "IndexedDocument", "A document of an indexed file");
    ORVAML_PROP(document, Document_, "extractor_id", getExtractorID, setExtractorID);
    // Position, length and text are separate properties, and assigning one calls only its own
    // setter. Code that moves or replaces a document's text should check all of them.
    ORVAML_PROP(document, Document_, "offset", getOffset, setOffset);
    ORVAML_PROP(document, Document_, "len", getLen, setLen);
    ORVAML_PROP(document, Document_, "language", getLanguage, setLanguage);
    ORVAML_PROP(document, Document_, "source_language", getSourceLanguage, setSourceLanguage);
    ORVAML_PROP(document, Document_, "t_path", getTPath, setTPath);
    ORVAML_PROP(document, Document_, "date", getDate, setDate);
    ORVAML_PROP(document, Document_, "error", getError, setError);
    ORVAML_PROP(document, Document_, "text", getText, setText);
    ORVAML_PROP(document, Document_, "translated_text", getTranslatedText, setTranslatedText);
    ORVAML_PROP(document, Document_, "has_no_concept", getHasNoConcept, setHasNoConcept);
    ORVAML_LIST(document, Document_, "segments", segments);

    auto file = defineClass<File_, Object_>(m, "File", "An indexed file");
    ORVAML_PROP(file, File_, "path", getPath, setPath);
    ORVAML_PROP(file, File_, "f_path", getFPath, setFPath);
    ORVAML_PROP(file, File_, "encoding", getEncoding, setEncoding);
    // Index has a property of the same name. This one belongs to a single file, and the two are
    // read and written independently.
    ORVAML_PROP(file, File_, "docs_skipped", getDocsSkipped, setDocsSkipped);
    ORVAML_LIST(file, File_, "docs", docs);

    auto index = defineClass<Index_, Object_>(m, "Index", "The index: files, documents and matches with their counts");
    addRole(index);
    // The counts in this block have accessors of their own and are not worked out here from the
    // files list. After editing files from Python, do not assume that file_count equals
    // len(files).
    ORVAML_PROP(index, Index_, "file_count", getFileCount, setFileCount);
    ORVAML_PROP(index, Index_, "doc_count", getDocCount, setDocCount);
    ORVAML_PROP(index, Index_, "segment_count", getSegmentCount, setSegmentCount);
    ORVAML_PROP(index, Index_, "docs_skipped", getDocsSkipped, setDocsSkipped);
    ORVAML_PROP(index, Index_, "doc_total_count", getDocTotalCount, setDocTotalCount);
    ORVAML_PROP(index, Index_, "docs_uncategorized", getDocsUncategorized, setDocsUncategorized);
    ORVAML_PROP(index, Index_, "docs_uncategorizable", getDocsUncategorizable, setDocsUncategorizable);
    ORVAML_PROP(index, Index_, "output_index", getOutputIndex, setOutputIndex);
    ORVAML_LIST(index, Index_, "files", files);
    ORVAML_LIST(index, Index_, "matches", matches);
    // Hands back the match for the given number, so the caller can set its confidence or add
    // references at once.
    index.def("add_match", [](Index_& self, int matchedId) { return wrap(self.addMatch(matchedId)); }, py::arg("matched_id"))
        .def("merge", [](Index_& self, const boost::shared_ptr<Index_>& other) { self.merge(other); }, py::arg("other"));

    auto score = defineClass<TextScore_, Object_>(m, "TextScore", "The text score: lexical groups and an index");
    ORVAML_PROP(score, TextScore_, "index", getIndex, setIndex);
    ORVAML_LIST(score, TextScore_, "lex_groups", lexGroups);
    // The argument is passed as a shared pointer instead of a plain reference, which lets the
    // merge keep hold of the other score's objects after Python has dropped its own reference.
    score.def("merge", [](TextScore_& self, const boost::shared_ptr<TextScore_>& other) { self.merge(other); },
              py::arg("other"));
}

} // namespace orvamlpy
