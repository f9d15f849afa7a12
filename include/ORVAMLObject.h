// The base classes every model object is built from.
#ifndef ORVAML_OBJECT_H
#define ORVAML_OBJECT_H

#include <ostream>
#include <string>

#include "ORVAMLExport.h"
#include "ORVAMLTypes.h"

namespace LUMO {

// Can write itself as XML; `context` is an ORVAMLOutput*.
class ORVAML_API Serializable_ {
public:
    Serializable_() = default;
    Serializable_(const Serializable_&) {}
    Serializable_& operator=(const Serializable_&) { return *this; }
    virtual ~Serializable_();
    virtual void toXML(std::ostream& out, void* context) = 0;
};

// Carries the object's kind.
class ORVAML_API Object_ {
public:
    Object_() = default;
    Object_(const Object_&) = default;
    Object_& operator=(const Object_&) = default;
    virtual ~Object_();

    ObjectType getObjectType() const { return objectType; }
    void setObjectType(ObjectType t) { objectType = t; }
    // Comments are not kept: the setter ignores its argument.
    const std::string& getComment() const;
    void setComment(const std::string&) {}

protected:
    explicit Object_(ObjectType t) : objectType(t) {}
    ObjectType objectType = OT_TERM;
};

// Adds a numeric identifier.
class ORVAML_API RefObject_ : public Object_ {
public:
    RefObject_() = default;
    RefObject_(const RefObject_&) = default;
    RefObject_& operator=(const RefObject_&) = default;
    ~RefObject_() override;

    int getID() const { return id; }
    void setID(int i) { id = i; }

protected:
    RefObject_(ObjectType t, int i) : Object_(t), id(i) {}
    int id = -1;
};

class ORVAML_API Name_ {
public:
    Name_() = default;
    explicit Name_(const std::string& n) : name(n) {}
    Name_(const Name_&) = default;
    Name_& operator=(const Name_&) = default;
    virtual ~Name_();

    std::string& getName() { return name; }
    const std::string& getName() const { return name; }
    void setName(const std::string& n) { name = n; }

protected:
    std::string name;
};

class ORVAML_API Role_ {
public:
    Role_() = default;
    explicit Role_(const std::string& r) : role(r) {}
    Role_(const Role_&) = default;
    Role_& operator=(const Role_&) = default;
    virtual ~Role_();

    std::string& getRole() { return role; }
    const std::string& getRole() const { return role; }
    void setRole(const std::string& r) { role = r; }
    // Case-sensitive, byte for byte.
    bool hasRole(const std::string& r) const { return role == r; }

protected:
    std::string role;
};

} // namespace LUMO

#endif
