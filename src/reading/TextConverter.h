// Turns the parser's text into narrow strings in the document's encoding.
#ifndef ORVAML_READING_TEXT_CONVERTER_H
#define ORVAML_READING_TEXT_CONVERTER_H

#include <cstddef>
#include <memory>
#include <string>

#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

namespace LUMO {
namespace detail {

// Calls each(code point) for the UTF-8 text the parsers hand over: well-formed, so each sequence
// is decoded by its lead byte (an encoded surrogate gives its own 16-bit unit back).
template <class F>
void forEachCodePoint(const char* text, std::size_t length, F each) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    while (p < end) {
        unsigned c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (more) c &= 0x3Fu >> more;
        for (; more && p < end; --more) c = (c << 6) | (*p++ & 0x3Fu);
        each(c);
    }
}

// One buffer reused for every value; the formatter (no escaping, unrepresentable characters
// replaced) is the reference, and text it would pass through unchanged skips it.
class TextConverter {
public:
    // Throws the XML library's exception for an encoding it does not know, and CException 103
    // for one that cannot hold strings (vocab/Encodings.h). The XML library's objects come from
    // `memory`.
    TextConverter(const std::string& encoding, xercesc::MemoryManager* memory);
    const std::string& convert(const XMLCh* text);
    // UTF-8 text: converted as the same characters in 16 bits would be.
    const std::string& convert(const char* text, std::size_t length);
    // The same conversion into a buffer of its own, so that a value already converted stays.
    const std::string& convertName(const char* text, std::size_t length);
    // Whether `text` converts to its own bytes.
    bool keepsAscii(const char* text, std::size_t length) const {
        if (utf8) return true;
        if (!asciiCompatible) return false;
        for (std::size_t i = 0; i < length; ++i)
            if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
        return true;
    }

private:
    void slow(const XMLCh* text);
    const XMLCh* singlePairs(const XMLCh* text);

    std::unique_ptr<xercesc::MemBufFormatTarget> target;
    std::unique_ptr<xercesc::XMLFormatter> formatter;
    bool asciiCompatible = false;
    bool utf8 = false;
    bool windows1250 = false;
    std::string out;
    std::string name;
    std::u16string wide; // UTF-8 text on its way through the formatter
};

} // namespace detail
} // namespace LUMO

#endif
