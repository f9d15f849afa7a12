// The one table of the format's elements: name, the context it opens, and its reader.
#include <algorithm>
#include <array>
#include <cstring>

#include "reading/Elements.h"
#include "vocab/Text.h"

namespace LUMO {
namespace detail {

namespace {

// Maps an element's local name, in any mix of ASCII case, to the row that gives its reader, the
// variant passed to that reader and the context it opens. The rows can stand in any order here,
// because lookups go through a separate array of pointers sorted by name. Names must be lower case
// and unique: findElement lowers the name it is given and then searches for an exact match.
const ElementRow kElements[] = {
    {"orvaml", Ctx::None, startRoot, 0},
    {"textmodel", Ctx::TextModel, startTextModel, 0},
    {"textservice", Ctx::TextService, startTextService, 0},
    {"textscore", Ctx::TextScore, startTextScore, 0},
    {"types", Ctx::Types, startTypes, 0},
    {"report", Ctx::None, startReport, 0},
    {"defgroup", Ctx::DefGroup, startDefGroup, 0},
    {"def", Ctx::Def, startDef, 0},
    {"val", Ctx::None, startVal, 0},
    {"lexgroup", Ctx::LexGroup, startLexGroup, 0},
    {"index", Ctx::Index, startIndex, 0},
    {"file", Ctx::File, startFile, 0},
    {"doc", Ctx::Doc, startDoc, 0},
    {"text", Ctx::None, startDocText, 0},
    {"translation", Ctx::None, startDocText, 1},
    {"seg", Ctx::Seg, startSeg, 0},
    {"match", Ctx::Match, startMatch, 0},
    {"t", Ctx::None, startLocalRef, 0},
    {"c", Ctx::None, startLocalRef, 1},
    {"y", Ctx::None, startLocalRef, 2},
    {"r", Ctx::R, startLocalRef, 3},
    {"parameters", Ctx::Parameters, startParameters, 0},
    {"view", Ctx::Parameters, startParameters, 1},
    {"param", Ctx::Param, startParam, 0},
    {"category", Ctx::Category, startCategory, 0},
    {"descriptors", Ctx::Descriptors, startDescriptors, 0},
    {"td", Ctx::None, startDescriptor, 0},
    {"cd", Ctx::None, startDescriptor, 1},
    {"yd", Ctx::None, startDescriptor, 2},
    {"ld", Ctx::None, startDescriptor, 3},
    {"sd", Ctx::None, startDescriptor, 4},
    {"cluster", Ctx::Cluster, startCluster, 0},
    {"cv", Ctx::None, startConceptVector, 0},
    {"tv", Ctx::None, startTermVector, 0},
    {"type", Ctx::None, startType, 0},
    {"ct", Ctx::None, startConcept, 0},
    {"tm", Ctx::None, startTerm, 0},
};

constexpr std::size_t kCount = sizeof(kElements) / sizeof(kElements[0]);
// The length of "descriptors", "textservice" and "translation". A longer name added to the table
// needs a larger value here, or findElement turns it away before searching.
constexpr std::size_t kLongestName = 11;

bool byName(const ElementRow* a, const ElementRow* b) { return std::strcmp(a->name, b->name) < 0; }

// The rows sorted by name, for a binary search.
const std::array<const ElementRow*, kCount>& sortedRows() {
    // Built once, on the first call; C++ makes that initialisation safe when several threads parse
    // at once. The pointers stay valid because kElements has static storage.
    static const std::array<const ElementRow*, kCount> rows = [] {
        std::array<const ElementRow*, kCount> r;
        for (std::size_t i = 0; i < kCount; ++i) r[i] = &kElements[i];
        std::sort(r.begin(), r.end(), byName);
        return r;
    }();
    return rows;
}

} // namespace

const ElementRow* findElement(const char* localName, std::size_t length, TextConverter& conv) {
    // An ASCII name converts to itself: a lower-case copy is enough. Any other is converted.
    char lower[kLongestName + 1];
    std::size_t n = 0;
    for (; n < length; ++n) {
        char c = localName[n];
        if (static_cast<unsigned char>(c) >= 0x80) break;
        // Tested before the store, so a twelfth ASCII character ends the lookup and the last slot
        // stays free for the terminator.
        if (n == kLongestName) return nullptr;
        lower[n] = lowerAscii(c);
    }
    // True only when a byte of 0x80 or above stopped the loop; the whole name is then converted
    // and overwrites the prefix already copied.
    if (n < length) {
        const std::string& converted = conv.convertName(localName, length);
        if (converted.size() > kLongestName) return nullptr;
        for (n = 0; n < converted.size(); ++n) lower[n] = lowerAscii(converted[n]);
    }
    lower[n] = '\0';
    const auto& rows = sortedRows();
    ElementRow key{lower, Ctx::None, nullptr, 0};
    auto it = std::lower_bound(rows.begin(), rows.end(), &key, byName);
    // lower_bound gives the first row not below the key, so a miss can land on a neighbour: "tx"
    // stops at "type", while "zone" runs to the end.
    if (it == rows.end() || std::strcmp((*it)->name, lower) != 0) return nullptr;
    return *it;
}

} // namespace detail
} // namespace LUMO
