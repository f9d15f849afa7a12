// What the fuzz target checks, shared with the regression test that replays what it found.
#ifndef ORVAML_FUZZ_ROUND_TRIP_H
#define ORVAML_FUZZ_ROUND_TRIP_H

#include <cstdint>
#include <string>

#include "ORVAML.h"
#include "reading/SaxHandler.h"

namespace fuzzcheck {

// Any bytes: the first chooses the in-memory encoding, the rest is the document. Returns an
// empty string when all is well, else what went wrong. What the library writes must read back;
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
    std::string written;
    doc.writeToString(written);
    LUMO::ORVAML again;
    try {
        again.parseFromString(written, encoding);
    } catch (const LUMO::CException& e) {
        return "the written document does not read: " + e.getFullMessage();
    }
    std::string rewritten;
    again.writeToString(rewritten);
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

// The same bytes read by both parsers: the library's reading (expat, or Xerces for what expat
// refuses) and Xerces alone must agree on whether the document reads and on every object read.
// A document with two faults may be refused for either: Xerces decodes ahead of its scan.
inline std::string bothParsersAgree(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return "";
    int encoding = (data[0] & 1) ? 238 : 229;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LUMO::ORVAML read, xerces;
    read.setLossless(true);
    xerces.setLossless(true);
    int readCode = 0, xercesCode = 0;
    try {
        read.parseFromString(text, encoding);
    } catch (const LUMO::CException& e) {
        readCode = e.getErrorCode();
    }
    try {
        xerces.setToEncoding(read.getToEncoding());
        LUMO::SaxHandler handler(xerces);
        handler.parseWithXerces(text.data(), text.size());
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

} // namespace fuzzcheck

#endif
