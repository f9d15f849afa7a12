// Categories with their descriptor rules.
#ifndef ORVAML_CATEGORIES_H
#define ORVAML_CATEGORIES_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAMLObject.h"

namespace LUMO {

class DescriptorContainer_;

class ORVAML_API Category_ : public RefObject_, public Serializable_, public Name_ {
public:
    Category_();
    Category_(const std::string& name, int id, bool selected);
    Category_(const Category_&) = default;
    Category_& operator=(const Category_&) = default;
    ~Category_() override;

    std::string& getCreationTime() { return creationTime; }
    const std::string& getCreationTime() const { return creationTime; } ///< Read-only form.
    void setCreationTime(const std::string& s) { creationTime = s; }
    std::string& getModificationTime() { return modificationTime; }
    const std::string& getModificationTime() const { return modificationTime; } ///< Read-only form.
    void setModificationTime(const std::string& s) { modificationTime = s; }
    std::string& getAnnotation() { return annotation; }
    const std::string& getAnnotation() const { return annotation; } ///< Read-only form.
    void setAnnotation(const std::string& s) { annotation = s; }
    bool getValidated() const { return validated; }
    void setValidated(bool b) { validated = b; }
    bool getUserDefinedParent() const { return userDefinedParent; }
    void setUserDefinedParent(bool b) { userDefinedParent = b; }
    bool getSelected() const { return selected; }
    void setSelected(bool b) { selected = b; }
    std::string& getCode() { return code; }
    const std::string& getCode() const { return code; } ///< Read-only form.
    void setCode(const std::string& s) { code = s; }
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    std::string& getLabel() { return label; }
    const std::string& getLabel() const { return label; } ///< Read-only form.
    void setLabel(const std::string& s) { label = s; }
    bool getDisplayLabel() const { return displayLabel; }
    void setDisplayLabel(bool b) { displayLabel = b; }

    // Appends every descendant, depth first in pre-order; `out` is not cleared.
    void getSubCategories(std::vector<boost::shared_ptr<Category_> >& out);

    // Whether a descriptor container of this category or of a descendant holds a string
    // descriptor, or a text-link-analysis rule.
    bool checkForStringDescriptors();
    bool checkForTLADescriptors();

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<Category_> > subCategories;
    std::vector<boost::shared_ptr<DescriptorContainer_> > descriptorContainers;

private:
    std::string creationTime;
    std::string modificationTime;
    std::string annotation;
    bool validated = false;
    bool userDefinedParent = false;
    bool selected = false;
    std::string code;
    int documents = 0;
    std::string label;
    bool displayLabel = false;
};

class ORVAML_API DescriptorContainer_ : public RefObject_, public Serializable_ {
public:
    DescriptorContainer_();
    DescriptorContainer_(BoolOp op, Scope scope);
    DescriptorContainer_(const DescriptorContainer_&) = default;
    DescriptorContainer_& operator=(const DescriptorContainer_&) = default;
    ~DescriptorContainer_() override;

    std::string& getCreationTime() { return creationTime; }
    const std::string& getCreationTime() const { return creationTime; } ///< Read-only form.
    void setCreationTime(const std::string& s) { creationTime = s; }
    std::string& getModificationTime() { return modificationTime; }
    const std::string& getModificationTime() const { return modificationTime; } ///< Read-only form.
    void setModificationTime(const std::string& s) { modificationTime = s; }
    BoolOp getBoolOp() const { return boolOp; }
    void setBoolOp(BoolOp op) { boolOp = op; }
    Scope getScope() const { return scope; }
    void setScope(Scope s) { scope = s; }
    bool getValidated() const { return validated; }
    void setValidated(bool b) { validated = b; }
    bool getUserDefined() const { return userDefined; }
    void setUserDefined(bool b) { userDefined = b; }
    bool getDisplayAsRule() const { return displayAsRule; }
    void setDisplayAsRule(bool b) { displayAsRule = b; }
    bool getXtr() const { return xtr; }
    void setXtr(bool b) { xtr = b; }
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }

    bool checkForStringDescriptors();
    bool checkForTLADescriptors();

    void toXML(std::ostream& out, void* context) override;

    // Each entry is a Descriptor_ or a nested DescriptorContainer_.
    std::vector<boost::shared_ptr<Object_> > descriptors;

private:
    std::string creationTime;
    std::string modificationTime;
    BoolOp boolOp = BOOL_OP_OR;
    Scope scope = SCOPE_TU;
    bool validated = false;
    bool userDefined = false;
    bool displayAsRule = false;
    bool xtr = true;
    int documents = 0;
};

class ORVAML_API Descriptor_ : public Object_, public Serializable_ {
public:
    Descriptor_();
    Descriptor_(BoolStat boolStat, int occurrences, int weight, bool unique, bool locked,
                ObjectType refObjectType, int refObjectID, WildcardPos aStar, WildcardPos wStar,
                bool selected);
    Descriptor_(const Descriptor_&) = default;
    Descriptor_& operator=(const Descriptor_&) = default;
    ~Descriptor_() override;

    BoolStat getBoolStat() const { return boolStat; }
    void setBoolStat(BoolStat s) { boolStat = s; }
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    int getWeight() const { return weight; }
    void setWeight(int n) { weight = n; }
    bool getUnique() const { return unique; }
    void setUnique(bool b) { unique = b; }
    bool getLocked() const { return locked; }
    void setLocked(bool b) { locked = b; }
    ObjectType getRefObjectType() const { return refObjectType; }
    void setRefObjectType(ObjectType t) { refObjectType = t; }
    int getRefObjectID() const { return refObjectID; }
    void setRefObjectID(int id) { refObjectID = id; }
    std::string& getSubstring() { return substring; }
    const std::string& getSubstring() const { return substring; } ///< Read-only form.
    void setSubstring(const std::string& s) { substring = s; }
    WildcardPos getAStar() const { return aStar; }
    void setAStar(WildcardPos w) { aStar = w; }
    WildcardPos getWStar() const { return wStar; }
    void setWStar(WildcardPos w) { wStar = w; }
    bool getSelected() const { return selected; }
    void setSelected(bool b) { selected = b; }

    void toXML(std::ostream& out, void* context) override;

private:
    BoolStat boolStat = BOOL_STAT_NONE;
    int occurrences = 1;
    int weight = 1000;
    bool unique = false;
    bool locked = false;
    ObjectType refObjectType = OT_CONCEPT;
    int refObjectID = 0;
    std::string substring;
    WildcardPos aStar = WILDCARD_NONE;
    WildcardPos wStar = WILDCARD_NONE;
    bool selected = false;
};

} // namespace LUMO

#endif
