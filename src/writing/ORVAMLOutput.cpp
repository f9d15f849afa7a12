// The output context and the print primitives.
#include "ORVAMLOutput.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUniDefs.hpp>

#include "ORVAMLUtil.h"
#include "errors/Errors.h"
#include "platform/Platform.h"
#include "vocab/Encodings.h"
#include "vocab/Numbers.h"
#include "writing/OutputContext.h"

XERCES_CPP_NAMESPACE_USE

namespace LUMO {

namespace {

const XMLCh kUtf8[] = {chLatin_U, chLatin_T, chLatin_F, chDash, chDigit_8, chNull};
// A transcoder converts at most this many bytes at a time: it keeps an offset for each character
// in a table of this size.
constexpr std::size_t kTranscoderBlock = 16384;
const XMLCh kVersion[] = {chDigit_1, chPeriod, chDigit_0, chNull};

// What the formatter's standard escaping gives for a byte, or null when it keeps it.
inline const char* escapeOf(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    default: return nullptr;
    }
}

// Beyond the formatter: an attribute value keeps its tabs and line ends only as character
// references (a parser turns raw ones into spaces).
inline const char* lineEndEscapeOf(char c) {
    switch (c) {
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return nullptr;
    }
}

inline const char* noEscapeOf(char) { return nullptr; }

inline const char* attributeEscapeOf(char c) {
    const char* e = lineEndEscapeOf(c);
    return e ? e : escapeOf(c);
}

// Characters that XML 1.0 cannot carry at all (most control characters, U+FFFE, U+FFFF, lone
// surrogates: a substitution byte of the in-memory encoding is one of them) are written as "?",
// so that a written document always reads back.
inline bool representable(unsigned c) {
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    return c != 0xFFFE && c != 0xFFFF;
}

// The length of the ill-formed sequence at `s` (of `n` bytes) that one replacement character
// stands for: the longest start of a well-formed character there, at least one byte, following
// the usual maximal-subpart rule; 0 when a well-formed character starts there.
std::size_t illFormedLength(const unsigned char* s, std::size_t n) {
    const unsigned char c = s[0];
    if (c < 0x80) return 0;
    std::size_t need;
    unsigned char low = 0x80, high = 0xBF; // the range of the byte after the lead
    if (c >= 0xC2 && c <= 0xDF) need = 1;
    else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    std::size_t k = 1;
    for (; k <= need && k < n; ++k) {
        if (s[k] < low || s[k] > high) return k;
        low = 0x80, high = 0xBF;
    }
    return k > need ? 0 : k;
}

// UTF-8 held as UTF-8 made writable: each ill-formed sequence becomes one U+FFFD and each
// character XML cannot carry (a zero byte among them) one "?"; the rest is kept.
std::string repairedUtf8(const char* s, std::size_t n) {
    std::string out;
    out.reserve(n + 8);
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    for (std::size_t i = 0; i < n;) {
        if (std::size_t bad = illFormedLength(u + i, n - i)) {
            out.append("\xEF\xBF\xBD");
            i += bad;
            continue;
        }
        std::uint32_t cp = 0;
        std::size_t k = platform::utf8CharLength(s + i, n - i, cp);
        if (representable(cp)) out.append(s + i, k);
        else out.push_back('?');
        i += k;
    }
    return out;
}

// Bytes that are the same character in every encoding that passes ASCII through.
inline bool plainAscii(unsigned char c) { return (c >= 0x20 && c < 0x80) || c == '\t' || c == '\n' || c == '\r'; }

template <const char* (*escapeOf)(char)>
void appendEscaped(ByteBuffer& out, const char* s, std::size_t n) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char* e = escapeOf(s[i]);
        if (!e) continue;
        out.append(s + run, i - run);
        out.append(e);
        run = i + 1;
    }
    out.append(s + run, n - run);
}

// For each escape (none, attribute, line ends), the bytes copied as they are in every
// ASCII-compatible encoding: printable ASCII less the ones that escape gives references.
struct PlainBytes {
    bool plain[3][256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c < 0x80; ++c) {
            plain[0][c] = plain[2][c] = true;
            plain[1][c] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
        }
    }
};
constexpr PlainBytes kPlain;

