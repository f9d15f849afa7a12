/// \file
/// Object-level comparison of two documents: what differs, object by object, with objects matched
/// the way a merge matches them and ids compared by what they refer to.
#ifndef ORVAML_COMPARE_H
#define ORVAML_COMPARE_H

#include <string>
#include <vector>

#include "ORVAMLExport.h"

namespace LUMO {

class ORVAML;

/// The kinds of objects compared, in the order their differences are reported.
enum CompareKind {
    COMPARE_HEADER,               ///< the document's header fields ("header")
    COMPARE_TYPE,                 ///< types, matched by name up to letter case ("type")
    COMPARE_TERM,                 ///< terms of the lead, follow and pseudo-term groups, by role, form and type ("term")
    COMPARE_CONCEPT,              ///< concepts, by name ("concept")
    COMPARE_RELATION,             ///< term vectors of the relation groups, by the forms of their terms ("relation")
    COMPARE_CATEGORY,             ///< categories through the whole tree, by id, else name ("category")
    COMPARE_SERVICE,              ///< text services, by name ("service")
    COMPARE_PARAMETER_CONTAINER,  ///< parameter containers, by service and name up to case ("parameter container")
    COMPARE_PARAMETER             ///< parameters, by container and name up to case ("parameter")
};
/// The number of CompareKind values.
constexpr int COMPARE_KINDS = 9;

/// What happened to an object between the first document and the second.
enum CompareChange {
    COMPARE_ADDED,      ///< only in the second ("added")
    COMPARE_REMOVED,    ///< only in the first ("removed")
    COMPARE_CHANGED,    ///< in both, with fields that differ ("changed")
    COMPARE_RENUMBERED, ///< a type whose id alone differs ("renumbered"); information, not a difference
    COMPARE_MOVED       ///< a category under another parent ("moved")
};

/// One document's value of a changed field.
class ORVAML_API CompareValue {
public:
    /// What the value is.
    enum Kind {
        NONE,   ///< no value (an unset port, a lead term that is none)
        FLAG,   ///< `flag`
        NUMBER, ///< `number`
        TEXT,   ///< `text`
        LIST    ///< `items`
    };
    Kind kind = NONE;                 ///< which of the members below holds the value
    bool flag = false;                ///< FLAG
    long long number = 0;             ///< NUMBER
    std::string text;                 ///< TEXT, in the document's in-memory encoding
    std::vector<CompareValue> items;  ///< LIST

    /// The same kind and the same value.
    bool operator==(const CompareValue& o) const;
    /// Not operator==.
    bool operator!=(const CompareValue& o) const { return !(*this == o); }
};

/// A field that differs: its name and its value in each document.
class ORVAML_API CompareField {
public:
    std::string name; ///< as `orvaml diff` names it: "occurrences", "lead", "values", ...
    CompareValue a; ///< in the first document
    CompareValue b; ///< in the second
};

/// One difference. `key` is how the object is known in both documents, as the tool shows it
/// (`"Person"`, `lead "paris" (type Place)`, `cat2 "B"`, ...).
class ORVAML_API Difference {
public:
    CompareKind kind = COMPARE_HEADER;      ///< what kind of object differs
    CompareChange change = COMPARE_CHANGED; ///< what happened to it
    std::string key;                        ///< how it is known, in the document's in-memory encoding
    std::vector<CompareField> fields;            ///< empty for added and removed objects
    std::vector<std::string> descriptorsAdded;   ///< categories: descriptors (as written, UTF-8) only in the second
    std::vector<std::string> descriptorsRemoved; ///< categories: descriptors only in the first
};

/// The result of compare: the differences in document order (per kind: removed and changed in the
/// first document's order, then added in the second's) and their counts by kind.
class ORVAML_API Comparison {
public:
    /// Every difference, renumbered types included.
    const std::vector<Difference>& differences() const { return list; }
    /// The differences of one kind; a renumbering alone is not counted.
    int count(CompareKind kind) const;
    /// True when nothing differs but type ids.
    bool same() const;

    /// "type", "parameter container", ...: the kind as a word.
    static const char* kindWord(CompareKind kind);
    /// "types", "parameterContainers", ...: the kind's name in a summary.
    static const char* kindName(CompareKind kind);
    /// "added", "removed", "changed", "renumbered" or "moved".
    static const char* changeWord(CompareChange change);

    /// Appends a difference, counted unless it is a renumbering (compare fills a comparison so).
    void add(Difference d);

private:
    std::vector<Difference> list;
    int counts[COMPARE_KINDS] = {};
};

/// Compares `a` with `b`: header fields; types by name (letter case ignored); terms by role (lead,
/// follow, pseudo), form and type; concepts by name; relations by their terms; categories by id,
/// else name, through the whole tree; text services, their parameter containers and parameters by
/// name. References (a term's type and lead, a concept's or relation's terms, a descriptor's
/// target) are compared by what they name, so a renumbering alone is no difference. Objects under
/// the same key pair up in order. Time and memory are linear in the documents' size; neither
/// document is changed. Throws CException (out of memory) on failure.
///
/// A category's rules are compared too: the number of its descriptor containers
/// ("descriptorContainers") and, for the containers paired by position (N counted from 0), their
/// attributes "descriptors[N].boolOp" and "descriptors[N].scope" (as written: "AND", "TL", ...),
/// "descriptors[N].validated", ".userDefined", ".displayAsRule", ".xtr", ".documents",
/// ".creationTime" and ".modificationTime", after the category's own fields. What the containers
/// hold is compared as descriptors; a nested container is one of them, matched whole, its
/// attributes included.
ORVAML_API Comparison compare(const ORVAML& a, const ORVAML& b);

} // namespace LUMO

#endif
