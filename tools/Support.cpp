// What every subcommand shares: loading with a progress line, failure reports, standard output.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <new>

#include "Commands.h"

namespace tool {

namespace {

// Inputs from this size on get a progress line when standard error is a terminal.
constexpr std::uint64_t kProgressFrom = 50u << 20;

// 0 means no failure so far. flushOutput and emitBytes record here without stopping the command,
// and finish turns the value into a message and an exit status.
int outputError = 0; // errno of the first failed write to standard output

// Results written so far go out before a message, so the two keep their order on one terminal.
void flushOutput() {
    // Cleared so that an old errno is not taken for the cause; EIO stands in when the flush fails
    // without setting one.
    errno = 0;
    if (std::fflush(stdout) != 0 && outputError == 0) outputError = errno != 0 ? errno : EIO;
}

// Lengths are compared first, which keeps a[i] in range below. The casts are needed because
// std::tolower is undefined for negative char values other than EOF.
bool sameAsciiCase(const std::string& a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The length of the UTF-8 sequence at `p`, or 0 when it is not one.
std::size_t utf8Length(const unsigned char* p, std::size_t left) {
    // The first byte is read before `left` is looked at, so the caller must pass at least one
    // byte.
    unsigned c = p[0];
    if (c < 0x80) return 1;
    std::size_t n;
    std::uint32_t cp, least;
    // `least` is the smallest code point that needs n bytes. The leads C0 and C1 could only start
    // overlong forms, and those from F5 on would pass U+10FFFF, so they are refused at once.
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F, least = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F, least = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07, least = 0x10000;
    else return 0;
    if (left < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 =
        // 0xE9.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Refuses overlong forms, values past the end of Unicode and surrogates. E0 80 AF decodes to
    // 0x2F, below 0x800, and ED A0 80 to 0xD800, so both return 0.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// "\rNAME: 12.0 MB of 300.0 MB (4%), 95.1 MB/s" on standard error, redrawn a few times a second
// and wiped when the object goes.
class ProgressLine {
public:
    // `last` is initialized from `start`, which works because `start` is declared before it.
    explicit ProgressLine(const std::string& path) : name(shownName(path)), start(Clock::now()), last(start) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() {
        if (drawn) std::fputs("\r\033[K", stderr);
    }

    void operator()(std::uint64_t consumed, std::uint64_t total) {
        Clock::time_point now = Clock::now();
        // The first call draws at once; later ones are dropped until 200 ms have passed since the
        // last drawing.
        if (drawn && now - last < std::chrono::milliseconds(200)) return;
        last = now;
        // At least one millisecond, so the rate below never divides by zero.
        double seconds = std::max(std::chrono::duration<double>(now - start).count(), 1e-3);
        char line[160];
        // A total of 0 means the size is not known, as for a pipe; the percentage is then left
        // out, which also avoids a division by zero.
        if (total > 0)
            std::snprintf(line, sizeof line, "%.1f MB of %.1f MB (%d%%), %.1f MB/s", consumed / 1e6, total / 1e6,
                          static_cast<int>(consumed * 100 / total), consumed / 1e6 / seconds);
        else
            std::snprintf(line, sizeof line, "%.1f MB, %.1f MB/s", consumed / 1e6, consumed / 1e6 / seconds);
        // The old line is erased before drawing, or a shorter text would leave the end of a longer
        // one behind.
        std::fprintf(stderr, "\r\033[K%s: %s", name.c_str(), line);
        std::fflush(stderr);
        drawn = true;
    }

private:
    typedef std::chrono::steady_clock Clock;
    std::string name;
    Clock::time_point start, last;
    bool drawn = false;
};

bool wantProgress(const std::string& path) {
    // A setting of 0 or more decides by itself, 1 for on and anything else for off; a negative one
    // leaves the choice to the terminal and size tests below.
    if (settings().progress >= 0) return settings().progress == 1;
    if (!::isatty(STDERR_FILENO)) return false;
    struct stat info;
    // Only a regular file has a size to judge by, so a pipe gets no line. When stat fails there is
    // none either, and the parse that follows meets the problem itself.
    int got = path == "-" ? ::fstat(STDIN_FILENO, &info) : ::stat(path.c_str(), &info);
    return got == 0 && S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) >= kProgressFrom;
}

// Standard input, whole; it may be a pipe, so it is read to its end before parsing.
std::string readStandardInput(ProgressLine* progress) {
    std::string text;
    struct stat info;
    // Stays 0 for a pipe, which ProgressLine shows as an amount without a percentage.
    std::uint64_t total = ::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : 0;
    char block[1 << 16];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, stdin)) > 0) {
        text.append(block, n);
        if (progress) (*progress)(text.size(), total);
    }
    // fread returns 0 both at the end and on an error, and only ferror tells them apart. Thrown as
    // a CException, the failure reaches the same handler in load as a parse error.
    if (std::ferror(stdin))
        throw LUMO::CException(105, std::string("cannot read standard input: ") + std::strerror(errno), "tools/orvaml",
                               0);
    return text;
}

} // namespace

