/*
 * Finds the line and column of the first bytes that are not UTF-8, in a text handed over in
 * pieces. feed scans a piece and keeps a character cut at its end in carry, which the next feed
 * completes before going on. The position moves only past accepted characters, so on failure it is
 * the bad sequence's start. finish must follow the last piece, since only it turns a leftover
 * carry into an error.
 */
#include "reading/BadUtf8.h"

#include <cstring>

#include "platform/Platform.h"

namespace LUMO {
namespace detail {

namespace {

// The length a lead byte announces; 0 for a byte that cannot start a character.
std::size_t announced(unsigned char c) {
    if (c < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and leads above F4 would pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

} // namespace

bool BadUtf8Finder::feed(const char* bytes, std::size_t length) {
    if (bad) return false;
    if (carry.empty()) return scan(reinterpret_cast<const unsigned char*>(bytes), length);
    // A cut character is at most three bytes: complete it, then go on in place.
    const std::size_t need = announced(static_cast<unsigned char>(carry[0])) - carry.size();
    const std::size_t take = need < length ? need : length;
    carry.append(bytes, take);
    // Emptied before the scan, which may fill carry again while it still reads these bytes.
    std::string joined;
    joined.swap(carry);
    if (!scan(reinterpret_cast<const unsigned char*>(joined.data()), joined.size())) return false;
    // A carry still filled means the piece was used up: E2 needs two more bytes, and a one-byte
    // piece leaves E2 82 waiting.
    return carry.empty() ? scan(reinterpret_cast<const unsigned char*>(bytes) + take, length - take) : true;
}

bool BadUtf8Finder::scan(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            // The CR already counted this line end, perhaps in an earlier piece.
            if (c == '\n' && afterCr) {
                afterCr = false;
            } else if (c == '\n' || c == '\r') {
                ++lineNo;
                columnNo = 1;
                afterCr = c == '\r';
            } else {
                ++columnNo;
                afterCr = false;
            }
            ++i;
            ++seen;
            continue;
        }
        afterCr = false;
        std::uint32_t cp;
        const std::size_t len = platform::utf8CharLength(reinterpret_cast<const char*>(p + i), n - i, cp);
        if (len == 0) {
            // Cut by the end of the piece: kept until the next one says what it is.
            const std::size_t want = announced(c);
            // At the end of a piece, E2 82 waits (3 announced, 2 present), while E2 41 is bad at
            // once.
            bool prefix = want > n - i;
            for (std::size_t k = i + 1; prefix && k < n; ++k) prefix = (p[k] & 0xC0) == 0x80;
            if (!prefix) {
                bad = true;
                return false;
            }
            carry.assign(reinterpret_cast<const char*>(p + i), n - i);
            return true;
        }
        if (!(seen == 0 && cp == 0xFEFF)) columnNo += cp >= 0x10000 ? 2 : 1;
        seen += len;
        i += len;
    }
    return true;
}

void BadUtf8Finder::finish() {
    if (!carry.empty()) bad = true;
}

BadUtf8Finder findBadUtf8(const char* bytes, std::size_t length) {
    BadUtf8Finder finder;
    const void* zero = std::memchr(bytes, 0, length);
    finder.feed(bytes, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : length);
    finder.finish();
    return finder;
}

bool findBadUtf8(std::FILE* file, long start, BadUtf8Finder& finder) {
    if (start < 0 || std::fseek(file, start, SEEK_SET) != 0) return false;
    std::clearerr(file);
    char block[1 << 14];
    for (;;) {
        std::size_t n = std::fread(block, 1, sizeof block, file);
        if (n == 0) break;
        const void* zero = std::memchr(block, 0, n);
        // A zero at the block's start gives an empty piece, and a carry is then left for finish to
        // reject.
        if (zero) n = static_cast<std::size_t>(static_cast<const char*>(zero) - block);
        if (!finder.feed(block, n) || zero) break;
    }
    if (std::ferror(file)) return false;
    finder.finish();
    return true;
}

} // namespace detail
} // namespace LUMO
