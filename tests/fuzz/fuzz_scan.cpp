// Fuzz target: the scanner against the readers behind it. Any bytes the scanner reads must read
// the same through expat and Xerces, to the same written text; what it hands over is theirs.
#include <cstdio>
#include <cstdlib>

#include "RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault = fuzzcheck::scannerAgrees(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
