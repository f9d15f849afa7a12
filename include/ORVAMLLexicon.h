// The lexicon: types and type containers, terms, concepts, lexical and definition groups,
// term and concept vectors, clusters.
#ifndef ORVAML_LEXICON_H
#define ORVAML_LEXICON_H

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAMLObject.h"

namespace LUMO {

class Type_;
class Concept_;
class lexGroup_;

class ORVAML_API TypeContainer_ : public Object_, public Serializable_, public Role_ {
public:
    TypeContainer_();
    TypeContainer_(eLang language, const std::string& role, bool userDefined);
    TypeContainer_(const TypeContainer_&) = default;
    TypeContainer_& operator=(const TypeContainer_&) = default;
    ~TypeContainer_() override;

    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    bool getUserDefined() const { return userDefined; }
    void setUserDefined(bool b) { userDefined = b; }

    // Takes the container's fields, merges types by name or adds them; `typeIdMap` receives the
    // old id of each matched type whose id changed.
    void merge(const boost::shared_ptr<TypeContainer_>& other, std::map<int, int>& typeIdMap);

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<Type_> > types;

private:
    eLang language = LANG_EN;
    bool userDefined = false;
};

class ORVAML_API Type_ : public RefObject_, public Serializable_, public Name_ {
public:
    Type_();
    Type_(const std::string& name, const std::string& code, const std::string& color, short inflect,
          TypeAnchor anchor, int id);
    Type_(const Type_&) = default;
    Type_& operator=(const Type_&) = default;
    ~Type_() override;

    std::string& getCode() { return code; }
    const std::string& getCode() const { return code; } ///< Read-only form.
    void setCode(const std::string& s) { code = s; }
    std::string& getColor() { return color; }
    const std::string& getColor() const { return color; } ///< Read-only form.
    void setColor(const std::string& s) { color = s; }
    std::string& getPoses() { return poses; }
    const std::string& getPoses() const { return poses; } ///< Read-only form.
    void setPoses(const std::string& s) { poses = s; }
    short getInflect() const { return inflect; }
    void setInflect(short v) { inflect = v; }
    TypeAnchor getAnchor() const { return anchor; }
    void setAnchor(TypeAnchor a) { anchor = a; }
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    bool getUsed() const { return used; }
    void setUsed(bool b) { used = b; }
    bool getXtr() const { return xtr; }
    void setXtr(bool b) { xtr = b; }

    // Takes the id, names and counts; the used flag is or-ed.
    void merge(const boost::shared_ptr<Type_>& other);

    void toXML(std::ostream& out, void* context) override;

private:
    bool used = false;
    std::string code;
    std::string color;
    std::string poses;
    short inflect = -1;
    TypeAnchor anchor = ANCHOR_NONE;
    int occurrences = 1;
    int documents = 1;
    bool xtr = true;
};

class ORVAML_API Term_ : public RefObject_, public Serializable_ {
public:
    Term_();
    Term_(const std::string& form, int occurrences, int leadTerm, int senseNumber, int id);
    Term_(const std::string& form, short inflect, TypeAnchor anchor, int occurrences, int leadTerm,
          int senseNumber, int id);
    Term_(const Term_&) = default;
    Term_& operator=(const Term_&) = default;
    ~Term_() override;

    std::string& getForm() { return form; }
    const std::string& getForm() const { return form; }
    void setForm(const std::string& s) { form = s; }
    std::string& getPoses() { return poses; }
    const std::string& getPoses() const { return poses; } ///< Read-only form.
    void setPoses(const std::string& s) { poses = s; }
    int getType() const { return type; }
    void setType(int t) { type = t; }
    int isPseudoTerm() const { return pseudoTerm; }
    void setIsPseudoTerm(bool b) { pseudoTerm = b; }
    short getInflect() const { return inflect; }
    void setInflect(short v) { inflect = v; }
    TypeAnchor getAnchor() const { return anchor; }
    void setAnchor(TypeAnchor a) { anchor = a; }
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    int getLeadTerm() const { return leadTerm; }
    void setLeadTerm(int id) { leadTerm = id; }
    int getSenseNumber() const { return senseNumber; }
    void setSenseNumber(int n) { senseNumber = n; }
    int getGlobalOccurrences() const { return globalOccurrences; }
    void setGlobalOccurrences(int n) { globalOccurrences = n; }
    int getGlobalDocuments() const { return globalDocuments; }
    void setGlobalDocuments(int n) { globalDocuments = n; }
    bool getUsed() const { return used; }
    void setUsed(bool b) { used = b; }
    bool getIdx() const { return idx; }
    void setIdx(bool b) { idx = b; }
    bool getXtr() const { return xtr; }
    void setXtr(bool b) { xtr = b; }

