/// \file
/// Enumerations shared by the whole object model.
#ifndef ORVAML_TYPES_H
#define ORVAML_TYPES_H

namespace LUMO {

/// The kind of a model object (Object_::getObjectType): one bit per class, or-ed into masks for
/// ORVAML::getObjects. Written in a document as the prefix of an id ("t12") or the "elem" word of a group.
enum ObjectType {
    OT_TERM = 0x1, ///< Term_ ("tm"; id prefix "t").
    OT_CONCEPT = 0x2, ///< Concept_ ("ct"; "c").
    OT_TYPE = 0x4, ///< Type_ ("type"; "y").
    OT_STRING = 0x8, ///< A string descriptor's target; no class.
    OT_CONCEPT_VECTOR = 0x10, ///< ConceptVector_ ("cv"; "cv").
    OT_TERM_VECTOR = 0x20, ///< TermVector_ ("tv"; "r").
    OT_CLUSTER = 0x40, ///< Cluster_ ("cluster"; "clr").
    OT_CATEGORY = 0x80, ///< Category_ ("category"; "cat").
    OT_SEGMENT = 0x100, ///< Segment_ ("seg").
    OT_DOCUMENT = 0x200, ///< Document_ ("doc"; "d").
    OT_FILE = 0x400, ///< File_ ("file").
    OT_VIEW = 0x800, ///< The text model's view, a ParameterContainer_ ("view").
    OT_LEX_GROUP = 0x1000, ///< lexGroup_ ("lexGroup").
    OT_INDEX = 0x2000, ///< Index_ ("index").
    OT_TEXT_SERVICE = 0x4000, ///< TextService_ ("textService").
    OT_TEXT_MODEL = 0x8000, ///< TextModel_ ("textModel").
    OT_TEXT_SCORE = 0x10000, ///< TextScore_ ("textScore").
    OT_PARAMETER = 0x20000, ///< Parameter_ ("param").
    OT_REPORT = 0x40000, ///< Report_ ("report").
    OT_DEF = 0x80000, ///< Def_ ("def").
    OT_DEF_GROUP = 0x100000, ///< defGroup_ ("defGroup").
    OT_MATCH = 0x200000, ///< Match_ ("match").
    OT_DESCRIPTOR = 0x400000, ///< Descriptor_ ("td", "cd", "yd", "ld", "sd").
    OT_PARAMETER_CONTAINER = 0x800000, ///< ParameterContainer_ ("parameters").
    OT_TYPE_CONTAINER = 0x1000000, ///< TypeContainer_ ("types").
    OT_DESCRIPTOR_CONTAINER = 0x2000000 ///< DescriptorContainer_ ("descriptors"; "desc").
};

/// Languages, written as their codes ("en", "fr", "en-fr", ...; ORVAMLUtil::langToStr). LANG_EN is the default of
/// every object that has a language; 7 and 9 have no enumerator and no code.
enum eLang {
    LANG_ALL = 0,
    LANG_FR = 1,
    LANG_EN = 2,
    LANG_EN_FR = 3,
    LANG_DE = 4,
    LANG_ES = 5,
    LANG_NL = 6,
    LANG_PT = 8,
    LANG_IT = 10,
    LANG_LW = 11,
    LANG_JP = 12
};

/// The role of a text model ("role": "SUMMARY" or "FULL").
enum TextModelRole { TM_ROLE_SUMMARY = 0, TM_ROLE_FULL = 1 };

/// The operator of a descriptor container or definition group ("op", "typesOp": "OR", "AND", "NOT", ...).
enum BoolOp {
    BOOL_OP_OR = 0,
    BOOL_OP_AND = 1,
    BOOL_OP_NOT = 2,
    BOOL_OP_NOR = 3,
    BOOL_OP_NAND = 4,
    BOOL_OP_SEQUENCE = 5,
    BOOL_OP_TL = 6,
    BOOL_OP_NONE = 7
};

/// The qualifier of a match ("boolQual": "MAND" mandatory, "ABS" absent).
enum BoolQualifier { BOOL_QUAL_NONE = 0, BOOL_QUAL_MAND = 1, BOOL_QUAL_ABS = 2 };

/// How a descriptor counts ("boolStat": mandatory, sufficient, negated).
enum BoolStat { BOOL_STAT_NONE = 0, BOOL_STAT_MAND = 1, BOOL_STAT_SUFF = 2, BOOL_STAT_NOT = 3 };

/// The scope of a descriptor container ("scope": text-link, text unit, clause).
enum Scope { SCOPE_TL = 0, SCOPE_TU = 1, SCOPE_CLAUSE = 2 };

/// Where a type or term is anchored ("kwa": "A", "S", "E", "ENT", ...); ANCHOR_NONE is not written.
enum TypeAnchor {
    ANCHOR_NONE = -1,
    ANCHOR_A = 0,
    ANCHOR_S = 1,
    ANCHOR_E = 2,
    ANCHOR_S_OR_E = 3,
    ANCHOR_ENT = 4,
    ANCHOR_ENT_S = 5,
    ANCHOR_ENT_E = 6,
    ANCHOR_ENT_S_OR_E = 7,
    ANCHOR_ENT_A = 8
};

/// Where a string descriptor takes wildcards ("aStar", "wStar"); WILDCARD_NONE is not written.
enum WildcardPos { WILDCARD_START = 0, WILDCARD_END = 1, WILDCARD_START_AND_END = 2, WILDCARD_NONE = 3 };

/// What kind of category model a document holds (ORVAML::getModelType).
enum ModelType {
    MODEL_TYPE_NONE = 0,
    MODEL_TYPE_BOOLEAN_DOC_FREQUENCY = 1,
    MODEL_TYPE_BOOLEAN = 2,
    MODEL_TYPE_NOT_BOOLEAN = 3
};

} // namespace LUMO

#endif
