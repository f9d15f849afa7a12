// Enumerations shared by the whole object model.
#ifndef ORVAML_TYPES_H
#define ORVAML_TYPES_H

namespace LUMO {

// The kind of a model object: one bit per class, or-ed into masks for lookups.
enum ObjectType {
    OT_TERM = 0x1,
    OT_CONCEPT = 0x2,
    OT_TYPE = 0x4,
    OT_STRING = 0x8,
    OT_CONCEPT_VECTOR = 0x10,
    OT_TERM_VECTOR = 0x20,
    OT_CLUSTER = 0x40,
    OT_CATEGORY = 0x80,
    OT_SEGMENT = 0x100,
    OT_DOCUMENT = 0x200,
    OT_FILE = 0x400,
    OT_VIEW = 0x800,
    OT_LEX_GROUP = 0x1000,
    OT_INDEX = 0x2000,
    OT_TEXT_SERVICE = 0x4000,
    OT_TEXT_MODEL = 0x8000,
    OT_TEXT_SCORE = 0x10000,
    OT_PARAMETER = 0x20000,
    OT_REPORT = 0x40000,
    OT_DEF = 0x80000,
    OT_DEF_GROUP = 0x100000,
    OT_MATCH = 0x200000,
    OT_DESCRIPTOR = 0x400000,
    OT_PARAMETER_CONTAINER = 0x800000,
    OT_TYPE_CONTAINER = 0x1000000,
    OT_DESCRIPTOR_CONTAINER = 0x2000000
};

// Languages; 7 and 9 have no enumerator and no code.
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

enum TextModelRole { TM_ROLE_SUMMARY = 0, TM_ROLE_FULL = 1 };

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

enum BoolQualifier { BOOL_QUAL_NONE = 0, BOOL_QUAL_MAND = 1, BOOL_QUAL_ABS = 2 };

enum BoolStat { BOOL_STAT_NONE = 0, BOOL_STAT_MAND = 1, BOOL_STAT_SUFF = 2, BOOL_STAT_NOT = 3 };

enum Scope { SCOPE_TL = 0, SCOPE_TU = 1, SCOPE_CLAUSE = 2 };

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

enum WildcardPos { WILDCARD_START = 0, WILDCARD_END = 1, WILDCARD_START_AND_END = 2, WILDCARD_NONE = 3 };

// What kind of category model a document holds (ORVAML::getModelType).
enum ModelType {
    MODEL_TYPE_NONE = 0,
    MODEL_TYPE_BOOLEAN_DOC_FREQUENCY = 1,
    MODEL_TYPE_BOOLEAN = 2,
    MODEL_TYPE_NOT_BOOLEAN = 3
};

} // namespace LUMO

#endif
