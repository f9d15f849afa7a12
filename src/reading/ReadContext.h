// What an element reader sees: the document, the innermost open element, and the attributes.
#ifndef ORVAML_READING_READ_CONTEXT_H
#define ORVAML_READING_READ_CONTEXT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <boost/shared_ptr.hpp>

#include "ORVAML.h"
#include "reading/ObjectPool.h"
#include "reading/TextConverter.h"
#include "vocab/Numbers.h"
#include "vocab/Text.h"

namespace LUMO {
namespace detail {

// The canonical names of the elements that open a reading context.
enum class Ctx : unsigned char {
    None,
    TextModel,
    TextService,
    TextScore,
    Types,
    DefGroup,
    Def,
    LexGroup,
    Index,
    File,
    Doc,
    Seg,
    Match,
    R,
    Parameters,
    Param,
    Category,
    Descriptors,
    Cluster
};

struct Frame {
    Ctx kind;
    boost::shared_ptr<Object_> object;
};

// The bytes of an attribute value as the parser gave them (UTF-8, ending at a zero byte) and
// their conversion into the document's encoding. Strings are converted on demand; the number
// rules read the parser's text directly wherever the conversion would give the same bytes.
class Value {
public:
    Value(const char* text, std::size_t size, TextConverter& conv) : text(text), length(size), conv(conv) {}
    operator const std::string&() const { return conv.convert(text, length); }
    const std::string& str() const { return conv.convert(text, length); }
    // The text the number rules read: the parser's own bytes when they convert to themselves.
    TextRange digits() const {
        if (conv.keepsAscii(text, length)) return TextRange{text, text + length};
        const std::string& s = str();
        return TextRange{s.data(), s.data() + s.size()};
    }

private:
    const char* text;
    std::size_t length;
    TextConverter& conv;
};

// One attribute: its local name compared without regard to ASCII case, its value converted on
// demand into the document's encoding. A name is tested by a key of its length and first and
// last letters first, so a test costs one integer compare unless the key matches.
class Attr {
public:
    // `name` may carry its namespace before a '\x01' separator; only the local name is seen.
    Attr(const char* qualified, const char* value, TextConverter& conv) : val(value), conv(conv) {
        const char* p = qualified;
        bool ascii = true;
        name = p;
        for (; *p; ++p) {
            if (*p == '\x01') name = p + 1;
            if (static_cast<unsigned char>(*p) >= 0x80) ascii = false;
        }
        length = static_cast<std::size_t>(p - name);
        // A name that is not ASCII may still convert to one of the format's names.
        if (!ascii) {
            const std::string& converted = conv.convertName(name, length);
            name = converted.c_str();
            length = converted.size();
        }
        key = length ? keyOf(length, name[0], name[length - 1]) : 0;
    }
    template <std::size_t N>
    bool is(const char (&expected)[N]) const {
        static_assert(N > 1, "a name is not empty");
        if (key != keyOf(N - 1, expected[0], expected[N - 2])) return false;
        for (std::size_t i = 0; i < N - 1; ++i)
            if (lowerAscii(name[i]) != lowerAscii(expected[i])) return false;
        return true;
    }
    Value value() const { return Value(val, std::strlen(val), conv); }

private:
    static std::uint32_t keyOf(std::size_t n, char first, char last) {
        return static_cast<std::uint32_t>(n) << 16 | static_cast<std::uint32_t>(static_cast<unsigned char>(lowerAscii(first))) << 8 |
               static_cast<unsigned char>(lowerAscii(last));
    }

    const char* name;
    std::size_t length;
    std::uint32_t key;
    const char* val;
    TextConverter& conv;
};

// The attributes of one element: name and value pairs of UTF-8 text, as the parser adapters
// hand them over.
class Attrs {
public:
    // `count` pairs, then a null name.
    Attrs(const char* const* pairs, std::size_t count, TextConverter& conv) : pairs(pairs), count(count), conv(conv) {}
    std::size_t size() const { return count; }
    Attr operator[](std::size_t i) const { return Attr(pairs[2 * i], pairs[2 * i + 1], conv); }

    class iterator {
    public:
        iterator(const Attrs& a, std::size_t i) : a(a), i(i) {}
        Attr operator*() const { return a[i]; }
        iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const iterator& o) const { return i != o.i; }

    private:
        const Attrs& a;
        std::size_t i;
    };
    iterator begin() const { return iterator(*this, 0); }
    iterator end() const { return iterator(*this, size()); }

private:
    const char* const* pairs;
    std::size_t count;
    TextConverter& conv;
};

// Where an element's character data goes (lossless reading only): a reader that wants it names
// the object and how to store the text; the handler gathers the text up to the element's end tag.
struct TextTarget {
    boost::shared_ptr<Object_> owner;
    void (*store)(Object_& owner, const std::string& text) = nullptr;
};

// The fewest bytes a group's element takes in a document ("<tm id=\"t1\"/>" and its line end).
constexpr std::uint64_t kSmallestElement = 14;

struct ReadCtx {
    ORVAML& doc;
    const Frame* top; // null directly under the root element
    ObjectPool& pool; // where the numerous small objects are made
    bool lossless;    // also read what the writer writes and the default reading skips
    TextTarget* text; // null while the text of an enclosing element is being gathered
    // The elements group vectors may still reserve ahead: as many as the input's size could hold
    // in all, so a hostile declared count allocates no more than the document could fill.
    std::uint64_t* reserveLeft;

    bool under(Ctx kind) const { return top && top->kind == kind; }
    // Reserves the elements a group declares, as far as `reserveLeft` allows.
    template <class Vector>
    void reserveDeclared(Vector& elements, long long declared) const {
        if (declared <= 0 || !reserveLeft) return;
        std::uint64_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(declared), *reserveLeft);
        *reserveLeft -= n;
        elements.reserve(static_cast<std::size_t>(n));
    }
    template <class T>
    T& parent() const {
        return static_cast<T&>(*top->object);
    }
};

// Creates the element's object, attaches it by the innermost open element and reads its
// attributes; returns the object to push when the element opens a context.
typedef boost::shared_ptr<Object_> (*StartFn)(ReadCtx& ctx, const Attrs& attrs, int variant);

struct ElementRow {
    const char* name; // lower case
    Ctx opens;        // Ctx::None when the element opens no context
    StartFn start;
    int variant;      // tells apart the names that share one reader
};

// The element table lookup: the row of a local name (UTF-8), compared without regard to ASCII
// case; a name that is not ASCII is compared as `conv` converts it.
const ElementRow* findElement(const char* localName, std::size_t length, TextConverter& conv);

} // namespace detail
} // namespace LUMO

#endif
