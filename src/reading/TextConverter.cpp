/*
 * Converts parser text, given as 16-bit units or UTF-8, to the bytes of one target encoding, with
 * shortcuts where those bytes are known beforehand. The constructor probes the formatter with
 * sample text and sets the flags that choose the road for later calls; what no shortcut covers
 * goes through slow(), which runs the formatter and collects its output. Results are references to
 * buffers that later calls overwrite, so a caller must copy what it wants to keep.
 */
#include "reading/TextConverter.h"

#include <cstdint>
#include <cstring>

#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUniDefs.hpp>

#include "errors/Errors.h"
#include "platform/Platform.h"
#include "vocab/Encodings.h"

XERCES_CPP_NAMESPACE_USE

namespace LUMO {
namespace detail {

TextConverter::TextConverter(const std::string& encoding, MemoryManager* memory)
    : target(new (memory) MemBufFormatTarget(1023, memory)),
      formatter(new (memory) XMLFormatter(encoding.c_str(), target.get(), XMLFormatter::NoEscapes,
                                          XMLFormatter::UnRep_Replace, memory)),
      windows1250(encoding == "windows-1250") {
    const XMLCh letter[] = {chLatin_A, chNull};
    formatter->formatBuf(letter, 1, XMLFormatter::NoEscapes, XMLFormatter::UnRep_Replace);
    bool zeroBytes = std::memchr(target->getRawBuffer(), 0, target->getLen()) != nullptr;
    target->reset();
    std::string why = whyTextCannotBeHeld(encoding, zeroBytes);
    if (!why.empty()) raise(kParseXmlException, why);
    XMLCh ascii[0x80];
    for (int c = 1; c < 0x80; ++c) ascii[c - 1] = static_cast<XMLCh>(c);
    ascii[0x7F] = 0;
    slow(ascii);
    // Never true for windows-1250: slow() has turned byte 0x1A into '?', so all its text takes the
    // formatter's road.
    asciiCompatible = out.size() == 0x7F;
    for (std::size_t i = 0; asciiCompatible && i < out.size(); ++i)
        asciiCompatible = static_cast<unsigned char>(out[i]) == i + 1;
    // Characters of two, three and four UTF-8 bytes; only an exact match of all nine bytes sets
    // utf8.
    const XMLCh sample[] = {0xE9, 0x20AC, 0xD834, 0xDD1E, 0};
    slow(sample);
    utf8 = asciiCompatible && out == "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
    out.clear();
}

const std::string& TextConverter::convert(const XMLCh* text) {
    out.clear();
    if (!text) return out;
    const XMLCh* p = text;
    if (windows1250) {
        slow(singlePairs(text)); // it alone replaces the substitution byte
        return out;
    }
    if (asciiCompatible) {
        for (; *p && *p < 0x80; ++p) out.push_back(static_cast<char>(*p));
        if (!*p) return out;
    }
    if (utf8) {
        for (; *p; ++p) {
            std::uint32_t c = *p;
            if (c >= 0xD800 && c <= 0xDFFF) {
                // A lone surrogate: let the formatter decide.
                if (c > 0xDBFF || p[1] < 0xDC00 || p[1] > 0xDFFF) break;
                // For the pair 0xD834, 0xDD1E: 0x10000 + 0xD000 + 0x11E = 0x1D11E.
                c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
                ++p;
            }
            platform::appendUtf8(out, c);
        }
        if (!*p) return out;
    }
    // slow() clears out, so the text is converted again from its start, not from p. UTF-8 can hold
    // pairs, so they stay whole there.
    slow(utf8 ? text : singlePairs(text));
    return out;
}

const std::string& TextConverter::convert(const char* text, std::size_t length) {
    if (keepsAscii(text, length)) {
        out.assign(text, length);
        return out;
    }
    wide.clear();
    forEachCodePoint(text, length, [&](unsigned c) {
        if (c >= 0x10000) {
            // U+1D11E less 0x10000 is 0xD11E: its upper bits, 0x34, give 0xD834 and its low ten
            // bits, 0x11E, give 0xDD1E.
            wide.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(c));
        }
    });
    return convert(wide.c_str());
}

const std::string& TextConverter::convertName(const char* text, std::size_t length) {
    // Lends name's buffer to convert(), which writes to out; the second swap puts the earlier
    // value back in out.
    out.swap(name);
    convert(text, length);
    out.swap(name);
    return name;
}

// A character beyond 16 bits is one character: where the encoding cannot hold it (every one but
// UTF-8), it is replaced once, not once for each half of its pair.
const XMLCh* TextConverter::singlePairs(const XMLCh* text) {
    auto pairAt = [&](const XMLCh* p) { return p[0] >= 0xD800 && p[0] <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF; };
    const XMLCh* p = text;
    while (*p && !pairAt(p)) ++p;
    if (!*p) return text;
    // Built apart from wide because text may point into wide itself, which is replaced only after
    // the last read.
    std::u16string single(text, p);
    for (; *p; ++p) {
        if (pairAt(p)) {
            single.push_back(0xFFFD);
            ++p;
        } else {
            single.push_back(*p);
        }
    }
    wide.swap(single);
    return wide.c_str();
}

void TextConverter::slow(const XMLCh* text) {
    out.clear();
    XMLSize_t length = XMLString::stringLen(text);
    try {
        formatter->formatBuf(text, length, XMLFormatter::NoEscapes, XMLFormatter::UnRep_Replace);
    } catch (...) {
        // Keep what the formatter produced before it gave up.
    }
    const char* bytes = reinterpret_cast<const char*>(target->getRawBuffer());
    std::size_t len = target->getLen();
    if (const void* zero = std::memchr(bytes, 0, len)) len = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes);
    out.assign(bytes, len);
    // Without this, the next conversion would begin with these bytes.
    target->reset();
    if (windows1250)
        for (char& c : out)
            if (c == '\x1A') c = '?';
}

} // namespace detail
} // namespace LUMO
