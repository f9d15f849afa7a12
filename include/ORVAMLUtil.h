/// \file
/// Static helpers: the print primitives of the writers, identifiers and tuples, the text forms of the
/// enumerations, languages and encodings, the merge matching steps; and the named encoding codes.
#ifndef ORVAML_UTIL_H
#define ORVAML_UTIL_H

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAMLExport.h"
#include "ORVAMLTypes.h"

namespace LUMO {

class TypeContainer_;
class lexGroup_;
class defGroup_;
class ParameterContainer_;
class Report_;

/// Encoding code of UTF-8, for ORVAML::parseFromString and ORVAML::parseFromFile.
constexpr int ENCODING_UTF8 = 229;
/// Encoding code of windows-1252; a parse with it holds strings in the default encoding
/// (ORVAMLUtil::getDefaultEncoding), which is windows-1252 unless the default-encoding file names another.
constexpr int ENCODING_WINDOWS_1252 = 238;

/// Static helpers, no state. The print primitives are what every toXML writes with; the conversions give the
/// text forms the format uses. None throws but CException 109, when memory runs out.
class ORVAML_API ORVAMLUtil {
public:
    /// 16-bit text, for the overloads that take it.
    typedef std::basic_string<unsigned short> String16;

    // Print primitives.
    /// Writes `<` and `name`. `context` is the ORVAMLOutput* of the write; the text goes to `out` in UTF-8.
    static void printStartElement(const std::string& name, std::ostream& out, void* context);
    /// Writes a blank and `name="value"` with the value escaped; nothing when `value` is empty and not
    /// `writeIfEmpty`. With `preEscaped` the value is escaped with encodeForXml and written in the in-memory
    /// encoding, unconverted. `context` is the ORVAMLOutput* of the write; the text goes to `out` in UTF-8.
    static void printAttribute(const std::string& name, const std::string& value, std::ostream& out,
                               void* context, bool writeIfEmpty = false, bool preEscaped = false);
    /// Writes a blank and `name="1"` or `name="0"`. `context` is the ORVAMLOutput* of the write; the text goes
    /// to `out` in UTF-8.
    static void printAttribute(const std::string& name, bool value, std::ostream& out, void* context);
    /// Writes `>` and a line end: ends a start tag that has content.
    static void printCloseTag(std::ostream& out, void* context);
    /// Writes `/>` and a line end: ends an empty element.
    static void printEndElement(std::ostream& out, void* context);
    /// Writes `</name>` and a line end.
    static void printEndElement(const std::string& name, std::ostream& out, void* context);
    /// Writes `text` converted, without escaping. `context` is the ORVAMLOutput* of the write; the text goes to
    /// `out` in UTF-8.
    static void printValue(const std::string& text, std::ostream& out, void* context);
    /// Writes `text` as an XML comment and a line end, unescaped; nothing for an empty text.
    static void printComment(std::string text, std::ostream& out, void* context);
    /// A copy of `s` with the five XML special characters escaped as character entities (`&quot;` and so on).
    static std::string encodeForXml(const std::string& s);

    // Identifiers and tuples.
    /// The id prefix of a kind: "t", "c", "y", "cv", "r", "clr", "cat", "d", "desc"; "tm" for a kind without
    /// one.
    static std::string objectTypeToPrefix(ObjectType t);
    /// The element word of a group's kind: "tm", "ct", "cv", "tv", "cluster", "category"; "tm" for any other
    /// kind.
    static std::string elemTypeToStr(ObjectType t);
    /// The kind of an element word, letter case ignored; OT_TERM for any other word.
    static ObjectType elemTypeFromStr(const std::string& s);
    /// Sets `out` to `prefix` followed by `id` in decimal, e.g. "t12".
    static void setIDToString(const std::string& prefix, int id, std::string& out);
    /// The same, in 16-bit text.
    static void setIDToString(const std::string& prefix, int id, String16& out);
    /// Sets `out` to the id string of the object of kind `t` with id `id`.
    static void setIDToString(ObjectType t, int id, std::string& out);
    /// The same, in 16-bit text.
    static void setIDToString(ObjectType t, int id, String16& out);
    /// Sets `out` to `prefix` followed by `n` in decimal.
    static void intToString(const std::string& prefix, int n, std::string& out);
    /// The same, in 16-bit text.
    static void intToString(const String16& prefix, int n, String16& out);
    /// Sets `out` to `n` in decimal.
    static void intToString(int n, std::string& out);
    /// The same, in 16-bit text.
    static void intToString(int n, String16& out);
    /// The number of an id string: its digits read as one number ("t12" gives 12, 0 without digits, saturating
    /// at INT_MAX); "-1" gives -1.
    static int getIDFromString(const std::string& s);
    /// The same for 16-bit text (where "-1" gives 1).
    static int getIDFromString(const String16& s);
    /// Appends the numbers of a space-separated list: with `asIds` each entry read as an id ("t1 t2"),
    /// otherwise as a decimal number with an optional sign.
    static void breakApartTuple(std::vector<int>& out, bool asIds, const std::string& s);
    /// The same for 16-bit text.
    static void breakApartTuple(std::vector<int>& out, bool asIds, const String16& s);

