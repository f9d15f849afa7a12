/// \file
/// The lexicon: types and type containers, terms, concepts, lexical and definition groups, term and concept
/// vectors, clusters.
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

/// A list of types (element "types"), directly under the document or in a text service. Types are referred to
/// by their ids from groups, terms and descriptors.
class ORVAML_API TypeContainer_ : public Object_, public Serializable_, public Role_ {
public:
    /// An empty container: language en, no role, not user-defined.
    TypeContainer_();
    /// An empty container with that language, role and flag.
    TypeContainer_(eLang language, const std::string& role, bool userDefined);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    TypeContainer_(const TypeContainer_&) = default;
    TypeContainer_& operator=(const TypeContainer_&) = default;
    ~TypeContainer_() override;
    ///@}

    ///@{
    /// The language ("lang"), LANG_EN by default.
    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    ///@}
    ///@{
    /// Whether the user defined the types ("userDefined"). A merge matches containers by role and this flag.
    bool getUserDefined() const { return userDefined; }
    void setUserDefined(bool b) { userDefined = b; }
    ///@}

    /// Takes the other container's language, role and flag; then each of its types is merged into the first
    /// type here of the same name (letter case ignored), which takes the other's id, or appended (shared). For
    /// each matched type whose id changes, `typeIdMap` receives old id to new unless it holds the old id
    /// already. Does nothing for an empty pointer or this container itself.
    void merge(const boost::shared_ptr<TypeContainer_>& other, std::map<int, int>& typeIdMap);

    /// Writes the element "types" with its types.
    void toXML(std::ostream& out, void* context) override;

    /// The types, in the order they are written.
    std::vector<boost::shared_ptr<Type_> > types;

private:
    eLang language = LANG_EN;
    bool userDefined = false;
};

/// A type of terms, such as Person or Organisation (element "type", id prefix "y").
class ORVAML_API Type_ : public RefObject_, public Serializable_, public Name_ {
public:
    /// A type with id -1, no name, counts of 1, extracted.
    Type_();
    /// A type with these fields and counts of 1.
    Type_(const std::string& name, const std::string& code, const std::string& color, short inflect,
          TypeAnchor anchor, int id);
    ///@{
    /// Copies the fields.
    Type_(const Type_&) = default;
    Type_& operator=(const Type_&) = default;
    ~Type_() override;
    ///@}

    ///@{
    /// A short code, e.g. "PER" ("code").
    std::string& getCode() { return code; }
    const std::string& getCode() const { return code; } ///< Read-only form.
    void setCode(const std::string& s) { code = s; }
    ///@}
    ///@{
    /// The display color, e.g. `#ff0000` ("color").
    std::string& getColor() { return color; }
    const std::string& getColor() const { return color; } ///< Read-only form.
    void setColor(const std::string& s) { color = s; }
    ///@}
    ///@{
    /// The parts of speech ("poses").
    std::string& getPoses() { return poses; }
    const std::string& getPoses() const { return poses; } ///< Read-only form.
    void setPoses(const std::string& s) { poses = s; }
    ///@}
    ///@{
    /// The inflection code ("inf"); -1, the default, is not written.
    short getInflect() const { return inflect; }
    void setInflect(short v) { inflect = v; }
    ///@}
    ///@{
    /// Where the type is anchored ("kwa").
    TypeAnchor getAnchor() const { return anchor; }
    void setAnchor(TypeAnchor a) { anchor = a; }
    ///@}
    ///@{
    /// How often the type occurs ("occ"), 1 by default.
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    ///@}
    ///@{
    /// In how many documents ("nbD"), 1 by default.
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    ///@}
    ///@{
    /// Whether the type is used ("used").
    bool getUsed() const { return used; }
    void setUsed(bool b) { used = b; }
    ///@}
    ///@{
    /// The extracted mark; false is written as "xtr", read back only in lossless mode (ORVAML::setLossless).
    bool getXtr() const { return xtr; }
    void setXtr(bool b) { xtr = b; }
    ///@}

    /// Takes the other type's id, name, code, color, poses, inflection, anchor and counts; the used flag is
    /// or-ed, the extracted mark kept.
    void merge(const boost::shared_ptr<Type_>& other);

