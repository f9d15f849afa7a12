// Fuzz target: any bytes are parsed; a document that reads is written, and what the library
// writes it must read again, to the same text (in lossless mode at the first rereading); and both
// parsers read it alike.
#include <cstdio>
#include <cstdlib>

#include "RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault = fuzzcheck::roundTrip(data, size);
    if (fault.empty()) fault = fuzzcheck::losslessRoundTrip(data, size);
    if (fault.empty()) fault = fuzzcheck::bothParsersAgree(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
