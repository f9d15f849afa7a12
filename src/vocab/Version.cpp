/*
 * Reports the version this source was compiled with, whatever header callers include.
 */
#include "ORVAMLVersion.h"

namespace LUMO {

const char* getLibraryVersion() { return ORVAML_VERSION_STRING; }

} // namespace LUMO
