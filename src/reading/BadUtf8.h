// Where the first byte sequence that is not UTF-8 lies. Xerces converts a document in blocks ahead
// of its scanner and reports a bad sequence at the start of that block (often line 1, column 1),
// not where the bytes are.
#ifndef ORVAML_READING_BAD_UTF8_H
#define ORVAML_READING_BAD_UTF8_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace LUMO {
namespace detail {

// Fed a document in pieces; counts as Xerces does: lines end at LF, CR or CR LF, a column is a
// 16-bit unit (a character beyond U+FFFF takes two), both from 1; a leading byte order mark is
// not counted.
class BadUtf8Finder {
public:
    // Takes the next piece; false once a bad sequence is found.
    bool feed(const char* bytes, std::size_t length);
    // The input ended: a character it cut short is bad too.
    void finish();
    bool found() const { return bad; }
    std::uint64_t line() const { return lineNo; }
    std::uint64_t column() const { return columnNo; }

private:
    bool scan(const unsigned char* p, std::size_t n);
    std::string carry; // the start of a character the last piece cut
    std::uint64_t lineNo = 1, columnNo = 1;
    std::uint64_t seen = 0;
    bool afterCr = false;
    bool bad = false;
};

// The finder over a text up to its first zero byte.
BadUtf8Finder findBadUtf8(const char* bytes, std::size_t length);
// The same over a file from `start`, read again; false when it cannot be read.
bool findBadUtf8(std::FILE* file, long start, BadUtf8Finder& finder);

} // namespace detail
} // namespace LUMO

#endif
