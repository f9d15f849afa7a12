#include "reading/SaxHandler.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <exception>
#include <new>

// The amplification guard is declared only for a library built with DTD support, as Debian's is.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>
#include <xercesc/util/XMLMsgLoader.hpp>
#include <xercesc/util/XMLUniDefs.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "errors/Errors.h"
#include "platform/Platform.h"
#include "reading/BadUtf8.h"
#include "reading/Elements.h"

XERCES_CPP_NAMESPACE_USE

namespace LUMO {

namespace {

const char kSystemId[] = "XSECMem";

// Entity expansions allowed per document: far above what a model needs, far below a bomb.
constexpr XMLSize_t kEntityExpansionLimit = 10000;

int clamped(XMLFileLoc n) { return n > static_cast<XMLFileLoc>(INT32_MAX) ? INT32_MAX : static_cast<int>(n); }

// The parser's message with where it stopped, as the message ends: "... (line 3, column 7)".
[[noreturn]] void raiseParse(const detail::ErrorPlace& place, const XMLCh* message, XMLFileLoc line, XMLFileLoc column) {
    const std::string reason = detail::narrowMessage(message);
    detail::raiseAt(place,
                    reason + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")",
                    reason, clamped(line), clamped(column));
}

[[noreturn]] void raiseParse(const detail::ErrorPlace& place, const SAXParseException& e) {
    raiseParse(place, e.getMessage(), e.getLineNumber(), e.getColumnNumber());
}

// Whether a message is one of Xerces' own for a bad UTF-8 sequence: it begins as their text does,
// up to its first parameter.
bool isBadUtf8Message(const XMLCh* message) {
    std::unique_ptr<XMLMsgLoader> loader(XMLPlatformUtils::loadMsgSet(XMLUni::fgExceptDomain));
    if (!loader || !message) return false;
    for (XMLMsgLoader::XMLMsgId id : {XMLExcepts::UTF8_FormatError, XMLExcepts::UTF8_Invalid_3BytesSeq,
                                      XMLExcepts::UTF8_Irregular_3BytesSeq, XMLExcepts::UTF8_Invalid_4BytesSeq,
                                      XMLExcepts::UTF8_Exceeds_BytesLimit}) {
        XMLCh text[256];
        if (!loader->loadMsg(id, text, 255)) continue;
        XMLSize_t n = 0;
        while (text[n] && text[n] != chOpenCurly) ++n;
        if (n > 0 && XMLString::compareNString(message, text, n) == 0) return true;
    }
    return false;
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

// Xerces' 16-bit text as UTF-8; a lone surrogate keeps its three bytes, so it converts back.
void appendUtf8(std::string& out, const XMLCh* p, const XMLCh* end) {
    for (; p < end; ++p) {
        unsigned c = *p;
        if (c >= 0xD800 && c <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

void appendUtf8(std::string& out, const XMLCh* p) { appendUtf8(out, p, p + XMLString::stringLen(p)); }

// A name as narrowMessage gives Xerces' 16-bit text: one byte a unit, "@" for a unit above 0xFF.
std::string narrowUtf8(const char* text, std::size_t length) {
    std::string out;
    detail::forEachCodePoint(text, length, [&](unsigned c) {
        if (c >= 0x10000) out += "@@";
        else out.push_back(c > 0xFF ? '@' : static_cast<char>(c));
    });
    return out;
}

} // namespace

SaxHandler::SaxHandler(ORVAML& doc) : document(doc), lossless(doc.getLossless()) {}

SaxHandler::~SaxHandler() = default;

void SaxHandler::error(const SAXParseException& e) { raiseParse(detail::kParseError, e); }

void SaxHandler::fatalError(const SAXParseException& e) {
    if (isBadUtf8Message(e.getMessage())) {
        detail::BadUtf8Finder bad;
        bool read = true;
        if (streaming) bad = streamed;
        else if (fileInput) read = detail::findBadUtf8(fileInput, fileStart, bad);
        else if (memoryInput) bad = detail::findBadUtf8(memoryInput, memoryLength);
        if (read && bad.found()) raiseParse(detail::kParseFatal, e.getMessage(), bad.line(), bad.column());
    }
    raiseParse(detail::kParseFatal, e);
}

void SaxHandler::fail(const detail::ErrorPlace& place, const std::string& message) const {
    if (!locator) detail::raise(place, message); // expat's position is added where its callbacks end
    detail::raiseAt(place, message, message, clamped(locator->getLineNumber()), clamped(locator->getColumnNumber()));
}

InputSource* SaxHandler::resolveEntity(const XMLCh* const, const XMLCh* const) {
    return new (memory.get()) MemBufInputSource(reinterpret_cast<const XMLByte*>(""), 0, kEmpty, false, memory.get());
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
        fail(detail::kTooMuchWork, "the document expands to more than " + std::to_string(budget()) +
                                                " characters of names and values for " +
                                                std::to_string(input.read) + " bytes read (its DTD multiplies the work)");
}

void SaxHandler::attributeDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const, const XMLCh* const,
                               const XMLCh* const) {
    dtdMultiplies = true;
}

void SaxHandler::internalEntityDecl(const XMLCh* const name, const XMLCh* const value) {
    if (!name || name[0] == chPercent) return; // parameter entities only shape the DTD
    dtdMultiplies = true;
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
        fail(detail::kTooMuchWork, "the entity " + detail::narrowMessage(name) + " expands to " +
                                                std::to_string(size) + " characters, more than " +
                                                std::to_string(budget() / kEntityExpansionLimit) +
                                                " for a document of this size (its DTD multiplies the work)");
}

// ---- the frame

void SaxHandler::open(const char* name, std::size_t length, const char* const* attributes) {
    if (opened.empty()) document.rootElement = narrowUtf8(name, length);
    if (opened.size() >= kMaxDepth)
        fail(detail::kTooDeep, "elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const detail::ElementRow* row;
    if (lastRow && lastName.size() == length && std::memcmp(lastName.data(), name, length) == 0) {
        row = lastRow;
    } else {
        row = detail::findElement(name, length, *converter);
        lastName.assign(name, length);
        lastRow = row;
    }
    if (!row) {
        opened.push_back(false);
        return;
    }
    const bool gathering = text.store != nullptr;
    detail::ReadCtx ctx{document, context.empty() ? nullptr : &context.back(), pool, lossless,
                        gathering ? nullptr : &text};
    detail::Attrs attrs(attributes, *converter);
    boost::shared_ptr<Object_> object = row->start(ctx, attrs, row->variant);
    bool opens = row->opens != detail::Ctx::None;
    if (opens) context.push_back(detail::Frame{row->opens, object});
    opened.push_back(opens);
    if (!gathering && text.store) textDepth = opened.size();
}

void SaxHandler::characterData(const char* chars, std::size_t length) {
    if (text.store) textChars.append(chars, length);
}

void SaxHandler::close() {
    if (opened.empty()) return;
    if (text.store && opened.size() == textDepth) {
        text.store(*text.owner, converter->convert(textChars.data(), textChars.size()));
        text = detail::TextTarget();
        textChars.clear();
    }
    if (opened.back() && !context.empty()) context.pop_back();
    opened.pop_back();
}

// ---- Xerces' events, in UTF-8 for the frame

void SaxHandler::startElement(const XMLCh*, const XMLCh* localname, const XMLCh*, const Attributes& attrs) {
    if (dtdMultiplies) {
        std::uint64_t units = XMLString::stringLen(localname);
        for (XMLSize_t i = 0, n = attrs.getLength(); i < n; ++i)
            units += XMLString::stringLen(attrs.getLocalName(i)) + XMLString::stringLen(attrs.getValue(i));
        charge(units);
    }
    scratch.clear();
    appendUtf8(scratch, localname);
    scratch.push_back('\0');
    const XMLSize_t n = attrs.getLength();
    std::vector<std::size_t> offsets;
    offsets.reserve(2 * n);
    for (XMLSize_t i = 0; i < n; ++i) {
        offsets.push_back(scratch.size());
        appendUtf8(scratch, attrs.getLocalName(i));
        scratch.push_back('\0');
        offsets.push_back(scratch.size());
        appendUtf8(scratch, attrs.getValue(i));
        scratch.push_back('\0');
    }
    pairs.clear();
    for (std::size_t offset : offsets) pairs.push_back(scratch.data() + offset);
    pairs.push_back(nullptr);
    pairs.push_back(nullptr);
    open(scratch.data(), std::strlen(scratch.data()), pairs.data());
}

void SaxHandler::endElement(const XMLCh*, const XMLCh*, const XMLCh*) { close(); }

void SaxHandler::characters(const XMLCh* chars, const XMLSize_t length) {
    if (!text.store) return;
    if (dtdMultiplies) charge(length);
    scratch.clear();
    appendUtf8(scratch, chars, chars + length);
    characterData(scratch.data(), scratch.size());
}

namespace detail {

// A file read in blocks, ending at its first zero byte (unless it starts with a wide byte order
// mark); both parsers read through it.
class BlockReader {
public:
    BlockReader(std::FILE* f, const ORVAML::ParseProgress& p, InputState& state) : file(f), progress(p), state(state) {
        struct stat info;
        if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode)) {
            state.size = total = static_cast<std::uint64_t>(info.st_size);
            start = std::ftell(file);
        }
    }
    std::size_t read(char* buffer, std::size_t max) {
        if (ended) return 0;
        std::size_t n = std::fread(buffer, 1, max, file);
        if (n < max && std::ferror(file)) state.error = errno ? errno : EIO;
        const XMLByte* bytes = reinterpret_cast<const XMLByte*>(buffer);
        if (position == 0) cutAtZero = !startsWithWideByteOrderMark(bytes, n);
        if (cutAtZero && untilZeroByte(bytes, n) < n) {
            n = untilZeroByte(bytes, n);
            ended = true;
        }
        if (n == 0) ended = true;
        if (watch) {
            watch->feed(buffer, n);
            if (ended) watch->finish();
        }
        position += n;
        state.read = position;
        if (progress) progress(position, total);
        return n;
    }
    std::uint64_t bytesRead() const { return position; }
    // A regular file can be read again from its start; a pipe or a device cannot.
    bool canRewind() const { return start >= 0; }
    // Each block read from now on goes to `finder` too.
    void watchWith(BadUtf8Finder& finder) { watch = &finder; }
    bool rewind() {
        if (start < 0 || std::fseek(file, start, SEEK_SET) != 0) return false;
        std::clearerr(file);
        state.error = 0;
        state.read = position = 0;
        ended = false;
        return true;
    }

private:
    std::FILE* file;
    const ORVAML::ParseProgress& progress;
    std::uint64_t total = 0;
    InputState& state;
    long start = -1; // where the file starts, when it can be read again
    std::uint64_t position = 0;
    bool ended = false;
    bool cutAtZero = true;
    BadUtf8Finder* watch = nullptr;
};

} // namespace detail

namespace {

// The block reader as Xerces' input stream.
class FileStream : public BinInputStream {
public:
    explicit FileStream(detail::BlockReader& r) : reader(r) {}
    XMLFilePos curPos() const override { return reader.bytesRead(); }
    XMLSize_t readBytes(XMLByte* const buffer, const XMLSize_t max) override {
        return reader.read(reinterpret_cast<char*>(buffer), max);
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    detail::BlockReader& reader;
};

class FileSource : public InputSource {
public:
    // The system id is given here: setSystemId frees the old one before copying the new, and
    // leaves it dangling when the copy runs out of memory.
    FileSource(detail::BlockReader& r, MemoryManager* memory)
        : InputSource(reinterpret_cast<const XMLCh*>(u"XSECMem"), memory), reader(r) {}
    BinInputStream* makeStream() const override { return new (getMemoryManager()) FileStream(reader); }

private:
    detail::BlockReader& reader;
};

// ---- expat

constexpr char kNamespaceSeparator = '\x01';
constexpr std::size_t kBlock = 1 << 16;

struct ExpatRun {
    SaxHandler& handler;
    XML_Parser parser;
    std::exception_ptr failure; // what a callback threw, thrown again once expat has returned
    bool refused = false;       // a document expat would not read as Xerces does

    void stop() { XML_StopParser(parser, XML_FALSE); }
};

// Callbacks never let an exception through expat's C frames.
template <class F>
void guarded(void* data, F f) {
    ExpatRun& run = *static_cast<ExpatRun*>(data);
    if (run.failure || run.refused) return;
    try {
        f(run.handler);
    } catch (CException& e) {
        detail::ErrorAccess::locate(e, clamped(XML_GetCurrentLineNumber(run.parser)),
                                    clamped(XML_GetCurrentColumnNumber(run.parser) + 1));
        run.failure = std::current_exception();
        run.stop();
    } catch (...) {
        run.failure = std::current_exception();
        run.stop();
    }
}

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    guarded(data, [&](SaxHandler& h) {
        const char* local = name;
        const char* p = name;
        for (; *p; ++p)
            if (*p == kNamespaceSeparator) local = p + 1;
        h.open(local, static_cast<std::size_t>(p - local), attributes);
    });
}

void XMLCALL onEnd(void* data, const XML_Char*) {
    guarded(data, [](SaxHandler& h) { h.close(); });
}

void XMLCALL onText(void* data, const XML_Char* text, int length) {
    guarded(data, [&](SaxHandler& h) { h.characterData(text, static_cast<std::size_t>(length)); });
}

// XML 1.1 has other characters and line ends: Xerces reads it.
void XMLCALL onDeclaration(void* data, const XML_Char* version, const XML_Char*, int) {
    ExpatRun& run = *static_cast<ExpatRun*>(data);
    if (version && std::strcmp(version, "1.0") != 0) {
        run.refused = true;
        run.stop();
    }
}

// A document with an internal DTD subset is read by Xerces: entities, defaulted attributes and
// the work guard's count of entity expansions stay as they are.
void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int internalSubset) {
    ExpatRun& run = *static_cast<ExpatRun*>(data);
    if (internalSubset) {
        run.refused = true;
        run.stop();
    }
}

} // namespace

void SaxHandler::makeConverter() {
    try {
        converter.reset(new detail::TextConverter(document.getToEncoding(), memory.get()));
    } catch (const XMLException& e) {
        detail::raise(detail::kParseXmlException, detail::narrowMessage(e.getMessage()));
    } catch (const OutOfMemoryException&) {
        detail::raise(detail::kParseXmlException, "out of memory");
    }
}

void SaxHandler::begin() {
    locator = nullptr;
    document.rootElement.clear();
    context.clear();
    opened.clear();
    text = detail::TextTarget();
    textChars.clear();
    lastRow = nullptr;
    lastName.clear();
}

bool SaxHandler::readWithExpat(const char* bytes, std::size_t length, detail::BlockReader* reader) {
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator),
                                                                   &XML_ParserFree);
    if (!parser) detail::raise(detail::kParseOutOfMemory, "out of memory");
    ExpatRun run{*this, parser.get(), nullptr, false};
    XML_SetUserData(parser.get(), &run);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    if (lossless) XML_SetCharacterDataHandler(parser.get(), onText);
    XML_SetXmlDeclHandler(parser.get(), onDeclaration);
    XML_SetStartDoctypeDeclHandler(parser.get(), onDoctype);
    // Nothing a document names is fetched: no external entity handler, no parameter entities; and
    // without an internal subset there is nothing to expand, so the work guard has nothing to count.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser.get(), 100.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser.get(), 1u << 20);
#endif
    begin();
    XML_Status status = XML_STATUS_OK;
    if (!reader) {
        // expat takes an int length: a larger text is handed over in parts.
        const std::size_t part = 1u << 30;
        std::size_t done = 0;
        do {
            std::size_t n = std::min(part, length - done);
            status = XML_Parse(parser.get(), bytes + done, static_cast<int>(n), done + n == length);
            done += n;
        } while (status == XML_STATUS_OK && done < length);
    } else {
        for (;;) {
            void* buffer = XML_GetBuffer(parser.get(), static_cast<int>(kBlock));
            if (!buffer) {
                status = XML_STATUS_ERROR;
                break;
            }
            std::size_t n = reader->read(static_cast<char*>(buffer), kBlock);
            status = XML_ParseBuffer(parser.get(), static_cast<int>(n), n == 0);
            if (status != XML_STATUS_OK || n == 0) break;
        }
    }
    if (run.failure) std::rethrow_exception(run.failure);
    if (status == XML_STATUS_OK && !run.refused) return true;
    if (!run.refused && XML_GetErrorCode(parser.get()) == XML_ERROR_NO_MEMORY)
        detail::raise(detail::kParseOutOfMemory, "out of memory");
    return false;
}

