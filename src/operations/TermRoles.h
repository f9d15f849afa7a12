// Short names for the roles of the lexical groups that carry a text model's extracted vocabulary.
#ifndef ORVAML_OPERATIONS_TERM_ROLES_H
#define ORVAML_OPERATIONS_TERM_ROLES_H

#include <string>

#include "ORVAMLDef.h"

namespace LUMO {
namespace detail {

inline const std::string& kLeadTerms = ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_LEAD_TERMS;
inline const std::string& kFollowTerms = ORVAMLDef::_PARAM_LEXGROUP_ROLE_XT_FOLLOW_TERMS;
inline const std::string& kPseudoTerms = ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_PSEUDO_TERM;
inline const std::string& kRelations = ORVAMLDef::_PARAM_LEXGROUP_ROLE_TLA_RELATION;

} // namespace detail
} // namespace LUMO

#endif
