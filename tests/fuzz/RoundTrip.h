// What the fuzz target checks, shared with the regression test that replays what it found.
#ifndef ORVAML_FUZZ_ROUND_TRIP_H
#define ORVAML_FUZZ_ROUND_TRIP_H

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ORVAML.h"
#include "reading/SaxHandler.h"

namespace fuzzcheck {

// The in-memory encoding a parse with this code holds strings in, asked once per code.
inline const std::string& encodingNameOf(int encoding) {
    static std::map<int, std::string> names;
    auto known = names.find(encoding);
    if (known == names.end()) {
        LUMO::ORVAML probe;
        probe.parseFromString("<orvaml/>", encoding);
        known = names.emplace(encoding, probe.getToEncoding()).first;
    }
    return known->second;
}

// A text the library wrote, holding strings in `encoding`: it must read, and once read and
// written again, stay the same.
inline std::string writtenReadsBack(const std::string& written, int encoding) {
    LUMO::ORVAML again;
    try {
        again.parseFromString(written, encoding);
    } catch (const LUMO::CException& e) {
        return "the written document does not read: " + e.getFullMessage();
    }
    std::string rewritten;
    again.writeToString(rewritten);
    // Reading is deterministic: a text that came back unchanged reads to itself again.
    if (rewritten == written) return "";
    LUMO::ORVAML third;
    try {
        third.parseFromString(rewritten, encoding);
    } catch (const LUMO::CException& e) {
        return "the rewritten document does not read: " + e.getFullMessage();
    }
    std::string settled;
    third.writeToString(settled);
    if (settled != rewritten) return "the written text does not settle: a round trip keeps changing it";
    return "";
}

// A text the library wrote losslessly, holding strings in `encoding`: read losslessly and written
// again, it must come back byte for byte.
inline std::string losslessReadsBack(const std::string& written, int encoding) {
    LUMO::ORVAML again;
    again.setLossless(true);
    try {
        again.parseFromString(written, encoding);
    } catch (const LUMO::CException& e) {
        return "the losslessly written document does not read: " + e.getFullMessage();
    }
    std::string rewritten;
    again.writeToString(rewritten);
    if (rewritten != written) return "a lossless round trip changes the written text";
    return "";
}

// Any bytes: the first chooses the in-memory encoding, the rest is the document. Returns an
// empty string when all is well, else what went wrong. A document read is the same as itself
// when compared. What the library writes must read back;
// and once written and read again, the text must stay the same. (The first reading of a written
// text may still settle values the format cannot carry: a negative id inside a tuple is written
// with its prefix, "c-5", and reads back as 5; a negative concept-vector arity reads back as 2.)
inline std::string roundTrip(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "";
    int encoding = (data[0] & 1) ? 238 : 229;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LUMO::ORVAML doc;
    try {
        doc.parseFromString(text, encoding);
    } catch (const LUMO::CException&) {
        return ""; // refusing a document is fine
    }
    if (!LUMO::compare(doc, doc).same()) return "a document compared with itself differs";
    std::string written;
    doc.writeToString(written);
    return writtenReadsBack(written, encoding);
}

// Two bytes (little-endian) choose any encoding code, supported or not; the rest is the
// document. A document that reads in that encoding must write and read back the same way.
inline std::string encodingRoundTrip(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return "";
    int encoding = (data[0] | data[1] << 8) % 320;
    std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    LUMO::ORVAML doc;
    try {
        doc.parseFromString(text, encoding);
    } catch (const LUMO::CException&) {
        return "";
    }
    std::string written;
    try {
        doc.writeToString(written);
    } catch (const LUMO::CException& e) {
        return "a document read in encoding " + std::to_string(encoding) + " cannot be written: " + e.getFullMessage();
    }
    return writtenReadsBack(written, encoding);
}

// One byte of flags (bit 0 the in-memory encoding, bit 1 replace), then two documents separated
// by a zero byte. The second is merged into the first; the result must write and read back. Each
// input merges once: the flag lets the fuzzer reach both kinds of merge from any pair.
inline std::string mergeRoundTrip(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "";
    int encoding = (data[0] & 1) ? 238 : 229;
    const bool replace = data[0] & 2;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t zero = rest.find('\0');
    if (zero == std::string::npos) return "";
    LUMO::ORVAML base, other;
    try {
        base.parseFromString(rest.substr(0, zero), encoding);
        other.parseFromString(rest.substr(zero + 1), encoding);
    } catch (const LUMO::CException&) {
        return "";
    }
    base.merge(other, replace);
    std::string written;
    base.writeToString(written);
    std::string fault = writtenReadsBack(written, encoding);
    if (!fault.empty()) return std::string(replace ? "merged with replace: " : "merged: ") + fault;
    return "";
}

// The same bytes in lossless mode, where nothing may settle: the first written text, read again
// and written, must come back byte for byte.
inline std::string losslessRoundTrip(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "";
    int encoding = (data[0] & 1) ? 238 : 229;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LUMO::ORVAML doc;
    doc.setLossless(true);
    try {
        doc.parseFromString(text, encoding);
    } catch (const LUMO::CException&) {
        return "";
    }
    std::string written;
    doc.writeToString(written);
    return losslessReadsBack(written, encoding);
}

// What a parse gives: the failure's code and message, else the root's name and the written text
// (`written` alone, when asked for).
inline std::string outcomeOf(LUMO::ORVAML& d, const std::function<void()>& parse, std::string* written = nullptr) {
    try {
        parse();
    } catch (const LUMO::CException& e) {
        std::string m = e.getMessage();
        return std::to_string(e.getErrorCode()) + " " + m.substr(0, m.find(" - Memory : "));
    }
    std::string text;
    d.writeToString(text);
    std::string result = d.getRootElement() + "\n" + text;
    if (written) *written = std::move(text);
    return result;
}

// A document to read into, as a parse with this code and mode would hold it.
inline void prepareDocument(LUMO::ORVAML& d, int encoding, bool lossless) {
    d.setLossless(lossless);
    d.setToEncoding(encodingNameOf(encoding));
}

inline LUMO::detail::ReadOptions optionsOf(const LUMO::ORVAML& d) {
    return LUMO::detail::ReadOptions{d.getToEncoding(), d.getLossless(), {}};
}

// What the library's readers in turn give (from the scanner, or from expat), and which one
// read or refused it.
inline std::string readingOf(const std::string& text, int encoding, bool lossless, bool scannerFirst,
                             LUMO::SaxHandler::Reader* by = nullptr) {
    LUMO::ORVAML d;
    prepareDocument(d, encoding, lossless);
    const bool was = LUMO::SaxHandler::useScanner(scannerFirst);
    LUMO::SaxHandler handler(d, optionsOf(d));
    std::string result = outcomeOf(d, [&] { handler.parse(text.data(), text.size()); });
    LUMO::SaxHandler::useScanner(was);
    if (by) *by = handler.readBy();
    return result;
}

// The scanner against the readers behind it: what the scanner reads (or refuses with a failure of
// its own) must read the same from expat on, lossless or not, to the same written text.
inline std::string scannerAgrees(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "";
    int encoding = (data[0] & 1) ? 238 : 229;
    bool lossless = data[0] & 2;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LUMO::ORVAML d;
    prepareDocument(d, encoding, lossless);
    LUMO::SaxHandler handler(d, optionsOf(d));
    bool handedOver = false;
    std::string scanned = outcomeOf(d, [&] { handedOver = !handler.parseWithScanner(text.data(), text.size()); });
    if (handedOver) return ""; // the same readers read it either way
    std::string before = readingOf(text, encoding, lossless, false);
    if (scanned != before)
        return "the scanner and the readers behind it disagree:\n" + scanned.substr(0, 300) + "\n---\n" +
               before.substr(0, 300);
    return "";
}

// The same bytes read by both parsers: the library's reading (the scanner or expat, or Xerces for
// what they refuse) and Xerces alone must agree on whether the document reads and on every object
// read. A document with two faults may be refused for either: Xerces decodes ahead of its scan.
inline std::string bothParsersAgree(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "";
    int encoding = (data[0] & 1) ? 238 : 229;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LUMO::ORVAML read, xerces;
    prepareDocument(read, encoding, true);
    prepareDocument(xerces, encoding, true);
    LUMO::SaxHandler library(read, optionsOf(read)), alone(xerces, optionsOf(xerces));
    int readCode = 0, xercesCode = 0;
    try {
        library.parse(text.data(), text.size());
    } catch (const LUMO::CException& e) {
        readCode = e.getErrorCode();
    }
    if (library.readBy() == LUMO::SaxHandler::Reader::Xerces) return ""; // Xerces had the last word
    try {
        alone.parseWithXerces(text.data(), text.size());
    } catch (const LUMO::CException& e) {
        xercesCode = e.getErrorCode();
    }
    if ((readCode != 0) != (xercesCode != 0))
        return "the parsers disagree: " + std::to_string(readCode) + " read, " + std::to_string(xercesCode) +
               " from Xerces alone";
    if (readCode) return "";
    std::string a, b;
    read.writeToString(a);
    xerces.writeToString(b);
    if (a != b) return "the parsers read different objects";
    return "";
}

// What the parse fuzz target checks, from one reading of any bytes (the first byte: bit 0 the
// in-memory encoding, bit 1 lossless): Xerces alone agrees with it unless Xerces read it anyway;
// and a document that reads writes a text that reads back and settles (lossless: at once).
inline std::string parseChecks(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "";
    int encoding = (data[0] & 1) ? 238 : 229;
    bool lossless = data[0] & 2;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LUMO::ORVAML read;
    prepareDocument(read, encoding, lossless);
    LUMO::SaxHandler library(read, optionsOf(read));
    std::string written, byXerces;
    std::string got = outcomeOf(read, [&] { library.parse(text.data(), text.size()); }, &written);
    const bool refused = written.empty(); // a document that reads writes at least its declaration
    if (library.readBy() != LUMO::SaxHandler::Reader::Xerces) {
        LUMO::ORVAML xerces;
        prepareDocument(xerces, encoding, lossless);
        LUMO::SaxHandler alone(xerces, optionsOf(xerces));
        std::string other = outcomeOf(xerces, [&] { alone.parseWithXerces(text.data(), text.size()); }, &byXerces);
        if (refused != byXerces.empty())
            return "the parsers disagree:\n" + got.substr(0, 300) + "\n---\n" + other.substr(0, 300);
        if (!refused && got != other) return "the parsers read different objects";
    }
    if (refused) return "";
    return lossless ? losslessReadsBack(written, encoding) : writtenReadsBack(written, encoding);
}

} // namespace fuzzcheck

#endif
