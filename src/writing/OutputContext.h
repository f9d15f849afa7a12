// The inside of an output context: how narrow text in the document's encoding becomes UTF-8.
#ifndef ORVAML_WRITING_OUTPUT_CONTEXT_H
#define ORVAML_WRITING_OUTPUT_CONTEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/TransService.hpp>

#include "ORVAMLOutput.h"
#include "platform/Platform.h"
#include "vocab/Numbers.h"

namespace LUMO {

// A piece of the format's own text (a name, a prefix, a fixed value) with its length, which is known
// when the piece is a literal, so that copying it compiles to a few moves.
struct Fixed {
    template <std::size_t N>
    constexpr Fixed(const char (&literal)[N]) : s(literal), n(N - 1) {}
    explicit Fixed(const char* text) : s(text), n(std::char_traits<char>::length(text)) {}
    Fixed(const char* text, std::size_t size) : s(text), n(size) {}

    const char* s;
    std::size_t n;
};

// Bytes appended to a string used as storage: the string is grown ahead and cut to the bytes
// written when taken, so that an append is a bounds check and a copy, and the text is moved out
// at the end, never copied.
class ByteBuffer {
public:
    // Room for `n` more bytes; write them at the pointer, then hand its new end to `setEnd`.
    char* room(std::size_t n) {
        if (n > bytes.size() - len) grow(n);
        return &bytes[len];
    }
    void setEnd(char* end) { len = static_cast<std::size_t>(end - bytes.data()); }
    void append(const char* s, std::size_t n) {
        char* p = room(n);
        std::memcpy(p, s, n);
        len += n;
    }
    void append(const char* s) { append(s, std::char_traits<char>::length(s)); }
    void push(char c) { *room(1) = c, ++len; }

    const char* data() const { return bytes.data(); }
    std::size_t size() const { return len; }
    bool empty() const { return len == 0; }
    void clear() { len = 0; }
    // Drops what was written after the first `n` bytes.
    void truncate(std::size_t n) { len = n; }
    // Room for `n` bytes in all.
    void reserve(std::size_t n) {
        if (n > bytes.size()) bytes.resize(n);
    }
    // Moves the bytes written into `out`, without the room reserved beyond them when it is large.
    void take(std::string& out) {
        bytes.resize(len);
        if (bytes.capacity() / 2 > len + 4096) bytes.shrink_to_fit();
        out.swap(bytes);
        bytes.clear();
        len = 0;
    }

private:
    void grow(std::size_t n);

    std::string bytes;
    std::size_t len = 0;
};

// Text is collected per object and handed to the stream when the object's writer ends or hands
// the stream to a child: the stream sees about one write per object rather than one per
// attribute, and whatever a caller's own toXML writes to the stream itself lands in its place.
// When the stream is the library's own (writeToString, writeToFile), the text is appended straight
// into that stream's buffer instead, which keeps the same order without any handing over.
// The bytes are exactly those the formatter would give piece by piece: text that needs no
// transcoding (ASCII in an ASCII-compatible encoding, valid UTF-8 held as UTF-8) is copied and
// escaped here; everything else goes through the transcoder and the formatter.
// Hidden although nested in an exported class: nothing outside the library uses its members.
struct __attribute__((visibility("hidden"))) ORVAMLOutput::Impl {
    explicit Impl(const std::string& encoding);
    ~Impl();

    // Fixed text of the format: names, "<", "=", quotes.
    void fixed(const char* s, std::size_t n) {
        if (asciiCompatible)
            into->append(s, n);
        else
            slow(s, n, Escape::none);
    }
    void fixed(Fixed f) { fixed(f.s, f.n); }
    // How a string is escaped: not at all, as a first-mode attribute value (the formatter's
    // escapes and references for tabs and line ends), or only its tabs and line ends (a value
    // already escaped with encodeForXml).
    enum class Escape { none, attribute, lineEnds };
    // A string held in the document's encoding.
    void text(const char* s, std::size_t n, Escape escape);
    void text(const std::string& s, Escape escape) { text(s.data(), s.size(), escape); }

