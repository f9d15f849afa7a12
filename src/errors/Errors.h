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
// A failure at a place in the document: `message` is the whole text (it names the position),
// `reason` the cause alone; both are converted like any message.
[[noreturn]] void raiseAt(const ErrorPlace& place, const std::string& message, const std::string& reason, int line,
                          int column);
// A failure of the file `path`: the message is `before`, the path and `after`. The text around the
// path is converted like any message; the path never is (a conversion would turn bytes that are not
// UTF-8 into other characters): its valid UTF-8 is kept and any other byte shown as \xNN. The
// exception carries the path as given, `reason` and the system's error number `systemError`.
[[noreturn]] void raiseFile(const ErrorPlace& place, const std::string& before, const std::string& path,
                            const std::string& after, const std::string& reason, int systemError);
// The same for a system error: `after` is ": " and the system's reason.
[[noreturn]] void raiseFile(const ErrorPlace& place, const std::string& before, const std::string& path,
                            int systemError);
// A failure of the path itself, whose message does not name it.
[[noreturn]] void raiseForPath(const ErrorPlace& place, const std::string& message, const std::string& path);

// Fills what only a caller further out knows into an exception on its way.
struct ErrorAccess {
    // The first position given stands: it is the innermost.
    static void locate(CException& e, int line, int column);
    static void setSource(CException& e, const std::string& path);
    // `reason` is converted like a message.
    static void setReason(CException& e, const std::string& reason, int systemError = 0);
};

// Called from a catch (...) at an entry point: when the exception being handled says memory ran
// out (std::bad_alloc, std::length_error, the XML library's OutOfMemoryException), throws
// CException "out of memory" at `place`; anything else goes on unchanged.
[[noreturn]] void rethrowOutOfMemoryAs(const ErrorPlace& place);

// Each 16-bit unit of a message becomes one byte; a unit above 0xFF becomes "@".
std::string narrowMessage(const char16_t* text);

} // namespace detail
} // namespace LUMO

#endif