    // Takes the four counts; the used flag is or-ed.
    void merge(const boost::shared_ptr<Term_>& other);

    void toXML(std::ostream& out, void* context) override;

private:
    // Ordered by size, so that a term (there are millions) carries no padding.
    std::string form;
    std::string poses;
    int type = -1;
    TypeAnchor anchor = ANCHOR_NONE;
    int occurrences = 1;
    int documents = 1;
    int leadTerm = -1;
    int senseNumber = 1;
    int globalOccurrences = 1;
    int globalDocuments = 1;
    short inflect = -1;
    bool used = false;
    bool pseudoTerm = false;
    bool idx = true;
    bool xtr = true;
};

class ORVAML_API Concept_ : public RefObject_, public Serializable_, public Name_ {
public:
    Concept_();
    Concept_(const std::string& name, int occurrences, int id);
    Concept_(const Concept_&) = default;
    Concept_& operator=(const Concept_&) = default;
    ~Concept_() override;

    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }

    void toXML(std::ostream& out, void* context) override;

    std::vector<int> termIds;
    std::vector<int> senseNumbers;

private:
    int occurrences = 1;
    int documents = 1;
};

class ORVAML_API lexGroup_ : public Object_, public Serializable_, public Name_, public Role_ {
public:
    lexGroup_();
    lexGroup_(eLang language, const std::string& name, const std::string& role, bool userDefined,
              bool ordered, ObjectType groupObjectType, int type);
    lexGroup_(const lexGroup_&) = default;
    lexGroup_& operator=(const lexGroup_&) = default;
    ~lexGroup_() override;

    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    bool getUserDefined() const { return userDefined; }
    void setUserDefined(bool b) { userDefined = b; }
    bool getOrdered() const { return ordered; }
    void setOrdered(bool b) { ordered = b; }
    int getNumOfElements() const { return numOfElements; }
    void setNumOfElements(int n) { numOfElements = n; }
    int getNumOfRecursElements() const { return numOfRecursElements; }
    void setNumOfRecursElements(int n) { numOfRecursElements = n; }
    int getType() const { return type; }
    void setType(int t) { type = t; }
    ObjectType getGroupObjectType() const { return groupObjectType; }
    void setGroupObjectType(ObjectType t) { groupObjectType = t; }
    std::string& getOrigin() { return origin; }
    const std::string& getOrigin() const { return origin; } ///< Read-only form.
    void setOrigin(std::string s) { origin = std::move(s); }
    std::string& getProp() { return prop; }
    const std::string& getProp() const { return prop; } ///< Read-only form.
    void setProp(std::string s) { prop = std::move(s); }
    // Keeps a reference to the caller's set, no copy: the caller keeps the set alive.
    void setOutputLeadTermsForm(std::set<std::string>& forms);
    /// Refers to `forms` and shares its ownership, so that the set lives as long as the group
    /// refers to it; an empty pointer leaves the group without a set.
    void shareOutputLeadTermsForm(const boost::shared_ptr<std::set<std::string> >& forms) {
        outputLeadTermsForm = forms;
    }
    std::set<std::string>* getOutputLeadTermsForm() const { return outputLeadTermsForm.get(); }
    bool isTaxonomy() const { return role == "TAXONOMY"; }

    // Takes the group's fields and replaces its elements by the other group's.
    void merge(const boost::shared_ptr<lexGroup_>& other);

    // Clears the extracted mark of every element whose id is greater than maxId.
    void findAndOrphanizedLeadTermIdGreaterThan(int maxId);
    // Appends the id of every concept holding a term id greater than maxId.
    void getConceptsHavingLeadTermIdGreaterThan(int maxId, std::vector<int>& out);
    // Renumbers the term ids of every concept through `termIdMap`; appends each concept changed,
    // with `self` (this group).
    void getConceptsHavingTermWithNewType(
        const boost::shared_ptr<lexGroup_>& self, std::map<int, int>& termIdMap,
        std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > >& out);

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<Object_> > elements;

private:
    eLang language = LANG_EN;
    bool userDefined = false;
    bool ordered = false;
    int numOfElements = 0;
    int numOfRecursElements = 0;
    int type = -1;
    ObjectType groupObjectType = OT_TERM;
    std::string origin;
    std::string prop;
    boost::shared_ptr<std::set<std::string> > outputLeadTermsForm;
};

