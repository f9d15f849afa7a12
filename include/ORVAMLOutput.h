// The output context: turns strings held in the document's encoding into UTF-8 XML text.
#ifndef ORVAML_OUTPUT_H
#define ORVAML_OUTPUT_H

#include <memory>
#include <string>

#include "ORVAMLExport.h"

namespace LUMO {

// A pointer to an ORVAMLOutput is the `void* context` of toXML and of the print primitives,
// so a caller can write a single object:
//     ORVAMLOutput ctx(doc.getToEncoding());
//     term->toXML(std::cout, &ctx);
// Creating it for an encoding the XML library cannot transcode throws CException 106.
class ORVAML_API ORVAMLOutput {
public:
    explicit ORVAMLOutput(const std::string& encodingName);
    ~ORVAMLOutput();
    ORVAMLOutput(const ORVAMLOutput&) = delete;
    ORVAMLOutput& operator=(const ORVAMLOutput&) = delete;

    const std::string& getEncodingName() const;
    /// Lossless writing (off by default; the document's writers set it from ORVAML::getLossless):
    /// also writes the values that reading would otherwise not restore.
    void setLossless(bool on);
    bool getLossless() const;

    struct Impl;
    Impl& impl() { return *d; }

private:
    std::unique_ptr<Impl> d;
};

} // namespace LUMO

#endif
