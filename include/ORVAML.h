// The ORVAML document: header, top of the object graph, and every document-level operation.
// Including this header declares every model class.
#ifndef ORVAML_H
#define ORVAML_H

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "CException.h"
#include "ORVAMLCategories.h"
#include "ORVAMLExport.h"
#include "ORVAMLIndex.h"
#include "ORVAMLLexicon.h"
#include "ORVAMLObject.h"
#include "ORVAMLServices.h"
#include "ORVAMLTextModel.h"
#include "ORVAMLTypes.h"
#include "ORVAMLVersion.h"

namespace LUMO {

class ORVAML_API ORVAML {
public:
    ORVAML();
    ORVAML(const ORVAML& other);
    ORVAML& operator=(const ORVAML& other);
    ~ORVAML();

    // Header.
    boost::shared_ptr<TextModel_> getTextModel() const { return textModel; }
    void setTextModel(boost::shared_ptr<TextModel_> p) { textModel = p; }
    boost::shared_ptr<TextScore_> getTextScore() const { return textScore; }
    void setTextScore(boost::shared_ptr<TextScore_> p) { textScore = p; }
    std::string& getCopyright() { return copyright; }
    const std::string& getCopyright() const { return copyright; } ///< Read-only form.
    void setCopyright(const std::string& s) { copyright = s; }
    std::string& getApplicationName() { return applicationName; }
    const std::string& getApplicationName() const { return applicationName; } ///< Read-only form.
    void setApplicationName(const std::string& s) { applicationName = s; }
    std::string& getApplicationVersion() { return applicationVersion; }
    const std::string& getApplicationVersion() const { return applicationVersion; } ///< Read-only form.
    void setApplicationVersion(const std::string& s) { applicationVersion = s; }
    std::string& getCreatedBy() { return createdBy; }
    const std::string& getCreatedBy() const { return createdBy; } ///< Read-only form.
    void setCreatedBy(const std::string& s) { createdBy = s; }
    std::string& getProjectName() { return projectName; }
    const std::string& getProjectName() const { return projectName; } ///< Read-only form.
    void setProjectName(const std::string& s) { projectName = s; }
    std::string& getReferenceTime() { return referenceTime; }
    const std::string& getReferenceTime() const { return referenceTime; } ///< Read-only form.
    void setReferenceTime(const std::string& s) { referenceTime = s; }
    std::string& getSessionID() { return sessionID; }
    const std::string& getSessionID() const { return sessionID; } ///< Read-only form.
    void setSessionID(const std::string& s) { sessionID = s; }
    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    eLang getLocale() const { return locale; }
    void setLocale(eLang l) { locale = l; }
    // The encoding in which every string of the document is held in memory. A parse sets it; a
    // document built in code holds its strings in the default encoding (windows-1252 unless the
    // default-encoding file names another), so set it before filling in text in another encoding.
    std::string& getToEncoding() { return toEncoding; }
    const std::string& getToEncoding() const { return toEncoding; } ///< Read-only form.
    void setToEncoding(const std::string& s) { toEncoding = s; }
    bool getDebug() const { return debug; }
    void setDebug(bool b) { debug = b; }
    bool getSSLEnabled() const { return SSLEnabled; }
    void setSSLEnabled(bool b) { SSLEnabled = b; }
    std::string& getSessionHost() { return sessionHost; }
    const std::string& getSessionHost() const { return sessionHost; } ///< Read-only form.
    void setSessionHost(const std::string& s) { sessionHost = s; }
    int getSessionPort() const { return sessionPort; }
    void setSessionPort(int n) { sessionPort = n; }
    int getStatusPort() const { return statusPort; }
    void setStatusPort(int n) { statusPort = n; }
    std::string& getSessionUser() { return sessionUser; }
    const std::string& getSessionUser() const { return sessionUser; } ///< Read-only form.
    void setSessionUser(const std::string& s) { sessionUser = s; }
    std::string& getSessionPassword() { return sessionPassword; }
    const std::string& getSessionPassword() const { return sessionPassword; } ///< Read-only form.
    void setSessionPassword(const std::string& s) { sessionPassword = s; }
    bool getExtracted() const { return extracted; }
    void setExtracted(bool b) { extracted = b; }
    /// Lossless mode, off by default and copied with the document. When on, reading also takes
    /// the fields that are otherwise written only (the document's id, text and translation, the
    /// extraction flags and counts, a segment's document references, ...) and keeps the sign of
    /// negative numbers, and writing also writes every value that reading would not restore
    /// otherwise. A text read and written in this mode then reads and writes back to the same bytes.
    bool getLossless() const { return lossless; }
    void setLossless(bool on) { lossless = on; }

