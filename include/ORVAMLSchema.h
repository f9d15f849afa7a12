/// \file
/// The XML Schema of the written form of ORVAML documents, and validation against it.
#ifndef ORVAML_SCHEMA_H
#define ORVAML_SCHEMA_H

#include <string>
#include <vector>

#include "ORVAMLExport.h"

namespace LUMO {

/// One place where a document departs from the schema, or is not well-formed XML.
struct SchemaViolation {
    int line = 0;        ///< line of the document, from 1; 0 when unknown
    int column = 0;      ///< column of the line, from 1; 0 when unknown
    std::string message; ///< the validator's words, in UTF-8
};

/// The schema of exactly what the writer emits: every element in its place and order, every
/// attribute with its type. The reader is more lenient (any letter case, unknown attributes
/// ignored, children in any order), so a document the reader takes need not be valid.
class ORVAML_API ORVAMLSchema {
public:
    /// The schema's text, embedded in the library; the same as the installed
    /// `share/orvaml/orvaml.xsd`.
    static const std::string& text();

    /// Validates a document text against the embedded schema. Nothing else is ever loaded: the
    /// document's own schema location is ignored and no DTD or external entity is read. Returns
    /// the violations in document order (at most `kMaxViolations`, the last then saying that
    /// more were left out); empty when the document is valid. Throws CException 103 when out of
    /// memory.
    static std::vector<SchemaViolation> validateString(const std::string& document);

    /// As validateString, for the file at `path`; throws CException 105 when it cannot be read.
    static std::vector<SchemaViolation> validateFile(const std::string& path);

    /// The most violations one validation reports.
    static constexpr std::size_t kMaxViolations = 1000;
};

} // namespace LUMO

#endif
