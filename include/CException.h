// The one exception type of the library.
#ifndef ORVAML_CEXCEPTION_H
#define ORVAML_CEXCEPTION_H

#include <exception>
#include <string>

#include "ORVAMLExport.h"

namespace LUMO {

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
    ERROR_TOO_DEEP = 108,          ///< Elements are nested deeper than 2048 levels.
    ERROR_OUT_OF_MEMORY = 109,     ///< Memory ran out in a lookup, inspection, merge or other operation
                                   ///< (a parse reports it as 103, a write as 106, each "out of memory").
    ERROR_TOO_MUCH_WORK = 110      ///< The document's DTD (entities, defaulted attributes) would make it
                                   ///< expand to far more names and values than its size.
};

// Thrown by value, caught by reference. The message is converted from the default encoding to
// UTF-8 and ends with the process's memory figures at the time it was built.
class ORVAML_API CException : public std::exception {
public:
    CException(int code, const std::string& message, const std::string& fileName, int line);
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    ~CException() override;

    int getErrorCode() const { return errorCode; }
    int getLineNumber() const { return lineNumber; }
    std::string getMessage() const { return message; }
    std::string getFileName() const { return fileName; }
    // "fileName:line - code - message"
    std::string getFullMessage() const;
    /// The full message, as getFullMessage() gives it, in UTF-8; valid while the exception lives.
    const char* what() const noexcept override;

protected:
    CException();
    /// Tag of the constructor below.
    struct InUtf8 {};
    /// As the public constructor, for a message that is UTF-8 already: it is kept as it is.
    CException(InUtf8, int code, const std::string& message, const std::string& fileName, int line);

private:
    int errorCode = 0;
    std::string message;
    std::string fileName;
    int lineNumber = 0;
    std::string fullMessage;
};

} // namespace LUMO

#endif
