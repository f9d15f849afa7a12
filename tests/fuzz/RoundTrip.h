// What the fuzz target checks, shared with the regression test that replays what it found.
#ifndef ORVAML_FUZZ_ROUND_TRIP_H
#define ORVAML_FUZZ_ROUND_TRIP_H

#include <cstdint>
#include <string>

#include "ORVAML.h"

namespace fuzzcheck {

// Any bytes: the first chooses the in-memory encoding, the rest is the document. Returns an
// empty string when all is well, else what went wrong.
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
    if (rewritten != written) return "a second round trip changed the text";
    return "";
}

} // namespace fuzzcheck

#endif