    /// Writes the element "type".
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

/// A term of the lexicon (element "tm", id prefix "t"). Its role comes from the group that holds it: a lead
/// term, a follow term (which names its lead term), a pseudo term.
class ORVAML_API Term_ : public RefObject_, public Serializable_ {
public:
    /// A term with id -1, no form, counts of 1, no lead term, sense 1, indexed and extracted.
    Term_();
    /// A term built by hand: its form, occurrences, lead term (-1 for none), sense number and id. Its document
    /// count is 0: it has not been counted in any document yet.
    Term_(const std::string& form, int occurrences, int leadTerm, int senseNumber, int id);
    /// The same, with an inflection code and an anchor.
    Term_(const std::string& form, short inflect, TypeAnchor anchor, int occurrences, int leadTerm,
          int senseNumber, int id);
    ///@{
    /// Copies the fields.
    Term_(const Term_&) = default;
    Term_& operator=(const Term_&) = default;
    ~Term_() override;
    ///@}

    ///@{
    /// The form of the term, e.g. "coffee" ("f"), in the in-memory encoding.
    std::string& getForm() { return form; }
    const std::string& getForm() const { return form; }
    void setForm(const std::string& s) { form = s; }
    ///@}
    ///@{
    /// The parts of speech ("poses").
    std::string& getPoses() { return poses; }
    const std::string& getPoses() const { return poses; } ///< Read-only form.
    void setPoses(const std::string& s) { poses = s; }
    ///@}
    ///@{
    /// The id of its type: set from the group when the term is read, not written.
    int getType() const { return type; }
    void setType(int t) { type = t; }
    ///@}
    ///@{
    /// Whether it is a pseudo term (1) or not (0): not written.
    int isPseudoTerm() const { return pseudoTerm; }
    void setIsPseudoTerm(bool b) { pseudoTerm = b; }
    ///@}
    ///@{
    /// The inflection code ("inf"); -1, the default, is not written.
    short getInflect() const { return inflect; }
    void setInflect(short v) { inflect = v; }
    ///@}
    ///@{
    /// Where the term is anchored ("kwa"); ANCHOR_NONE is not written.
    TypeAnchor getAnchor() const { return anchor; }
    void setAnchor(TypeAnchor a) { anchor = a; }
    ///@}
    ///@{
    /// How often the term occurs ("occ"), 1 by default. Reading "occ" also sets the global count.
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    ///@}
    ///@{
    /// In how many documents ("nbD"), 1 by default. Reading "nbD" also sets the global count.
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    ///@}
    ///@{
    /// The id of the term's lead term ("l"), or -1 for a term that is no follow term.
    int getLeadTerm() const { return leadTerm; }
    void setLeadTerm(int leadId) { leadTerm = leadId; }
    ///@}
    ///@{
    /// The sense number ("sn"), 1 by default.
    int getSenseNumber() const { return senseNumber; }
    void setSenseNumber(int n) { senseNumber = n; }
    ///@}
    ///@{
    /// Occurrences in the whole corpus ("gOcc"), written for terms without a lead term.
    int getGlobalOccurrences() const { return globalOccurrences; }
    void setGlobalOccurrences(int n) { globalOccurrences = n; }
    ///@}
    ///@{
    /// Documents in the whole corpus ("gNbD"), written for terms without a lead term.
    int getGlobalDocuments() const { return globalDocuments; }
    void setGlobalDocuments(int n) { globalDocuments = n; }
    ///@}
    ///@{
    /// Whether the term is used ("used").
    bool getUsed() const { return used; }
    void setUsed(bool b) { used = b; }
    ///@}
    ///@{
    /// Whether the term is indexed ("idx"), true by default.
    bool getIdx() const { return idx; }
    void setIdx(bool b) { idx = b; }
    ///@}
    ///@{
    /// The extracted mark, true by default; false marks an orphaned term (see
    /// TextModel_::orphanizeLeadTermsHavingIdGreaterThan). Written as "xtr", read back only in lossless mode.
    bool getXtr() const { return xtr; }
    void setXtr(bool b) { xtr = b; }
    ///@}

    /// Takes the other term's four counts; the used flag is or-ed; everything else is kept.
    void merge(const boost::shared_ptr<Term_>& other);

    /// Writes the element "tm". The type and the pseudo-term flag are not written: the group that holds the
    /// term gives them back on reading.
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

/// A concept: a named set of terms (element "ct", id prefix "c").
class ORVAML_API Concept_ : public RefObject_, public Serializable_, public Name_ {
public:
    /// A concept with id -1, no name, counts of 1.
    Concept_();
    /// A concept with that name, occurrences and id, and a document count of 0.
    Concept_(const std::string& name, int occurrences, int id);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    Concept_(const Concept_&) = default;
    Concept_& operator=(const Concept_&) = default;
    ~Concept_() override;
    ///@}

