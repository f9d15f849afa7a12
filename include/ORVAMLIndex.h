/// \file
/// The text score and the index: files, documents, segments, matches and the references to model objects they
/// hold.
#ifndef ORVAML_INDEX_H
#define ORVAML_INDEX_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAMLObject.h"

namespace LUMO {

class lexGroup_;
class Index_;

/// A reference, inside a segment or a match, to a model object: its kind (the object type: OT_TERM "t",
/// OT_CONCEPT "c", OT_TYPE "y", OT_TERM_VECTOR "r") and id, with local counts.
class ORVAML_API LocalRefObject_ : public RefObject_, public Serializable_ {
public:
    /// A reference to the term -1 with one local occurrence and weight 1000.
    LocalRefObject_();
    /// A reference to the object of kind `type` and id `id`, occurring `localOccurrences` times.
    LocalRefObject_(ObjectType type, int id, int localOccurrences);
    ///@{
    /// Copies the fields.
    LocalRefObject_(const LocalRefObject_&) = default;
    LocalRefObject_& operator=(const LocalRefObject_&) = default;
    ~LocalRefObject_() override;
    ///@}

    /// Changes the kind of object referred to.
    void mutate(ObjectType t) { objectType = t; }
    ///@{
    /// How often the object occurs here ("occ"), 1 by default.
    int getLocalOccurrences() const { return localOccurrences; }
    void setLocalOccurrences(int n) { localOccurrences = n; }
    ///@}
    /// Adds `n` to the local occurrences.
    void incrementLocalOccurrences(int n) { localOccurrences += n; }
    ///@{
    /// Its weight ("w"), 1000 by default.
    int getWeight() const { return weight; }
    void setWeight(int n) { weight = n; }
    ///@}
    ///@{
    /// A pointer of the caller's own: never written, read or owned by the library; copies carry it.
    void* getUserData() const { return userData; }
    void setUserData(void* p) { userData = p; }
    ///@}

    /// Writes the element of its kind: "t", "c", "y", or "r" for a term vector.
    void toXML(std::ostream& out, void* context) override;

private:
    int localOccurrences = 1;
    int weight = 1000;
    void* userData = nullptr;
};

/// A match (element "match"): the object a segment or an index matched (a category by default), with a
/// confidence and the references that made it.
class ORVAML_API Match_ : public Object_, public Serializable_ {
public:
    /// A match of nothing (-1), of kind OT_CATEGORY, confidence 0.
    Match_();
    /// A match of the category `matchedId`.
    explicit Match_(int matchedId);
    /// A match with these fields.
    Match_(int confidence, int matchedId, ObjectType matchType, BoolQualifier qualifier);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    Match_(const Match_&) = default;
    Match_& operator=(const Match_&) = default;
    ~Match_() override;
    ///@}

    ///@{
    /// The confidence ("conf").
    int getConfidence() const { return confidence; }
    void setConfidence(int n) { confidence = n; }
    ///@}
    ///@{
    /// The id of the matched object ("m"); -1, the default, is not written.
    int getMatchedId() const { return matchedId; }
    void setMatchedId(int id) { matchedId = id; }
    ///@}
    ///@{
    /// The kind of the matched object ("mElem"), OT_CATEGORY by default.
    ObjectType getMatchType() const { return matchType; }
    void setMatchType(ObjectType t) { matchType = t; }
    ///@}
    ///@{
    /// The qualifier ("boolQual").
    BoolQualifier getBoolQualifier() const { return boolQualifier; }
    void setBoolQualifier(BoolQualifier q) { boolQualifier = q; }
    ///@}
    ///@{
    /// Whether the match is on the element's description; written, read back only in lossless mode.
    bool getMatchesElemDescription() const { return matchesElemDescription; }
    void setMatchesElemDescription(bool b) { matchesElemDescription = b; }
    ///@}

    /// Writes the element "match" with its references.
    void toXML(std::ostream& out, void* context) override;

    /// The references that made the match.
    std::vector<boost::shared_ptr<LocalRefObject_> > refs;

private:
    int confidence = 0;
    int matchedId = -1;
    ObjectType matchType = OT_CATEGORY;
    BoolQualifier boolQualifier = BOOL_QUAL_NONE;
    bool matchesElemDescription = false;
};

/// A segment of a document (element "seg"): references to the model objects it holds, and its matches.
class ORVAML_API Segment_ : public Object_, public Serializable_ {
public:
    /// An empty segment.
    Segment_();
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    Segment_(const Segment_&) = default;
    Segment_& operator=(const Segment_&) = default;
    ~Segment_() override;
    ///@}

