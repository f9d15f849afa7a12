// Where each failure of the library is raised, and the narrowing of the XML library's messages.
#ifndef ORVAML_ERRORS_H
#define ORVAML_ERRORS_H

#include <string>

namespace LUMO {
namespace detail {

struct ErrorPlace {
    int code;
    const char* file;
    int line;
};

constexpr ErrorPlace kPlatformStart{100, "src/ORVAML", 76};
constexpr ErrorPlace kParseError{101, "src/SaxHandler", 88};
constexpr ErrorPlace kParseSaxException{101, "src/SaxHandler", 1881};
constexpr ErrorPlace kParseFatal{102, "src/SaxHandler", 93};
constexpr ErrorPlace kParseXmlException{103, "src/SaxHandler", 1887};
constexpr ErrorPlace kInputPreparation{104, "src/ORVAML", 198};
constexpr ErrorPlace kFileRead{105, "src/ORVAML", 217};
constexpr ErrorPlace kOutputContext{106, "src/ORVAMLOutput", 53};
constexpr ErrorPlace kFileWrite{107, "src/ORVAML", 266};
constexpr ErrorPlace kTooDeep{108, "src/SaxHandler", 112};

[[noreturn]] void raise(const ErrorPlace& place, const std::string& message);

// Each 16-bit unit of a message becomes one byte; a unit above 0xFF becomes "@".
std::string narrowMessage(const char16_t* text);

} // namespace detail
} // namespace LUMO

#endif
