/// \file
/// The output context: turns strings held in the document's in-memory encoding into UTF-8 XML text.
#ifndef ORVAML_OUTPUT_H
#define ORVAML_OUTPUT_H

#include <memory>
#include <string>

#include "ORVAMLExport.h"

namespace LUMO {

/// The output context of a write: a pointer to one is the `void* context` of every toXML and of the print
/// primitives of ORVAMLUtil. The document writer creates one per write; create one yourself to write a single
/// object:
///
/// ```
/// LUMO::ORVAMLOutput context(doc.getToEncoding());
/// term->toXML(std::cout, &context);
/// ```
///
/// Not copyable; one context serves one thread at a time.
class ORVAML_API ORVAMLOutput {
public:
    /// A context that converts from the encoding `encodingName` (a name such as "utf-8"; see
    /// ORVAMLUtil::encodingToStr). Throws CException 106 when the XML library cannot convert from that
    /// encoding.
    explicit ORVAMLOutput(const std::string& encodingName);
    /// Releases the converters.
    ~ORVAMLOutput();
    ///@{
    /// Not copyable.
    ORVAMLOutput(const ORVAMLOutput&) = delete;
    ORVAMLOutput& operator=(const ORVAMLOutput&) = delete;
    ///@}

    /// The in-memory encoding it converts from.
    const std::string& getEncodingName() const;
    /// Lossless writing (off by default; the document's writers set it from ORVAML::getLossless):
    /// also writes the values that reading would otherwise not restore.
    void setLossless(bool on);
    /// Whether lossless writing is on (setLossless).
    bool getLossless() const;

    /// The library's side of the context.
    struct Impl;
    /// For the library's own writers.
    Impl& impl() { return *d; }

private:
    std::unique_ptr<Impl> d;
};

} // namespace LUMO

#endif
