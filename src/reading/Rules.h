// The reading rules: how an attribute value becomes a member. Each element reader names the
// rule of each of its attributes; a rule that does not apply leaves the member as it was.
#ifndef ORVAML_READING_RULES_H
#define ORVAML_READING_RULES_H

#include <string>
#include <vector>

#include "ORVAMLUtil.h"
#include "vocab/Numbers.h"

namespace LUMO {
namespace detail {

// Digit-first: taken only when the value begins with a decimal digit.
template <class Setter>
void digitFirst(const std::string& v, Setter set) {
    int n;
    if (digitFirst(v, n)) set(n);
}

// The number rule of a reading mode: digit-first, and in lossless reading also a value with a
// leading minus sign, so that a number the writer wrote negative reads back.
template <class Setter>
void digitFirst(const std::string& v, Setter set, bool lossless) {
    int n;
    if (lossless ? signedDigitFirst(v, n) : digitFirst(v, n)) set(n);
}

// Digit-first flag: true when the leading number is not 0.
template <class Setter>
void digitFirstFlag(const std::string& v, Setter set) {
    int n;
    if (digitFirst(v, n)) set(n != 0);
}

// Digit-first, and then true only for a leading "1" (so "2" reads as false).
template <class Setter>
void digitFirstOne(const std::string& v, Setter set) {
    if (!v.empty() && isDigit(v[0])) set(v[0] == '1');
}

// Plain number: optional white space and sign, then the leading digits; 0 when there are none.
inline int plainNumber(const std::string& v) { return atoiRule(v); }

// Boolean number: true when the plain number is not 0.
inline bool boolNumber(const std::string& v) { return plainNumber(v) != 0; }

// Boolean text: applies to a non-empty value; true when it begins with t, T, y, Y or 1.
template <class Setter>
void boolText(const std::string& v, Setter set) {
    if (v.empty()) return;
    char c = v[0];
    set(c == 't' || c == 'T' || c == 'y' || c == 'Y' || c == '1');
}

inline int identifier(const std::string& v) { return ORVAMLUtil::getIDFromString(v); }

// The identifier rule of a reading mode: lossless reading keeps the sign the writer wrote ("t-5").
inline int identifier(const std::string& v, bool lossless) {
    return lossless ? signedIdentifier(v.data(), v.data() + v.size()) : identifier(v);
}

inline void idTuple(const std::string& v, std::vector<int>& out) { ORVAMLUtil::breakApartTuple(out, true, v); }

inline void idTuple(const std::string& v, std::vector<int>& out, bool lossless) {
    if (!lossless) return idTuple(v, out);
    forEachEntry(v, [&](const char* begin, const char* end) { out.push_back(signedIdentifier(begin, end)); });
}

inline void numberTuple(const std::string& v, std::vector<int>& out) { ORVAMLUtil::breakApartTuple(out, false, v); }

inline eLang language(const std::string& v) { return ORVAMLUtil::langFromStr(v); }

} // namespace detail
} // namespace LUMO

#endif
