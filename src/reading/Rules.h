// The reading rules: how an attribute value becomes a member. Each element reader names the
// rule of each of its attributes; a rule that does not apply leaves the member as it was.
// Every rule takes a value as the reader sees it or as a string; numbers are read from the
// parser's text wherever it converts to itself.
#ifndef ORVAML_READING_RULES_H
#define ORVAML_READING_RULES_H

#include <string>
#include <vector>

#include "ORVAMLUtil.h"
#include "reading/ReadContext.h"
#include "vocab/Numbers.h"

namespace LUMO {
namespace detail {

inline TextRange digitsOf(const std::string& v) { return TextRange{v.data(), v.data() + v.size()}; }
inline TextRange digitsOf(const Value& v) { return v.digits(); }

// Digit-first: taken only when the value begins with a decimal digit.
template <class Text, class Setter>
void digitFirst(const Text& v, Setter set) {
    TextRange t = digitsOf(v);
    int n;
    if (digitFirst(t.begin, t.end, n)) set(n);
}

// The number rule of a reading mode: digit-first, and in lossless reading also a value with a
// leading minus sign, so that a number the writer wrote negative reads back.
template <class Text, class Setter>
void digitFirst(const Text& v, Setter set, bool lossless) {
    TextRange t = digitsOf(v);
    int n;
    if (lossless ? signedDigitFirst(t.begin, t.end, n) : digitFirst(t.begin, t.end, n)) set(n);
}

// Digit-first flag: true when the leading number is not 0.
template <class Text, class Setter>
void digitFirstFlag(const Text& v, Setter set) {
    TextRange t = digitsOf(v);
    int n;
    if (digitFirst(t.begin, t.end, n)) set(n != 0);
}

// Digit-first, and then true only for a leading "1" (so "2" reads as false).
template <class Text, class Setter>
void digitFirstOne(const Text& v, Setter set) {
    TextRange t = digitsOf(v);
    if (t.begin != t.end && isDigit(*t.begin)) set(*t.begin == '1');
}

// Plain number: optional white space and sign, then the leading digits; 0 when there are none.
template <class Text>
int plainNumber(const Text& v) {
    TextRange t = digitsOf(v);
    return atoiRule(t.begin, t.end);
}

// Boolean number: true when the plain number is not 0.
template <class Text>
bool boolNumber(const Text& v) {
    return plainNumber(v) != 0;
}

// Boolean text: applies to a non-empty value; true when it begins with t, T, y, Y or 1.
template <class Text, class Setter>
void boolText(const Text& v, Setter set) {
    TextRange t = digitsOf(v);
    if (t.begin == t.end) return;
    char c = *t.begin;
    set(c == 't' || c == 'T' || c == 'y' || c == 'Y' || c == '1');
}

template <class Text>
int identifier(const Text& v) {
    TextRange t = digitsOf(v);
    return unsignedIdentifier(t.begin, t.end);
}

// The identifier rule of a reading mode: lossless reading keeps the sign the writer wrote ("t-5").
template <class Text>
int identifier(const Text& v, bool lossless) {
    TextRange t = digitsOf(v);
    return lossless ? signedIdentifier(t.begin, t.end) : unsignedIdentifier(t.begin, t.end);
}

template <class Text>
void idTuple(const Text& v, std::vector<int>& out, bool lossless = false) {
    TextRange t = digitsOf(v);
    forEachEntry(t.begin, t.end, [&](const char* begin, const char* end) {
        out.push_back(lossless ? signedIdentifier(begin, end) : unsignedIdentifier(begin, end));
    });
}

template <class Text>
void numberTuple(const Text& v, std::vector<int>& out) {
    TextRange t = digitsOf(v);
    forEachEntry(t.begin, t.end, [&](const char* begin, const char* end) { out.push_back(atoiRule(begin, end)); });
}

inline eLang language(const std::string& v) { return ORVAMLUtil::langFromStr(v); }

} // namespace detail
} // namespace LUMO

#endif
