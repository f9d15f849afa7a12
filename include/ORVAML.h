/// \file
/// The ORVAML document: its header, the top of the object graph, and every document-level operation (reading,
/// writing, lookup, inspection, merging). Including this header declares every model class.
#ifndef ORVAML_H
#define ORVAML_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "CException.h"
#include "ORVAMLCategories.h"
#include "ORVAMLCompare.h"
#include "ORVAMLExport.h"
#include "ORVAMLIndex.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLObject.h"
#include "ORVAMLServices.h"
#include "ORVAMLTextModel.h"
#include "ORVAMLTypes.h"
#include "ORVAMLUtil.h"
#include "ORVAMLVersion.h"

namespace LUMO {

namespace detail {
struct IdMap;
struct ObjectsByKey;
}

/// The ObjectType bit of the objects of class T, as ORVAML::getObjects<T>() lists them; 0 for a class
/// without a kind of its own (Object_, Name_, ...). The view is a ParameterContainer_ of its own kind
/// (OT_VIEW), listed among the parameter containers.
template <class T>
constexpr int objectTypesOf() {
    if (std::is_same<T, Term_>::value) return OT_TERM;
    if (std::is_same<T, Concept_>::value) return OT_CONCEPT;
    if (std::is_same<T, Type_>::value) return OT_TYPE;
    if (std::is_same<T, ConceptVector_>::value) return OT_CONCEPT_VECTOR;
    if (std::is_same<T, TermVector_>::value) return OT_TERM_VECTOR;
    if (std::is_same<T, Cluster_>::value) return OT_CLUSTER;
    if (std::is_same<T, Category_>::value) return OT_CATEGORY;
    if (std::is_same<T, Segment_>::value) return OT_SEGMENT;
    if (std::is_same<T, Document_>::value) return OT_DOCUMENT;
    if (std::is_same<T, File_>::value) return OT_FILE;
    if (std::is_same<T, lexGroup_>::value) return OT_LEX_GROUP;
    if (std::is_same<T, Index_>::value) return OT_INDEX;
    if (std::is_same<T, TextService_>::value) return OT_TEXT_SERVICE;
    if (std::is_same<T, TextModel_>::value) return OT_TEXT_MODEL;
    if (std::is_same<T, TextScore_>::value) return OT_TEXT_SCORE;
    if (std::is_same<T, Parameter_>::value) return OT_PARAMETER;
    if (std::is_same<T, Report_>::value) return OT_REPORT;
    if (std::is_same<T, Def_>::value) return OT_DEF;
    if (std::is_same<T, defGroup_>::value) return OT_DEF_GROUP;
    if (std::is_same<T, Match_>::value) return OT_MATCH;
    if (std::is_same<T, Descriptor_>::value) return OT_DESCRIPTOR;
    if (std::is_same<T, ParameterContainer_>::value) return OT_PARAMETER_CONTAINER;
    if (std::is_same<T, TypeContainer_>::value) return OT_TYPE_CONTAINER;
    if (std::is_same<T, DescriptorContainer_>::value) return OT_DESCRIPTOR_CONTAINER;
    return 0;
}

/// One ORVAML document: the header of the session that produced it, and the top of its object graph (the
/// document-level type containers, the text services, the text model and the text score).
///
/// Create one, fill it with parseFromString or parseFromFile or build it in code, and write it with
/// writeToString or writeToFile. The graph hangs from boost::shared_ptr members and public vectors; every
/// string is held in the in-memory encoding getToEncoding names. The document also keeps the caches of the
/// lookups (filled on first use, see setIdMapOutOfDate) and the type-id map of the merges.
///
/// Not thread-safe: every call on one document, lookups included, must come from one thread at a time. Distinct
/// documents that share no object may be used on distinct threads.
class ORVAML_API ORVAML {
public:
    /// An empty document with the default header ("LUMO" 18.0, language en) and the default in-memory encoding
    /// (windows-1252 unless the default-encoding file names another; the file is read here).
    ORVAML();
    ///@{
    /// Copies the header and the caches, and shares the graph: the copy holds the same text model, text score,
    /// text services and type containers, so a change below the document made through either is seen through
    /// both. Nothing is cloned.
    ORVAML(const ORVAML& other);
    ORVAML& operator=(const ORVAML& other);
    ~ORVAML();
    ///@}
    ///@{
    /// Moves the header, the graph and the caches without copying them; `other` is left valid but
    /// unspecified, to be assigned to or destroyed.
    ORVAML(ORVAML&& other) noexcept;
    ORVAML& operator=(ORVAML&& other) noexcept;
    ///@}

