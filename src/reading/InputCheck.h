// What the readers behind the scanner let through at the edges of a document: a declaration
// that is not XML's, an encoding that contradicts the byte-order mark or the bytes, and bytes
// that end inside a character. Sees every byte the reader gives; judged once a reading is done.
#ifndef ORVAML_READING_INPUT_CHECK_H
#define ORVAML_READING_INPUT_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace LUMO {
namespace detail {

class InputCheck {
public:
    void reset() { *this = InputCheck(); }
    // The next bytes of the document, in order.
    void see(const unsigned char* p, std::size_t n);
    // Throws CException 102 when the bytes seen are not a well-formed document's.
    void judge() const;

private:
    static constexpr std::size_t kHead = 512; // room for any declaration worth reading
    std::string head;
    std::uint64_t size = 0;
    unsigned char tail[3] = {0, 0, 0};
    bool zeroUnit = false; // a UTF-16 code unit U+0000
    bool lastByteWasZero = false;
    // The line of the last byte and the characters on it so far (columns count characters), so
    // that a character cut short at the end is reported where it starts.
    std::uint64_t line = 1, column = 0;
    bool afterCr = false;
};

} // namespace detail
} // namespace LUMO

#endif