    ///@{
    /// Its number of words ("nbW").
    int getWordTokenCount() const { return wordTokenCount; }
    void setWordTokenCount(int n) { wordTokenCount = n; }
    ///@}
    ///@{
    /// Its number of term occurrences ("tmOcc").
    int getTermCount() const { return termCount; }
    void setTermCount(int n) { termCount = n; }
    ///@}

    /// Writes the element "seg": its references, then its matches.
    void toXML(std::ostream& out, void* context) override;

    /// The references to the model objects in the segment.
    std::vector<boost::shared_ptr<LocalRefObject_> > refs;
    /// The matches of the segment, written after the references.
    std::vector<boost::shared_ptr<Match_> > matches;

private:
    int wordTokenCount = 0;
    int termCount = 0;
};

/// A document of a file (element "doc", id prefix "d"), with its segments.
class ORVAML_API Document_ : public RefObject_, public Serializable_ {
public:
    /// An empty document in English, id -1.
    Document_();
    /// A document with that id, in that language (also its source language).
    Document_(eLang language, int id);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    Document_(const Document_&) = default;
    Document_& operator=(const Document_&) = default;
    ~Document_() override;
    ///@}

    ///@{
    /// The extractor's id of the document ("extracId").
    std::string getExtractorID() const { return extractorID; }
    void setExtractorID(const std::string& s) { extractorID = s; }
    ///@}
    ///@{
    /// Where the document starts in its file ("offset").
    int getOffset() const { return offset; }
    void setOffset(int n) { offset = n; }
    ///@}
    ///@{
    /// Its length ("len").
    int getLen() const { return len; }
    void setLen(int n) { len = n; }
    ///@}
    ///@{
    /// Its language ("lang"), LANG_EN by default.
    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    ///@}
    ///@{
    /// The language it was translated from ("srcLang").
    eLang getSourceLanguage() const { return sourceLanguage; }
    void setSourceLanguage(eLang l) { sourceLanguage = l; }
    ///@}
    ///@{
    /// The path of its translation ("tPath").
    std::string getTPath() const { return tPath; }
    void setTPath(const std::string& s) { tPath = s; }
    ///@}
    ///@{
    /// Its date, as text ("date").
    std::string getDate() const { return date; }
    void setDate(const std::string& s) { date = s; }
    ///@}
    ///@{
    /// The error met with it ("error").
    std::string getError() const { return error; }
    void setError(const std::string& s) { error = s; }
    ///@}
    ///@{
    /// Its text (child "text"); written, read back only in lossless mode.
    std::string getText() const { return text; }
    void setText(const std::string& s) { text = s; }
    ///@}
    ///@{
    /// Its translation (child "translation"); written, read back only in lossless mode.
    std::string getTranslatedText() const { return translatedText; }
    void setTranslatedText(const std::string& s) { translatedText = s; }
    ///@}
    ///@{
    /// Whether no concept was found in it ("hasNoConcept").
    bool getHasNoConcept() const { return hasNoConcept; }
    void setHasNoConcept(bool b) { hasNoConcept = b; }
    ///@}

    /// Writes the element "doc": its text and translation, escaped but in the in-memory encoding, then its
    /// segments.
    void toXML(std::ostream& out, void* context) override;

    /// Its segments.
    std::vector<boost::shared_ptr<Segment_> > segments;

private:
    std::string extractorID;
    int offset = 0;
    int len = 0;
    eLang language = LANG_EN;
    eLang sourceLanguage = LANG_EN;
    std::string tPath;
    std::string date;
    std::string error;
    std::string text;
    std::string translatedText;
    bool hasNoConcept = false;
};

/// A file of an index (element "file"), with its documents.
class ORVAML_API File_ : public Object_, public Serializable_ {
public:
    /// A file without path, encoding 0.
    File_();
    /// A file with these paths and encoding code.
    File_(const std::string& path, const std::string& fPath, int encoding);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    File_(const File_&) = default;
    File_& operator=(const File_&) = default;
    ~File_() override;
    ///@}

    ///@{
    /// Its path ("path").
    std::string getPath() const { return path; }
    void setPath(const std::string& s) { path = s; }
    ///@}
    ///@{
    /// Its file path ("fPath").
    std::string getFPath() const { return fPath; }
    void setFPath(const std::string& s) { fPath = s; }
    ///@}
    ///@{
    /// The encoding code of the file ("enc", written as its name).
    int getEncoding() const { return encoding; }
    void setEncoding(int code) { encoding = code; }
    ///@}
    ///@{
    /// How many of its documents were skipped ("nbDocsSkipped").
    int getDocsSkipped() const { return docsSkipped; }
    void setDocsSkipped(int n) { docsSkipped = n; }
    ///@}