// Whether the transcoder writes a letter with a zero byte (the UTF-16 and UTF-32 families).
bool writesZeroBytes(XMLTranscoder& transcoder) {
    const XMLCh letter[] = {chLatin_A, chNull};
    XMLByte bytes[16] = {};
    XMLSize_t eaten = 0, n = 0;
    try {
        n = transcoder.transcodeTo(letter, 1, bytes, sizeof bytes, eaten, XMLTranscoder::UnRep_RepChar);
    } catch (...) {
        return false;
    }
    return std::memchr(bytes, 0, n) != nullptr;
}

} // namespace

ORVAMLOutput::Impl::Impl(const std::string& encoding) : encodingName(encoding) {
    if (!platform::startedAtLoad()) detail::raise(detail::kPlatformStart, "the XML platform could not be started");
    platform::xmlStart();
    started = true;
    // Whatever fails below, memory running out included, gives back what was made and the
    // platform start: a constructor that throws is never followed by its destructor.
    struct Undo {
        Impl* self;
        ~Undo() {
            if (self) self->release();
        }
    } undo{this};
    try {
        target = new (&memory) MemBufFormatTarget(1023, &memory);
        formatter = new (&memory)
            XMLFormatter(kUtf8, kVersion, target, XMLFormatter::NoEscapes, XMLFormatter::UnRep_Fail, &memory);
        XMLTransService::Codes res = XMLTransService::Ok;
        transcoder = XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encoding.c_str(), res, kTranscoderBlock, &memory);
    } catch (const XMLException& e) {
        std::string message = detail::narrowMessage(e.getMessage());
        release();
        detail::raise(detail::kOutputContext, message);
    }
    if (!transcoder) {
        release();
        detail::raise(detail::kOutputContext, "no transcoder for the encoding " + encoding);
    }
    std::string why = detail::whyTextCannotBeHeld(encoding, writesZeroBytes(*transcoder));
    if (!why.empty()) {
        release();
        detail::raise(detail::kOutputContext, why);
    }
    // Learn from a transcoder of the same encoding which text may bypass it (a separate one, so
    // that no conversion state is left behind in the one that writes).
    XMLTransService::Codes res = XMLTransService::Ok;
    std::unique_ptr<XMLTranscoder> probe(
        XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encoding.c_str(), res, kTranscoderBlock, &memory));
    if (!probe) {
        undo.self = nullptr;
        return;
    }
    std::string ascii;
    for (int c = 1; c < 0x80; ++c) ascii.push_back(static_cast<char>(c));
    const char utf8Sample[] = "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"; // é € U+1D11E
    const XMLCh utf8Units[] = {0xE9, 0x20AC, 0xD834, 0xDD1E};
    std::vector<XMLCh> got(ascii.size() + 1);
    std::vector<unsigned char> gotSizes(ascii.size() + 1);
    XMLSize_t eaten = 0;
    try {
        XMLSize_t n = probe->transcodeFrom(reinterpret_cast<const XMLByte*>(ascii.data()), ascii.size(),
                                                got.data(), ascii.size(), eaten, gotSizes.data());
        asciiCompatible = n == ascii.size() && eaten == ascii.size();
        for (XMLSize_t i = 0; asciiCompatible && i < n; ++i) asciiCompatible = got[i] == XMLCh(i + 1);
        n = probe->transcodeFrom(reinterpret_cast<const XMLByte*>(utf8Sample), sizeof utf8Sample - 1,
                                      got.data(), got.size(), eaten, gotSizes.data());
        utf8 = asciiCompatible && n == 4 && eaten == sizeof utf8Sample - 1;
        for (XMLSize_t i = 0; utf8 && i < n; ++i) utf8 = got[i] == utf8Units[i];
    } catch (...) {
        // Such an encoding simply never takes the fast road.
    }
    undo.self = nullptr;
}

ORVAMLOutput::Impl::~Impl() { release(); }

void ORVAMLOutput::Impl::release() {
    if (!started) return;
    started = false;
    delete formatter;
    delete target;
    delete transcoder;
    formatter = nullptr;
    target = nullptr;
    transcoder = nullptr;
    platform::xmlStop();
}