class Def_;

class ORVAML_API defGroup_ : public Object_, public Serializable_, public Name_, public Role_ {
public:
    defGroup_();
    defGroup_(eLang language, const std::string& name, const std::string& role, BoolOp boolOp, bool ordered);
    defGroup_(const defGroup_&) = default;
    defGroup_& operator=(const defGroup_&) = default;
    ~defGroup_() override;

    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    BoolOp getBoolOp() const { return boolOp; }
    void setBoolOp(BoolOp op) { boolOp = op; }
    bool getOrdered() const { return ordered; }
    void setOrdered(bool b) { ordered = b; }

    // Takes the group's fields and type ids, merges sub-groups, replaces the definitions.
    void merge(const boost::shared_ptr<defGroup_>& other, std::map<int, int>& typeIdMap);

    void toXML(std::ostream& out, void* context) override;

    std::vector<int> typeIds;
    std::vector<boost::shared_ptr<Def_> > defs;
    std::vector<boost::shared_ptr<defGroup_> > subGroups;

private:
    eLang language = LANG_EN;
    BoolOp boolOp = BOOL_OP_OR;
    bool ordered = false;
};

class ORVAML_API Def_ : public Object_, public Serializable_, public Name_ {
public:
    Def_();
    Def_(const std::string& name, const std::string& value);
    Def_(const Def_&) = default;
    Def_& operator=(const Def_&) = default;
    ~Def_() override;

    // Takes the name and the values.
    void merge(const boost::shared_ptr<Def_>& other);

    void toXML(std::ostream& out, void* context) override;

    std::vector<std::string> values;
};

class ORVAML_API TermVector_ : public RefObject_, public Serializable_ {
public:
    TermVector_();
    TermVector_(int arity, int occurrences, int id);
    TermVector_(const TermVector_&) = default;
    TermVector_& operator=(const TermVector_&) = default;
    ~TermVector_() override;

    int getArity() const { return arity; }
    void setArity(int a) { arity = static_cast<short>(a); }
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    bool getUsed() const { return used; }
    void setUsed(bool b) { used = b; }
    int getValue() const { return value; }
    void setValue(int v) { value = v; }

    // Or-s the used flag.
    void merge(const boost::shared_ptr<TermVector_>& other);

    void toXML(std::ostream& out, void* context) override;

    std::vector<int> termIds;

private:
    short arity = 0;
    int occurrences = 1;
    int documents = 1;
    bool used = false;
    int value = 0;
};

class ORVAML_API ConceptVector_ : public RefObject_, public Serializable_ {
public:
    ConceptVector_();
    ConceptVector_(int arity, int documents, int id, int value);
    ConceptVector_(const ConceptVector_&) = default;
    ConceptVector_& operator=(const ConceptVector_&) = default;
    ~ConceptVector_() override;

    int getArity() const { return arity; }
    void setArity(int a) { arity = static_cast<short>(a); }
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    int getValue() const { return value; }
    void setValue(int v) { value = v; }

    void toXML(std::ostream& out, void* context) override;

    std::vector<int> conceptIds;

private:
    short arity = 0;
    int occurrences = 1;
    int documents = 1;
    int value = 0;
};

class ORVAML_API Cluster_ : public RefObject_, public Serializable_, public Name_ {
public:
    Cluster_();
    Cluster_(const std::string& name, int id);
    Cluster_(const Cluster_&) = default;
    Cluster_& operator=(const Cluster_&) = default;
    ~Cluster_() override;

    int getThreshold() const { return threshold; }
    void setThreshold(int t) { threshold = t; }
    bool getSaturated() const { return saturated; }
    void setSaturated(bool b) { saturated = b; }
    boost::shared_ptr<lexGroup_> getLexGroup1() const { return lexGroup1; }
    boost::shared_ptr<lexGroup_> getLexGroup2() const { return lexGroup2; }
    void setLexGroup1(boost::shared_ptr<lexGroup_> g) { lexGroup1 = g; }
    void setLexGroup2(boost::shared_ptr<lexGroup_> g) { lexGroup2 = g; }

    void toXML(std::ostream& out, void* context) override;

private:
    bool saturated = false;
    int threshold = -1;
    boost::shared_ptr<lexGroup_> lexGroup1;
    boost::shared_ptr<lexGroup_> lexGroup2;
};

} // namespace LUMO

#endif
