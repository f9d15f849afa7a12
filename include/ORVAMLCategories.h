/// \file
/// Categories with their descriptor rules.
#ifndef ORVAML_CATEGORIES_H
#define ORVAML_CATEGORIES_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAMLObject.h"

namespace LUMO {

class DescriptorContainer_;

/// A category (element "category", id prefix "cat") of a category group (a lexical group whose elements are
/// categories, e.g. of role "TAXONOMY"): its descriptor containers, the rules that put a document in it, and
/// its sub-categories.
class ORVAML_API Category_ : public RefObject_, public Serializable_, public Name_ {
public:
    /// A category with id -1, no name, no descriptors and no sub-categories.
    Category_();
    /// A category with that name, id and selection.
    Category_(const std::string& name, int id, bool selected);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    Category_(const Category_&) = default;
    Category_& operator=(const Category_&) = default;
    ~Category_() override;
    ///@}

    ///@{
    /// When it was created, as text ("creationTime").
    std::string& getCreationTime() { return creationTime; }
    const std::string& getCreationTime() const { return creationTime; } ///< Read-only form.
    void setCreationTime(const std::string& s) { creationTime = s; }
    ///@}
    ///@{
    /// When it was last changed ("modificationTime").
    std::string& getModificationTime() { return modificationTime; }
    const std::string& getModificationTime() const { return modificationTime; } ///< Read-only form.
    void setModificationTime(const std::string& s) { modificationTime = s; }
    ///@}
    ///@{
    /// A free annotation ("annotation").
    std::string& getAnnotation() { return annotation; }
    const std::string& getAnnotation() const { return annotation; } ///< Read-only form.
    void setAnnotation(const std::string& s) { annotation = s; }
    ///@}
    ///@{
    /// Whether it was validated ("validated").
    bool getValidated() const { return validated; }
    void setValidated(bool b) { validated = b; }
    ///@}
    ///@{
    /// Whether its parent is user-defined ("userDefinedParent").
    bool getUserDefinedParent() const { return userDefinedParent; }
    void setUserDefinedParent(bool b) { userDefinedParent = b; }
    ///@}
    ///@{
    /// Whether it is selected ("sel").
    bool getSelected() const { return selected; }
    void setSelected(bool b) { selected = b; }
    ///@}
    ///@{
    /// Its code ("iCode").
    std::string& getCode() { return code; }
    const std::string& getCode() const { return code; } ///< Read-only form.
    void setCode(const std::string& s) { code = s; }
    ///@}
    ///@{
    /// In how many documents ("nbD"); written when not 0, read back only in lossless mode.
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    ///@}
    ///@{
    /// Its label ("label").
    std::string& getLabel() { return label; }
    const std::string& getLabel() const { return label; } ///< Read-only form.
    void setLabel(const std::string& s) { label = s; }
    ///@}
    ///@{
    /// Whether the label is shown ("displayLabel").
    bool getDisplayLabel() const { return displayLabel; }
    void setDisplayLabel(bool b) { displayLabel = b; }
    ///@}

    /// Appends every descendant to `out`, depth first in pre-order (a sub-category, then its own
    /// sub-categories); `out` is not emptied.
    void getSubCategories(std::vector<boost::shared_ptr<Category_> >& out);

    /// Whether a descriptor container of this category or of a descendant holds a string descriptor.
    bool checkForStringDescriptors();
    /// Whether a descriptor container of this category or of a descendant is a text-link rule
    /// (DescriptorContainer_::checkForTLADescriptors).
    bool checkForTLADescriptors();

    /// Writes the element "category": its descriptor containers, then its sub-categories.
    void toXML(std::ostream& out, void* context) override;

    /// The sub-categories, written after the descriptor containers.
    std::vector<boost::shared_ptr<Category_> > subCategories;
    /// The rules of the category.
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

/// A rule of a category (element "descriptors", id prefix "desc"): descriptors combined with an operator over a
/// scope; its entries may nest further containers.
class ORVAML_API DescriptorContainer_ : public RefObject_, public Serializable_ {
public:
    /// An empty rule: operator OR over the text unit, extracted.
    DescriptorContainer_();
    /// An empty rule with that operator and scope.
    DescriptorContainer_(BoolOp op, Scope scope);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    DescriptorContainer_(const DescriptorContainer_&) = default;
    DescriptorContainer_& operator=(const DescriptorContainer_&) = default;
    ~DescriptorContainer_() override;
    ///@}

