// Fuzz target: two documents, the second merged into the first (with replace when the flags
// byte says so); what the merge leaves must write and read again, to the same text.
#include <cstdio>
#include <cstdlib>

#include "RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault = fuzzcheck::mergeRoundTrip(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
