// Validation against the embedded schema, with Xerces' schema validator.
#include "ORVAMLSchema.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <sys/stat.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "CException.h"
#include "errors/Errors.h"
#include "platform/Platform.h"

XERCES_CPP_NAMESPACE_USE

namespace LUMO {
namespace detail {
// Must end with a zero byte, since text() takes its length as that of a C string.
extern const char kSchemaText[];
} // namespace detail

namespace {

// Bounds the entity expansions of one parse, so that a short document with nested entities cannot
// grow without end.
constexpr XMLSize_t kEntityExpansionLimit = 10000;

std::string utf8(const XMLCh* text) {
    if (!text) return std::string();
    TranscodeToStr out(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(out.str()), out.length());
}

// Thrown by the collector to stop a validation that has reported enough.
struct Enough {};

// Serves the reader as both error handler and entity resolver, and keeps the violations in the
// order they are reported.
class Collector : public DefaultHandler {
public:
    std::vector<SchemaViolation> found;

    void warning(const SAXParseException&) override {}
    void error(const SAXParseException& e) override { add(e); }
    void fatalError(const SAXParseException& e) override { add(e); }
    // Nothing a document names is read: with default resolution off, an external DTD or entity
    // is reported as not opened. (Handing the validating scanner an empty one leaks.)
    InputSource* resolveEntity(const XMLCh* const, const XMLCh* const) override { return nullptr; }

private:
    void add(const SAXParseException& e) {
        // The last place is kept for the closing note: with a maximum of 3, two violations are
        // stored and the third report is replaced by the note.
        if (found.size() + 1 == ORVAMLSchema::kMaxViolations) {
            found.push_back({static_cast<int>(e.getLineNumber()), static_cast<int>(e.getColumnNumber()),
                             "too many violations; the rest of the document was not checked"});
            throw Enough();
        }
        found.push_back({static_cast<int>(e.getLineNumber()), static_cast<int>(e.getColumnNumber()),
                         utf8(e.getMessage())});
    }
};

std::vector<SchemaViolation> validate(const InputSource& input) {
    if (!platform::startedAtLoad()) detail::raise(detail::kPlatformStart, "the XML platform could not be started");
    // Declared outside the try block, so what was found before an exception is still there to
    // return.
    Collector collector;
    try {
        std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
        SecurityManager security;
        security.setEntityExpansionLimit(kEntityExpansionLimit);
        // The reader is given only a pointer, so security has to live until the parse is over.
        reader->setProperty(XMLUni::fgXercesSecurityManager, &security);
        reader->setFeature(XMLUni::fgSAX2CoreValidation, true);
        // With dynamic validation a document without a grammar would go unchecked; here it is
        // validated regardless.
        reader->setFeature(XMLUni::fgXercesDynamic, false);
        reader->setFeature(XMLUni::fgXercesSchema, true);
        reader->setFeature(XMLUni::fgXercesSchemaFullChecking, false);
        // Only the grammar given here: the document's schema location is never followed.
        reader->setFeature(XMLUni::fgXercesLoadSchema, false);
        // Makes parse() use the grammar that loadGrammar() puts in the cache below; loading from
        // schema locations is off, so the two belong together.
        reader->setFeature(XMLUni::fgXercesUseCachedGrammarInParse, true);
        reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(XMLUni::fgXercesSkipDTDValidation, true);
        reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->setErrorHandler(&collector);
        reader->setEntityResolver(&collector);
        const std::string& schema = ORVAMLSchema::text();
        MemBufInputSource grammar(reinterpret_cast<const XMLByte*>(schema.data()), schema.size(),
                                  reinterpret_cast<const XMLCh*>(u"orvaml.xsd"), false);
        // The last argument caches the grammar for the parse; a null result means it was not
        // loaded.
        if (!reader->loadGrammar(grammar, Grammar::SchemaGrammarType, true))
            detail::raise(detail::kParseXmlException, "the embedded schema cannot be loaded");
        // The schema itself is trusted; its warnings and errors are not the document's.
        collector.found.clear();
        reader->parse(input);
    } catch (const Enough&) {
    } catch (const CException&) {
        throw;
    } catch (const XMLException& e) {
        // An exception that ends the parse becomes one more entry after those already collected;
        // it carries a line but no column, hence the 0.
        collector.found.push_back({static_cast<int>(e.getSrcLine()), 0, utf8(e.getMessage())});
    } catch (const SAXException& e) {
        collector.found.push_back({0, 0, utf8(e.getMessage())});
    } catch (const OutOfMemoryException&) {
        // Running out of memory says nothing about the document, so it is raised as a failure and
        // not listed as a violation.
        detail::raise(detail::kParseXmlException, "out of memory");
    } catch (const std::bad_alloc&) {
        detail::raise(detail::kParseXmlException, "out of memory");
    }
    // An empty result means nothing was reported. The move is spelled out because a member of a
    // local object is not moved by itself on return.
    return std::move(collector.found);
}

} // namespace

const std::string& ORVAMLSchema::text() {
    // Built on the first call and kept, so the reference stays valid and validate() can read its
    // bytes without a copy.
    static const std::string schema(detail::kSchemaText);
    return schema;
}

std::vector<SchemaViolation> ORVAMLSchema::validateString(const std::string& document) {
    // The final false leaves the bytes with the caller's string, which must stay unchanged until
    // validate() returns.
    MemBufInputSource input(reinterpret_cast<const XMLByte*>(document.data()), document.size(),
                            reinterpret_cast<const XMLCh*>(u"document"), false);
    return validate(input);
}

std::vector<SchemaViolation> ORVAMLSchema::validateFile(const std::string& path) {
    // The code after each call counts on this not returning: a null file would otherwise reach
    // fileno().
    auto cannotRead = [&](int err) {
        detail::raiseFile(detail::kFileRead, "cannot read the file ", path, "", std::strerror(err), err);
    };
    // Closes the file on every way out, exceptions included; a null pointer is not passed to
    // fclose.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::openFile(path, "rb"), &std::fclose);
    if (!file) cannotRead(errno ? errno : EIO);
    struct stat info;
    if (::fstat(::fileno(file.get()), &info) != 0) cannotRead(errno);
    // Opening a directory for reading can succeed on POSIX systems, so it is turned away here with
    // its own error.
    if (S_ISDIR(info.st_mode)) cannotRead(EISDIR);
    std::string text;
    char block[1 << 16];
    std::size_t n;
    // Cleared so that a failed read does not report a code left by an earlier call.
    errno = 0;
    while ((n = std::fread(block, 1, sizeof block, file.get())) > 0) text.append(block, n);
    // fread gives 0 both at the end of the file and on failure; only ferror tells them apart, and
    // EIO stands in when no code was set.
    if (std::ferror(file.get())) cannotRead(errno ? errno : EIO);
    return validateString(text);
}

} // namespace LUMO