    // Enumerations and their text forms.
    /// The text model role of "SUMMARY" or "FULL".
    static TextModelRole TextModelRoleFromStr(const std::string& s);
    /// The text form of a text model role.
    static std::string TextModelRoleToStr(TextModelRole v);
    /// The operator of "OR", "AND", "NOT", "NOR", "NAND", "SEQUENCE", "TL".
    static BoolOp boolOpFromStr(const std::string& s);
    /// The text form of an operator, "OR" for BOOL_OP_NONE.
    static std::string boolOpToStr(BoolOp v);
    /// The same, but "NONE" for BOOL_OP_NONE.
    static std::string boolOpToString(BoolOp v);
    /// The qualifier of "MAND" or "ABS", BOOL_QUAL_NONE otherwise.
    static BoolQualifier boolQualifierFromStr(const std::string& s);
    /// The text form of a qualifier.
    static std::string boolQualifierToStr(BoolQualifier v);
    /// The descriptor status of its text form, BOOL_STAT_NONE otherwise.
    static BoolStat boolStatFromStr(const std::string& s);
    /// The text form of a descriptor status.
    static std::string boolStatToStr(BoolStat v);
    /// The scope of its text form, SCOPE_TU otherwise.
    static Scope scopeFromStr(const std::string& s);
    /// The text form of a scope.
    static std::string scopeToStr(Scope v);
    /// The anchor of its text form, ANCHOR_NONE otherwise.
    static TypeAnchor typeAnchorFromStr(const std::string& s);
    /// The text form of an anchor.
    static std::string typeAnchorToStr(TypeAnchor v);
    /// The wildcard position of its text form, WILDCARD_NONE otherwise.
    static WildcardPos wildcardPosFromStr(const std::string& s);
    /// The text form of a wildcard position.
    static std::string wildcardPosToStr(WildcardPos v);

    // Languages and encodings.
    /// The code of a language ("en", "fr", ...), "unknown" for a value without one.
    static std::string langToStr(eLang l);
    /// The language of a code, letter case ignored; LANG_EN for any other text.
    static eLang langFromStr(const std::string& s);
    /// The name of a supported encoding code (229 "utf-8", 238 "windows-1252", 153 "iso-8859-1", ...);
    /// "unsupported" for another code from 1 to 283, "unknown" for any other.
    static std::string encodingToStr(int code);
    /// The code of an encoding name or alias, letter case ignored ("latin1" gives 153); -1 for a known but
    /// unsupported encoding, 0 for an unknown name.
    static int encodingFromStr(const std::string& name);
    /// The installation's default in-memory encoding: the first line that is neither empty nor starts with `#`
    /// of `$ALLUSERSPROFILE/Halvorn/ORVA/Ventiq/18.2/default_encoding.txt` (`/default_encoding.txt` without the
    /// variable), or "windows-1252". Read anew at each call.
    static std::string getDefaultEncoding();

    // Merge matching.
    /// Merges `incoming` into the first container of `list` with the same role (letter case ignored) and
    /// user-defined flag, or appends it (shared). Changed type ids go into `typeIdMap`.
    static void testTypeContainerMerge(const boost::shared_ptr<TypeContainer_>& incoming,
                                       std::vector<boost::shared_ptr<TypeContainer_> >& list,
                                       std::map<int, int>& typeIdMap);
    /// Merges `incoming` into the first group of `list` with the same name and role (letter case ignored),
    /// type, language and element kind whose first element is of the same kind, or appends it; drops it when
    /// such groups exist but all hold another kind of element. Groups of role "SYNONYM_TERMS",
    /// "FUZZY_EXCLUDE_TERMS" or "FORCED_EXTRACT_TERM" are always appended.
    static void testLexGroupMerge(const boost::shared_ptr<lexGroup_>& incoming,
                                  std::vector<boost::shared_ptr<lexGroup_> >& list);
    /// Merges `incoming` into the first group of `list` with the same name and role (letter case ignored),
    /// language and set of type ids, after renumbering the list's type ids through `typeIdMap`; or appends it.
    static void testDefGroupMerge(const boost::shared_ptr<defGroup_>& incoming,
                                  std::vector<boost::shared_ptr<defGroup_> >& list, std::map<int, int>& typeIdMap);
    /// Merges `incoming` into the first container of `list` with the same name (letter case ignored), or
    /// appends it.
    static void testParameterContainerMerge(const boost::shared_ptr<ParameterContainer_>& incoming,
                                            std::vector<boost::shared_ptr<ParameterContainer_> >& list);
    /// Merges `incoming` into the first report of `list` with the same name (letter case ignored), or appends
    /// it.
    static void testReportMerge(const boost::shared_ptr<Report_>& incoming,
                                std::vector<boost::shared_ptr<Report_> >& list);
};

} // namespace LUMO

#endif
