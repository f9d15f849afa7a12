// The encoding table (code, name), kept as data in EncodingTable.cpp.
#ifndef ORVAML_VOCAB_ENCODING_TABLE_H
#define ORVAML_VOCAB_ENCODING_TABLE_H

#include <cstddef>

namespace LUMO {
namespace detail {

struct EncodingName {
    int code;
    const char* name;
};

extern const EncodingName kEncodingNames[];
extern const std::size_t kEncodingNameCount;

} // namespace detail
} // namespace LUMO

#endif
