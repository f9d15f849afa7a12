// Fuzz target: the first two bytes choose any in-memory encoding; a document that reads in it is
// written, and what the library writes it must read again, to the same text.
#include <cstdio>
#include <cstdlib>

#include "RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault = fuzzcheck::encodingRoundTrip(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
