// Fuzz target: any bytes are parsed once (lossless when the first byte says so); a document that
// reads is written, and what the library writes it must read again, to the same text (lossless:
// at the first rereading); and Xerces alone reads it alike.
#include <cstdio>
#include <cstdlib>

#include "RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault = fuzzcheck::parseChecks(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
