#include "reading/Scanner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "reading/BlockReader.h"
#include "reading/SaxHandler.h"
#include "vocab/Text.h"

namespace LUMO {
namespace detail {

namespace {

// Byte classes. In names: letters and '_' start a name, digits, '-' and '.' continue one; ':'
// parts a qualified name; a byte above 0x7F is a name the scanner leaves to the other readers.
enum : unsigned char { kNameStart = 1, kNameMore = 2, kColon = 4, kNotAscii = 8 };
// In character data, attribute values and comments: the bytes that need a look (markup,
// references, line ends, quotes, UTF-8); kBad marks the control characters XML does not allow.
// Every other byte stands for itself.
constexpr unsigned char kPlain = 0, kSpecial = 1, kBad = 2;

struct Tables {
    unsigned char name[256];
    unsigned char text[256];
    unsigned char value[256];
    unsigned char comment[256];
    Tables() {
        for (int c = 0; c < 256; ++c) {
            name[c] = 0;
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') name[c] = kNameStart | kNameMore;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.') name[c] = kNameMore;
            if (c == ':') name[c] = kColon;
            if (c >= 0x80) name[c] = kNotAscii;
            const unsigned char control = c < 0x20 && c != '\t' && c != '\n' && c != '\r' ? kBad : kPlain;
            const bool multiByte = c >= 0x80;
            text[c] = multiByte || c == '<' || c == '&' || c == '\r' || c == ']' ? kSpecial : control;
            value[c] = multiByte || c == '<' || c == '&' || c == '\r' || c == '\t' || c == '\n' || c == '"' || c == '\''
                           ? kSpecial
                           : control;
            comment[c] = multiByte || c == '-' ? kSpecial : control;
        }
    }
};

const Tables kTables;

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// A character XML 1.0 allows (UTF-8 decoding already excludes surrogates and values past U+10FFFF).
bool isXmlChar(std::uint32_t c) {
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == '\t' || c == '\n' || c == '\r';
}

const char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";
const char kXmlnsNamespace[] = "http://www.w3.org/2000/xmlns/";

// Far above what the format's elements carry; past them the other readers take the document,
// so the checks of one element stay small.
constexpr std::size_t kMaxAttributes = 64;
constexpr std::size_t kMaxBindings = 64;
constexpr std::size_t kWindow = 1 << 18;

// What a step of the scan gives: done, more input needed to finish it, or a hand-over.
enum class Step { Done, More, HandOver };

class Scanner {
public:
    Scanner(SaxHandler& frame, const char* bytes, std::size_t length, BlockReader* reader)
        : frame(frame), reader(reader) {
        if (reader) {
            window.resize(kWindow);
            p = end = window.data();
            eof = false;
        } else {
            p = bytes;
            end = bytes + length;
            eof = true;
        }
    }

    bool run() {
        frame.begin();
        if (!prolog()) return false;
        for (;;) {
            Step s = depth ? unit(&Scanner::content) : unit(&Scanner::misc);
            if (s == Step::HandOver) return false;
            if (depth == 0 && rootSeen && p == end && eof) return true;
        }
    }

private:
    // Runs a step from the current position; when it needs more input, reads more and runs it
    // again from where it began (a step changes nothing before it is complete).
    Step unit(Step (Scanner::*step)()) {
        for (;;) {
            const char* start = p;
            Step s = (this->*step)();
            if (s != Step::More) return s;
            p = start;
            if (!refill()) return Step::HandOver;
        }
    }

    // Keeps the bytes from `p` on, at the window's start, and reads more after them; a window
    // that the step already fills is doubled.
    bool refill() {
        if (eof) return false;
        const std::size_t from = static_cast<std::size_t>(p - window.data());
        const std::size_t kept = static_cast<std::size_t>(end - p);
        if (kept * 2 > window.size()) window.resize(window.size() * 2);
        std::memmove(window.data(), window.data() + from, kept);
        std::size_t n = reader->read(window.data() + kept, window.size() - kept);
        if (n == 0) eof = true;
        p = window.data();
        end = p + kept + n;
        return true;
    }

    Step cut() const { return eof ? Step::HandOver : Step::More; }

    bool startsWith(const char* s, std::size_t n) const {
        return static_cast<std::size_t>(end - p) >= n && std::memcmp(p, s, n) == 0;
    }
    // Whether `s` might still begin here once more input is read.
    bool mayStartWith(const char* s, std::size_t n) const {
        std::size_t have = static_cast<std::size_t>(end - p);
        return !eof && have < n && std::memcmp(p, s, have) == 0;
    }

    void skipSpace() {
        while (p < end && isSpace(*p)) ++p;
    }