    // Reading. `encoding` is the code of the encoding strings are held in, not of `text`.
    void parseFromString(const std::string& text, int encoding);
    void parseFromFile(const std::string& path, int encoding);
    /// Told how far a parse has read: `consumed` bytes of `total` (0 when the size is unknown).
    typedef std::function<void(std::uint64_t consumed, std::uint64_t total)> ParseProgress;
    /// Called after each block a file parse reads, and once when a string parse ends; an empty
    /// function (the default) is never called.
    void setParseProgress(ParseProgress progress) { parseProgress = std::move(progress); }
    /// The local name of the last parse's root element ("orvaml" in an ORVAML document; the reader
    /// takes any), empty when that parse met no element.
    const std::string& getRootElement() const { return rootElement; }

    // Writing; neither changes the document. writeToFile replaces the file only once the whole
    // text is written.
    void writeToString(std::string& out) const;
    void writeToFile(const std::string& path) const;

    // Creates a text service of that name and appends it.
    boost::shared_ptr<TextService_> addTextService(const std::string& name);

    // Lookup. getObjects walks the graph on every call; the finders answer from maps filled on
    // first use (the id map again after setIdMapOutOfDate; the name and role maps only once).
    void getObjects(int mask, std::vector<boost::shared_ptr<Object_> >& out, ObjectType owner = ObjectType(0));
    boost::shared_ptr<Object_> findObjectByID(const std::string& id);
    boost::shared_ptr<Object_> findObjectByID(int id, ObjectType kind);
    void findObjectsByName(const std::string& name, ObjectType kind, std::vector<boost::shared_ptr<Object_> >& out);
    void findObjectsByRole(const std::string& role, ObjectType kind, std::vector<boost::shared_ptr<Object_> >& out);
    void setIdMapOutOfDate() { idMapUpToDate = false; }

    // Inspection.
    ModelType getModelType();
    void getParamValues(const std::string& name, std::vector<std::string>& values);
    void getTypesMap(std::map<int, std::string>& types);
    int checkForStringDescriptors();
    int checkForTLADescriptors();
    bool checkForTLAPatterns();

    // Merging: `other` (or `object`) is merged into this document; objects without a counterpart
    // are shared, not copied.
    void merge(ORVAML& other, bool replace);
    void merge(boost::shared_ptr<Object_>& object, ObjectType owner);
    // Old type id to new, as the merges renumbered them.
    const std::map<int, int>& getTypeIdMap() const { return typeIdMap; }

    std::vector<boost::shared_ptr<TextService_> > textServices;
    std::vector<boost::shared_ptr<TypeContainer_> > documentTypeContainers;

private:
    void generateXML(std::ostream& out, void* context) const;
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
    std::multimap<std::string, boost::shared_ptr<Object_> > nameMap;
    std::multimap<std::string, boost::shared_ptr<Object_> > roleMap;
    std::map<std::string, boost::shared_ptr<Object_> > idMap;
    bool idMapUpToDate = false;
    std::multimap<std::string, std::string> paramValueMap;
    std::map<int, int> typeIdMap;
    ParseProgress parseProgress;
    std::string rootElement;

    friend class SaxHandler;
};

} // namespace LUMO

#endif
