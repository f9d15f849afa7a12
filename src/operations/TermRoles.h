// The roles of the lexical groups that carry a text model's extracted vocabulary.
#ifndef ORVAML_OPERATIONS_TERM_ROLES_H
#define ORVAML_OPERATIONS_TERM_ROLES_H

namespace LUMO {
namespace detail {

constexpr const char* kLeadTerms = "XT_LEAD_TERMS";
constexpr const char* kFollowTerms = "XT_FOLLOW_TERMS";
constexpr const char* kPseudoTerms = "TLA_PSEUDO_TERM";
constexpr const char* kRelations = "TLA_RELATION";

} // namespace detail
} // namespace LUMO

#endif