    // Header.
    ///@{
    /// The text model, or an empty pointer (the default). Setting shares `p`; the lookup maps are not
    /// refreshed.
    boost::shared_ptr<TextModel_> getTextModel() const { return textModel; }
    void setTextModel(boost::shared_ptr<TextModel_> p) { textModel = p; }
    ///@}
    ///@{
    /// The text score, or an empty pointer (the default). Setting shares `p`.
    boost::shared_ptr<TextScore_> getTextScore() const { return textScore; }
    void setTextScore(boost::shared_ptr<TextScore_> p) { textScore = p; }
    ///@}
    ///@{
    /// The copyright notice (attribute "copyright"); a new document holds the library's own.
    std::string& getCopyright() { return copyright; }
    const std::string& getCopyright() const { return copyright; } ///< Read-only form.
    void setCopyright(const std::string& s) { copyright = s; }
    ///@}
    ///@{
    /// The name of the application that produced the document ("applicationName"), "LUMO" by default.
    std::string& getApplicationName() { return applicationName; }
    const std::string& getApplicationName() const { return applicationName; } ///< Read-only form.
    void setApplicationName(const std::string& s) { applicationName = s; }
    ///@}
    ///@{
    /// The version of that application ("applicationVersion"), "18.0" by default.
    std::string& getApplicationVersion() { return applicationVersion; }
    const std::string& getApplicationVersion() const { return applicationVersion; } ///< Read-only form.
    void setApplicationVersion(const std::string& s) { applicationVersion = s; }
    ///@}
    ///@{
    /// Who created the document ("createdBy").
    std::string& getCreatedBy() { return createdBy; }
    const std::string& getCreatedBy() const { return createdBy; } ///< Read-only form.
    void setCreatedBy(const std::string& s) { createdBy = s; }
    ///@}
    ///@{
    /// The name of the project ("projectName").
    std::string& getProjectName() { return projectName; }
    const std::string& getProjectName() const { return projectName; } ///< Read-only form.
    void setProjectName(const std::string& s) { projectName = s; }
    ///@}
    ///@{
    /// The reference time of the session, as text ("referenceTime").
    std::string& getReferenceTime() { return referenceTime; }
    const std::string& getReferenceTime() const { return referenceTime; } ///< Read-only form.
    void setReferenceTime(const std::string& s) { referenceTime = s; }
    ///@}
    ///@{
    /// The session id ("sessionId").
    std::string& getSessionID() { return sessionID; }
    const std::string& getSessionID() const { return sessionID; } ///< Read-only form.
    void setSessionID(const std::string& s) { sessionID = s; }
    ///@}
    ///@{
    /// The language of the document ("lang"), LANG_EN by default. A value without a code is written as
    /// "unknown", which reads back as LANG_EN.
    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    ///@}
    ///@{
    /// The locale, LANG_EN by default. Not written: reading "lang" sets both language and locale, "locale" sets
    /// the locale only.
    eLang getLocale() const { return locale; }
    void setLocale(eLang l) { locale = l; }
    ///@}
    ///@{
    /// The encoding in which every string of the document is held in memory, e.g. "utf-8" or "windows-1252".
    /// Each parse sets it from its encoding code; a document built in code holds its strings in the default
    /// encoding (windows-1252 unless the default-encoding file names another), so set it before filling in text
    /// in another encoding. Writing converts from it to UTF-8, and fails with 106 when it cannot.
    std::string& getToEncoding() { return toEncoding; }
    const std::string& getToEncoding() const { return toEncoding; } ///< Read-only form.
    void setToEncoding(const std::string& s) { toEncoding = s; }
    ///@}
    ///@{
    /// The debug flag ("debug", written only when true).
    bool getDebug() const { return debug; }
    void setDebug(bool b) { debug = b; }
    ///@}
    ///@{
    /// Whether the session uses SSL ("sslEnabled", written only when true).
    bool getSSLEnabled() const { return SSLEnabled; }
    void setSSLEnabled(bool b) { SSLEnabled = b; }
    ///@}
    ///@{
    /// The host of the session ("sessionHost").
    std::string& getSessionHost() { return sessionHost; }
    const std::string& getSessionHost() const { return sessionHost; } ///< Read-only form.
    void setSessionHost(const std::string& s) { sessionHost = s; }
    ///@}
    ///@{
    /// The port of the session ("sessionPort"); -1, the default, or any negative value is not written.
    int getSessionPort() const { return sessionPort; }
    void setSessionPort(int n) { sessionPort = n; }
    ///@}
    ///@{
    /// The status port ("statusPort"); -1, the default, or any negative value is not written.
    int getStatusPort() const { return statusPort; }
    void setStatusPort(int n) { statusPort = n; }
    ///@}
    ///@{
    /// The user of the session ("sessionUser").
    std::string& getSessionUser() { return sessionUser; }
    const std::string& getSessionUser() const { return sessionUser; } ///< Read-only form.
    void setSessionUser(const std::string& s) { sessionUser = s; }
    ///@}
    ///@{
    /// The password of the session ("sessionPassword"), held and written as given: clear it before writing a
    /// document you hand on.
    std::string& getSessionPassword() { return sessionPassword; }
    const std::string& getSessionPassword() const { return sessionPassword; } ///< Read-only form.
    void setSessionPassword(const std::string& s) { sessionPassword = s; }
    ///@}
    ///@{
    /// Whether the document is the result of an extraction ("extracted", written only when true).
    bool getExtracted() const { return extracted; }
    void setExtracted(bool b) { extracted = b; }
    ///@}
    ///@{
    /// Lossless mode, off by default and copied with the document. When on, reading also takes
    /// the fields that are otherwise written only (the document's id, text and translation, the
    /// extraction flags and counts, a segment's document references, ...) and keeps the sign of
    /// negative numbers, and writing also writes every value that reading would not restore
    /// otherwise. A text read and written in this mode then reads and writes back to the same bytes.
    bool getLossless() const { return lossless; }
    void setLossless(bool on) { lossless = on; }
    ///@}