bool ORVAMLOutput::Impl::passesThrough(const char* s, std::size_t n) const {
    if (!asciiCompatible) return false;
    bool ascii = true;
    for (std::size_t i = 0; i < n && ascii; ++i) ascii = plainAscii(static_cast<unsigned char>(s[i]));
    if (ascii) return true;
    if (!utf8 || !platform::isValidUtf8(s, n)) return false;
    // Valid UTF-8 passes unless it holds a character XML cannot carry.
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 && !plainAscii(c)) return false;
        if (c == 0xEF && i + 2 < n && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xBE)
            return false;
    }
    return true;
}

void ByteBuffer::grow(std::size_t n) {
    std::size_t want = std::max(bytes.size() * 2, std::max(len + n, std::size_t(4096)));
    bytes.resize(want);
}

// What passesThrough and appendEscaped give together, in one pass over UTF-8 held as UTF-8 from
// `from` on (the bytes before it are plain): false, with nothing written, when the text holds a
// zero byte, a control character, bytes that are not UTF-8, U+FFFE or U+FFFF.
template <const char* (*escapeOf)(char)>
bool ORVAMLOutput::Impl::appendUtf8(const char* s, std::size_t n, std::size_t from, const bool* plain) {
    const std::size_t mark = into->size();
    std::size_t run = 0, i = from;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (plain[c]) {
            ++i;
            continue;
        }
        if (c < 0x80) {
            if (const char* e = escapeOf(s[i])) {
                into->append(s + run, i - run);
                into->append(e);
                run = i + 1;
            } else if (!plainAscii(c)) {
                into->truncate(mark);
                return false;
            }
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t k = platform::utf8CharLength(s + i, n - i, cp);
        if (k == 0 || cp == 0xFFFE || cp == 0xFFFF) {
            into->truncate(mark);
            return false;
        }
        i += k;
    }
    into->append(s + run, n - run);
    return true;
}

void ORVAMLOutput::Impl::text(const char* s, std::size_t n, Escape escape) {
    // Most text is printable ASCII that needs no escape: copied in one piece.
    if (asciiCompatible) {
        const bool* plain = kPlain.plain[static_cast<int>(escape)];
        std::size_t i = 0;
        while (i < n && plain[static_cast<unsigned char>(s[i])]) ++i;
        if (i == n) return into->append(s, n);
        if (utf8) {
            bool done = false;
            switch (escape) {
            case Escape::none: done = appendUtf8<noEscapeOf>(s, n, i, plain); break;
            case Escape::attribute: done = appendUtf8<attributeEscapeOf>(s, n, i, plain); break;
            case Escape::lineEnds: done = appendUtf8<lineEndEscapeOf>(s, n, i, plain); break;
            }
            if (done) return;
        }
    }
    if (n == 0) return;
    if (utf8) {
        // What is left is not well-formed or holds what XML cannot carry: repaired, it passes.
        const std::string repaired = repairedUtf8(s, n);
        if (repaired.size() != n || repaired.compare(0, n, s, n) != 0) return text(repaired.data(), repaired.size(), escape);
    }
    if (passesThrough(s, n)) {
        switch (escape) {
        case Escape::none: into->append(s, n); break;
        case Escape::attribute: appendEscaped<attributeEscapeOf>(*into, s, n); break;
        case Escape::lineEnds: appendEscaped<lineEndEscapeOf>(*into, s, n); break;
        }
        return;
    }
    slow(s, n, escape);
}

