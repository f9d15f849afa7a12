// Small ASCII text helpers shared by the vocabularies and the reader.
#ifndef ORVAML_VOCAB_TEXT_H
#define ORVAML_VOCAB_TEXT_H

#include <cstddef>
#include <string>

namespace LUMO {
namespace detail {

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool equalsIgnoreCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size(); ++i)
        if (b[i] == '\0' || lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return b[i] == '\0';
}

// Equal without regard to ASCII letter case; embedded zero bytes count like any byte.
inline bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

inline std::string toLowerAscii(std::string s) {
    for (char& c : s) c = lowerAscii(c);
    return s;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace detail
} // namespace LUMO

#endif