    // Text written by a writer on `out` goes to the buffer of `out` when it is the one handed to
    // `writeDirectly`, else to the text held for the next flush. Gives where it went before.
    ByteBuffer* writeTo(const std::ostream& out) {
        ByteBuffer* before = into;
        into = &out == directStream ? direct : &held;
        return before;
    }
    // Hands what is held to `out`; a direct buffer past `spillAt` bytes is flushed by its stream.
    void flush(std::ostream& out) {
        if (into == &held) {
            if (!held.empty()) out.write(held.data(), static_cast<std::streamsize>(held.size()));
            held.clear();
        } else if (into->size() >= spillAt) {
            out.flush();
            if (!out.good()) into->clear(); // the write failed: nothing more reaches the file
        }
    }
    // Writers on `out` append to `buffer`, which belongs to the stream buffer of `out`; the
    // stream is flushed whenever a writer ends with more than `spill` bytes in it.
    void writeDirectly(const std::ostream& out, ByteBuffer& buffer, std::size_t spill) {
        directStream = &out;
        direct = &buffer;
        spillAt = spill;
    }

    std::string encodingName;
    bool lossless = false;
    // Text of the format passes unchanged: numbers and names may be written in place.
    bool asciiCompatible = false;
    ByteBuffer* into = &held;

private:
    void release();
    void drain();
    void slow(const char* s, std::size_t n, Escape escape);
    std::size_t decode(const char* s, std::size_t n);
    bool passesThrough(const char* s, std::size_t n) const;
    template <const char* (*escapeOf)(char)>
    bool appendUtf8(const char* s, std::size_t n, std::size_t from, const bool* plain);

    platform::TrackedMemory memory; // for the three below; goes after them
    xercesc::MemBufFormatTarget* target = nullptr;
    xercesc::XMLFormatter* formatter = nullptr;
    xercesc::XMLTranscoder* transcoder = nullptr;
    bool utf8 = false;
    bool started = false;
    ByteBuffer held;
    const std::ostream* directStream = nullptr;
    ByteBuffer* direct = nullptr;
    std::size_t spillAt = 0;
    std::vector<XMLCh> units;
    std::vector<unsigned char> sizes;
};

// What an element writer uses: one call a tag, attribute or value, each named after its shape.
class XmlWriter {
public:
    XmlWriter(std::ostream& out, void* context)
        : out(out), raw(context), ctx(static_cast<ORVAMLOutput*>(context)->impl()), before(ctx.writeTo(out)) {}
    ~XmlWriter() {
        ctx.flush(out);
        ctx.into = before;
    }
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void start(Fixed name) {
        ctx.fixed("<");
        ctx.fixed(name);
    }
    // A text attribute, left out when empty (unless `always`).
    void attr(Fixed name, const std::string& value, bool always = false) {
        if (value.empty() && !always) return;
        open(name);
        ctx.text(value, ORVAMLOutput::Impl::Escape::attribute);
        ctx.fixed("\"");
    }
    void number(Fixed name, int value) {
        if (!ctx.asciiCompatible) return slowNumber(name, "", value);
        char* p = ctx.into->room(name.n + 15);
        p = putName(p, name);
        p = detail::putDecimal(p, value);
        *p++ = '"';
        ctx.into->setEnd(p);
    }
    void numberIf(bool cond, Fixed name, int value) {
        if (cond) number(name, value);
    }
    // A flag written as "1" when set.
    void flag(Fixed name, bool set) {
        if (set) fixedAttr(name, "1");
    }
    // A value that is a fixed word of the format (an enumeration's text).
    void word(Fixed name, const std::string& w) {
        if (!w.empty()) fixedAttr(name, Fixed(w.data(), w.size()));
    }
    void word(Fixed name, const char* w) {
        if (*w) fixedAttr(name, Fixed(w));
    }
    // An identifier with its kind prefix, left out when it is -1.
    void id(Fixed name, Fixed prefix, int value) {
        if (value != -1) prefixed(name, prefix, value);
    }
    // A reference with its kind prefix; a reference to nothing (-1) is the bare "-1", since a
    // prefixed "t-1" would read back as 1.
    void prefixed(Fixed name, Fixed prefix, int value) {
        if (!ctx.asciiCompatible) return slowNumber(name, prefix, value);
        char* p = ctx.into->room(name.n + prefix.n + 15);
        p = putName(p, name);
        p = putReference(p, prefix, value);
        *p++ = '"';
        ctx.into->setEnd(p);
    }
    // A tuple of references, each written like `prefixed`, left out when empty.
    void tuple(Fixed name, Fixed prefix, const std::vector<int>& values);
    // Escaped with encodeForXml rather than by the formatter (the "file" path form).
    void preEscaped(Fixed name, const std::string& value);
    // Character data escaped with encodeForXml; in lossless mode a carriage return also becomes a
    // reference, since a parser turns a raw one into a line feed.
    void charData(const std::string& value);
    // A list of values, each an empty "val" element whose "v" is written even when empty.
    void values(const std::vector<std::string>& list) {
        for (const std::string& v : list) {
            start("val");
            attr("v", v, true);
            endEmpty();
        }
    }

