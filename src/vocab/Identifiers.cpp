// Identifiers, kinds and tuples in their text forms.
#include <climits>
#include <cstdint>

#include "ORVAMLUtil.h"
#include "vocab/Numbers.h"

namespace LUMO {

namespace {

// Builds and parses identifiers such as "c42", the words for object kinds, and tuples of numbers,
// in narrow and 16-bit text. Writers make the narrow form first and widen it byte by byte. Readers
// work on each width directly: identifiers gather digits wherever they stand, while plain numbers
// follow the stricter atoiRule.
typedef ORVAMLUtil::String16 String16;

// Accepts the same characters as forEachEntry, so narrow and wide tuples split at the same places.
bool isSpace(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One 16-bit unit a byte, the byte's value (a plain char would sign-extend).
String16 widen(const std::string& s) {
    String16 out;
    out.reserve(s.size());
    // Byte 0xE9 becomes 0x00E9; sign extension would make it 0xFFE9.
    for (char c : s) out.push_back(static_cast<unsigned char>(c));
    return out;
}

// Keeps the digits of the text, in order, and reads them as one number (saturating).
template <class It>
int digitsOf(It begin, It end) {
    std::int64_t v = 0;
    for (It p = begin; p != end; ++p) {
        unsigned c = static_cast<unsigned>(*p);
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            // Capping at every step keeps the next v * 10 + 9 far inside 64 bits, however long the
            // text. "t12c3" gives 123.
            if (v > INT_MAX) v = INT_MAX;
        }
    }
    return static_cast<int>(v);
}

int idOf(const char* begin, const char* end) { return detail::unsignedIdentifier(begin, end); }

} // namespace

// These prefixes are a different set from the words of elemTypeToStr: a term is "t" here and "tm"
// there, a term vector "r" here and "tv" there.
std::string ORVAMLUtil::objectTypeToPrefix(ObjectType t) {
    switch (t) {
    case OT_TERM: return "t";
    case OT_CONCEPT: return "c";
    case OT_TYPE: return "y";
    case OT_CONCEPT_VECTOR: return "cv";
    case OT_TERM_VECTOR: return "r";
    case OT_CLUSTER: return "clr";
    case OT_CATEGORY: return "cat";
    case OT_DOCUMENT: return "d";
    case OT_DESCRIPTOR_CONTAINER: return "desc";
    default: return "tm";
    }
}

std::string ORVAMLUtil::elemTypeToStr(ObjectType t) {
    switch (t) {
    case OT_TERM: return "tm";
    case OT_CONCEPT: return "ct";
    case OT_CONCEPT_VECTOR: return "cv";
    case OT_TERM_VECTOR: return "tv";
    case OT_CLUSTER: return "cluster";
    case OT_CATEGORY: return "category";
    default: return "tm";
    }
}

// Reverses elemTypeToStr, ignoring case. Unmatched text is taken as a term, the same fallback as
// in the other direction.
ObjectType ORVAMLUtil::elemTypeFromStr(const std::string& s) {
    static const struct {
        const char* text;
        ObjectType type;
    } kinds[] = {{"tm", OT_TERM},         {"ct", OT_CONCEPT}, {"cv", OT_CONCEPT_VECTOR}, {"tv", OT_TERM_VECTOR},
                 {"cluster", OT_CLUSTER}, {"category", OT_CATEGORY}};
    for (const auto& k : kinds)
        if (detail::equalsIgnoreCase(s, k.text)) return k.type;
    return OT_TERM;
}

// Replaces what `out` held: prefix "c" with 42 gives "c42", and with -1 gives "c-1".
void ORVAMLUtil::setIDToString(const std::string& prefix, int id, std::string& out) {
    out = prefix;
    detail::appendDecimal(out, id);
}

void ORVAMLUtil::setIDToString(const std::string& prefix, int id, String16& out) {
    std::string narrow;
    setIDToString(prefix, id, narrow);
    out = widen(narrow);
}

void ORVAMLUtil::setIDToString(ObjectType t, int id, std::string& out) { setIDToString(objectTypeToPrefix(t), id, out); }

void ORVAMLUtil::setIDToString(ObjectType t, int id, String16& out) { setIDToString(objectTypeToPrefix(t), id, out); }

void ORVAMLUtil::intToString(const std::string& prefix, int n, std::string& out) { setIDToString(prefix, n, out); }

void ORVAMLUtil::intToString(const String16& prefix, int n, String16& out) {
    std::string digits;
    detail::appendDecimal(digits, n);
    // The wide prefix is kept as it is, and just the digits need widening. The sum is built before
    // the assignment, so `out` may be the same string as `prefix`.
    out = prefix + widen(digits);
}

void ORVAMLUtil::intToString(int n, std::string& out) {
    // appendDecimal adds to what is there, so the old content has to go first.
    out.clear();
    detail::appendDecimal(out, n);
}

void ORVAMLUtil::intToString(int n, String16& out) {
    std::string digits;
    detail::appendDecimal(digits, n);
    out = widen(digits);
}

int ORVAMLUtil::getIDFromString(const std::string& s) { return idOf(s.data(), s.data() + s.size()); }

int ORVAMLUtil::getIDFromString(const String16& s) { return digitsOf(s.begin(), s.end()); }

// Adds to `out` without clearing it. "t5 c12" gives 5 and 12 as identifiers, but 0 and 0 as plain
// numbers, because atoiRule stops at the leading letter.
void ORVAMLUtil::breakApartTuple(std::vector<int>& out, bool asIds, const std::string& s) {
    detail::forEachEntry(s, [&](const char* begin, const char* end) {
        out.push_back(asIds ? idOf(begin, end) : detail::atoiRule(begin, end));
    });
}

void ORVAMLUtil::breakApartTuple(std::vector<int>& out, bool asIds, const String16& s) {
    std::size_t i = 0, n = s.size();
    while (i < n) {
        while (i < n && isSpace(s[i])) ++i;
        std::size_t start = i;
        while (i < n && !isSpace(s[i])) ++i;
        // Happens when the text ends in white space; without it an empty entry would be added.
        if (i == start) break;
        if (asIds) {
            out.push_back(digitsOf(s.begin() + start, s.begin() + i));
        } else {
            std::string narrow;
            // Cutting a unit to its low byte could invent a digit: 0x0135 would turn into '5'. A
            // '?' ends the number instead.
            for (std::size_t k = start; k < i; ++k) narrow.push_back(s[k] <= 0x7F ? static_cast<char>(s[k]) : '?');
            out.push_back(detail::atoiRule(narrow));
        }
    }
}

} // namespace LUMO