// One object for the whole process, made on first use. Callers get a reference and may change it,
// as the diff command does with writeFailed.
Settings& settings() {
    static Settings s;
    return s;
}

std::string shownName(const std::string& path, bool forJson) {
    return path == "-" ? "<stdin>" : escaped(path, forJson);
}

// Copies valid UTF-8 and writes other bytes as \xNN, so byte FF becomes the four characters \xFF.
// Control characters are made visible too, except with forJson, where the JSON writer escapes them
// and doing it here would escape them twice.
std::string escaped(const std::string& s, bool forJson) {
    std::string out;
    out.reserve(s.size());
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = p[i];
        std::size_t n = utf8Length(p + i, s.size() - i);
        bool control = c < 0x20 || c == 0x7F;
        if (n > 0 && (forJson || !control)) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
        // Moves on by one byte only, so that a good character after a broken sequence survives: E2
        // 41 gives \xE2 and then A.
        ++i;
    }
    return out;
}

void report(const std::string& where, const LUMO::CException& e) {
    std::string message = e.getMessage();
    std::string memory;
    // The memory figures are cut off the end of the message and come back only in the verbose
    // part.
    std::size_t figures = message.rfind(" - Memory : ");
    if (figures != std::string::npos) {
        memory = message.substr(figures);
        message.erase(figures);
    }
    // A parse error's message ends with the position, which goes to the place instead.
    std::string place = where.empty() ? "" : shownName(where);
    if (!place.empty() && e.getDocumentLine() > 0) {
        const std::string line = std::to_string(e.getDocumentLine()), column = std::to_string(e.getDocumentColumn());
        const std::string suffix = " (line " + line + ", column " + column + ")";
        place += ":" + line + ":" + column;
        if (message.size() >= suffix.size() && message.compare(message.size() - suffix.size(), suffix.size(), suffix) == 0)
            message.erase(message.size() - suffix.size());
    }
    std::string line = "orvaml: " + (place.empty() ? "" : place + ": ") + "error " + std::to_string(e.getErrorCode()) +
                       ": " + escaped(message);
    if (settings().verbose)
        line += " (" + escaped(e.getFileName()) + ":" + std::to_string(e.getLineNumber()) + escaped(memory) + ")";
    flushOutput();
    std::cerr << line << "\n";
}

// For failures without an exception, so there is no error number. `where` may already carry a
// position, as the schema check passes it.
void report(const std::string& where, const std::string& message) {
    flushOutput();
    std::cerr << "orvaml: " << (where.empty() ? "" : shownName(where) + ": ") << "error: " << escaped(message) << "\n";
}

