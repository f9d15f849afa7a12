// Decimal conversions of the format. A digit run too long for 32 bits saturates at INT_MAX
// (INT_MIN with a minus sign): a defined value instead of the overflow of atoi.
#ifndef ORVAML_VOCAB_NUMBERS_H
#define ORVAML_VOCAB_NUMBERS_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "vocab/Text.h"

namespace LUMO {
namespace detail {

// A run of narrow text: [begin, end).
struct TextRange {
    const char* begin;
    const char* end;
};

// Leading white space, an optional sign, then the leading digits; 0 when there are none.
inline int atoiRule(const char* s, const char* end) {
    while (s < end && (*s == ' ' || (*s >= '\t' && *s <= '\r'))) ++s;
    bool negative = false;
    if (s < end && (*s == '+' || *s == '-')) negative = (*s++ == '-');
    std::int64_t v = 0;
    for (; s < end && isDigit(*s); ++s) {
        v = v * 10 + (*s - '0');
        if (v > static_cast<std::int64_t>(INT_MAX) + 1) v = static_cast<std::int64_t>(INT_MAX) + 1;
    }
    if (negative) return static_cast<int>(-v < INT_MIN ? INT_MIN : -v);
    return static_cast<int>(v > INT_MAX ? INT_MAX : v);
}

inline int atoiRule(const std::string& s) { return atoiRule(s.data(), s.data() + s.size()); }

// Taken only when the text is not empty and begins with a digit; then its leading digits.
inline bool digitFirst(const char* s, const char* end, int& out) {
    if (s == end || !isDigit(*s)) return false;
    out = atoiRule(s, end);
    return true;
}

inline bool digitFirst(const std::string& s, int& out) { return digitFirst(s.data(), s.data() + s.size(), out); }

// Digit-first, or a minus sign and then a digit: the writer's decimal form of any number.
inline bool signedDigitFirst(const char* s, const char* end, int& out) {
    if (s == end || !(isDigit(*s) || (*s == '-' && end - s > 1 && isDigit(s[1])))) return false;
    out = atoiRule(s, end);
    return true;
}

inline bool signedDigitFirst(const std::string& s, int& out) {
    return signedDigitFirst(s.data(), s.data() + s.size(), out);
}

// An identifier: every digit of the text, in order, as one number (saturating); "-1" is -1.
inline int unsignedIdentifier(const char* s, const char* end) {
    if (end - s == 2 && s[0] == '-' && s[1] == '1') return -1;
    std::int64_t v = 0;
    for (; s < end; ++s)
        if (isDigit(*s)) {
            v = v * 10 + (*s - '0');
            if (v > INT_MAX) v = INT_MAX;
        }
    return static_cast<int>(v);
}

// An identifier with its sign: every digit of the text, in order, as one number, negative when a
// minus sign stands right before the first digit ("t-5", "-1"); saturating like atoiRule.
inline int signedIdentifier(const char* s, const char* end) {
    bool negative = false, seen = false;
    std::int64_t v = 0;
    for (const char* p = s; p < end; ++p) {
        if (!isDigit(*p)) continue;
        if (!seen) negative = p > s && p[-1] == '-';
        seen = true;
        v = v * 10 + (*p - '0');
        if (v > static_cast<std::int64_t>(INT_MAX) + 1) v = static_cast<std::int64_t>(INT_MAX) + 1;
    }
    if (negative) return static_cast<int>(-v);
    return static_cast<int>(v > INT_MAX ? INT_MAX : v);
}

// Calls each(begin, end) for every entry of a tuple: runs of text between white space.
template <class F>
void forEachEntry(const char* p, const char* end, F each) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (p < end) {
        while (p < end && space(*p)) ++p;
        const char* start = p;
        while (p < end && !space(*p)) ++p;
        if (p == start) break;
        each(start, p);
    }
}

template <class F>
void forEachEntry(const std::string& s, F each) {
    forEachEntry(s.data(), s.data() + s.size(), each);
}

// The decimal form of `n`, written at `p`; gives the end. Needs 11 bytes.
inline char* putDecimal(char* p, int n) {
    char buf[12];
    char* q = buf + sizeof buf;
    std::uint32_t u = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    do {
        *--q = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (n < 0) *--q = '-';
    const std::size_t len = static_cast<std::size_t>(buf + sizeof buf - q);
    std::memcpy(p, q, len);
    return p + len;
}

// Decimal text of n, without iostreams.
inline void appendDecimal(std::string& out, int n) {
    char buf[12];
    out.append(buf, static_cast<std::size_t>(putDecimal(buf, n) - buf));
}

} // namespace detail
} // namespace LUMO

#endif