// Converts the bytes into `units` and gives their count, a block at a time. A byte the
// transcoder gives up on becomes one U+FFFD and the text after it is converted on; the
// transcoder does not say where it stopped, so the longest start that converts is searched for,
// and after such a byte the next one is tried alone, the pieces doubling from there, so that a
// run of them costs one failed call a byte.
std::size_t ORVAMLOutput::Impl::decode(const char* s, std::size_t n) {
    const XMLByte* bytes = reinterpret_cast<const XMLByte*>(s);
    std::size_t done = 0, produced = 0, piece = kTranscoderBlock;
    auto convert = [&](std::size_t len, XMLSize_t& got, XMLSize_t& eaten) {
        try {
            got = transcoder->transcodeFrom(bytes + done, len, units.data() + produced, len, eaten,
                                            sizes.data() + produced);
            return true;
        } catch (...) {
            return false;
        }
    };
    while (done < n) {
        const std::size_t len = std::min(piece, n - done);
        XMLSize_t got = 0, eaten = 0;
        if (convert(len, got, eaten)) {
            produced += got;
            done += eaten;
            if (eaten == 0) {
                // Bytes held back at the end (a character cut short) stand for one replacement.
                units[produced++] = 0xFFFD;
                break;
            }
            piece = std::min(piece * 2, kTranscoderBlock);
            continue;
        }
        std::size_t good = 0, bad = len;
        while (bad - good > 1) {
            std::size_t mid = good + (bad - good) / 2;
            (convert(mid, got, eaten) ? good : bad) = mid;
        }
        if (good > 0 && convert(good, got, eaten)) {
            produced += got;
            done += eaten;
            if (eaten > 0 && eaten < good) continue; // the start of a character held back: converted with what follows
        }
        units[produced++] = 0xFFFD;
        ++done;
        piece = 1;
    }
    // A transcoder may also keep the start of a cut character for the next text (the fixed text
    // of the format included): a line feed, which continues no character, makes it give that up
    // here; the line feed itself is dropped. Where 0x0A is no line feed, nothing was held.
    const XMLByte lineFeed = '\n';
    XMLSize_t got = 0, eaten = 0;
    try {
        got = transcoder->transcodeFrom(&lineFeed, 1, units.data() + produced, 8, eaten, sizes.data() + produced);
    } catch (...) {
    }
    if (got > 0 && units[produced + got - 1] == chLF) produced += got - 1;
    return produced;
}

void ORVAMLOutput::Impl::slow(const char* s, std::size_t n, Escape escape) {
    if (!transcoder || n == 0) return;
    std::size_t cap = n * 4 + 8;
    if (units.size() < cap) {
        units.assign(cap, 0);
        sizes.assign(cap, 0);
    }
    std::size_t produced = decode(s, n);
    if (produced == 0) return;
    for (XMLSize_t i = 0; i < produced; ++i) {
        XMLCh c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < produced && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            ++i; // a pair
            continue;
        }
        if (!representable(c) || (c >= 0xD800 && c <= 0xDFFF)) units[i] = chQuestion;
    }
    // The formatter writes the runs between tabs and line ends; those get references of their own.
    XMLFormatter::EscapeFlags flags = escape == Escape::attribute ? XMLFormatter::StdEscapes : XMLFormatter::NoEscapes;
    XMLSize_t run = 0;
    for (XMLSize_t i = 0; i <= produced; ++i) {
        const char* ref = nullptr;
        if (i < produced) {
            if (escape == Escape::none || units[i] >= 0x20) continue;
            ref = lineEndEscapeOf(static_cast<char>(units[i]));
        }
        try {
            if (i > run) formatter->formatBuf(units.data() + run, i - run, flags, XMLFormatter::UnRep_Fail);
        } catch (...) {
        }
        drain();
        if (ref) into->append(ref);
        run = i + 1;
    }
}

void ORVAMLOutput::Impl::drain() {
    const char* out = reinterpret_cast<const char*>(target->getRawBuffer());
    std::size_t len = target->getLen();
    if (const void* zero = std::char_traits<char>::find(out, len, '\0'))
        len = static_cast<std::size_t>(static_cast<const char*>(zero) - out);
    into->append(out, len);
    target->reset();
}

ORVAMLOutput::ORVAMLOutput(const std::string& encodingName) try : d(new Impl(encodingName)) {
} catch (...) {
    detail::rethrowOutOfMemoryAs(detail::kWriteOutOfMemory);
}

ORVAMLOutput::~ORVAMLOutput() = default;

const std::string& ORVAMLOutput::getEncodingName() const { return d->encodingName; }

void ORVAMLOutput::setLossless(bool on) { d->lossless = on; }

bool ORVAMLOutput::getLossless() const { return d->lossless; }

// ---- element writer helpers

// An encoding that does not pass ASCII through: the digits go through the transcoder.
void XmlWriter::slowNumber(Fixed name, Fixed prefix, int value) {
    open(name);
    std::string digits(prefix.n + 11, ' ');
    digits.resize(static_cast<std::size_t>(putReference(&digits[0], prefix, value) - digits.data()));
    ctx.fixed(digits.data(), digits.size());
    ctx.fixed("\"");
}

