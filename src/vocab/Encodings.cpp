// Languages, encoding names and the installation's default encoding.
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include <unicode/ucnv.h>

#include "ORVAMLUtil.h"
#include "vocab/EncodingTable.h"
#include "vocab/Encodings.h"
#include "vocab/Text.h"

namespace LUMO {

namespace {

// Translates languages and encodings between codes and names, finds the installation's default
// encoding, and tells whether strings can be held in a given encoding. Languages use a small table
// here; encodings combine the shared name table with a list of supported codes. The default comes
// from a text file, with a fixed name to fall back on. The last check opens a converter of the ICU
// library to learn its type.
struct LangCode {
    eLang value;
    const char* code;
};

// In the order a code is looked up.
const LangCode kLanguages[] = {
    {LANG_EN, "en"}, {LANG_FR, "fr"}, {LANG_EN_FR, "en-fr"}, {LANG_ES, "es"}, {LANG_DE, "de"}, {LANG_IT, "it"},
    {LANG_NL, "nl"}, {LANG_PT, "pt"},  {LANG_ALL, "all"},      {LANG_LW, "lw"}, {LANG_JP, "jp"},
};

// A code listed here also needs an entry in the name table, or encodingToStr cannot name it.
const int kSupportedEncodings[] = {4, 40, 91, 126, 153, 154, 222, 229, 236, 238, 213, -2};

bool isSupported(int code) {
    for (int c : kSupportedEncodings)
        if (c == code) return true;
    return false;
}

} // namespace

std::string ORVAMLUtil::langToStr(eLang l) {
    for (const LangCode& lc : kLanguages)
        if (lc.value == l) return lc.code;
    return "unknown";
}

// Case is ignored, so "EN-FR" gives LANG_EN_FR. Unmatched text gives LANG_EN, so the "unknown" of
// langToStr does not survive a round trip.
eLang ORVAMLUtil::langFromStr(const std::string& s) {
    for (const LangCode& lc : kLanguages)
        if (detail::equalsIgnoreCase(s, lc.code)) return lc.value;
    return LANG_EN;
}

std::string ORVAMLUtil::encodingToStr(int code) {
    using namespace detail;
    // The names of the supported codes, found once: a writer asks for the encoding of every file.
    static const std::vector<std::pair<int, const char*>> supported = [] {
        std::vector<std::pair<int, const char*>> names;
        for (int c : kSupportedEncodings)
            for (std::size_t i = 0; i < kEncodingNameCount; ++i)
                if (kEncodingNames[i].code == c) {
                    names.emplace_back(c, kEncodingNames[i].name);
                    // A code can stand in the table under several names; the first one is the name
                    // given out.
                    break;
                }
        return names;
    }();
    for (const auto& name : supported)
        if (name.first == code) return name.second;
    // Every code from 1 to 283 is in the list, also those whose names the table leaves out.
    return code >= 1 && code <= 283 ? "unsupported" : "unknown";
}

// Gives the code of a supported encoding, -1 for a name that is in the table but not supported,
// and 0 for a name that is not in the table.
int ORVAMLUtil::encodingFromStr(const std::string& name) {
    using namespace detail;
    // Just the argument is lowered, so a table name containing capitals would never match.
    std::string lower = toLowerAscii(name);
    for (std::size_t i = 0; i < kEncodingNameCount; ++i)
        if (lower == kEncodingNames[i].name) return isSupported(kEncodingNames[i].code) ? kEncodingNames[i].code : -1;
    return 0;
}

std::string ORVAMLUtil::getDefaultEncoding() {
    const char* base = std::getenv("ALLUSERSPROFILE");
    // Without the environment variable the path starts at the root of the file system.
    std::string path = base ? std::string(base) + "/Halvorn/ORVA/Ventiq/18.2" + "/default_encoding.txt"
                            : std::string("/default_encoding.txt");
    std::ifstream in(path);
    std::string line;
    while (in && std::getline(in, line)) {
        // Read as text: a line ending in a carriage return and a line feed ends before both.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first line left after this test is the answer. It is returned untrimmed, so blanks
        // around the name stay in it.
        if (line.empty() || line[0] == '#') continue;
        return line;
    }
    // Reached when the file cannot be opened or holds nothing but empty lines and # lines.
    return "windows-1252";
}

namespace detail {

bool carriesShiftState(const std::string& encoding) {
    // ICU calls return at once when the code passed in already holds a failure, so it must start
    // as success.
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open(encoding.c_str(), &err);
    if (!c || U_FAILURE(err)) {
        if (c) ucnv_close(c);
        return false;
    }
    // The type has to be read before the converter is closed, since closing frees it.
    UConverterType type = ucnv_getType(c);
    ucnv_close(c);
    switch (type) {
    case UCNV_EBCDIC_STATEFUL:
    case UCNV_ISO_2022:
    case UCNV_HZ:
    case UCNV_SCSU:
    case UCNV_ISCII:
    case UCNV_UTF7:
    case UCNV_BOCU1:
    case UCNV_IMAP_MAILBOX:
    case UCNV_COMPOUND_TEXT: return true;
    default: return false;
    }
}

std::string whyTextCannotBeHeld(const std::string& encoding, bool zeroBytes) {
    // Tested first, so an encoding with both problems is reported for its zero bytes, and no
    // converter is opened.
    if (zeroBytes)
        return "strings cannot be held in memory in the encoding " + encoding +
               ": its characters can hold zero bytes, which end a string";
    if (carriesShiftState(encoding))
        return "strings cannot be held in memory in the encoding " + encoding +
               ": it carries a shift state from one string into the next";
    return std::string();
}

} // namespace detail

} // namespace LUMO