    // Reading.
    /// Reads the document text `text` into this document. `encoding` is the code of the encoding the strings
    /// are to be held in (ENCODING_UTF8, ENCODING_WINDOWS_1252, ...; see ORVAMLUtil::encodingToStr), not the
    /// encoding of `text`, which the parser takes from its declaration or byte-order mark; the name becomes
    /// getToEncoding(). The text ends at its first zero byte, unless it starts with a UTF-16 or UTF-32
    /// byte-order mark.
    ///
    /// Reading adds to the document: objects already in it stay, an element that stands for a single member
    /// (text model, text score) replaces it, everything else is appended. Unknown elements and attributes are
    /// ignored. Costs time linear in the text.
    ///
    /// Throws CException 102 when the text is not well-formed, 103 when the in-memory encoding is unknown to
    /// the XML library or cannot hold strings, or memory runs out, 108 beyond 2048 levels of nesting, 110 when
    /// its DTD would make it expand far beyond its size or an element has more than 4096 attributes, 100, 101
    /// or 104 on the rarer failures of ErrorCode. Objects read before a failure stay in the document.
    void parseFromString(const std::string& text, int encoding);
    /// Reads the file at `path` (handed to the system unchanged) as parseFromString reads a text, as the parser
    /// goes, without a copy of the whole file in memory. Pipes and other streams are read too. Throws
    /// CException 105 when the file cannot be opened or read (a folder, say) or is empty, and otherwise as
    /// parseFromString.
    void parseFromFile(const std::string& path, int encoding);
    /// Told how far a parse has read: `consumed` bytes of `total` (0 when the size is unknown).
    typedef std::function<void(std::uint64_t consumed, std::uint64_t total)> ParseProgress;
    /// Called after each block a file parse reads, and once when a string parse ends; an empty
    /// function (the default) is never called.
    void setParseProgress(ParseProgress progress) { parseProgress = std::move(progress); }
    /// The local name of the last parse's root element ("orvaml" in an ORVAML document; the reader
    /// takes any), empty when that parse met no element.
    const std::string& getRootElement() const { return rootElement; }