void XmlWriter::tuple(Fixed name, Fixed prefix, const std::vector<int>& values) {
    if (values.empty()) return;
    open(name);
    if (!ctx.asciiCompatible) {
        std::string digits(prefix.n + 12, ' ');
        for (std::size_t i = 0; i < values.size(); ++i) {
            char* p = &digits[0];
            if (i) *p++ = ' ';
            ctx.fixed(digits.data(), static_cast<std::size_t>(putReference(p, prefix, values[i]) - digits.data()));
        }
    } else {
        char* p = ctx.into->room(values.size() * (prefix.n + 12));
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) *p++ = ' ';
            p = putReference(p, prefix, values[i]);
        }
        ctx.into->setEnd(p);
    }
    ctx.fixed("\"");
}

void XmlWriter::preEscaped(Fixed name, const std::string& value) {
    if (value.empty()) return;
    open(name);
    ctx.text(ORVAMLUtil::encodeForXml(value), ORVAMLOutput::Impl::Escape::lineEnds);
    ctx.fixed("\"", 1);
}

void XmlWriter::charData(const std::string& value) {
    std::string escaped = ORVAMLUtil::encodeForXml(value);
    if (ctx.lossless) {
        for (std::size_t at = escaped.find('\r'); at != std::string::npos; at = escaped.find('\r', at))
            escaped.replace(at, 1, "&#13;");
    }
    ctx.text(escaped, ORVAMLOutput::Impl::Escape::none);
}

// ---- the public print primitives

namespace {

using Escape = ORVAMLOutput::Impl::Escape;

ORVAMLOutput::Impl& implOf(void* context) { return static_cast<ORVAMLOutput*>(context)->impl(); }

} // namespace

// Each primitive hands its text to the stream when its writer ends, so a caller's own toXML may
// mix the primitives with writes of its own.

void ORVAMLUtil::printStartElement(const std::string& name, std::ostream& out, void* context) {
    XmlWriter w(out, context);
    ORVAMLOutput::Impl& ctx = implOf(context);
    ctx.fixed("<", 1);
    ctx.text(name, Escape::none);
}

void ORVAMLUtil::printAttribute(const std::string& name, const std::string& value, std::ostream& out, void* context,
                                bool writeIfEmpty, bool preEscaped) {
    if (value.empty() && !writeIfEmpty) return;
    XmlWriter w(out, context);
    ORVAMLOutput::Impl& ctx = implOf(context);
    ctx.fixed(" ", 1);
    if (preEscaped) {
        ctx.text(encodeForXml(name), Escape::none);
        ctx.fixed("=\"", 2);
        ctx.text(encodeForXml(value), Escape::lineEnds);
    } else {
        ctx.text(name, Escape::none);
        ctx.fixed("=\"", 2);
        ctx.text(value, Escape::attribute);
    }
    ctx.fixed("\"", 1);
}

void ORVAMLUtil::printAttribute(const std::string& name, bool value, std::ostream& out, void* context) {
    XmlWriter w(out, context);
    ORVAMLOutput::Impl& ctx = implOf(context);
    ctx.fixed(" ", 1);
    ctx.text(name, Escape::none);
    ctx.fixed(value ? "=\"1\"" : "=\"0\"", 4);
}

void ORVAMLUtil::printCloseTag(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.close();
}

void ORVAMLUtil::printEndElement(std::ostream& out, void* context) {
    XmlWriter w(out, context);
    w.endEmpty();
}

void ORVAMLUtil::printEndElement(const std::string& name, std::ostream& out, void* context) {
    XmlWriter w(out, context);
    ORVAMLOutput::Impl& ctx = implOf(context);
    ctx.fixed("</", 2);
    ctx.text(name, Escape::none);
    ctx.fixed(">\n", 2);
}

void ORVAMLUtil::printValue(const std::string& text, std::ostream& out, void* context) {
    XmlWriter w(out, context);
    ORVAMLOutput::Impl& ctx = implOf(context);
    ctx.text(text, Escape::none);
}

void ORVAMLUtil::printComment(std::string text, std::ostream& out, void* context) {
    if (text.empty()) return;
    XmlWriter w(out, context);
    ORVAMLOutput::Impl& ctx = implOf(context);
    ctx.fixed("<!--", 4);
    ctx.text(text, Escape::none);
    ctx.fixed("-->\n", 4);
}

std::string ORVAMLUtil::encodeForXml(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        const char* e = escapeOf(c);
        if (e)
            out.append(e);
        else
            out.push_back(c);
    }
    return out;
}

} // namespace LUMO
