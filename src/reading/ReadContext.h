// What an element reader sees: the document, the innermost open element, and the attributes.
#ifndef ORVAML_READING_READ_CONTEXT_H
#define ORVAML_READING_READ_CONTEXT_H

#include <cstddef>
#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include "ORVAML.h"
#include "reading/ObjectPool.h"
#include "reading/TextConverter.h"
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

// One attribute: its local name compared without regard to ASCII case, its value converted on
// demand into the document's encoding.
class Attr {
public:
    Attr(const XMLCh* name, const XMLCh* value, TextConverter& conv) : name(name), val(value), conv(conv) {}
    bool is(const char* expected) const {
        const XMLCh* n = name;
        for (const char* e = expected; *e; ++n, ++e) {
            XMLCh c = *n;
            // A name that is not ASCII may still convert to one of the format's names.
            if (c >= 0x80) return equalsIgnoreCase(conv.convertName(name), expected);
            if (c >= 'A' && c <= 'Z') c = static_cast<XMLCh>(c - 'A' + 'a');
            if (c != static_cast<unsigned char>(lowerAscii(*e))) return false;
        }
        return *n == 0;
    }
    const std::string& value() const { return conv.convert(val); }

private:
    const XMLCh* name;
    const XMLCh* val;
    TextConverter& conv;
};

class Attrs {
public:
    Attrs(const xercesc::Attributes& attributes, TextConverter& conv) : attributes(attributes), conv(conv) {}
    std::size_t size() const { return attributes.getLength(); }
    Attr operator[](std::size_t i) const { return Attr(attributes.getLocalName(i), attributes.getValue(i), conv); }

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
    const xercesc::Attributes& attributes;
    TextConverter& conv;
};

// Where an element's character data goes (lossless reading only): a reader that wants it names
// the object and how to store the text; the handler gathers the text up to the element's end tag.
struct TextTarget {
    boost::shared_ptr<Object_> owner;
    void (*store)(Object_& owner, const std::string& text) = nullptr;
};

struct ReadCtx {
    ORVAML& doc;
    const Frame* top; // null directly under the root element
    ObjectPool& pool; // where the numerous small objects are made
    bool lossless;    // also read what the writer writes and the default reading skips
    TextTarget* text; // null while the text of an enclosing element is being gathered

    bool under(Ctx kind) const { return top && top->kind == kind; }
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

// The element table lookup: the row of a local name, compared without regard to ASCII case;
// a name that is not ASCII is compared as `conv` converts it.
const ElementRow* findElement(const XMLCh* localName, TextConverter& conv);

} // namespace detail
} // namespace LUMO

#endif
