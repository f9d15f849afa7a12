// Text forms of the enumerations: each table lists the accepted words in lookup order.
#include "ORVAMLUtil.h"
#include "vocab/Enums.h"
#include "vocab/Text.h"

namespace LUMO {

namespace {

// Pairs enumeration values with their words and converts both ways through two shared templates.
// Each enumeration has its table, and its public functions pass that table along with the fallback
// to use when nothing matches. Reading ignores case, and a miss in either direction gives the
// fallback instead of an error.
template <class E>
struct Word {
    E value;
    const char* text;
};

// The table is taken by reference to an array, so its length N is deduced and a new row needs no
// count changed.
template <class E, std::size_t N>
E fromText(const Word<E> (&words)[N], const std::string& s, E unknown) {
    for (const Word<E>& w : words)
        if (detail::equalsIgnoreCase(s, w.text)) return w.value;
    return unknown;
}

// The result points at a string literal, from the table or the caller, so it stays valid for the
// whole run and must not be freed.
template <class E, std::size_t N>
const char* toText(const Word<E> (&words)[N], E v, const char* fallback) {
    for (const Word<E>& w : words)
        if (w.value == v) return w.text;
    return fallback;
}

const Word<TextModelRole> kRoles[] = {{TM_ROLE_SUMMARY, "SUMMARY"}, {TM_ROLE_FULL, "FULL"}};
// BOOL_OP_NONE has no row. Reading "NONE" therefore gives BOOL_OP_OR, and boolOpToStr writes "OR"
// for it.
const Word<BoolOp> kBoolOps[] = {{BOOL_OP_OR, "OR"},     {BOOL_OP_AND, "AND"},           {BOOL_OP_NOT, "NOT"},
                                 {BOOL_OP_NOR, "NOR"},   {BOOL_OP_NAND, "NAND"},         {BOOL_OP_SEQUENCE, "SEQUENCE"},
                                 {BOOL_OP_TL, "TL"}};
const Word<BoolQualifier> kQualifiers[] = {{BOOL_QUAL_NONE, "NONE"}, {BOOL_QUAL_MAND, "MAND"}, {BOOL_QUAL_ABS, "ABS"}};
const Word<BoolStat> kStats[] = {
    {BOOL_STAT_NONE, "NONE"}, {BOOL_STAT_MAND, "MAND"}, {BOOL_STAT_SUFF, "SUFF"}, {BOOL_STAT_NOT, "NOT"}};
const Word<Scope> kScopes[] = {{SCOPE_TL, "TL"}, {SCOPE_TU, "TU"}, {SCOPE_CLAUSE, "CLAUSE"}};
// ANCHOR_NONE has no row; it is what typeAnchorFromStr returns when no word matches.
const Word<TypeAnchor> kAnchors[] = {{ANCHOR_A, "A"},         {ANCHOR_S, "S"},         {ANCHOR_E, "E"},
                                     {ANCHOR_S_OR_E, "S_OR_E"}, {ANCHOR_ENT, "ENT"},     {ANCHOR_ENT_S, "ENT_S"},
                                     {ANCHOR_ENT_E, "ENT_E"}, {ANCHOR_ENT_S_OR_E, "ENT_S_OR_E"}, {ANCHOR_ENT_A, "ENT_A"}};
const Word<WildcardPos> kWildcards[] = {{WILDCARD_START, "START"},
                                        {WILDCARD_END, "END"},
                                        {WILDCARD_START_AND_END, "START_AND_END"},
                                        {WILDCARD_NONE, "NONE"}};

} // namespace

// Both directions fall back to the summary role, so an unmatched word is written back as
// "SUMMARY".
TextModelRole ORVAMLUtil::TextModelRoleFromStr(const std::string& s) { return fromText(kRoles, s, TM_ROLE_SUMMARY); }
std::string ORVAMLUtil::TextModelRoleToStr(TextModelRole v) { return toText(kRoles, v, "SUMMARY"); }

BoolOp ORVAMLUtil::boolOpFromStr(const std::string& s) { return fromText(kBoolOps, s, BOOL_OP_OR); }
std::string ORVAMLUtil::boolOpToStr(BoolOp v) { return toText(kBoolOps, v, "OR"); }
// Differs from boolOpToStr for one value: BOOL_OP_NONE gives "NONE" here and "OR" there.
std::string ORVAMLUtil::boolOpToString(BoolOp v) { return v == BOOL_OP_NONE ? "NONE" : boolOpToStr(v); }

BoolQualifier ORVAMLUtil::boolQualifierFromStr(const std::string& s) { return fromText(kQualifiers, s, BOOL_QUAL_NONE); }
std::string ORVAMLUtil::boolQualifierToStr(BoolQualifier v) { return toText(kQualifiers, v, "NONE"); }

BoolStat ORVAMLUtil::boolStatFromStr(const std::string& s) { return fromText(kStats, s, BOOL_STAT_NONE); }
std::string ORVAMLUtil::boolStatToStr(BoolStat v) { return toText(kStats, v, "NONE"); }

// The fallback is SCOPE_TU, the second row and not the first, so reordering the table does not
// change it.
Scope ORVAMLUtil::scopeFromStr(const std::string& s) { return fromText(kScopes, s, SCOPE_TU); }
std::string ORVAMLUtil::scopeToStr(Scope v) { return toText(kScopes, v, "TU"); }

TypeAnchor ORVAMLUtil::typeAnchorFromStr(const std::string& s) { return fromText(kAnchors, s, ANCHOR_NONE); }
std::string ORVAMLUtil::typeAnchorToStr(TypeAnchor v) { return detail::typeAnchorWord(v); }
// Holds the one table lookup for anchors; typeAnchorToStr copies its result into a string, while a
// caller of this form avoids the copy.
const char* detail::typeAnchorWord(TypeAnchor v) { return toText(kAnchors, v, ""); }

WildcardPos ORVAMLUtil::wildcardPosFromStr(const std::string& s) { return fromText(kWildcards, s, WILDCARD_NONE); }
std::string ORVAMLUtil::wildcardPosToStr(WildcardPos v) { return toText(kWildcards, v, "NONE"); }

} // namespace LUMO