    /// Writes the element "file" with its documents; path and file path are written in the in-memory encoding.
    void toXML(std::ostream& out, void* context) override;

    /// Its documents.
    std::vector<boost::shared_ptr<Document_> > docs;

private:
    std::string path;
    std::string fPath;
    int encoding = 0;
    int docsSkipped = 0;
};

/// The index of a text model or a text score (element "index"): files, then matches, and counters.
class ORVAML_API Index_ : public Object_, public Serializable_, public Role_ {
public:
    /// An empty index with zero counters that writes its files and matches.
    Index_();
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    Index_(const Index_&) = default;
    Index_& operator=(const Index_&) = default;
    ~Index_() override;
    ///@}

    ///@{
    /// Number of files ("nbFiles").
    int getFileCount() const { return fileCount; }
    void setFileCount(int n) { fileCount = n; }
    ///@}
    ///@{
    /// Number of documents seen ("nbDocsSeen").
    int getDocCount() const { return docCount; }
    void setDocCount(int n) { docCount = n; }
    ///@}
    ///@{
    /// Number of segments seen ("nbSegsSeen").
    int getSegmentCount() const { return segmentCount; }
    void setSegmentCount(int n) { segmentCount = n; }
    ///@}
    ///@{
    /// Number of documents skipped ("nbDocsSkipped").
    int getDocsSkipped() const { return docsSkipped; }
    void setDocsSkipped(int n) { docsSkipped = n; }
    ///@}
    ///@{
    /// Number of documents in all ("nbDocsTotal").
    int getDocTotalCount() const { return docTotalCount; }
    void setDocTotalCount(int n) { docTotalCount = n; }
    ///@}
    ///@{
    /// Number of documents without a category ("nbDocsUncategorized").
    int getDocsUncategorized() const { return docsUncategorized; }
    void setDocsUncategorized(int n) { docsUncategorized = n; }
    ///@}
    ///@{
    /// Number of documents that cannot have one ("nbDocsUncategorizable").
    int getDocsUncategorizable() const { return docsUncategorizable; }
    void setDocsUncategorizable(int n) { docsUncategorizable = n; }
    ///@}
    ///@{
    /// Whether the files and matches are written, true by default; not an attribute, and a read index always
    /// has it true.
    bool getOutputIndex() const { return outputIndex; }
    void setOutputIndex(bool b) { outputIndex = b; }
    ///@}

    /// Creates a match of the category `matchedId`, appends it to matches and returns it.
    boost::shared_ptr<Match_> addMatch(int matchedId);

    /// Takes the other index's role and counters; its files and matches are not added.
    void merge(const boost::shared_ptr<Index_>& other);

    /// Writes the element "index": its files, then its matches, when getOutputIndex is true. The file, document
    /// and segment counts written are those of the lists when the counters are 0.
    void toXML(std::ostream& out, void* context) override;

    /// The files, written first.
    std::vector<boost::shared_ptr<File_> > files;
    /// The matches of the index itself (not those of its segments); ORVAML::getObjects does not list them.
    std::vector<boost::shared_ptr<Match_> > matches;

private:
    int fileCount = 0;
    int docCount = 0;
    int segmentCount = 0;
    int docsSkipped = 0;
    int docTotalCount = 0;
    int docsUncategorized = 0;
    int docsUncategorizable = 0;
    bool outputIndex = true;
};

/// The text score (element "textScore"): lexical groups (usually of categories) and an index.
class ORVAML_API TextScore_ : public Object_, public Serializable_ {
public:
    /// An empty score without an index.
    TextScore_();
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    TextScore_(const TextScore_&) = default;
    TextScore_& operator=(const TextScore_&) = default;
    ~TextScore_() override;
    ///@}

    ///@{
    /// The index, or an empty pointer; setting shares `i`.
    boost::shared_ptr<Index_> getIndex() const { return index; }
    void setIndex(boost::shared_ptr<Index_> i) { index = i; }
    ///@}

    /// Matches the other score's lexical groups into this one's (as a document merge does), then merges its
    /// index into this one's, or takes it when this score has none.
    void merge(const boost::shared_ptr<TextScore_>& other);

    /// Writes the element "textScore": its groups, then its index.
    void toXML(std::ostream& out, void* context) override;

    /// The groups of the score.
    std::vector<boost::shared_ptr<lexGroup_> > lexGroups;

private:
    boost::shared_ptr<Index_> index;
};

} // namespace LUMO

#endif
