// Words of the enumerations for the writer, which needs no string made for each one it writes.
#ifndef ORVAML_VOCAB_ENUMS_H
#define ORVAML_VOCAB_ENUMS_H

#include "ORVAMLTypes.h"

namespace LUMO {
namespace detail {

// What ORVAMLUtil::typeAnchorToStr gives.
const char* typeAnchorWord(TypeAnchor anchor);

} // namespace detail
} // namespace LUMO

#endif
