// What an in-memory encoding must allow: strings are cut, compared and joined piece by piece.
#ifndef ORVAML_VOCAB_ENCODINGS_H
#define ORVAML_VOCAB_ENCODINGS_H

#include <string>

namespace LUMO {
namespace detail {

// True when the conversion library reports `encoding` as stateful (the ISO-2022 family, HZ,
// UTF-7, SCSU, BOCU-1, ISCII, the stateful EBCDIC code pages, ...): a shift state left by one
// string would run into the next. False for a name it does not know.
bool carriesShiftState(const std::string& encoding);

// Why strings cannot be held in `encoding`, or empty when they can. `zeroBytes` says whether a
// character of it can hold a zero byte (the UTF-16 and UTF-32 families), which the reader's and
// the writer's converters find out for themselves.
std::string whyTextCannotBeHeld(const std::string& encoding, bool zeroBytes);

} // namespace detail
} // namespace LUMO

#endif
