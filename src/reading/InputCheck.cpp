#include "reading/InputCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "errors/Errors.h"
#include "vocab/Text.h"

namespace LUMO {
namespace detail {

namespace {

// How a text in UTF-16 starts: 0 when it is not UTF-16, else the bytes of its mark (2, or 1 for
// none) and its order.
int utf16Start(const std::string& h, bool& little) {
    auto starts = [&](const char* bytes, std::size_t n) { return h.size() >= n && h.compare(0, n, bytes, n) == 0; };
    if (starts("\xFF\xFE\0\0", 4)) return 0; // UTF-32's mark
    if (starts("\xFE\xFF", 2) || starts("\xFF\xFE", 2)) {
        little = h[0] == '\xFF';
        return 2;
    }
    if (starts("<\0?\0", 4) || starts("\0<\0?", 4)) {
        little = h[0] == '<';
        return 1;
    }
    return 0;
}

bool isUtf16(const std::string& h) {
    bool little;
    return utf16Start(h, little) != 0;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool startsIgnoringCase(const std::string& s, const char* prefix) {
    return equalsIgnoreCase(s.substr(0, std::strlen(prefix)), prefix);
}

[[noreturn]] void refuse(const std::string& what) { raise(kParseFatal, what + " (line 1, column 1)"); }

// The version and encoding of an XML declaration in `text` (ASCII), empty when absent.
void readDeclaration(const std::string& text, std::string& version, std::string& encoding, bool& present) {
    present = text.size() > 5 && text.compare(0, 5, "<?xml") == 0 && isSpace(text[5]);
    if (!present) return;
    std::size_t i = 5;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        std::size_t name = i;
        while (i < text.size() && text[i] >= 'a' && text[i] <= 'z') ++i;
        std::string key = text.substr(name, i - name);
        while (i < text.size() && isSpace(text[i])) ++i;
        if (key.empty() || i >= text.size() || text[i] != '=') return; // the readers judge the rest
        ++i;
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return;
        std::size_t close = text.find(text[i], i + 1);
        if (close == std::string::npos) return;
        std::string value = text.substr(i + 1, close - i - 1);
        if (key == "version") version = value;
        else if (key == "encoding") encoding = value;
        i = close + 1;
    }
}

} // namespace

void InputCheck::see(const unsigned char* p, std::size_t n) {
    if (head.size() < kHead) head.append(reinterpret_cast<const char*>(p), std::min(n, kHead - head.size()));
    if (n >= 3) {
        std::memcpy(tail, p + n - 3, 3);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            tail[0] = tail[1];
            tail[1] = tail[2];
            tail[2] = p[i];
        }
    }
    if (!zeroUnit && isUtf16(head)) {
        // Units start at even offsets of the document.
        for (std::size_t i = size % 2 ? 1 : 0; i + 1 < n; i += 2)
            if (p[i] == 0 && p[i + 1] == 0) zeroUnit = true;
        if (size % 2 && n && p[0] == 0 && lastByteWasZero) zeroUnit = true;
    }
    if (n) lastByteWasZero = p[n - 1] == 0;
    // Line ends: a CR, or an LF that no CR comes just before. Most documents have no CR, and
    // then memchr finds the LFs far faster than a loop over every byte.
    std::uint64_t breaks = 0;
    const unsigned char* end = p + n;
    if (!std::memchr(p, '\r', n)) {
        const unsigned char* q = p;
        while ((q = static_cast<const unsigned char*>(std::memchr(q, '\n', static_cast<std::size_t>(end - q))))) {
            ++breaks;
            ++q;
        }
        if (n && p[0] == '\n' && afterCr) --breaks;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const bool crBefore = i ? p[i - 1] == '\r' : afterCr;
            breaks += (p[i] == '\r') | ((p[i] == '\n') & !crBefore);
        }
    }
    if (n) afterCr = p[n - 1] == '\r';
    // Columns count characters: the bytes that are not continuation bytes since the last line end.
    std::size_t from = n;
    while (from > 0 && p[from - 1] != '\n' && p[from - 1] != '\r') --from;
    if (from > 0) column = 0; // a line end in this block: the count starts after it
    for (std::size_t i = from; i < n; ++i) column += (p[i] & 0xC0) != 0x80;
    line += breaks;
    size += n;
}

void InputCheck::judge() const {
    bool little = false;
    const int utf16 = utf16Start(head, little);
    const bool wide = utf16 != 0;
    const bool utf8Mark = head.compare(0, 3, "\xEF\xBB\xBF") == 0;
    // The declaration as ASCII: from UTF-16 each unit, one that is not ASCII as a byte no name or
    // value holds.
    std::string text;
    if (wide) {
        for (std::size_t i = utf16 == 2 ? 2 : 0; i + 1 < head.size(); i += 2) {
            const char low = head[little ? i : i + 1], high = head[little ? i + 1 : i];
            text.push_back(high == 0 && static_cast<unsigned char>(low) < 0x80 ? low : '\x80');
        }
    } else {
        text = head.substr(utf8Mark ? 3 : 0);
    }
    std::string version, encoding;
    bool declared;
    readDeclaration(text, version, encoding, declared);
    // Only its declaration tells UTF-16 without a byte-order mark from other bytes.
    if (utf16 == 1 && !declared) refuse("a UTF-16 document without a byte-order mark or an XML declaration");
    if (declared) {
        bool number = version.size() > 2 && version.compare(0, 2, "1.") == 0 &&
                      version.find_first_not_of("0123456789", 2) == std::string::npos;
        if (!number) refuse("the XML declaration's version \"" + version + "\" is not a version number");
        if (utf8Mark && !encoding.empty() && !startsIgnoringCase(encoding, "UTF-8"))
            refuse("the byte-order mark says UTF-8, the declaration " + encoding);
        bool wideName = startsIgnoringCase(encoding, "UTF-16") || startsIgnoringCase(encoding, "UTF-32") ||
                        startsIgnoringCase(encoding, "UCS-") || startsIgnoringCase(encoding, "ISO-10646-UCS");
        if (!wide && wideName) refuse("the declaration says " + encoding + ", but its own bytes are not");
    }
    if (utf8Mark || (!wide && (encoding.empty() || startsIgnoringCase(encoding, "UTF-8")))) {
        // A character cut short at the end: its lead byte among the last three.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, 3));
        for (std::size_t k = 1; k <= n; ++k) {
            unsigned char c = tail[3 - k];
            if (c < 0x80) break;
            if (c >= 0xC0) {
                std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
                // No line end follows it, so it is the last line's last character. The readers
                // count no column for a byte-order mark.
                const std::uint64_t characters = utf8Mark && line == 1 ? column - 1 : column;
                const int atLine = static_cast<int>(std::min<std::uint64_t>(line, INT32_MAX));
                const int atColumn = static_cast<int>(std::min<std::uint64_t>(characters, INT32_MAX));
                const std::string where =
                    " (line " + std::to_string(atLine) + ", column " + std::to_string(atColumn) + ")";
                if (c == 0xC0 || c == 0xC1 || c > 0xF4) {
                    const std::string what = "the document ends with a byte that is not UTF-8";
                    raiseAt(kParseFatal, what + where, what, atLine, atColumn);
                }
                if (length > k) {
                    const std::string what = "the document ends inside a UTF-8 character";
                    raiseAt(kParseFatal, what + where, what, atLine, atColumn);
                }
                break;
            }
        }
    }
    if (wide && size % 2) refuse("a UTF-16 document of an odd number of bytes");
    if (wide && zeroUnit) refuse("a UTF-16 document holding the character U+0000");
}

} // namespace detail
} // namespace LUMO
