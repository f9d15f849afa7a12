// The text score and the index: files, documents, segments, matches and local references.
#ifndef ORVAML_INDEX_H
#define ORVAML_INDEX_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAMLObject.h"

namespace LUMO {

class lexGroup_;
class Index_;

// Refers, inside a segment or match, to a model object: its kind is the object type.
class ORVAML_API LocalRefObject_ : public RefObject_, public Serializable_ {
public:
    LocalRefObject_();
    LocalRefObject_(ObjectType type, int id, int localOccurrences);
    LocalRefObject_(const LocalRefObject_&) = default;
    LocalRefObject_& operator=(const LocalRefObject_&) = default;
    ~LocalRefObject_() override;

    void mutate(ObjectType t) { objectType = t; }
    int getLocalOccurrences() const { return localOccurrences; }
    void setLocalOccurrences(int n) { localOccurrences = n; }
    void incrementLocalOccurrences(int n) { localOccurrences += n; }
    int getWeight() const { return weight; }
    void setWeight(int n) { weight = n; }
    // A caller's own pointer: never written, not owned.
    void* getUserData() const { return userData; }
    void setUserData(void* p) { userData = p; }

    void toXML(std::ostream& out, void* context) override;

private:
    int localOccurrences = 1;
    int weight = 1000;
    void* userData = nullptr;
};

class ORVAML_API Match_ : public Object_, public Serializable_ {
public:
    Match_();
    explicit Match_(int matchedId);
    Match_(int confidence, int matchedId, ObjectType matchType, BoolQualifier qualifier);
    Match_(const Match_&) = default;
    Match_& operator=(const Match_&) = default;
    ~Match_() override;

    int getConfidence() const { return confidence; }
    void setConfidence(int n) { confidence = n; }
    int getMatchedId() const { return matchedId; }
    void setMatchedId(int id) { matchedId = id; }
    ObjectType getMatchType() const { return matchType; }
    void setMatchType(ObjectType t) { matchType = t; }
    BoolQualifier getBoolQualifier() const { return boolQualifier; }
    void setBoolQualifier(BoolQualifier q) { boolQualifier = q; }
    bool getMatchesElemDescription() const { return matchesElemDescription; }
    void setMatchesElemDescription(bool b) { matchesElemDescription = b; }

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<LocalRefObject_> > refs;

private:
    int confidence = 0;
    int matchedId = -1;
    ObjectType matchType = OT_CATEGORY;
    BoolQualifier boolQualifier = BOOL_QUAL_NONE;
    bool matchesElemDescription = false;
};

class ORVAML_API Segment_ : public Object_, public Serializable_ {
public:
    Segment_();
    Segment_(const Segment_&) = default;
    Segment_& operator=(const Segment_&) = default;
    ~Segment_() override;

    int getWordTokenCount() const { return wordTokenCount; }
    void setWordTokenCount(int n) { wordTokenCount = n; }
    int getTermCount() const { return termCount; }
    void setTermCount(int n) { termCount = n; }

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<LocalRefObject_> > refs;
    std::vector<boost::shared_ptr<Match_> > matches;

private:
    int wordTokenCount = 0;
    int termCount = 0;
};

class ORVAML_API Document_ : public RefObject_, public Serializable_ {
public:
    Document_();
    Document_(eLang language, int id);
    Document_(const Document_&) = default;
    Document_& operator=(const Document_&) = default;
    ~Document_() override;

    std::string getExtractorID() const { return extractorID; }
    void setExtractorID(const std::string& s) { extractorID = s; }
    int getOffset() const { return offset; }
    void setOffset(int n) { offset = n; }
    int getLen() const { return len; }
    void setLen(int n) { len = n; }
    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    eLang getSourceLanguage() const { return sourceLanguage; }
    void setSourceLanguage(eLang l) { sourceLanguage = l; }
    std::string getTPath() const { return tPath; }
    void setTPath(const std::string& s) { tPath = s; }
    std::string getDate() const { return date; }
    void setDate(const std::string& s) { date = s; }
    std::string getError() const { return error; }
    void setError(const std::string& s) { error = s; }
    std::string getText() const { return text; }
    void setText(const std::string& s) { text = s; }
    std::string getTranslatedText() const { return translatedText; }
    void setTranslatedText(const std::string& s) { translatedText = s; }
    bool getHasNoConcept() const { return hasNoConcept; }
    void setHasNoConcept(bool b) { hasNoConcept = b; }

    void toXML(std::ostream& out, void* context) override;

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

class ORVAML_API File_ : public Object_, public Serializable_ {
public:
    File_();
    File_(const std::string& path, const std::string& fPath, int encoding);
    File_(const File_&) = default;
    File_& operator=(const File_&) = default;
    ~File_() override;

    std::string getPath() const { return path; }
    void setPath(const std::string& s) { path = s; }
    std::string getFPath() const { return fPath; }
    void setFPath(const std::string& s) { fPath = s; }
    int getEncoding() const { return encoding; }
    void setEncoding(int code) { encoding = code; }
    int getDocsSkipped() const { return docsSkipped; }
    void setDocsSkipped(int n) { docsSkipped = n; }

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<Document_> > docs;

private:
    std::string path;
    std::string fPath;
    int encoding = 0;
    int docsSkipped = 0;
};

class ORVAML_API Index_ : public Object_, public Serializable_, public Role_ {
public:
    Index_();
    Index_(const Index_&) = default;
    Index_& operator=(const Index_&) = default;
    ~Index_() override;

    int getFileCount() const { return fileCount; }
    void setFileCount(int n) { fileCount = n; }
    int getDocCount() const { return docCount; }
    void setDocCount(int n) { docCount = n; }
    int getSegmentCount() const { return segmentCount; }
    void setSegmentCount(int n) { segmentCount = n; }
    int getDocsSkipped() const { return docsSkipped; }
    void setDocsSkipped(int n) { docsSkipped = n; }
    int getDocTotalCount() const { return docTotalCount; }
    void setDocTotalCount(int n) { docTotalCount = n; }
    int getDocsUncategorized() const { return docsUncategorized; }
    void setDocsUncategorized(int n) { docsUncategorized = n; }
    int getDocsUncategorizable() const { return docsUncategorizable; }
    void setDocsUncategorizable(int n) { docsUncategorizable = n; }
    // Whether files and matches are written.
    bool getOutputIndex() const { return outputIndex; }
    void setOutputIndex(bool b) { outputIndex = b; }

    // Creates Match_(matchedId), appends it to the index-level matches and returns it.
    boost::shared_ptr<Match_> addMatch(int matchedId);

    // Takes the other index's role and counters; files and matches stay as they are.
    void merge(const boost::shared_ptr<Index_>& other);

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<File_> > files;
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

class ORVAML_API TextScore_ : public Object_, public Serializable_ {
public:
    TextScore_();
    TextScore_(const TextScore_&) = default;
    TextScore_& operator=(const TextScore_&) = default;
    ~TextScore_() override;

    boost::shared_ptr<Index_> getIndex() const { return index; }
    void setIndex(boost::shared_ptr<Index_> i) { index = i; }

    // Matches the other score's lexical groups into this one's, then merges or takes its index.
    void merge(const boost::shared_ptr<TextScore_>& other);

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<lexGroup_> > lexGroups;

private:
    boost::shared_ptr<Index_> index;
};

} // namespace LUMO

#endif