    ///@{
    /// How often the concept occurs ("occ"), 1 by default.
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    ///@}
    ///@{
    /// In how many documents ("nbD"), 1 by default.
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    ///@}

    /// Writes the element "ct".
    void toXML(std::ostream& out, void* context) override;

    /// The ids of the terms of the concept ("ts").
    std::vector<int> termIds;
    /// The sense number of each term ("sns").
    std::vector<int> senseNumbers;

private:
    int occurrences = 1;
    int documents = 1;
};

/// A lexical group (element "lexGroup"): an ordered list of elements of one kind (getGroupObjectType: terms,
/// concepts, vectors, clusters or categories) with a name, a role and the id of the type it belongs to. The
/// role says what the group is for: "XT_LEAD_TERMS", "SYNONYM_TERMS", "TAXONOMY", ... (the role constants of
/// ORVAMLDef).
class ORVAML_API lexGroup_ : public Object_, public Serializable_, public Name_, public Role_ {
public:
    /// An empty group of terms: language en, no name, role or type.
    lexGroup_();
    /// An empty group with these fields; `groupObjectType` is the kind of element it is meant to hold, `type`
    /// the id of its type (-1 for none).
    lexGroup_(eLang language, const std::string& name, const std::string& role, bool userDefined,
              bool ordered, ObjectType groupObjectType, int type);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    lexGroup_(const lexGroup_&) = default;
    lexGroup_& operator=(const lexGroup_&) = default;
    ~lexGroup_() override;
    ///@}

    ///@{
    /// The language ("lang"), LANG_EN by default. A merge matches groups by it.
    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    ///@}
    ///@{
    /// Whether the user defined the group ("userDefined").
    bool getUserDefined() const { return userDefined; }
    void setUserDefined(bool b) { userDefined = b; }
    ///@}
    ///@{
    /// Whether the order of the elements matters ("ordered").
    bool getOrdered() const { return ordered; }
    void setOrdered(bool b) { ordered = b; }
    ///@}
    ///@{
    /// The element count ("nbElements"); when 0 or less, writing sets it from the elements.
    int getNumOfElements() const { return numOfElements; }
    void setNumOfElements(int n) { numOfElements = n; }
    ///@}
    ///@{
    /// The count of elements with their descendants ("nbRecursElements"), written for taxonomies.
    int getNumOfRecursElements() const { return numOfRecursElements; }
    void setNumOfRecursElements(int n) { numOfRecursElements = n; }
    ///@}
    ///@{
    /// The id of the type the group belongs to ("type", written "y3"), -1 for none. The terms read in the group
    /// take it.
    int getType() const { return type; }
    void setType(int t) { type = t; }
    ///@}
    ///@{
    /// The kind of element the group holds ("elem": OT_TERM "tm", OT_CONCEPT "ct", OT_TERM_VECTOR "tv",
    /// OT_CONCEPT_VECTOR "cv", OT_CLUSTER "cluster", OT_CATEGORY "category").
    ObjectType getGroupObjectType() const { return groupObjectType; }
    void setGroupObjectType(ObjectType t) { groupObjectType = t; }
    ///@}
    ///@{
    /// How a taxonomy was made ("origin"), e.g. "docFrequency".
    std::string& getOrigin() { return origin; }
    const std::string& getOrigin() const { return origin; } ///< Read-only form.
    void setOrigin(std::string s) { origin = std::move(s); }
    ///@}
    ///@{
    /// The property of a taxonomy ("prop"), e.g. "boolean".
    std::string& getProp() { return prop; }
    const std::string& getProp() const { return prop; } ///< Read-only form.
    void setProp(std::string s) { prop = std::move(s); }
    ///@}
    /// Refers to the caller's set `forms` without copying it or taking ownership: the caller keeps the set
    /// alive as long as the group refers to it. TextModel_::setOutputLeadTermsForm is the safer road.
    void setOutputLeadTermsForm(std::set<std::string>& forms);
    /// Refers to `forms` and shares its ownership, so that the set lives as long as the group
    /// refers to it; an empty pointer leaves the group without a set.
    void shareOutputLeadTermsForm(const boost::shared_ptr<std::set<std::string> >& forms) {
        outputLeadTermsForm = forms;
    }
    /// The lead-term forms the group refers to (see TextModel_::setOutputLeadTermsForm), or null. The group
    /// shares their ownership; do not delete them.
    std::set<std::string>* getOutputLeadTermsForm() const { return outputLeadTermsForm.get(); }
    /// Whether the role is exactly "TAXONOMY".
    bool isTaxonomy() const { return role == "TAXONOMY"; }

