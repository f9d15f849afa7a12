// Where each failure of the library is raised, and the narrowing of the XML library's messages.
#ifndef ORVAML_ERRORS_H
#define ORVAML_ERRORS_H

#include <string>

#include "CException.h"

namespace LUMO {
namespace detail {

struct ErrorPlace {
    int code;
    const char* file;
    int line;
};

constexpr ErrorPlace kPlatformStart{ERROR_PLATFORM_START, "src/ORVAML", 76};
constexpr ErrorPlace kParseError{ERROR_PARSE, "src/SaxHandler", 88};
constexpr ErrorPlace kParseSaxException{ERROR_PARSE, "src/SaxHandler", 1881};
constexpr ErrorPlace kParseFatal{ERROR_PARSE_FATAL, "src/SaxHandler", 93};
constexpr ErrorPlace kParseXmlException{ERROR_PARSE_XML, "src/SaxHandler", 1887};
constexpr ErrorPlace kInputPreparation{ERROR_INPUT_PREPARATION, "src/ORVAML", 198};
constexpr ErrorPlace kFileRead{ERROR_FILE_READ, "src/ORVAML", 217};
constexpr ErrorPlace kOutputContext{ERROR_OUTPUT_CONTEXT, "src/ORVAMLOutput", 53};
constexpr ErrorPlace kFileWrite{ERROR_FILE_WRITE, "src/ORVAML", 266};
constexpr ErrorPlace kTooDeep{ERROR_TOO_DEEP, "src/SaxHandler", 112};
// Memory ran out: a parse fails with 103, a write with 106, every other operation with 109.
constexpr ErrorPlace kParseOutOfMemory = kParseXmlException;
constexpr ErrorPlace kWriteOutOfMemory = kOutputContext;
constexpr ErrorPlace kOutOfMemory{ERROR_OUT_OF_MEMORY, "src/ORVAML", 120};
constexpr ErrorPlace kTooMuchWork{ERROR_TOO_MUCH_WORK, "src/SaxHandler", 130};

[[noreturn]] void raise(const ErrorPlace& place, const std::string& message);
// For a message that names a file: the text around the name is converted like any message, and a
// name that is valid UTF-8 is inserted as it is (it would not survive that conversion).
[[noreturn]] void raiseNaming(const ErrorPlace& place, const std::string& before, const std::string& name,
                              const std::string& after = std::string());

// Called from a catch (...) at an entry point: when the exception being handled says memory ran
// out (std::bad_alloc, std::length_error, the XML library's OutOfMemoryException), throws
// CException "out of memory" at `place`; anything else goes on unchanged.
[[noreturn]] void rethrowOutOfMemoryAs(const ErrorPlace& place);

// Each 16-bit unit of a message becomes one byte; a unit above 0xFF becomes "@".
std::string narrowMessage(const char16_t* text);

} // namespace detail
} // namespace LUMO

#endif
