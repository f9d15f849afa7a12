#include "reading/SaxHandler.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <utility>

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
#include "reading/BlockReader.h"
#include "reading/Elements.h"
#include "reading/InputCheck.h"
#include "reading/Scanner.h"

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
const XMLCh kXmlnsPrefix[] = {chLatin_x, chLatin_m, chLatin_l, chLatin_n, chLatin_s, chColon, chNull};

// Xerces' 16-bit text as UTF-8; a lone surrogate keeps its three bytes, so it converts back.
void appendUtf8(std::string& out, const XMLCh* p, const XMLCh* end) {
    for (; p < end; ++p) {
        unsigned c = *p;
        if (c >= 0xD800 && c <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        }
        platform::appendUtf8(out, c);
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

SaxHandler::SaxHandler(ORVAML& doc, detail::ReadOptions opts)
    : document(doc), options(std::move(opts)), lossless(options.lossless) {}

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

void SaxHandler::attributeDecl(const XMLCh* const, const XMLCh* const name, const XMLCh* const type,
                               const XMLCh* const, const XMLCh* const) {
    dtdMultiplies = true;
    const XMLCh cdata[] = {chLatin_C, chLatin_D, chLatin_A, chLatin_T, chLatin_A, chNull};
    const XMLCh xmlns[] = {chLatin_x, chLatin_m, chLatin_l, chLatin_n, chLatin_s, chNull};
    bool declaration = name && (XMLString::equals(name, xmlns) || XMLString::startsWith(name, kXmlnsPrefix));
    if (declaration && type && !XMLString::equals(type, cdata)) tokenizedNamespaces = true;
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
    // Every parser's attributes pass here.
    std::size_t attributeCount = 0;
    while (attributes[2 * attributeCount]) ++attributeCount;
    if (attributeCount > kMaxAttributes)
        fail(detail::kTooMuchWork, "the element " + narrowUtf8(name, length) + " has " +
                                                std::to_string(attributeCount) + " attributes, more than the " +
                                                std::to_string(kMaxAttributes) + " an element may have");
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
                        gathering ? nullptr : &text, &reserveLeft};
    detail::Attrs attrs(attributes, attributeCount, *converter);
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

namespace {


// A value as a tokenized type normalises it: no leading or trailing spaces, single spaces inside.
std::u16string collapsed(const XMLCh* p) {
    std::u16string out;
    for (; *p; ++p) {
        if (*p != chSpace) out.push_back(*p);
        else if (!out.empty() && out.back() != chSpace) out.push_back(chSpace);
    }
    if (!out.empty() && out.back() == chSpace) out.pop_back();
    return out;
}

// What Xerces lets through after a DTD: an element in the reserved prefix, and two attributes
// that are one name once their namespaces are resolved. A DTD that gives a namespace declaration
// a tokenized type normalises its value, which Xerces binds unnormalised: then namespaces are
// compared as normalised.
void checkNamespaces(const XMLCh* qname, const Attributes& attrs, const Locator* where, bool tokenized) {
    auto refuse = [&](const std::string& what) {
        std::string at = where ? " (line " + std::to_string(where->getLineNumber()) + ", column " +
                                     std::to_string(where->getColumnNumber()) + ")"
                               : "";
        detail::raise(detail::kParseFatal, what + at);
    };
    if (XMLString::startsWith(qname, kXmlnsPrefix))
        refuse("the element " + detail::narrowMessage(qname) + " uses the reserved prefix xmlns");
    std::vector<std::pair<std::u16string, const XMLCh*>> names;
    for (XMLSize_t i = 0, n = attrs.getLength(); i < n; ++i) {
        const XMLCh* uri = attrs.getURI(i);
        if (uri && *uri) names.emplace_back(tokenized ? collapsed(uri) : std::u16string(uri), attrs.getLocalName(i));
    }
    if (names.size() < 2) return;
    auto order = [](const std::pair<std::u16string, const XMLCh*>& a, const std::pair<std::u16string, const XMLCh*>& b) {
        int c = a.first.compare(b.first);
        return c < 0 || (c == 0 && XMLString::compareString(a.second, b.second) < 0);
    };
    std::sort(names.begin(), names.end(), order);
    for (std::size_t i = 1; i < names.size(); ++i)
        if (!order(names[i - 1], names[i]))
            refuse("two attributes are named " + detail::narrowMessage(names[i].second) + " in the namespace " +
                   detail::narrowMessage(names[i].first.c_str()));
}

} // namespace

void SaxHandler::setDocumentLocator(const Locator* const where) { locator = where; }

void SaxHandler::startElement(const XMLCh*, const XMLCh* localname, const XMLCh* qname, const Attributes& attrs) {
    checkNamespaces(qname, attrs, locator, tokenizedNamespaces);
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

bool startsWithWideByteOrderMark(const unsigned char* p, std::size_t n) {
    if (n >= 2 && ((p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0xFF && p[1] == 0xFE))) return true;
    if (n < 4) return false;
    // The mark of UTF-32, or a declaration's "<?" in UTF-16 or UTF-32 without one.
    static const unsigned char kStarts[][4] = {
        {0, 0, 0xFE, 0xFF}, {0x3C, 0, 0x3F, 0}, {0, 0x3C, 0, 0x3F}, {0x3C, 0, 0, 0}, {0, 0, 0, 0x3C}};
    for (const auto& start : kStarts)
        if (std::memcmp(p, start, 4) == 0) return true;
    return false;
}

std::size_t untilZeroByte(const unsigned char* p, std::size_t n) {
    const void* zero = std::memchr(p, 0, n);
    return zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - p) : n;
}

std::size_t textLength(const unsigned char* p, std::size_t n) {
    return startsWithWideByteOrderMark(p, n) ? n : untilZeroByte(p, n);
}

BlockReader::BlockReader(std::FILE* f, const ReadProgress& p, InputState& state, InputCheck& check)
    : file(f), progress(p), state(state), check(check) {
    struct stat info;
    if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode)) {
        state.size = total = static_cast<std::uint64_t>(info.st_size);
        start = std::ftell(file);
    }
}

