// The first reader of every document: a scanner for UTF-8 and US-ASCII text that checks all it
// reads as a conforming XML 1.0 processor with namespaces does, and reads in place from the text
// or from the file's blocks. It reads only what it checks completely: at anything else (a DOCTYPE,
// another encoding or version, an instruction, a CDATA section, a name that is not ASCII, any
// fault) it stops and the document goes to the other readers from its start.
#ifndef ORVAML_READING_SCANNER_H
#define ORVAML_READING_SCANNER_H

#include <cstddef>

namespace LUMO {
class SaxHandler;
namespace detail {
class BlockReader;

// Feeds `frame` from `bytes` (when `reader` is null) or from `reader`; true when the whole
// document was read, false when it stopped short. Failures of the frame pass through.
bool scanDocument(SaxHandler& frame, const char* bytes, std::size_t length, BlockReader* reader);

} // namespace detail
} // namespace LUMO

#endif