// Returns false only after the failure has been reported, so callers just set their status. True
// also means that the root element is the expected one.
bool load(LUMO::ORVAML& doc, const std::string& path) {
    // Kept for the whole run, so naming - twice, as in "diff - -", gets a clear message instead of
    // a second read that finds nothing. It is set before reading, so a failed read counts as well.
    static bool readStandardInputAlready = false;
    if (path == "-") {
        if (readStandardInputAlready) {
            report(path, "standard input can be read only once");
            return false;
        }
        readStandardInputAlready = true;
    }
    std::unique_ptr<ProgressLine> progress;
    if (wantProgress(path)) {
        progress.reset(new ProgressLine(path));
        ProgressLine* line = progress.get();
        // The callback holds a bare pointer to the progress line, so the line must live as long as
        // the callback is set.
        doc.setParseProgress([line](std::uint64_t consumed, std::uint64_t total) { (*line)(consumed, total); });
    }
    bool loaded = true;
    try {
        if (path == "-")
            doc.parseFromString(readStandardInput(progress.get()), kUtf8);
        else
            doc.parseFromFile(path, kUtf8);
    } catch (const LUMO::CException& e) {
        report(path, e);
        loaded = false;
    } catch (const std::bad_alloc&) {
        report(path, "out of memory");
        loaded = false;
    }
    // The document outlives this call, so its callback is cleared before the line it points to is
    // destroyed.
    doc.setParseProgress(LUMO::ORVAML::ParseProgress());
    progress.reset();
    // A file can parse well and still be some other kind of document. Case is ignored, so a root
    // written in capitals passes.
    if (loaded && !sameAsciiCase(doc.getRootElement(), "orvaml")) {
        report(path, "not an ORVAML document: root element '" + doc.getRootElement() + "'");
        loaded = false;
    }
    return loaded;
}

namespace {

// A short write is only recorded and the caller goes on; the first error is kept, as later ones
// may just follow from it.
void emitBytes(const char* text, std::size_t size) {
    if (std::fwrite(text, 1, size, stdout) != size && outputError == 0) outputError = errno != 0 ? errno : EIO;
}

// Standard output as a stream buffer: a failed write is reported once, by finish, so the stream
// itself never fails.
class StandardOutput : public std::streambuf {
protected:
    // No buffer is ever set up, so single characters arrive here one at a time and blocks go
    // through xsputn.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            char ch = static_cast<char>(c);
            emitBytes(&ch, 1);
        }
        // Returning eof would mean failure to the stream; not_eof gives some other value even when
        // c is eof.
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        emitBytes(s, static_cast<std::size_t>(n));
        return n;
    }
};

} // namespace

void emit(const std::string& text) { emitBytes(text.data(), text.size()); }

std::string dumpJson(const nlohmann::ordered_json& value) {
    // Indents by two and leaves non-ASCII text as it is. With the replace handler, invalid UTF-8
    // becomes U+FFFD instead of making dump throw.
    return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

int finish(int status) {
    flushOutput();
    // Catches a write error that stdio remembers but no call above recorded; its errno is gone by
    // now, hence EIO.
    if (outputError == 0 && std::ferror(stdout)) outputError = EIO;
    if (outputError == 0) return status;
    std::cerr << "orvaml: error: cannot write standard output: " << std::strerror(outputError) << "\n";
    // Takes the place of the command's own status, so a command that succeeded still fails when
    // its output was lost.
    return settings().writeFailed;
}

EndProcessHere::~EndProcessHere() {
    // While an exception is passing through, leaving here would end the process before a handler
    // could report it. `last` lets a loop over several files go on until its final one.
    if (!last || std::uncaught_exceptions() > 0) return;
    // Standard output is flushed and its failure reported by finish; standard error is unbuffered,
    // and every file was written and replaced before the command ended.
    std::_Exit(finish(status));
}

const char* const kDropWrittenOnlyHelp =
    "Read and write as the library does by default: drop what it writes but does not read back (document ids, "
    "texts and translations, the xtr marks, the nbD of categories and descriptor containers, "
    "matchesElemDescription, a segment's document references, negative numbers) and leave out what that "
    "reading could not restore. Without it every field the library writes is kept";

bool save(LUMO::ORVAML& doc, const std::string& path) {
    try {
        if (path == "-") {
            StandardOutput out;
            // The stream uses `out` until it is destroyed, so `out` is declared first.
            std::ostream stream(&out);
            doc.writeToStream(stream);
        } else {
            doc.writeToFile(path);
        }
        return true;
    } catch (const LUMO::CException& e) {
        report(path, e);
        return false;
    }
}

// A check for the option parser, where an empty result accepts the value and any other text is the
// error message.
std::string nonEmptyOutput(const std::string& value) {
    return value.empty() ? "the output file name is empty (use - for standard output)" : std::string();
}

} // namespace tool
