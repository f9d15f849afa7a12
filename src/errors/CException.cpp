/*
 * Builds the exceptions the library throws and turns a failure into one. The constructors store
 * the code and line, then compose converts the text, adds the process's memory figures and caches
 * the full line that what() returns. The raise functions create an exception from an ErrorPlace;
 * those that know more fill in reason, source or position through ErrorAccess before throwing.
 * These later additions leave the composed message unchanged, so whatever it must show has to be
 * in the text given to the constructor.
 */
#include "CException.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include <unicode/ucnv.h>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "ORVAMLUtil.h"
#include "errors/Errors.h"
#include "platform/Platform.h"
#include "vocab/Encodings.h"

namespace LUMO {

namespace {

// Converts from the installation's default encoding to UTF-8; when a converter cannot be
// opened the message is kept as it is. A default encoding that cannot hold strings (UTF-16, say)
// would turn the library's own text into other characters: windows-1252 stands in for it.
std::string toUtf8(const std::string& message) {
    if (message.empty()) return message;
    // One status serves all the calls: ICU functions return at once when it already holds a
    // failure, so a single check before converting is enough.
    UErrorCode err = U_ZERO_ERROR;
    UConverter* utf8 = ucnv_open("utf-8", &err);
    std::string encoding = ORVAMLUtil::getDefaultEncoding();
    UConverter* from = U_SUCCESS(err) ? ucnv_open(encoding.c_str(), &err) : nullptr;
    if (from && U_SUCCESS(err) && (ucnv_getMinCharSize(from) > 1 || detail::carriesShiftState(encoding))) {
        ucnv_close(from);
        from = ucnv_open("windows-1252", &err);
    }
    std::string result = message;
    if (U_SUCCESS(err) && utf8 && from) {
        // UTF-8 needs at most four bytes per character, so a 10-byte message gets 41 bytes. If the
        // output still did not fit, the status would be a failure and the unconverted message
        // would be returned.
        std::vector<char> buffer(message.size() * 4 + 1);
        char* target = buffer.data();
        const char* source = message.data();
        // The whole text goes through in one call, with reset and flush both true; ICU requires
        // the flush when no pivot buffer is passed.
        ucnv_convertEx(utf8, from, &target, buffer.data() + buffer.size(), &source,
                       message.data() + message.size(), nullptr, nullptr, nullptr, nullptr, true, true, &err);
        // The converted text ends at its first zero byte.
        if (U_SUCCESS(err) || err == U_STRING_NOT_TERMINATED_WARNING) {
            std::size_t len = static_cast<std::size_t>(target - buffer.data());
            if (const void* zero = std::memchr(buffer.data(), 0, len))
                len = static_cast<std::size_t>(static_cast<const char*>(zero) - buffer.data());
            result.assign(buffer.data(), len);
        }
    }
    if (from) ucnv_close(from);
    if (utf8) ucnv_close(utf8);
    return result;
}

// Divides by 1000, not 1024, and drops the remainder: 1999 is shown as 1kb.
std::string memoryFigures() {
    std::uint64_t current = 0, peak = 0;
    platform::processMemory(current, peak);
    return "Memory : " + std::to_string(current / 1000) + "kb - Memory peak : " + std::to_string(peak / 1000) + "kb";
}

} // namespace

CException::CException(int code, const std::string& msg, const std::string& file, int line)
    : errorCode(code), lineNumber(line) {
    compose(msg, file, true);
}

CException::CException(InUtf8, int code, const std::string& msg, const std::string& file, int line)
    : errorCode(code), lineNumber(line) {
    compose(msg, file, false);
}

// Built when memory may have run out: without room for the conversion and the figures, the
// message is kept as it is.
void CException::compose(const std::string& msg, const std::string& file, bool convert) noexcept {
    try {
        // The order matters: getFullMessage reads fileName and message, so both are set before it
        // runs.
        fileName = file;
        reason = convert ? toUtf8(msg) : msg;
        message = reason + " - " + memoryFigures();
        fullMessage = getFullMessage();
    } catch (...) {
        // Even this plain copy can run out of memory. The inner catch swallows that, because an
        // exception leaving a noexcept function would end the program.
        try {
            message = msg;
            fullMessage = message;
        } catch (...) {
        }
    }
}

CException::CException() : fullMessage(getFullMessage()) {}

CException::~CException() = default;

// The pointer refers to the exception's own string, so it is valid only while that object lives.
const char* CException::what() const noexcept { return fullMessage.c_str(); }

std::string CException::getFullMessage() const {
    return fileName + ":" + std::to_string(lineNumber) + " - " + std::to_string(errorCode) + " - " + message;
}

namespace detail {

void raise(const ErrorPlace& place, const std::string& message) {
    throw CException(place.code, message, place.file, place.line);
}

void rethrowOutOfMemoryAs(const ErrorPlace& place) {
    try {
        // Rethrows the exception being handled, so a call outside a catch block would terminate
        // the program. A CException matches none of the handlers and keeps its own code.
        throw;
    } catch (const std::bad_alloc&) {
        raise(place, "out of memory");
    } catch (const std::length_error&) {
        raise(place, "out of memory");
    } catch (const xercesc::OutOfMemoryException&) {
        raise(place, "out of memory");
    }
}

namespace {
// Adds no members, so raiseFile can copy it into a plain CException without losing anything.
struct Converted : CException {
    Converted(const ErrorPlace& place, const std::string& message)
        : CException(InUtf8(), place.code, message, place.file, place.line) {}
};

// A path in a message: valid UTF-8 as it is, any other byte as \xNN, up to a zero byte.
std::string shownPath(const std::string& path) {
    std::string out;
    const std::size_t n = path.find('\0') == std::string::npos ? path.size() : path.find('\0');
    for (std::size_t i = 0; i < n;) {
        std::uint32_t cp;
        // A length of 0 marks a byte that starts no valid character; the bytes 61 FF 62 come out
        // as a\xFFb.
        std::size_t len = platform::utf8CharLength(path.data() + i, n - i, cp);
        if (len > 0) {
            out.append(path, i, len);
            i += len;
            continue;
        }
        char hex[5];
        // Without the unsigned cast, a negative char would be widened and print more than two
        // digits.
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(path[i]));
        out += hex;
        ++i;
    }
    return out;
}
} // namespace

void ErrorAccess::locate(CException& e, int line, int column) {
    if (e.documentLine > 0 || line <= 0) return;
    e.documentLine = line;
    e.documentColumn = column > 0 ? column : 0;
}

void ErrorAccess::setSource(CException& e, const std::string& path) {
    if (e.source.empty()) e.source = path;
}

void ErrorAccess::setReason(CException& e, const std::string& reason, int systemError) {
    // Replaces the reason set by compose, which was the whole message.
    e.reason = toUtf8(reason);
    e.systemError = systemError;
}

void raiseAt(const ErrorPlace& place, const std::string& message, const std::string& reason, int line, int column) {
    CException e(place.code, message, place.file, place.line);
    ErrorAccess::setReason(e, reason);
    ErrorAccess::locate(e, line, column);
    throw e;
}

void raiseFile(const ErrorPlace& place, const std::string& before, const std::string& path, const std::string& after,
               const std::string& reason, int systemError) {
    // The pieces are converted separately and joined afterwards, so the path never passes through
    // toUtf8.
    CException e = Converted(place, toUtf8(before) + shownPath(path) + toUtf8(after));
    ErrorAccess::setReason(e, reason, systemError);
    ErrorAccess::setSource(e, path);
    throw e;
}

void raiseForPath(const ErrorPlace& place, const std::string& message, const std::string& path) {
    CException e(place.code, message, place.file, place.line);
    ErrorAccess::setSource(e, path);
    throw e;
}

void raiseFile(const ErrorPlace& place, const std::string& before, const std::string& path, int systemError) {
    const std::string why = std::strerror(systemError);
    raiseFile(place, before, path, ": " + why, why, systemError);
}

std::string narrowMessage(const char16_t* text) {
    std::string out;
    if (!text) return out;
    // A character outside the 16-bit range is two surrogate units and so gives "@@".
    for (; *text; ++text) out.push_back(*text <= 0xFF ? static_cast<char>(*text) : '@');
    return out;
}

} // namespace detail
} // namespace LUMO
