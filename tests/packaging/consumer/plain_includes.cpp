// The headers included by their own names, as programs written before the orvaml/ folder do.
#include "ORVAML.h"
#include "ORVAMLUtil.h"

std::string projectNameOf(const std::string& text) {
    LUMO::ORVAML doc;
    doc.parseFromString(text, LUMO::ENCODING_UTF8);
    return doc.getProjectName();
}
