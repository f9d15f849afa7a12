// A file read in blocks, ending at its first zero byte (unless it starts with a wide byte order
// mark); every reader of a file reads through it.
#ifndef ORVAML_READING_BLOCK_READER_H
#define ORVAML_READING_BLOCK_READER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace LUMO {
namespace detail {

// What the input has given so far.
struct InputState {
    std::uint64_t size = 0; // known in advance (a string, a regular file), else 0
    std::uint64_t read = 0;
    int error = 0;          // the system's error number when reading failed
};

typedef std::function<void(std::uint64_t consumed, std::uint64_t total)> ReadProgress;

// A text ends at its first zero byte, unless it starts with a UTF-16 or UTF-32 byte order mark,
// or with the "<?" of a declaration in one of them: zero bytes are then part of its characters.
bool startsWithWideByteOrderMark(const unsigned char* p, std::size_t n);
std::size_t untilZeroByte(const unsigned char* p, std::size_t n);
// How many of the `n` bytes at `p` are the text's, by the rule above.
std::size_t textLength(const unsigned char* p, std::size_t n);

class InputCheck;
class BadUtf8Finder;

class BlockReader {
public:
    // Every byte read is shown to `check`.
    BlockReader(std::FILE* f, const ReadProgress& p, InputState& state, InputCheck& check);
    std::size_t read(char* buffer, std::size_t max);
    std::uint64_t bytesRead() const { return position; }
    // A regular file can be read again from its start; a pipe or a device cannot.
    bool canRewind() const { return start >= 0; }
    bool rewind();
    // Each block read from now on goes to `finder` too.
    void watchWith(BadUtf8Finder& finder) { watch = &finder; }

private:
    std::FILE* file;
    const ReadProgress& progress;
    std::uint64_t total = 0;
    InputState& state;
    InputCheck& check;
    long start = -1; // where the file starts, when it can be read again
    std::uint64_t position = 0;
    bool ended = false;
    bool cutAtZero = true;
    BadUtf8Finder* watch = nullptr;
};

} // namespace detail
} // namespace LUMO

#endif