void SaxHandler::parse(const char* bytes, std::size_t length) {
    converter.reset(); // made from the memory of an earlier parse
    memory.reset(new platform::TrackedMemory);
    makeConverter();
    const XMLByte* start = reinterpret_cast<const XMLByte*>(bytes);
    if (!startsWithWideByteOrderMark(start, length)) length = untilZeroByte(start, length);
    ORVAML before(document);
    if (readWithExpat(bytes, length, nullptr)) {
        if (document.parseProgress) document.parseProgress(length, length);
        return;
    }
    document = before;
    xercesFromMemory(bytes, length);
}

void SaxHandler::parseWithXerces(const char* bytes, std::size_t length) {
    converter.reset();
    memory.reset(new platform::TrackedMemory);
    makeConverter();
    xercesFromMemory(bytes, length);
}

void SaxHandler::xercesFromMemory(const char* bytes, std::size_t length) {
    const XMLByte* start = reinterpret_cast<const XMLByte*>(bytes);
    if (!startsWithWideByteOrderMark(start, length)) length = untilZeroByte(start, length);
    input = detail::InputState();
    input.size = input.read = length;
    memoryInput = bytes;
    memoryLength = length;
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
    makeConverter();
    input = detail::InputState();
    fileInput = file;
    fileStart = std::ftell(file);
    detail::BlockReader reader(file, document.parseProgress, input);
    // A stream that cannot be read again goes to Xerces alone: keeping its bytes for a second
    // reading would hold a copy of the document in memory.
    if (reader.canRewind()) {
        ORVAML before(document);
        if (readWithExpat(nullptr, 0, &reader)) return;
        if (input.error) return; // reported by the caller as a read error
        document = before;
        if (!reader.rewind()) {
            input.error = errno ? errno : EIO;
            return;
        }
    } else {
        streamed = detail::BadUtf8Finder();
        streaming = true;
        reader.watchWith(streamed);
    }
    std::unique_ptr<FileSource> source;
    try {
        source.reset(new (memory.get()) FileSource(reader, memory.get()));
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
        begin();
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
        dtdMultiplies = false;
        reader->parse(source);
    } catch (const CException&) {
        throw;
    } catch (const SAXParseException& e) {
        raiseParse(detail::kParseSaxException, e);
    } catch (const SAXException& e) {
        detail::raise(detail::kParseSaxException, detail::narrowMessage(e.getMessage()));
    } catch (const XMLException& e) {
        detail::raise(detail::kParseXmlException, detail::narrowMessage(e.getMessage()));
    } catch (const OutOfMemoryException&) {
        detail::raise(detail::kParseXmlException, "out of memory");
    }
}

} // namespace LUMO
