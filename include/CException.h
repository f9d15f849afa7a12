// The one exception type of the library.
#ifndef ORVAML_CEXCEPTION_H
#define ORVAML_CEXCEPTION_H

#include <string>

#include "ORVAMLExport.h"

namespace LUMO {

// Thrown by value, caught by reference. The message is converted from the default encoding to
// UTF-8 and ends with the process's memory figures at the time it was built.
class ORVAML_API CException {
public:
    CException(int code, const std::string& message, const std::string& fileName, int line);
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    ~CException();

    int getErrorCode() const { return errorCode; }
    int getLineNumber() const { return lineNumber; }
    std::string getMessage() const { return message; }
    std::string getFileName() const { return fileName; }
    // "fileName:line - code - message"
    std::string getFullMessage() const;

protected:
    CException() = default;

private:
    int errorCode = 0;
    std::string message;
    std::string fileName;
    int lineNumber = 0;
};

} // namespace LUMO

#endif
