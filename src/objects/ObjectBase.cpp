// Out-of-line members of the base classes (their key functions live here).
#include "ORVAMLObject.h"

namespace LUMO {

Serializable_::~Serializable_() = default;
Object_::~Object_() = default;
RefObject_::~RefObject_() = default;
Name_::~Name_() = default;
Role_::~Role_() = default;

const std::string& Object_::getComment() const {
    static const std::string empty;
    return empty;
}

} // namespace LUMO