    // Writing.
    /// Writes the document into `out`, replacing what it held: the declaration, an empty line, then one element
    /// a line, in UTF-8 whatever the in-memory encoding. A const document can be written; writing changes
    /// nothing but the element counts of lexical groups that had none. Throws CException 106, before anything
    /// is written, when the in-memory encoding cannot be converted.
    void writeToString(std::string& out) const;
    /// Writes the document into the file at `path` (UTF-8), through a temporary file in the same folder that
    /// replaces the file only once the whole text is written, keeping its permissions. Throws CException 106 as
    /// writeToString, and 107 when the name is empty or not valid UTF-8 or the file cannot be written; the file
    /// is then left as it was.
    void writeToFile(const std::string& path) const;
    /// Writes the same text as writeToString to `out`, handing it over in blocks of about 64 KB as it is
    /// made, so that a large document is never held whole in memory; `out` is flushed at the end. Throws
    /// CException 106 as writeToString, and 107 when `out` fails (is bad, or a write to it fails or throws),
    /// after which what reached it is incomplete.
    void writeToStream(std::ostream& out) const;

    /// Creates a text service named `name`, appends it to textServices and returns it.
    boost::shared_ptr<TextService_> addTextService(const std::string& name);

    // Lookup. Each lookup and inspection may be called on a const document too: it changes
    // nothing but the document's caches (the same rule of one thread at a time holds).
    ///@{
    /// Empties `out`, then appends every object of the kinds in `mask` (an or of ObjectType bits), in a fixed
    /// walk order: each category followed by its sub-categories, each file by its documents, segments and
    /// matches. `owner` limits the walk to the text model (OT_TEXT_MODEL), the text services (OT_TEXT_SERVICE)
    /// or the text score (OT_TEXT_SCORE); 0 walks the whole document. The groups inside clusters are not
    /// walked; an object held in two groups comes out twice. Walks the graph on every call: time linear in the
    /// objects visited. Throws only CException 109, when memory runs out.
    void getObjects(int mask, std::vector<boost::shared_ptr<Object_> >& out, ObjectType owner = ObjectType(0));
    void getObjects(int mask, std::vector<boost::shared_ptr<Object_> >& out, ObjectType owner = ObjectType(0)) const;
    ///@}
    /// The objects of class T (Term_, Category_, Segment_, ...), in the order and from the part of the document
    /// that getObjects(objectTypesOf<T>(), out, owner) gives, each as a T: no cast is left to the caller. An
    /// object whose kind was set to one of T's but that is not a T is left out. Costs the walk of getObjects
    /// and one dynamic cast an object.
    template <class T>
    std::vector<boost::shared_ptr<T> > getObjects(ObjectType owner = ObjectType(0)) const {
        static_assert(objectTypesOf<T>() != 0, "getObjects<T>: T is a model class with a kind of its own");
        std::vector<boost::shared_ptr<Object_> > all;
        getObjects(objectTypesOf<T>(), all, owner);
        std::vector<boost::shared_ptr<T> > out;
        out.reserve(all.size());
        for (const boost::shared_ptr<Object_>& o : all)
            if (boost::shared_ptr<T> t = boost::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
        return out;
    }
    ///@{
    /// The object with the id string `id` ("t12", "y3", "cat7", ...), or an empty pointer. Only kinds with an
    /// id prefix of their own are found. Answers from the id map, filled by one walk on first use and again
    /// after setIdMapOutOfDate; an id already in the map keeps the object it was first entered with, even
    /// once that object is taken out of the model, unless the object no longer carries that id (a type a
    /// merge renumbered): then the object that now carries it takes its place. Constant time once filled.
    boost::shared_ptr<Object_> findObjectByID(const std::string& id);
    boost::shared_ptr<Object_> findObjectByID(const std::string& id) const;
    ///@}
    ///@{
    /// The object of kind `kind` with the number `id`, as findObjectByID("prefix" + id).
    boost::shared_ptr<Object_> findObjectByID(int id, ObjectType kind);
    boost::shared_ptr<Object_> findObjectByID(int id, ObjectType kind) const;
    ///@}
    ///@{
    /// Appends to `out` every object of exactly the kind `kind` (one bit) whose name is `name`, byte for byte.
    /// Answers from the name map, filled by one walk on the first call and then kept: later renames and
    /// additions are seen only after setLookupMapsOutOfDate.
    void findObjectsByName(const std::string& name, ObjectType kind, std::vector<boost::shared_ptr<Object_> >& out);
    void findObjectsByName(const std::string& name, ObjectType kind, std::vector<boost::shared_ptr<Object_> >& out) const;
    ///@}
    ///@{
    /// Appends to `out` every lexical group, index, definition group or type container of exactly the kind
    /// `kind` whose role is `role`, byte for byte. Answers from the role map, filled on the first call and then
    /// kept until setLookupMapsOutOfDate.
    void findObjectsByRole(const std::string& role, ObjectType kind, std::vector<boost::shared_ptr<Object_> >& out);
    void findObjectsByRole(const std::string& role, ObjectType kind, std::vector<boost::shared_ptr<Object_> >& out) const;
    ///@}
    /// Marks the id map out of date, so that the next findObjectByID walks the graph again and adds the ids it
    /// does not hold yet. Call it after adding objects or changing ids; no operation of the library calls it,
    /// merges included. The name and role maps are not affected (see setLookupMapsOutOfDate).
    void setIdMapOutOfDate() { idMapUpToDate = false; }
    /// Marks the id, name and role maps out of date. The next lookup that uses one refills it:
    /// the id map as after setIdMapOutOfDate, the name and role maps afresh from the model, so
    /// that renamed and added objects are found under their names and roles of now.
    void setLookupMapsOutOfDate();

    // Inspection.
    ///@{
    /// What kind of category model the text model holds, from its first lexical group of role "TAXONOMY"
    /// (letter case ignored): MODEL_TYPE_NONE without one; otherwise by its prop ("boolean") and origin
    /// ("docFrequency"). Walks the groups on each call.
    ModelType getModelType();
    ModelType getModelType() const;
    ///@}
    ///@{
    /// Appends to `values` every value of every parameter named `name` (byte for byte), in walk order: the text
    /// services' parameter containers, then the view. Answers from a map filled on the first call that finds
    /// parameter values and then kept: parameters added later are not seen.
    void getParamValues(const std::string& name, std::vector<std::string>& values);
    void getParamValues(const std::string& name, std::vector<std::string>& values) const;
    ///@}
    ///@{
    /// Adds to `types` the id and name of every type of the document-level type containers; an id already in
    /// `types` keeps its entry.
    void getTypesMap(std::map<int, std::string>& types);
    void getTypesMap(std::map<int, std::string>& types) const;
    ///@}
    ///@{
    /// Whether the categories of the text model use string descriptors: bit 1 for a category group of role
    /// "GETVIEW", bit 2 for one of role "TAXONOMY" (letter case ignored), 0 for none. Walks the category trees.
    int checkForStringDescriptors();
    int checkForStringDescriptors() const;
    ///@}
    ///@{
    /// The same for text-link rules: a descriptor container with the sequence or text-link operator, or the
    /// text-link scope.
    int checkForTLADescriptors();
    int checkForTLADescriptors() const;
    ///@}
    ///@{
    /// Whether text-link patterns apply: the document is Japanese, a "Language" parameter has the value "jp",
    /// or a definition group has the role "TLA".
    bool checkForTLAPatterns();
    bool checkForTLAPatterns() const;
    ///@}

    // Merging.
    /// Merges the document `other` into this one. This document takes other's header (but keeps its reference
    /// time, in-memory encoding and SSL flag). Types come first: other's document-level type containers, then
    /// those of its text services, are merged in, and a matched type takes other's id (see getTypeIdMap); then
    /// everything of this document that names a type (lexical groups, their terms, the type rules of
    /// categories, definition groups with their sub-groups) is renumbered once, before other's text model,
    /// text score and text services are merged in, in this order. Each object of other either finds a
    /// counterpart here, which takes over its fields by the rules of its class, or is itself added (the same
    /// object, then shared by both documents, and never renumbered).
    ///
    /// With `replace`, other's extraction resources replace this document's: the document-level type containers
    /// are emptied first, and each text service named "EXTRACTOR" loses its groups, reports, type containers and
    /// the parameters of its containers other than the six settings containers. What this document keeps is
    /// still renumbered to the ids of the types of the same names that replace the dropped ones (as a merge
    /// would match them, in other's document-level containers or in the service that refills the extractor); a
    /// reference to a dropped type that no replacement names becomes -1 (no type), unless a type of that id and
    /// name is there after the merge or a type this document keeps had that id. Merging a document into itself
    /// changes nothing. Not transactional: throws only CException 109, when memory runs out, and what was merged
    /// until then stays. The lookup maps are not refreshed: call setLookupMapsOutOfDate.
    void merge(ORVAML& other, bool replace);
    /// Merges one object into the place of this document its kind says: a text model, text score, text service,
    /// report, definition group or type container; a lexical group or parameter container goes where `owner`
    /// says (OT_TEXT_MODEL, OT_TEXT_SERVICE for every service, OT_TEXT_SCORE), and with owner 0 nowhere. A text
    /// service's or definition group's merge renumbers the receiving groups through the pairs of getTypeIdMap
    /// they have not taken yet (none after a document merge, until a type-container merge adds pairs). An empty
    /// pointer does nothing.
    void merge(boost::shared_ptr<Object_>& object, ObjectType owner);
    /// Old type id to new, as the last document merge (and the object merges since) renumbered them; emptied
    /// when a document merge starts.
    const std::map<int, int>& getTypeIdMap() const { return typeIdMap; }

    /// The text services, in the order they are written.
    std::vector<boost::shared_ptr<TextService_> > textServices;
    /// The type containers that stand directly under the root element; they are written first.
    std::vector<boost::shared_ptr<TypeContainer_> > documentTypeContainers;

private:
    void generateXML(std::ostream& out, void* context) const;
    bool writeInBlocks(void* context, const std::function<bool(const char*, std::size_t)>& handOver) const;
    static std::string encodingForParse(int encoding);

    boost::shared_ptr<TextModel_> textModel;
    boost::shared_ptr<TextScore_> textScore;
    std::string copyright;
    std::string applicationName;
    std::string applicationVersion;
    std::string createdBy;
    std::string projectName;
    std::string referenceTime;
    std::string sessionID;
    eLang language = LANG_EN;
    eLang locale = LANG_EN;
    std::string toEncoding;
    bool debug = false;
    bool SSLEnabled = false;
    std::string sessionHost;
    int sessionPort = -1;
    int statusPort = -1;
    std::string sessionUser;
    std::string sessionPassword;
    bool extracted = false;
    bool lossless = false;
    // The name and role maps, each key's objects in walk order; made anew by each fill, as the id map.
    mutable boost::shared_ptr<const detail::ObjectsByKey> nameMap;
    mutable boost::shared_ptr<const detail::ObjectsByKey> roleMap;
    // The id map, by the id's prefix and number; made anew by each fill, so copies may share it.
    mutable boost::shared_ptr<const detail::IdMap> idMap;
    mutable bool idMapUpToDate = false;
    mutable bool nameMapOutOfDate = false;
    mutable bool roleMapOutOfDate = false;
    mutable std::multimap<std::string, std::string> paramValueMap;
    std::map<int, int> typeIdMap;
    ParseProgress parseProgress;
    std::string rootElement;
    // The size of the text last read: about what writing the document back takes.
    std::size_t readSize = 0;
    // The pairs of typeIdMap in the order the merges took notice of them, and the lists of this
    // document already renumbered through them: list -> its owner, number of pairs taken. Both
    // are emptied with typeIdMap.
    std::vector<std::pair<int, int> > typeIdOrder;
    std::map<const void*, std::pair<boost::weak_ptr<Object_>, std::size_t> > renumberedLists;

    friend class SaxHandler;
};

} // namespace LUMO

#endif