std::size_t BlockReader::read(char* buffer, std::size_t max) {
    if (ended) return 0;
    std::size_t n = std::fread(buffer, 1, max, file);
    if (n < max && std::ferror(file)) state.error = errno ? errno : EIO;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(buffer);
    if (position == 0) cutAtZero = !startsWithWideByteOrderMark(bytes, n);
    if (cutAtZero && untilZeroByte(bytes, n) < n) {
        n = untilZeroByte(bytes, n);
        ended = true;
    }
    if (n == 0) ended = true;
    check.see(bytes, n);
    if (watch) {
        watch->feed(buffer, n);
        if (ended) watch->finish();
    }
    position += n;
    state.read = position;
    if (progress) progress(position, total);
    return n;
}

bool BlockReader::rewind() {
    if (start < 0 || std::fseek(file, start, SEEK_SET) != 0) return false;
    std::clearerr(file);
    state.error = 0;
    state.read = position = 0;
    ended = false;
    check.reset();
    return true;
}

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
// expat keeps the unfinished piece of markup (a tag with its attributes, a run of text) in one
// buffer whose size doubles in an int, beside a little context before it: no piece may go
// beyond this.
constexpr std::uint64_t kExpatBuffer = std::uint64_t(1) << 30;
constexpr std::uint64_t kExpatContext = 1024;

// How many bytes go to expat next, with `pending` bytes of an unfinished piece in its buffer. A
// text in memory goes in as large parts as fit. A file is read in blocks; but expat scans an
// unfinished piece again from its start each time more bytes come, so a block is as long as what
// is pending (as far as it fits): a long value then costs linear time, not quadratic. 0 when
// nothing more fits.
std::size_t nextPart(std::uint64_t pending, const std::uint64_t* left) {
    const std::uint64_t room = pending + kExpatContext < kExpatBuffer ? kExpatBuffer - kExpatContext - pending : 0;
    const std::uint64_t want = left ? *left : std::max<std::uint64_t>(kBlock, pending);
    return static_cast<std::size_t>(std::min(want, room));
}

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
        converter.reset(new detail::TextConverter(options.encoding, memory.get()));
    } catch (const XMLException& e) {
        detail::raise(detail::kParseXmlException, detail::narrowMessage(e.getMessage()));
    } catch (const OutOfMemoryException&) {
        detail::raise(detail::kParseXmlException, "out of memory");
    }
}

void SaxHandler::begin() {
    locator = nullptr;
    reserveLeft = input.size / detail::kSmallestElement;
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
    std::size_t done = 0; // of `bytes`
    auto next = [&](char* into, std::size_t max) {
        if (reader) return reader->read(into, max);
        std::size_t n = std::min(max, length - done);
        std::memcpy(into, bytes + done, n);
        done += n;
        return n;
    };
    XML_Status status = XML_STATUS_OK;
    std::uint64_t fed = 0, pending = 0;
    bool tooLong = false;
    for (;;) {
        const std::uint64_t left = length - done;
        const std::size_t want = nextPart(pending, reader ? nullptr : &left);
        std::size_t n = 0;
        if (want > 0) {
            void* buffer = XML_GetBuffer(parser.get(), static_cast<int>(want));
            if (!buffer) {
                status = XML_STATUS_ERROR;
                break;
            }
            n = next(static_cast<char*>(buffer), want);
        } else if (reader || left > 0) {
            tooLong = true;
            status = XML_STATUS_ERROR;
            break;
        }
        const bool last = reader ? n == 0 : done == length;
        status = XML_ParseBuffer(parser.get(), static_cast<int>(n), last);
        if (status != XML_STATUS_OK || last) break;
        fed += n;
        const XML_Index at = XML_GetCurrentByteIndex(parser.get());
        pending = at < 0 ? 0 : fed - static_cast<std::uint64_t>(at);
    }
    if (run.failure) std::rethrow_exception(run.failure);
    if (status == XML_STATUS_OK && !run.refused) return true;
    if (tooLong)
        detail::raise(detail::kParseXmlException,
                      "a tag or text of the document is longer than 1 GiB, the most the parser holds at once (at line " +
                          std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")");
    if (!run.refused && XML_GetErrorCode(parser.get()) == XML_ERROR_NO_MEMORY)
        detail::raise(detail::kParseOutOfMemory, "out of memory");
    return false;
}