    ///@{
    /// When it was created ("creationTime").
    std::string& getCreationTime() { return creationTime; }
    const std::string& getCreationTime() const { return creationTime; } ///< Read-only form.
    void setCreationTime(const std::string& s) { creationTime = s; }
    ///@}
    ///@{
    /// When it was last changed ("modificationTime").
    std::string& getModificationTime() { return modificationTime; }
    const std::string& getModificationTime() const { return modificationTime; } ///< Read-only form.
    void setModificationTime(const std::string& s) { modificationTime = s; }
    ///@}
    ///@{
    /// How the entries combine ("op"), BOOL_OP_OR by default. BOOL_OP_SEQUENCE and BOOL_OP_TL make it a
    /// text-link rule.
    BoolOp getBoolOp() const { return boolOp; }
    void setBoolOp(BoolOp op) { boolOp = op; }
    ///@}
    ///@{
    /// Where the rule looks ("scope"), SCOPE_TU by default; SCOPE_TL makes it a text-link rule.
    Scope getScope() const { return scope; }
    void setScope(Scope s) { scope = s; }
    ///@}
    ///@{
    /// Whether it was validated ("validated").
    bool getValidated() const { return validated; }
    void setValidated(bool b) { validated = b; }
    ///@}
    ///@{
    /// Whether the user defined it ("userDefined").
    bool getUserDefined() const { return userDefined; }
    void setUserDefined(bool b) { userDefined = b; }
    ///@}
    ///@{
    /// Whether it is shown as a rule ("displayAsRule").
    bool getDisplayAsRule() const { return displayAsRule; }
    void setDisplayAsRule(bool b) { displayAsRule = b; }
    ///@}
    ///@{
    /// The extracted mark; false is written as "xtr", read back only in lossless mode.
    bool getXtr() const { return xtr; }
    void setXtr(bool b) { xtr = b; }
    ///@}
    ///@{
    /// In how many documents ("nbD"); written when not 0, read back only in lossless mode.
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    ///@}

    /// Whether it, or a container nested in it, holds a string descriptor (OT_STRING).
    bool checkForStringDescriptors();
    /// Whether it, or a container nested in it, uses BOOL_OP_SEQUENCE, BOOL_OP_TL or SCOPE_TL.
    bool checkForTLADescriptors();

    /// Writes the element "descriptors" with its entries.
    void toXML(std::ostream& out, void* context) override;

    /// The entries in order: each a Descriptor_ or a nested DescriptorContainer_.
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

/// One descriptor of a rule: a reference to a term ("td"), concept ("cd"), type ("yd"), cluster ("ld") or a
/// substring ("sd"), with how it counts.
class ORVAML_API Descriptor_ : public Object_, public Serializable_ {
public:
    /// A descriptor of the concept 0: weight 1000, occurrences 1, no wildcards.
    Descriptor_();
    /// A descriptor with these fields.
    Descriptor_(BoolStat boolStat, int occurrences, int weight, bool unique, bool locked,
                ObjectType refObjectType, int refObjectID, WildcardPos aStar, WildcardPos wStar,
                bool selected);
    ///@{
    /// Copies the fields.
    Descriptor_(const Descriptor_&) = default;
    Descriptor_& operator=(const Descriptor_&) = default;
    ~Descriptor_() override;
    ///@}

    ///@{
    /// How the descriptor counts ("boolStat").
    BoolStat getBoolStat() const { return boolStat; }
    void setBoolStat(BoolStat s) { boolStat = s; }
    ///@}
    ///@{
    /// How often its target must occur ("occ"), 1 by default.
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    ///@}
    ///@{
    /// Its weight ("w"), 1000 by default.
    int getWeight() const { return weight; }
    void setWeight(int n) { weight = n; }
    ///@}
    ///@{
    /// Whether it is unique ("unique").
    bool getUnique() const { return unique; }
    void setUnique(bool b) { unique = b; }
    ///@}
    ///@{
    /// Whether it is locked ("locked").
    bool getLocked() const { return locked; }
    void setLocked(bool b) { locked = b; }
    ///@}
    ///@{
    /// The kind of its target: OT_TERM, OT_CONCEPT, OT_TYPE, OT_CLUSTER or OT_STRING; it names the element.
    ObjectType getRefObjectType() const { return refObjectType; }
    void setRefObjectType(ObjectType t) { refObjectType = t; }
    ///@}
    ///@{
    /// The id of its target ("t", "c", "y" or "l"); not written for a string descriptor.
    int getRefObjectID() const { return refObjectID; }
    void setRefObjectID(int id) { refObjectID = id; }
    ///@}
    ///@{
    /// The text of a string descriptor ("s").
    std::string& getSubstring() { return substring; }
    const std::string& getSubstring() const { return substring; } ///< Read-only form.
    void setSubstring(const std::string& s) { substring = s; }
    ///@}
    ///@{
    /// Wildcards of a string descriptor ("aStar").
    WildcardPos getAStar() const { return aStar; }
    void setAStar(WildcardPos w) { aStar = w; }
    ///@}
    ///@{
    /// Wildcards of a string descriptor ("wStar").
    WildcardPos getWStar() const { return wStar; }
    void setWStar(WildcardPos w) { wStar = w; }
    ///@}
    ///@{
    /// Whether it is selected ("sel").
    bool getSelected() const { return selected; }
    void setSelected(bool b) { selected = b; }
    ///@}

    /// Writes the element of its target's kind ("td", "cd", "yd", "ld", "sd"); the reference id of a string
    /// descriptor is not written.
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