    void close() { ctx.fixed(">\n"); }
    void endEmpty() { ctx.fixed("/>\n"); }
    void end(Fixed name) {
        ctx.fixed("</");
        ctx.fixed(name);
        ctx.fixed(">\n");
    }

    // Lossless writing: values that reading would not restore are written too.
    bool lossless() const { return ctx.lossless; }

    // For the children's toXML: what this writer holds goes first, so that a child writing to
    // the stream directly lands after it.
    std::ostream& stream() {
        ctx.flush(out);
        return out;
    }
    void* context() { return raw; }

private:
    void open(Fixed name) {
        if (!ctx.asciiCompatible) {
            ctx.fixed(" ");
            ctx.fixed(name);
            return ctx.fixed("=\"");
        }
        ctx.into->setEnd(putName(ctx.into->room(name.n + 3), name));
    }
    void fixedAttr(Fixed name, Fixed value) {
        open(name);
        ctx.fixed(value);
        ctx.fixed("\"");
    }
    // ` name="`; needs the name's length and 3 bytes.
    static char* putName(char* p, Fixed name) {
        *p++ = ' ';
        std::memcpy(p, name.s, name.n);
        p += name.n;
        *p++ = '=';
        *p++ = '"';
        return p;
    }
    // A reference to nothing is the bare "-1": the identifier rule reads only that text as -1.
    // Needs the prefix's length and 11 bytes.
    static char* putReference(char* p, Fixed prefix, int value) {
        if (value != -1) {
            if (prefix.n > 2) { // prefixes are mostly a letter or two: no call for those
                std::memcpy(p, prefix.s, prefix.n);
            } else if (prefix.n > 0) {
                p[0] = prefix.s[0];
                if (prefix.n > 1) p[1] = prefix.s[1];
            }
            p += prefix.n;
        }
        return detail::putDecimal(p, value);
    }
    void slowNumber(Fixed name, Fixed prefix, int value);

    std::ostream& out;
    void* raw;
    ORVAMLOutput::Impl& ctx;
    ByteBuffer* before;
};

// Runs `writeTag` (the start tag and its attributes) in a frame of its own. Writers that recurse
// through their children use it, so that each level of a deeply nested document costs the stack
// only the small frame of the loop over the children.
template <class F>
__attribute__((noinline)) void inOwnFrame(F&& writeTag) {
    writeTag();
}

} // namespace LUMO

#endif