namespace {
std::atomic<bool> scannerFirst{true};
} // namespace

bool SaxHandler::useScanner(bool on) { return scannerFirst.exchange(on); }

void SaxHandler::prepare() {
    converter.reset(); // made from the memory of an earlier parse
    memory.reset(new platform::TrackedMemory);
    makeConverter();
    reader = Reader::None;
    memoryInput = nullptr;
    fileInput = nullptr;
    streaming = false;
}

void SaxHandler::parse(const char* bytes, std::size_t length) {
    prepare();
    const XMLByte* start = reinterpret_cast<const XMLByte*>(bytes);
    length = detail::textLength(start, length);
    edges.reset();
    edges.see(start, length);
    input = detail::InputState();
    input.size = length;
    readInTurn(bytes, length, nullptr);
}

void SaxHandler::parse(std::FILE* file) {
    prepare();
    input = detail::InputState();
    edges.reset();
    fileInput = file;
    fileStart = std::ftell(file);
    detail::BlockReader blocks(file, options.progress, input, edges);
    readInTurn(nullptr, 0, &blocks);
}

bool SaxHandler::parseWithScanner(const char* bytes, std::size_t length) {
    prepare();
    const XMLByte* start = reinterpret_cast<const XMLByte*>(bytes);
    length = detail::textLength(start, length);
    reader = Reader::Scanner;
    return detail::scanDocument(*this, bytes, length, nullptr);
}

void SaxHandler::parseWithXerces(const char* bytes, std::size_t length) {
    prepare();
    reader = Reader::Xerces;
    const XMLByte* start = reinterpret_cast<const XMLByte*>(bytes);
    edges.reset();
    edges.see(start, detail::textLength(start, length));
    xercesFromMemory(bytes, length);
    edges.judge();
}

void SaxHandler::readInTurn(const char* bytes, std::size_t length, detail::BlockReader* blocks) {
    ORVAML before(document);
    // What expat and Xerces let through at the document's edges is refused as a reading fault,
    // leaving the document as it was.
    auto judged = [&]() {
        try {
            edges.judge();
        } catch (const CException&) {
            document = before;
            throw;
        }
    };
    // A stream that cannot be read again goes to Xerces alone: keeping its bytes for a second
    // reading would hold a copy of the document in memory.
    if (!blocks || blocks->canRewind()) {
        for (Reader next : {Reader::Scanner, Reader::Expat}) {
            if (next == Reader::Scanner && !scannerFirst) continue;
            reader = next;
            bool read;
            if (next == Reader::Scanner) {
                // A failure the frame raises while the scanner feeds it (depth, work bound) is
                // left to expat, which fails the same way with today's position and objects.
                try {
                    read = detail::scanDocument(*this, bytes, length, blocks);
                } catch (const CException&) {
                    if (blocks && input.error) throw;
                    read = false;
                }
            } else {
                read = readWithExpat(bytes, length, blocks);
            }
            if (read) {
                if (next != Reader::Scanner) judged(); // the scanner checks the edges itself
                if (!blocks && options.progress) options.progress(length, length);
                return;
            }
            if (blocks && input.error) return; // reported by the caller as a read error
            document = before;
            if (blocks && !blocks->rewind()) {
                input.error = errno ? errno : EIO;
                return;
            }
        }
    }
    reader = Reader::Xerces;
    if (blocks) {
        if (!blocks->canRewind()) {
            // A stream that cannot be read again is searched for a bad byte as Xerces reads it.
            streamed = detail::BadUtf8Finder();
            streaming = true;
            blocks->watchWith(streamed);
        }
        std::unique_ptr<FileSource> source;
        try {
            source.reset(new (memory.get()) FileSource(*blocks, memory.get()));
        } catch (const XMLException& e) {
            detail::raise(detail::kInputPreparation, detail::narrowMessage(e.getMessage()));
        }
        run(*source);
        if (input.error) return;
    } else {
        xercesFromMemory(bytes, length);
    }
    judged();
}

void SaxHandler::xercesFromMemory(const char* bytes, std::size_t length) {
    const XMLByte* start = reinterpret_cast<const XMLByte*>(bytes);
    length = detail::textLength(start, length);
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
    if (options.progress) options.progress(length, length);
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
        tokenizedNamespaces = false;
        locator = nullptr;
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