    // The byte-order mark and the XML declaration.
    bool prolog() {
        while (!eof && end - p < 6 && refill()) {
        }
        if (startsWith("\xEF\xBB\xBF", 3)) {
            p += 3;
            bom = true;
        }
        if (startsWith("<?xml", 5) && end - p > 5 && isSpace(p[5])) return unit(&Scanner::declaration) == Step::Done;
        return true;
    }

    // version "1.0", then an encoding of UTF-8 or US-ASCII, then standalone, in this order.
    Step declaration() {
        p += 5;
        const char* value;
        std::size_t length;
        Step s = pseudoAttribute("version", value, length, true);
        if (s != Step::Done) return s;
        if (length != 3 || std::memcmp(value, "1.0", 3) != 0) return Step::HandOver;
        s = pseudoAttribute("encoding", value, length, false);
        if (s == Step::More || s == Step::HandOver) return s;
        if (length) {
            // A byte-order mark says UTF-8; a declaration must agree with it.
            const std::string encoding(value, length);
            ascii = equalsIgnoreCase(encoding, "US-ASCII");
            if ((ascii && bom) || (!ascii && !equalsIgnoreCase(encoding, "UTF-8"))) return Step::HandOver;
        }
        s = pseudoAttribute("standalone", value, length, false);
        if (s == Step::More || s == Step::HandOver) return s;
        if (length && !(length == 3 && std::memcmp(value, "yes", 3) == 0) &&
            !(length == 2 && std::memcmp(value, "no", 2) == 0))
            return Step::HandOver;
        skipSpace();
        if (end - p < 2) return cut();
        if (p[0] != '?' || p[1] != '>') return Step::HandOver;
        p += 2;
        return Step::Done;
    }

    // S name S? = S? quoted value. An optional one that is absent leaves `p` and gives length 0.
    Step pseudoAttribute(const char* name, const char*& value, std::size_t& length, bool required) {
        length = 0;
        const char* start = p;
        skipSpace();
        std::size_t n = std::strlen(name);
        if (p == start || !startsWith(name, n)) {
            if (p == end || mayStartWith(name, n)) return cut();
            p = start;
            return required ? Step::HandOver : Step::Done;
        }
        p += n;
        skipSpace();
        if (p == end) return cut();
        if (*p != '=') return Step::HandOver;
        ++p;
        skipSpace();
        if (p == end) return cut();
        char quote = *p;
        if (quote != '"' && quote != '\'') return Step::HandOver;
        value = ++p;
        while (p < end && *p != quote) {
            char c = *p;
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-'))
                return Step::HandOver;
            ++p;
        }
        if (p == end) return cut();
        length = static_cast<std::size_t>(p - value);
        ++p;
        if (length == 0) return Step::HandOver;
        return Step::Done;
    }

    // Outside the root element: white space and comments; the root element once.
    Step misc() {
        const char* start = p;
        skipSpace();
        if (p == end && !eof) return p == start ? Step::More : Step::Done; // white space read so far
        if (p == end) return rootSeen ? Step::Done : Step::HandOver;
        if (*p != '<') return Step::HandOver;
        if (end - p < 4) return cut();
        if (p[1] == '!') return startsWith("<!--", 4) ? comment() : Step::HandOver;
        if (rootSeen || p[1] == '?' || p[1] == '/') return Step::HandOver;
        Step s = startTag();
        if (s == Step::Done) rootSeen = true;
        return s;
    }

    // Inside the root element: a run of text, or one piece of markup.
    Step content() {
        if (p == end) return cut();
        if (*p != '<') return text();
        if (end - p < 2) return cut();
        switch (p[1]) {
        case '/':
            return endTag();
        case '!':
            if (end - p < 4) return cut();
            return startsWith("<!--", 4) ? comment() : Step::HandOver;
        case '?':
            return Step::HandOver;
        default:
            return startTag();
        }
    }

    // A qualified name: NCName, or NCName ':' NCName, ASCII only. `colon` is its offset, or 0.
    Step qualifiedName(const char*& start, std::size_t& length, std::size_t& colon) {
        start = p;
        colon = 0;
        if (p == end) return cut();
        if (!(kTables.name[static_cast<unsigned char>(*p)] & kNameStart)) return Step::HandOver;
        ++p;
        for (;;) {
            while (p < end && (kTables.name[static_cast<unsigned char>(*p)] & kNameMore)) ++p;
            if (p == end) return cut();
            unsigned char k = kTables.name[static_cast<unsigned char>(*p)];
            if (k == kNotAscii) return Step::HandOver;
            if (k != kColon) break;
            if (colon) return Step::HandOver;
            colon = static_cast<std::size_t>(p - start);
            ++p;
            if (p == end) return cut();
            if (!(kTables.name[static_cast<unsigned char>(*p)] & kNameStart)) return Step::HandOver;
        }
        length = static_cast<std::size_t>(p - start);
        return Step::Done;
    }