    /// Takes every field of the other group and replaces the elements by the other group's (the same objects,
    /// shared); the lead-term set it refers to is kept. Use TextModel_::mergeTermLexGroups to merge terms one
    /// by one.
    void merge(const boost::shared_ptr<lexGroup_>& other);

    /// Clears the extracted mark of every element whose id is greater than `maxId`.
    void findAndOrphanizedLeadTermIdGreaterThan(int maxId);
    /// Appends to `out` the id of every concept of the group holding a term id greater than `maxId`, once each.
    void getConceptsHavingLeadTermIdGreaterThan(int maxId, std::vector<int>& out);
    /// Renumbers the term ids of every concept of the group through `termIdMap` (old id to new) and appends
    /// each concept changed, paired with `self`, which should be this group.
    void getConceptsHavingTermWithNewType(
        const boost::shared_ptr<lexGroup_>& self, std::map<int, int>& termIdMap,
        std::vector<std::pair<boost::shared_ptr<Concept_>, boost::shared_ptr<lexGroup_> > >& out);

    /// Writes the element "lexGroup" with its elements. An element count of 0 or less is first set from the
    /// elements (and the recursive count of a taxonomy from it).
    void toXML(std::ostream& out, void* context) override;

    /// The elements, in the order they are written: terms, concepts, vectors, clusters or categories.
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

/// A definition group (element "defGroup"): definitions and nested definition groups with a role (patterns,
/// macros, text-link rules), an operator and the ids of the types they apply to.
class ORVAML_API defGroup_ : public Object_, public Serializable_, public Name_, public Role_ {
public:
    /// An empty group: language en, operator OR, not ordered.
    defGroup_();
    /// An empty group with these fields.
    defGroup_(eLang language, const std::string& name, const std::string& role, BoolOp boolOp, bool ordered);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    defGroup_(const defGroup_&) = default;
    defGroup_& operator=(const defGroup_&) = default;
    ~defGroup_() override;
    ///@}

    ///@{
    /// The language ("lang"), always written.
    eLang getLanguage() const { return language; }
    void setLanguage(eLang l) { language = l; }
    ///@}
    ///@{
    /// The operator over the types ("typesOp"), BOOL_OP_OR by default.
    BoolOp getBoolOp() const { return boolOp; }
    void setBoolOp(BoolOp op) { boolOp = op; }
    ///@}
    ///@{
    /// Whether the order matters ("ordered").
    bool getOrdered() const { return ordered; }
    void setOrdered(bool b) { ordered = b; }
    ///@}

    /// Takes the other group's fields and type ids; its sub-groups are matched into this group's (name, role,
    /// language and type ids), its definitions replace this group's, a later definition of a name folded into
    /// the first. Type ids are renumbered through `typeIdMap`.
    void merge(const boost::shared_ptr<defGroup_>& other, std::map<int, int>& typeIdMap);

    /// Writes the element "defGroup" with its definitions, then its sub-groups.
    void toXML(std::ostream& out, void* context) override;

    /// The ids of the types the group applies to ("types").
    std::vector<int> typeIds;
    /// The definitions, written before the sub-groups.
    std::vector<boost::shared_ptr<Def_> > defs;
    /// The nested definition groups.
    std::vector<boost::shared_ptr<defGroup_> > subGroups;

private:
    eLang language = LANG_EN;
    BoolOp boolOp = BOOL_OP_OR;
    bool ordered = false;
};

/// A definition: a name and a list of values (element "def" with its "val" children).
class ORVAML_API Def_ : public Object_, public Serializable_, public Name_ {
public:
    /// A definition without a name or values.
    Def_();
    /// A definition with that name and one value.
    Def_(const std::string& name, const std::string& value);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    Def_(const Def_&) = default;
    Def_& operator=(const Def_&) = default;
    ~Def_() override;
    ///@}

    /// Takes the other definition's name and values.
    void merge(const boost::shared_ptr<Def_>& other);

    /// Writes the element "def" with a "val" element per value.
    void toXML(std::ostream& out, void* context) override;

    /// The values, one "val" element each.
    std::vector<std::string> values;
};

/// A term vector (element "tv", id prefix "r"): an ordered list of term ids, such as a relation between terms
/// in a group of role "TLA_RELATION".
class ORVAML_API TermVector_ : public RefObject_, public Serializable_ {
public:
    /// A vector with id -1 and no terms.
    TermVector_();
    /// A vector with that arity, occurrences and id.
    TermVector_(int arity, int occurrences, int id);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    TermVector_(const TermVector_&) = default;
    TermVector_& operator=(const TermVector_&) = default;
    ~TermVector_() override;
    ///@}

