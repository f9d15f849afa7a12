/// \file
/// The base classes every model object is built from: its kind (Object_), its id (RefObject_), its name
/// (Name_), its role (Role_), and writing itself (Serializable_).
#ifndef ORVAML_OBJECT_H
#define ORVAML_OBJECT_H

#include <memory>
#include <ostream>
#include <string>

#include <boost/shared_ptr.hpp>

#include "ORVAMLExport.h"
#include "ORVAMLTypes.h"

namespace LUMO {

/// Can write itself as an element of the document.
class ORVAML_API Serializable_ {
public:
    /// Nothing to set up.
    Serializable_() = default;
    ///@{
    /// Nothing to copy; the destructor is virtual.
    Serializable_(const Serializable_&) {}
    Serializable_& operator=(const Serializable_&) { return *this; }
    virtual ~Serializable_();
    ///@}
    /// Writes this object as its element, with its attributes and its children, to `out`. `context` is the
    /// ORVAMLOutput* of the write (the document writer creates one; to write a single object, create one for
    /// the document's encoding). Attributes that hold their default are left out; errors of the stream stay in
    /// its state.
    virtual void toXML(std::ostream& out, void* context) = 0;
};

/// The base of every model object: carries its kind, one ObjectType bit.
///
/// Model objects are held through boost::shared_ptr; copying one copies its own fields and shares its children
/// (the same objects, not copies).
class ORVAML_API Object_ {
public:
    /// Of kind OT_TERM; every model class sets its own kind.
    Object_() = default;
    ///@{
    /// Copies the kind; the destructor is virtual.
    Object_(const Object_&) = default;
    Object_& operator=(const Object_&) = default;
    virtual ~Object_();
    ///@}

    ///@{
    /// The object's kind, one ObjectType bit; each class sets its own. Changing it changes how lookups, merges
    /// and groups treat the object.
    ObjectType getObjectType() const { return objectType; }
    void setObjectType(ObjectType t) { objectType = t; }
    ///@}
    ///@{
    /// Comments are not kept: the getter always returns an empty string and the setter ignores its argument.
    const std::string& getComment() const;
    void setComment(const std::string&) {}
    ///@}

protected:
    /// For the model classes: an object of kind `t`.
    explicit Object_(ObjectType t) : objectType(t) {}
    /// The kind.
    ObjectType objectType = OT_TERM;
};

/// An object with a numeric id (terms, types, concepts, categories, ...). In memory the id is a plain number;
/// in a document it is written with the prefix of its kind, e.g. "t12" for the term 12
/// (ORVAMLUtil::objectTypeToPrefix).
class ORVAML_API RefObject_ : public Object_ {
public:
    /// Of kind OT_TERM and id -1 (no id).
    RefObject_() = default;
    ///@{
    /// Copies the kind and the id.
    RefObject_(const RefObject_&) = default;
    RefObject_& operator=(const RefObject_&) = default;
    ~RefObject_() override;
    ///@}

    ///@{
    /// The id, a plain number (-1: none). Changing an id does not update the lookup maps: call
    /// ORVAML::setIdMapOutOfDate before looking it up.
    int getID() const { return id; }
    void setID(int i) { id = i; }
    ///@}

protected:
    /// For the model classes: an object of kind `t` with id `i`.
    RefObject_(ObjectType t, int i) : Object_(t), id(i) {}
    /// The id; -1 when none.
    int id = -1;
};

/// The name of an object; names are compared byte for byte by the lookups, without regard to ASCII case by the
/// merges.
class ORVAML_API Name_ {
public:
    /// An empty name.
    Name_() = default;
    /// The name `n`.
    explicit Name_(const std::string& n) : name(n) {}
    ///@{
    /// Copies the name; the destructor is virtual.
    Name_(const Name_&) = default;
    Name_& operator=(const Name_&) = default;
    virtual ~Name_();
    ///@}

    ///@{
    /// The name, held in the document's in-memory encoding.
    std::string& getName() { return name; }
    const std::string& getName() const { return name; }
    void setName(const std::string& n) { name = n; }
    ///@}

protected:
    /// The name.
    std::string name;
};

/// The role of an object, such as "XT_LEAD_TERMS" for a lexical group (see the role constants of ORVAMLDef).
class ORVAML_API Role_ {
public:
    /// An empty role.
    Role_() = default;
    /// The role `r`.
    explicit Role_(const std::string& r) : role(r) {}
    ///@{
    /// Copies the role; the destructor is virtual.
    Role_(const Role_&) = default;
    Role_& operator=(const Role_&) = default;
    virtual ~Role_();
    ///@}

    ///@{
    /// The role, held in the document's in-memory encoding.
    std::string& getRole() { return role; }
    const std::string& getRole() const { return role; }
    void setRole(const std::string& r) { role = r; }
    ///@}
    /// Whether the role equals `r`, byte for byte (letter case counts).
    bool hasRole(const std::string& r) const { return role == r; }

protected:
    /// The role.
    std::string role;
};

/// The object `p` holds, as a std::shared_ptr for code built on the standard pointers. The two share the object:
/// it lives while either of them (or a copy of either) holds it. Costs one allocation, a control block whose
/// deleter holds a copy of `p` and drops it when the last std::shared_ptr goes; the object is not copied. An
/// empty `p` gives an empty pointer.
template <class T>
std::shared_ptr<T> toStd(const boost::shared_ptr<T>& p) {
    if (!p) return std::shared_ptr<T>();
    return std::shared_ptr<T>(p.get(), [held = p](T*) mutable { held.reset(); });
}

} // namespace LUMO

#endif
