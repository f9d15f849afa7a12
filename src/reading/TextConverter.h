// Turns the parser's 16-bit text into narrow strings in the document's encoding.
#ifndef ORVAML_READING_TEXT_CONVERTER_H
#define ORVAML_READING_TEXT_CONVERTER_H

#include <memory>
#include <string>

#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

namespace LUMO {
namespace detail {

// One buffer reused for every value; the formatter (no escaping, unrepresentable characters
// replaced) is the reference, and text it would pass through unchanged skips it.
class TextConverter {
public:
    // Throws the XML library's exception for an encoding it does not know, and CException 103
    // for one that cannot hold strings (vocab/Encodings.h). The XML library's objects come from
    // `memory`.
    TextConverter(const std::string& encoding, xercesc::MemoryManager* memory);
    const std::string& convert(const XMLCh* text);
    // The same conversion into a buffer of its own, so that a value already converted stays.
    const std::string& convertName(const XMLCh* text);

private:
    void slow(const XMLCh* text);

    std::unique_ptr<xercesc::MemBufFormatTarget> target;
    std::unique_ptr<xercesc::XMLFormatter> formatter;
    bool asciiCompatible = false;
    bool utf8 = false;
    bool windows1250 = false;
    std::string out;
    std::string name;
};

} // namespace detail
} // namespace LUMO

#endif
