#include "reading/SaxHandler.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUniDefs.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "errors/Errors.h"
#include "platform/Platform.h"
#include "reading/Elements.h"

XERCES_CPP_NAMESPACE_USE

namespace LUMO {

namespace {

const char kSystemId[] = "XSECMem";

// Entity expansions allowed per document: far above what a model needs, far below a bomb.
constexpr XMLSize_t kEntityExpansionLimit = 10000;

std::string withPosition(const SAXParseException& e) {
    return detail::narrowMessage(e.getMessage()) + " (line " + std::to_string(e.getLineNumber()) + ", column " +
           std::to_string(e.getColumnNumber()) + ")";
}

const XMLCh kEmpty[] = {chNull};

// A text ends at its first zero byte, unless it starts with a UTF-16 or UTF-32 byte order mark:
// zero bytes are then part of its characters.
bool startsWithWideByteOrderMark(const XMLByte* p, std::size_t n) {
    return (n >= 2 && ((p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0xFF && p[1] == 0xFE))) ||
           (n >= 4 && p[0] == 0 && p[1] == 0 && p[2] == 0xFE && p[3] == 0xFF);
}

std::size_t untilZeroByte(const XMLByte* p, std::size_t n) {
    const void* zero = std::memchr(p, 0, n);
    return zero ? static_cast<std::size_t>(static_cast<const XMLByte*>(zero) - p) : n;
}

} // namespace

SaxHandler::SaxHandler(ORVAML& doc) : document(doc), lossless(doc.getLossless()) {}

SaxHandler::~SaxHandler() = default;

void SaxHandler::error(const SAXParseException& e) { detail::raise(detail::kParseError, withPosition(e)); }

void SaxHandler::fatalError(const SAXParseException& e) { detail::raise(detail::kParseFatal, withPosition(e)); }

InputSource* SaxHandler::resolveEntity(const XMLCh* const, const XMLCh* const) {
    return new (memory.get()) MemBufInputSource(reinterpret_cast<const XMLByte*>(""), 0, kEmpty, false, memory.get());
}

void SaxHandler::startElement(const XMLCh*, const XMLCh* localname, const XMLCh*, const Attributes& attrs) {
    if (opened.empty()) document.rootElement = detail::narrowMessage(localname);
    if (opened.size() >= kMaxDepth)
        detail::raise(detail::kTooDeep, "elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
    std::uint64_t units = XMLString::stringLen(localname);
    for (XMLSize_t i = 0, n = attrs.getLength(); i < n; ++i)
        units += XMLString::stringLen(attrs.getLocalName(i)) + XMLString::stringLen(attrs.getValue(i));
    charge(units);
    const detail::ElementRow* row = detail::findElement(localname, *converter);
    if (!row) {
        opened.push_back(false);
        return;
    }
    const bool gathering = text.store != nullptr;
    detail::ReadCtx ctx{document, context.empty() ? nullptr : &context.back(), pool, lossless,
                        gathering ? nullptr : &text};
    detail::Attrs attributes(attrs, *converter);
    boost::shared_ptr<Object_> object = row->start(ctx, attributes, row->variant);
    bool opens = row->opens != detail::Ctx::None;
    if (opens) context.push_back(detail::Frame{row->opens, object});
    opened.push_back(opens);
    if (!gathering && text.store) textDepth = opened.size();
}

void SaxHandler::characters(const XMLCh* chars, const XMLSize_t length) {
    if (!text.store) return;
    charge(length);
    textChars.append(chars, length);
}

void SaxHandler::endElement(const XMLCh*, const XMLCh*, const XMLCh*) {
    if (opened.empty()) return;
    if (text.store && opened.size() == textDepth) {
        text.store(*text.owner, converter->convert(textChars.c_str()));
        text = detail::TextTarget();
        textChars.clear();
    }
    if (opened.back() && !context.empty()) context.pop_back();
    opened.pop_back();
}

namespace {

// The work guard's floor and multiple: names and values of a real document are part of its text.
constexpr std::uint64_t kWorkFloor = 8u << 20;
constexpr std::uint64_t kWorkPerByte = 8;

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

} // namespace

std::uint64_t SaxHandler::budget() const {
    std::uint64_t base = input.size > input.read ? input.size : input.read;
    return saturatingAdd(kWorkFloor, base > UINT64_MAX / kWorkPerByte ? UINT64_MAX : base * kWorkPerByte);
}

void SaxHandler::charge(std::uint64_t units) {
    delivered = saturatingAdd(delivered, units);
    if (delivered > budget())
        detail::raise(detail::kTooMuchWork, "the document expands to more than " + std::to_string(budget()) +
                                                " characters of names and values for " +
                                                std::to_string(input.read) + " bytes read (its DTD multiplies the work)");
}

void SaxHandler::internalEntityDecl(const XMLCh* const name, const XMLCh* const value) {
    if (!name || name[0] == chPercent) return; // parameter entities only shape the DTD
    // Its size with every general entity it names expanded; character references are already.
    std::uint64_t size = 0;
    for (const XMLCh* p = value; p && *p; ++p) {
        const XMLCh* end = *p == chAmpersand ? XMLString::findAny(p, reinterpret_cast<const XMLCh*>(u";")) : nullptr;
        if (!end) {
            size = saturatingAdd(size, 1);
            continue;
        }
        auto known = entitySizes.find(std::u16string(p + 1, end));
        size = saturatingAdd(size, known == entitySizes.end() ? 1 : known->second);
        p = end;
    }
    std::u16string key(name);
    if (!entitySizes.count(key)) entitySizes.emplace(key, size); // the first declaration counts
    // Each of the allowed expansions may be this one.
    if (size > budget() / kEntityExpansionLimit)
        detail::raise(detail::kTooMuchWork, "the entity " + detail::narrowMessage(name) + " expands to " +
                                                std::to_string(size) + " characters, more than " +
                                                std::to_string(budget() / kEntityExpansionLimit) +
                                                " for a document of this size (its DTD multiplies the work)");
}

namespace {

// A file read in blocks as the parser asks for them, ending at its first zero byte (unless it
// starts with a wide byte order mark).
class FileStream : public BinInputStream {
public:
    FileStream(std::FILE* f, const ORVAML::ParseProgress& p, detail::InputState& state) : file(f), progress(p), state(state) {
        struct stat info;
        if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode))
            state.size = total = static_cast<std::uint64_t>(info.st_size);
    }
    XMLFilePos curPos() const override { return position; }
    XMLSize_t readBytes(XMLByte* const buffer, const XMLSize_t max) override {
        if (ended) return 0;
        std::size_t n = std::fread(buffer, 1, max, file);
        if (n < max && std::ferror(file)) state.error = errno ? errno : EIO;
        if (position == 0) cutAtZero = !startsWithWideByteOrderMark(buffer, n);
        if (cutAtZero && untilZeroByte(buffer, n) < n) {
            n = untilZeroByte(buffer, n);
            ended = true;
        }
        if (n == 0) ended = true;
        position += n;
        state.read = position;
        if (progress) progress(position, total);
        return n;
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    std::FILE* file;
    const ORVAML::ParseProgress& progress;
    std::uint64_t total = 0;
    detail::InputState& state;
    XMLFilePos position = 0;
    bool ended = false;
    bool cutAtZero = true;
};

class FileSource : public InputSource {
public:
    // The system id is given here: setSystemId frees the old one before copying the new, and
    // leaves it dangling when the copy runs out of memory.
    FileSource(std::FILE* f, const ORVAML::ParseProgress& p, detail::InputState& state, MemoryManager* memory)
        : InputSource(reinterpret_cast<const XMLCh*>(u"XSECMem"), memory), file(f), progress(p), state(state) {}
    BinInputStream* makeStream() const override {
        return new (getMemoryManager()) FileStream(file, progress, state);
    }

private:
    std::FILE* file;
    const ORVAML::ParseProgress& progress;
    detail::InputState& state;
};

} // namespace

void SaxHandler::parse(const char* bytes, std::size_t length) {
    converter.reset(); // made from the memory of an earlier parse
    memory.reset(new platform::TrackedMemory);
    const XMLByte* start = reinterpret_cast<const XMLByte*>(bytes);
    if (!startsWithWideByteOrderMark(start, length)) length = untilZeroByte(start, length);
    input = detail::InputState();
    input.size = input.read = length;
    std::unique_ptr<MemBufInputSource> source;
    try {
        source.reset(new (memory.get())
                        MemBufInputSource(reinterpret_cast<const XMLByte*>(bytes), length, kSystemId, false, memory.get()));
        source->setCopyBufToStream(false);
    } catch (const XMLException& e) {
        detail::raise(detail::kInputPreparation, detail::narrowMessage(e.getMessage()));
    }
    run(*source);
    if (document.parseProgress) document.parseProgress(length, length);
}

void SaxHandler::parse(std::FILE* file) {
    converter.reset(); // made from the memory of an earlier parse
    memory.reset(new platform::TrackedMemory);
    input = detail::InputState();
    std::unique_ptr<FileSource> source;
    try {
        source.reset(new (memory.get()) FileSource(file, document.parseProgress, input, memory.get()));
    } catch (const XMLException& e) {
        detail::raise(detail::kInputPreparation, detail::narrowMessage(e.getMessage()));
    }
    run(*source);
}


void SaxHandler::run(const InputSource& source) {
    std::unique_ptr<SAX2XMLReader> reader;
    SecurityManager security;
    try {
        reader.reset(XMLReaderFactory::createXMLReader(memory.get()));
        document.rootElement.clear();
        converter.reset(new detail::TextConverter(document.getToEncoding(), memory.get()));
        context.clear();
        opened.clear();
        text = detail::TextTarget();
        textChars.clear();
        // Nothing a document names is fetched: no external DTD, no schema, no entity.
        reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(XMLUni::fgXercesSchema, false);
        reader->setFeature(XMLUni::fgXercesLoadSchema, false);
        reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        security.setEntityExpansionLimit(kEntityExpansionLimit);
        reader->setProperty(XMLUni::fgXercesSecurityManager, &security);
        reader->setContentHandler(this);
        reader->setErrorHandler(this);
        reader->setEntityResolver(this);
        reader->setDeclarationHandler(this);
        delivered = 0;
        entitySizes.clear();
        reader->parse(source);
    } catch (const CException&) {
        throw;
    } catch (const SAXParseException& e) {
        detail::raise(detail::kParseSaxException, withPosition(e));
    } catch (const SAXException& e) {
        detail::raise(detail::kParseSaxException, detail::narrowMessage(e.getMessage()));
    } catch (const XMLException& e) {
        detail::raise(detail::kParseXmlException, detail::narrowMessage(e.getMessage()));
    } catch (const OutOfMemoryException&) {
        detail::raise(detail::kParseXmlException, "out of memory");
    }
}

} // namespace LUMO
