// Cold starts for the benchmarks of whole-model operations: a program's first call finds the
// model in memory, none of it in the processor's caches, and no freed heap to reuse. Measured
// warm, a model small enough to stay in the last-level cache runs from it, and its iterations
// reuse the heap the one before freed, where a large model's big lists are fresh mappings each
// time: "10x the size" then also means "from memory instead of from cache". Measured cold, both
// sizes start from memory and fresh pages.
#ifndef ORVAML_BENCH_CACHES_H
#define ORVAML_BENCH_CACHES_H

#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace benchcaches {

// Hands the freed heap back to the system, then writes a buffer several times the largest
// last-level caches, which evicts everything else and leaves no dirty line of the model to write
// back during the measured step.
inline void coldStart() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    static std::vector<unsigned char> buffer(std::size_t(256) << 20);
    static unsigned char round = 0;
    ++round;
    for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = round;
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

} // namespace benchcaches

#endif