    // A reference after '&': appends its character to `out` when `out` is given.
    Step reference(std::string* out) {
        ++p;
        const char* semicolon = static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - p, 12))));
        if (!semicolon) return end - p < 12 ? cut() : Step::HandOver;
        std::size_t n = static_cast<std::size_t>(semicolon - p);
        std::uint32_t c = 0;
        if (n >= 2 && p[0] == '#') {
            bool hex = p[1] == 'x';
            const char* d = p + (hex ? 2 : 1);
            if (d == semicolon) return Step::HandOver;
            for (; d < semicolon; ++d) {
                int v;
                if (*d >= '0' && *d <= '9') v = *d - '0';
                else if (hex && *d >= 'a' && *d <= 'f') v = *d - 'a' + 10;
                else if (hex && *d >= 'A' && *d <= 'F') v = *d - 'A' + 10;
                else return Step::HandOver;
                c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                if (c > 0x10FFFF) return Step::HandOver;
            }
            if ((c >= 0xD800 && c <= 0xDFFF) || !isXmlChar(c)) return Step::HandOver;
        } else if (n == 2 && p[0] == 'l' && p[1] == 't') {
            c = '<';
        } else if (n == 2 && p[0] == 'g' && p[1] == 't') {
            c = '>';
        } else if (n == 3 && std::memcmp(p, "amp", 3) == 0) {
            c = '&';
        } else if (n == 4 && std::memcmp(p, "quot", 4) == 0) {
            c = '"';
        } else if (n == 4 && std::memcmp(p, "apos", 4) == 0) {
            c = '\'';
        } else {
            return Step::HandOver; // an entity no DTD here declares
        }
        if (out) platform::appendUtf8(*out, c);
        p = semicolon + 1;
        return Step::Done;
    }

    // A character at or above 0x80: well-formed UTF-8 of a character XML allows.
    Step multiByte(std::string* out) {
        if (ascii) return Step::HandOver;
        if (end - p < 4 && !eof) return Step::More;
        std::uint32_t c;
        std::size_t n = platform::utf8CharLength(p, static_cast<std::size_t>(end - p), c);
        if (n == 0 || !isXmlChar(c)) return Step::HandOver;
        if (out) out->append(p, n);
        p += n;
        return Step::Done;
    }

    // Character data up to the next markup; delivered when the frame gathers it. A text that runs
    // past the input read so far is delivered up to its last whole character, and the rest read
    // as a text of its own once more input is in: a long text needs no larger window.
    Step text() {
        std::string* out = frame.gatheringText() ? &chars : nullptr;
        if (out) out->clear();
        const char* start = p;
        for (;;) {
            const char* run = p;
            while (p < end && kTables.text[static_cast<unsigned char>(*p)] == kPlain) ++p;
            if (out) out->append(run, static_cast<std::size_t>(p - run));
            if (p == end && eof) return Step::HandOver; // the root element is still open
            const char* character = p;
            Step s = Step::More;
            if (p < end) {
                switch (*p) {
                case '<':
                    if (out && !out->empty()) frame.characterData(out->data(), out->size());
                    return Step::Done;
                case '&':
                    s = reference(out);
                    break;
                case '\r':
                    if (end - p < 2 && !eof) break;
                    p += end - p >= 2 && p[1] == '\n' ? 2 : 1;
                    if (out) out->push_back('\n');
                    s = Step::Done;
                    break;
                case ']':
                    if (end - p < 3 && !eof) break;
                    if (end - p >= 3 && p[1] == ']' && p[2] == '>') return Step::HandOver;
                    if (out) out->push_back(*p);
                    ++p;
                    s = Step::Done;
                    break;
                default:
                    if (static_cast<unsigned char>(*p) < 0x80) return Step::HandOver; // a control character
                    s = multiByte(out);
                }
            }
            if (s == Step::More) {
                p = character;
                if (p == start) return Step::More;
                if (out && !out->empty()) frame.characterData(out->data(), out->size());
                return Step::Done;
            }
            if (s != Step::Done) return s;
        }
    }

    // <!-- ... -->, with no "--" inside.
    Step comment() {
        p += 4;
        for (;;) {
            while (p < end && kTables.comment[static_cast<unsigned char>(*p)] == kPlain) ++p;
            if (p == end) return cut();
            unsigned char c = static_cast<unsigned char>(*p);
            if (c == '-') {
                if (end - p < 3) return cut();
                if (p[1] == '-') {
                    if (p[2] != '>') return Step::HandOver;
                    p += 3;
                    return Step::Done;
                }
                ++p;
            } else if (c >= 0x80) {
                Step s = multiByte(nullptr);
                if (s != Step::Done) return s;
            } else if (kTables.comment[c] == kBad) {
                return Step::HandOver;
            } else {
                ++p;
            }
        }
    }

    // A quoted attribute value, normalised into `scratch`: line ends first, then tab, line feed
    // and carriage return become spaces; a reference keeps its character.
    Step attributeValue() {
        if (p == end) return cut();
        char quote = *p;
        if (quote != '"' && quote != '\'') return Step::HandOver;
        ++p;
        for (;;) {
            const char* run = p;
            while (p < end && kTables.value[static_cast<unsigned char>(*p)] == kPlain) ++p;
            scratch.append(run, static_cast<std::size_t>(p - run));
            if (p == end) return cut();
            char c = *p;
            Step s = Step::Done;
            if (c == quote) {
                ++p;
                scratch.push_back('\0');
                return Step::Done;
            } else if (c == '<') {
                return Step::HandOver;
            } else if (c == '&') {
                s = reference(&scratch);
            } else if (c == '\r') {
                if (end - p < 2) return cut();
                p += p[1] == '\n' ? 2 : 1;
                scratch.push_back(' ');
            } else if (c == '\t' || c == '\n') {
                ++p;
                scratch.push_back(' ');
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                s = multiByte(&scratch);
            } else if (kTables.value[static_cast<unsigned char>(c)] == kBad) {
                return Step::HandOver;
            } else {
                scratch.push_back(c);
                ++p;
            }
            if (s != Step::Done) return s;
        }
    }

    struct Attribute {
        std::size_t name, length, colon; // the qualified name in `scratch`
        std::size_t value, valueLength;
    };

    const char* at(std::size_t offset) const { return scratch.data() + offset; }
    bool same(std::size_t a, std::size_t an, std::size_t b, std::size_t bn) const {
        return an == bn && std::memcmp(at(a), at(b), an) == 0;
    }

    // The namespace bound to a prefix (offset and length in `scratch` or in a binding), null
    // when none is.
    const std::string* lookUp(const char* prefix, std::size_t length) const {
        for (std::size_t i = bindings.size(); i-- > 0;)
            if (bindings[i].prefix.size() == length && std::memcmp(bindings[i].prefix.data(), prefix, length) == 0)
                return &bindings[i].uri;
        return nullptr;
    }

    // '<' qualified name, attributes, '>' or '/>'; handed to the frame once all of it is checked.
    Step startTag() {
        ++p;
        scratch.clear();
        attributes.clear();
        const char* name;
        std::size_t length, colon;
        Step s = qualifiedName(name, length, colon);
        if (s != Step::Done) return s;
        scratch.append(name, length);
        scratch.push_back('\0');
        bool empty;
        for (;;) {
            const char* before = p;
            skipSpace();
            if (p == end) return cut();
            if (*p == '>') {
                ++p;
                empty = false;
                break;
            }
            if (*p == '/') {
                if (end - p < 2) return cut();
                if (p[1] != '>') return Step::HandOver;
                p += 2;
                empty = true;
                break;
            }
            if (p == before || attributes.size() == kMaxAttributes) return Step::HandOver;
            Attribute a;
            const char* attrName;
            s = qualifiedName(attrName, a.length, a.colon);
            if (s != Step::Done) return s;
            a.name = scratch.size();
            scratch.append(attrName, a.length);
            scratch.push_back('\0');
            skipSpace();
            if (p == end) return cut();
            if (*p != '=') return Step::HandOver;
            ++p;
            skipSpace();
            a.value = scratch.size();
            s = attributeValue();
            if (s != Step::Done) return s;
            a.valueLength = scratch.size() - 1 - a.value;
            attributes.push_back(a);
        }
        return element(length, colon, empty);
    }

    bool isDeclaration(const Attribute& a) const {
        return (a.colon == 5 || (a.colon == 0 && a.length == 5)) && std::memcmp(at(a.name), "xmlns", 5) == 0;
    }

    bool reserved(const Attribute& a) const {
        std::size_t n = a.valueLength;
        return (n == sizeof(kXmlNamespace) - 1 && std::memcmp(at(a.value), kXmlNamespace, n) == 0) ||
               (n == sizeof(kXmlnsNamespace) - 1 && std::memcmp(at(a.value), kXmlnsNamespace, n) == 0);
    }

    // Namespaces: the element's declarations take effect, every prefix must be bound, and no two
    // attributes may share a name, before or after their prefixes are resolved. Names using the
    // reserved prefixes and declarations of the reserved namespaces go to the other readers.
    Step element(std::size_t length, std::size_t colon, bool empty) {
        const std::size_t mark = bindings.size();
        for (const Attribute& a : attributes) {
            if (!isDeclaration(a)) continue;
            if (reserved(a)) return rollBack(mark);
            if (a.colon) {
                const char* prefix = at(a.name) + 6;
                std::size_t n = a.length - 6;
                if (a.valueLength == 0 || (n == 3 && std::memcmp(prefix, "xml", 3) == 0) ||
                    (n == 5 && std::memcmp(prefix, "xmlns", 5) == 0) || bindings.size() == kMaxBindings)
                    return rollBack(mark);
                bindings.push_back(Binding{std::string(prefix, n), std::string(at(a.value), a.valueLength)});
            }
        }
        const std::string* none = nullptr;
        std::vector<const std::string*>& uris = resolved;
        uris.assign(attributes.size(), none);
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const Attribute& a = attributes[i];
            if (isDeclaration(a) || !a.colon) continue;
            uris[i] = lookUp(at(a.name), a.colon);
            if (!uris[i] || (a.colon == 3 && std::memcmp(at(a.name), "xml", 3) == 0)) return rollBack(mark);
        }
        if (colon && (!lookUp(at(0), colon) || (colon == 3 && std::memcmp(at(0), "xml", 3) == 0) ||
                      (colon == 5 && std::memcmp(at(0), "xmlns", 5) == 0)))
            return rollBack(mark);
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const Attribute& a = attributes[i];
            for (std::size_t j = 0; j < i; ++j) {
                const Attribute& b = attributes[j];
                if (same(a.name, a.length, b.name, b.length)) return rollBack(mark);
                if (uris[i] && uris[j] && *uris[i] == *uris[j] &&
                    same(a.name + a.colon + 1, a.length - a.colon - 1, b.name + b.colon + 1, b.length - b.colon - 1))
                    return rollBack(mark);
            }
        }
        // The frame sees local names and no declarations, as from the other readers.
        pairs.clear();
        for (const Attribute& a : attributes) {
            if (isDeclaration(a)) continue;
            pairs.push_back(at(a.name + (a.colon ? a.colon + 1 : 0)));
            pairs.push_back(at(a.value));
        }
        pairs.push_back(nullptr);
        pairs.push_back(nullptr);
        const std::size_t local = colon ? colon + 1 : 0;
        if (!empty) {
            openNames.push_back(std::string(at(0), length));
            marks.push_back(mark);
            ++depth;
        }
        frame.open(at(local), length - local, pairs.data());
        if (empty) {
            bindings.resize(mark);
            frame.close();
        }
        return Step::Done;
    }

    Step rollBack(std::size_t mark) {
        bindings.resize(mark);
        return Step::HandOver;
    }

    // '</' the open element's qualified name, white space, '>'.
    Step endTag() {
        p += 2;
        const std::string& open = openNames.back();
        if (static_cast<std::size_t>(end - p) < open.size()) return cut();
        if (std::memcmp(p, open.data(), open.size()) != 0) return Step::HandOver;
        p += open.size();
        skipSpace();
        if (p == end) return cut();
        if (*p != '>') return Step::HandOver;
        ++p;
        openNames.pop_back();
        bindings.resize(marks.back());
        marks.pop_back();
        --depth;
        frame.close();
        return Step::Done;
    }

    struct Binding {
        std::string prefix, uri;
    };

    SaxHandler& frame;
    BlockReader* reader;
    std::vector<char> window; // the blocks read from `reader`
    const char* p;
    const char* end;
    bool eof;
    bool bom = false;
    bool ascii = false; // declared US-ASCII: every byte is below 0x80
    bool rootSeen = false;
    std::size_t depth = 0;
    std::vector<std::string> openNames;
    std::vector<std::size_t> marks; // per open element: the bindings in scope outside it
    std::vector<Binding> bindings;
    std::string scratch; // the element's name and attributes, each ending with a zero byte
    std::vector<Attribute> attributes;
    std::vector<const std::string*> resolved;
    std::vector<const char*> pairs;
    std::string chars;
};

} // namespace

bool scanDocument(SaxHandler& frame, const char* bytes, std::size_t length, BlockReader* reader) {
    Scanner scanner(frame, bytes, length, reader);
    return scanner.run();
}

} // namespace detail
} // namespace LUMO