    ///@{
    /// The number of terms ("arity"), held in 16 bits; 0 and less is not written.
    int getArity() const { return arity; }
    void setArity(int a) { arity = static_cast<short>(a); }
    ///@}
    ///@{
    /// How often it occurs ("occ"), 1 by default.
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    ///@}
    ///@{
    /// In how many documents ("nbD"), 1 by default.
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    ///@}
    ///@{
    /// Whether it is used ("used").
    bool getUsed() const { return used; }
    void setUsed(bool b) { used = b; }
    ///@}
    ///@{
    /// Its value ("value"), 0 by default.
    int getValue() const { return value; }
    void setValue(int v) { value = v; }
    ///@}

    /// Or-s the used flag; everything else is kept.
    void merge(const boost::shared_ptr<TermVector_>& other);

    /// Writes the element "tv".
    void toXML(std::ostream& out, void* context) override;

    /// The ids of its terms ("ts"), in order.
    std::vector<int> termIds;

private:
    short arity = 0;
    int occurrences = 1;
    int documents = 1;
    bool used = false;
    int value = 0;
};

/// A concept vector (element "cv", id prefix "cv"): an ordered list of concept ids.
class ORVAML_API ConceptVector_ : public RefObject_, public Serializable_ {
public:
    /// A vector with id -1 and no concepts.
    ConceptVector_();
    /// A vector with these fields; its occurrences are -1, which is not written.
    ConceptVector_(int arity, int documents, int id, int value);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    ConceptVector_(const ConceptVector_&) = default;
    ConceptVector_& operator=(const ConceptVector_&) = default;
    ~ConceptVector_() override;
    ///@}

    ///@{
    /// The number of concepts ("arity"), held in 16 bits; 2 is not written.
    int getArity() const { return arity; }
    void setArity(int a) { arity = static_cast<short>(a); }
    ///@}
    ///@{
    /// How often it occurs ("occ"), written when above 1.
    int getOccurrences() const { return occurrences; }
    void setOccurrences(int n) { occurrences = n; }
    ///@}
    ///@{
    /// In how many documents ("nbD"), written when above 1.
    int getDocuments() const { return documents; }
    void setDocuments(int n) { documents = n; }
    ///@}
    ///@{
    /// Its value ("value"), 0 by default.
    int getValue() const { return value; }
    void setValue(int v) { value = v; }
    ///@}

    /// Writes the element "cv".
    void toXML(std::ostream& out, void* context) override;

    /// The ids of its concepts ("cs"), in order.
    std::vector<int> conceptIds;

private:
    short arity = 0;
    int occurrences = 1;
    int documents = 1;
    int value = 0;
};

/// A cluster (element "cluster", id prefix "clr"): up to two lexical groups of its own, with a threshold. The
/// groups of a cluster are not walked by ORVAML::getObjects.
class ORVAML_API Cluster_ : public RefObject_, public Serializable_, public Name_ {
public:
    /// A cluster with id -1, no name, threshold -1 and no groups.
    Cluster_();
    /// A cluster with that name and id.
    Cluster_(const std::string& name, int id);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    Cluster_(const Cluster_&) = default;
    Cluster_& operator=(const Cluster_&) = default;
    ~Cluster_() override;
    ///@}

    ///@{
    /// The threshold ("threshold"); -1, the default, is not written.
    int getThreshold() const { return threshold; }
    void setThreshold(int t) { threshold = t; }
    ///@}
    ///@{
    /// Whether the cluster is saturated ("saturated").
    bool getSaturated() const { return saturated; }
    void setSaturated(bool b) { saturated = b; }
    ///@}
    /// The first of its two groups (the first "lexGroup" inside it), or an empty pointer.
    boost::shared_ptr<lexGroup_> getLexGroup1() const { return lexGroup1; }
    /// The second of its two groups, or an empty pointer.
    boost::shared_ptr<lexGroup_> getLexGroup2() const { return lexGroup2; }
    /// Sets the first group (shared).
    void setLexGroup1(boost::shared_ptr<lexGroup_> g) { lexGroup1 = g; }
    /// Sets the second group (shared).
    void setLexGroup2(boost::shared_ptr<lexGroup_> g) { lexGroup2 = g; }

    /// Writes the element "cluster" with its groups.
    void toXML(std::ostream& out, void* context) override;

private:
    bool saturated = false;
    int threshold = -1;
    boost::shared_ptr<lexGroup_> lexGroup1;
    boost::shared_ptr<lexGroup_> lexGroup2;
};

} // namespace LUMO

#endif
