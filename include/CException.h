/// \file
/// CException, the one exception type of the library, and its failure codes.
#ifndef ORVAML_CEXCEPTION_H
#define ORVAML_CEXCEPTION_H

#include <exception>
#include <string>

#include "ORVAMLExport.h"

namespace LUMO {

namespace detail {
struct ErrorAccess;
}

/// The failure codes that CException::getErrorCode() returns.
enum ErrorCode {
    ERROR_PLATFORM_START = 100,    ///< The XML platform could not be started when the library was loaded.
    ERROR_PARSE = 101,             ///< The parser reported an error.
    ERROR_PARSE_FATAL = 102,       ///< The document is not well-formed.
    ERROR_PARSE_XML = 103,         ///< Any other failure of the XML library in a parse, e.g. an unknown encoding.
    ERROR_INPUT_PREPARATION = 104, ///< parseFromString could not prepare its in-memory input.
    ERROR_FILE_READ = 105,         ///< parseFromFile: the file cannot be opened, is not a file, or is empty.
    ERROR_OUTPUT_CONTEXT = 106,    ///< The output context cannot be created for the document's encoding.
    ERROR_FILE_WRITE = 107,        ///< writeToFile: the file cannot be written; it is left as it was.
                                   ///< writeToStream: the stream failed.
    ERROR_TOO_DEEP = 108,          ///< Elements are nested deeper than 2048 levels.
    ERROR_OUT_OF_MEMORY = 109,     ///< Memory ran out in a lookup, inspection, merge or other operation
                                   ///< (a parse reports it as 103, a write as 106, each "out of memory").
    ERROR_TOO_MUCH_WORK = 110      ///< The document's DTD (entities, defaulted attributes) would make it
                                   ///< expand to far more names and values than its size.
};

/// The one exception of the library: every failure reaches the caller as a CException, thrown by value and
/// caught by reference (also as a std::exception, whose what() is the full message).
///
/// It carries a code (an ErrorCode), a message, and the place in the library that raised it. The message is
/// converted from the default encoding to UTF-8 and ends with the process's memory figures when it was built
/// ("Memory : 1234kb - Memory peak : 5678kb").
class ORVAML_API CException : public std::exception {
public:
    /// Builds the exception with `code` and the place `fileName` and `line`; `message` is converted from the
    /// default encoding (ORVAMLUtil::getDefaultEncoding) to UTF-8 and the memory figures are appended. Never
    /// fails on a missing default-encoding file or unreadable counters.
    CException(int code, const std::string& message, const std::string& fileName, int line);
    ///@{
    /// Copies every member as it is, without converting the message again.
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    ~CException() override;
    ///@}
    ///@{
    /// Moves every member; the moved-from exception is left valid but unspecified.
    CException(CException&&) noexcept = default;
    CException& operator=(CException&&) noexcept = default;
    ///@}

    /// The failure code, one of ErrorCode (100 to 110).
    int getErrorCode() const { return errorCode; }
    /// The line of the source that raised the failure.
    int getLineNumber() const { return lineNumber; }
    /// The message in UTF-8, ending with " - " and the memory figures.
    std::string getMessage() const { return message; }
    /// The source that raised the failure, without extension, e.g. "src/SaxHandler".
    std::string getFileName() const { return fileName; }
    /// "fileName:line - code - message", e.g. "src/SaxHandler:93 - 102 - ...".
    std::string getFullMessage() const;
    /// The full message, as getFullMessage() gives it, in UTF-8; valid while the exception lives.
    const char* what() const noexcept override;

    ///@{
    /// Where in the document the parser stopped, as it counts them (1-based); 0 when there is no
    /// position: a write, a lookup, a missing file. Set for the parse errors (101, 102) and for a
    /// document nested too deep (108) or expanding too much (110).
    int getDocumentLine() const { return documentLine; }
    int getDocumentColumn() const { return documentColumn; }
    ///@}
    /// The path given to ORVAML::parseFromFile or ORVAML::writeToFile, byte for byte as given (never
    /// converted, so it may not be UTF-8); empty for a string or a stream.
    const std::string& getSource() const { return source; }
    /// The cause alone, in UTF-8, without code, library place, position or memory figures: for a parse,
    /// the parser's own message; for a file, the system's reason ("No such file or directory").
    const std::string& getReason() const { return reason; }
    /// The system's error number (errno) behind a file failure (105, 107); 0 otherwise.
    int getSystemError() const { return systemError; }

protected:
    /// For derived classes: code 0, no message.
    CException();
    /// Tag of the constructor below.
    struct InUtf8 {};
    /// As the public constructor, for a message that is UTF-8 already: it is kept as it is.
    CException(InUtf8, int code, const std::string& message, const std::string& fileName, int line);

private:
    // Fills the message, converted from the default encoding when `convert`.
    void compose(const std::string& msg, const std::string& file, bool convert) noexcept;

    int errorCode = 0;
    std::string message;
    std::string fileName;
    int lineNumber = 0;
    std::string fullMessage;
    int documentLine = 0;
    int documentColumn = 0;
    std::string source;
    std::string reason;
    int systemError = 0;

    friend struct detail::ErrorAccess;
};

} // namespace LUMO

#endif
