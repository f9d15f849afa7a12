// The reading frame that builds a document's objects, and its three readers, tried in turn from
// the document's start: the scanner reads the UTF-8 documents it checks completely (reading/
// Scanner.h); expat reads every other document it can; a document it refuses (a parse error, an
// encoding or XML version it does not read, an internal DTD subset) is read by Xerces, whose
// verdict and messages stand, and so is a stream that cannot be read twice. All feed the same
// frame: elements by local name in UTF-8, their attributes, character data.
#ifndef ORVAML_READING_SAX_HANDLER_H
#define ORVAML_READING_SAX_HANDLER_H

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/sax2/DefaultHandler.hpp>

#include "ORVAML.h"
#include "reading/BlockReader.h"
#include "reading/InputCheck.h"
#include "reading/BadUtf8.h"
#include "reading/ReadContext.h"

namespace LUMO {
namespace platform {
class TrackedMemory;
}
namespace detail {
struct ErrorPlace;
// What a parse is told when the reader is made.
struct ReadOptions {
    std::string encoding; // the document's in-memory encoding
    bool lossless = false;
    ORVAML::ParseProgress progress;
};
} // namespace detail

class SaxHandler : public xercesc::DefaultHandler {
public:
    // Deeper documents fail with CException 108: the XML library slows down quadratically with
    // depth, and every recursive walk of the graph must stay well inside a small thread stack.
    static constexpr std::size_t kMaxDepth = 2048;
    // An element with more attributes fails with CException 110, whichever parser read it: the
    // format's elements carry a few dozen, and no parser's work on one element may grow faster
    // than its attributes.
    static constexpr std::size_t kMaxAttributes = 4096;

    SaxHandler(ORVAML& document, detail::ReadOptions options);
    ~SaxHandler() override;

    // The readers, in the order they are tried.
    enum class Reader { None, Scanner, Expat, Xerces };
    // Which one read the last parse, or refused it with the failure it ended with.
    Reader readBy() const { return reader; }
    // For tests: whether parses start with the scanner (on by default) or with expat; returns
    // the setting it replaces.
    static bool useScanner(bool on);

    // Parses into the document; every failure is a CException. The bytes are not copied; a
    // file is read as the parser goes, up to its first zero byte.
    void parse(const char* bytes, std::size_t length);
    void parse(std::FILE* file);
    // The same text read by Xerces alone, or by the scanner alone (false when it would hand the
    // text over, leaving what it made in the document), for comparing the readers.
    void parseWithXerces(const char* bytes, std::size_t length);
    bool parseWithScanner(const char* bytes, std::size_t length);
    // The system's error number when reading the file failed, else 0.
    int readError() const { return input.error; }

    // The frame. An element: its local name (UTF-8, `length` bytes) and its attributes, name and
    // value pairs ending with a null name; a name may carry its namespace before a '\x01'.
    void open(const char* name, std::size_t length, const char* const* attributes);
    void close();
    // Character data of the open element, in UTF-8; only kept while gatheringText().
    void characterData(const char* text, std::size_t length);
    bool gatheringText() const { return text.store != nullptr; }
    // Every reader starts with this at the document's start.
    void begin();

    void startElement(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname) override;
    void characters(const XMLCh* chars, const XMLSize_t length) override;
    void ignorableWhitespace(const XMLCh* chars, const XMLSize_t length) override { characters(chars, length); }
    void processingInstruction(const XMLCh*, const XMLCh*) override {}
    void setDocumentLocator(const xercesc::Locator* const where) override;
    void startDocument() override {}
    void endDocument() override {}

    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException& e) override;
    void fatalError(const xercesc::SAXParseException& e) override;

    // Declarations that let a document deliver more than its text: they turn the work guard on.
    void attributeDecl(const XMLCh* const element, const XMLCh* const name, const XMLCh* const type,
                       const XMLCh* const mode, const XMLCh* const value) override;
    // Refuses an entity whose expansions could exceed the work budget.
    void internalEntityDecl(const XMLCh* const name, const XMLCh* const value) override;

    // Never loads anything a document names: every external entity reads as empty text.
    xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

private:
    // Raises at Xerces' position in the document, when Xerces is reading.
    [[noreturn]] void fail(const detail::ErrorPlace& place, const std::string& message) const;
    void prepare();
    // The hand-over: the scanner, then expat, read the text (or the file through `blocks`) from
    // its start until one reads it; one that stops short leaves the document as it was. Xerces
    // reads whatever neither did. Sets `reader` to the one that read it.
    void readInTurn(const char* bytes, std::size_t length, detail::BlockReader* blocks);
    void makeConverter();
    void xercesFromMemory(const char* bytes, std::size_t length);
    void run(const xercesc::InputSource& source);
    // The work guard: a document may make the parser deliver names and values of at most a fixed
    // multiple of its size (with a floor), so defaulted attributes and entities cannot turn a small
    // document into minutes of work or gigabytes of memory. Without such declarations the names
    // and values are part of the text, and nothing is counted.
    std::uint64_t budget() const;
    void charge(std::uint64_t units);
    // True when expat read the document; false when it refused it.
    bool readWithExpat(const char* bytes, std::size_t length, detail::BlockReader* reader);

    ORVAML& document;
    std::deque<detail::Frame> context;
    std::vector<bool> opened; // per open element: whether it pushed a context entry
    // What the XML library allocates for a parse; declared first, so it goes last.
    std::unique_ptr<platform::TrackedMemory> memory;
    std::unique_ptr<detail::TextConverter> converter;
    detail::ObjectPool pool;
    const detail::ReadOptions options;
    const bool lossless;
    Reader reader = Reader::None;
    // The character data being gathered for a reader, and the depth of its element.
    detail::TextTarget text;
    std::string textChars;
    std::size_t textDepth = 0;
    // The row of the last element name seen: runs of one element are the rule.
    std::string lastName;
    const detail::ElementRow* lastRow = nullptr;
    detail::InputState input;
    const xercesc::Locator* locator = nullptr; // Xerces' position while it reads
    // The input again, to find a bad UTF-8 sequence that Xerces reports where its block began.
    const char* memoryInput = nullptr;
    std::size_t memoryLength = 0;
    std::FILE* fileInput = nullptr;
    long fileStart = -1;
    std::uint64_t reserveLeft = 0; // see ReadCtx
    detail::InputCheck edges;
    // A stream that cannot be read again is checked as Xerces reads it.
    detail::BadUtf8Finder streamed;
    bool streaming = false;
    std::uint64_t delivered = 0;
    bool dtdMultiplies = false;
    bool tokenizedNamespaces = false; // the DTD gives a namespace declaration a type other than CDATA
    std::map<std::u16string, std::uint64_t> entitySizes; // fully expanded, per general entity
    // Xerces' text in UTF-8 for the frame.
    std::string scratch;
    std::vector<const char*> pairs;
};

} // namespace LUMO

#endif
