// The few operating-system facts the library needs, behind one small interface.
#ifndef ORVAML_PLATFORM_H
#define ORVAML_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <xercesc/framework/MemoryManager.hpp>

namespace LUMO {
namespace platform {

// Current and peak resident size of this process in bytes; false when they cannot be read.
bool processMemory(std::uint64_t& current, std::uint64_t& peak);

// The length of the UTF-8 character at `s` (of `n` bytes), 0 when the bytes there are not one:
// a bad lead or continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short.
inline std::size_t utf8CharLength(const char* s, std::size_t n, std::uint32_t& cp) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    const unsigned char c = u[0];
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t extra;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (n <= extra) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((u[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (u[k] & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return 0; // overlong
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return extra + 1;
}
// Appends the UTF-8 form of the code point `c` (at most U+10FFFF).
inline void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const char* data, std::size_t len);

// Opens a file named by a UTF-8 path as std::fopen does (through the wide-character API on
// Windows); null with errno set when it cannot.
std::FILE* openFile(const std::string& path, const char* mode);

// Start and stop the XML platform. Counted and serialised, so output contexts and documents on
// different threads can use them at once.
void xmlStart();
void xmlStop();

// Memory for the XML library's objects of one parse or one output context. When memory runs out
// the library skips its own clean-up and leaves blocks behind; every block still held is freed
// when this is destroyed, which must come after every object made from it.
class TrackedMemory : public xercesc::MemoryManager {
public:
    TrackedMemory() = default;
    TrackedMemory(const TrackedMemory&) = delete;
    TrackedMemory& operator=(const TrackedMemory&) = delete;
    ~TrackedMemory() override;
    xercesc::MemoryManager* getExceptionMemoryManager() override;
    void* allocate(XMLSize_t size) override;
    void deallocate(void* p) override;

private:
    struct alignas(alignof(std::max_align_t)) Block {
        Block* prev;
        Block* next;
    };
    Block* head = nullptr;
};

// The start when the library is loaded and the stop when it is unloaded, called from each
// system's load and unload hooks; a failed start is remembered, never retried.
void startAtLoad();
void stopAtUnload();

// False when the platform could not be started as the library was loaded: a loader cannot
// refuse a shared library, so the entry points report that (CException 100) instead.
bool startedAtLoad();

// A file written beside its target and renamed over it only when complete: on any failure, or
// when destroyed before commit(), the old file is left as it was and no temporary file remains.
// A symbolic link is followed and the file it leads to replaced in its own folder, except a link
// of another user in a sticky folder that everyone may write (refused, as the system's own rule
// for such folders would); a hard link breaks (the name gets a new file). What is not a regular
// file reached by a path (a descriptor's link such as /dev/stdout, a character device, a pipe, a
// socket) is written through in place instead: a descriptor of this process as it was opened,
// and a regular file behind another's descriptor only by appending, never truncated. The new file is created under the umask, which is never
// changed; a replaced file's permissions (without set-id bits), owner and group are kept where
// the process may set them.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open(const std::string& path, std::string& error);
    bool write(const char* data, std::size_t len);
    bool commit(std::string& error);
    // Why the last write failed.
    std::string lastError() const;
    // The system's error number of the last failure, 0 when it had none (e.g. "not a regular file").
    int systemError() const { return failure ? failure : writeError; }

private:
    void abort();
    bool openInPlace(bool magic, bool regular, std::string& error);
    std::string target;
    std::string temporary;
    int fd = -1;
    bool replacing = false;
    bool inPlace = false;
    unsigned mode = 0;
    unsigned owner = 0, group = 0;
    int writeError = 0;
    int failure = 0;
};

} // namespace platform
} // namespace LUMO

#endif
