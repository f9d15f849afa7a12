// Static helpers: print primitives, identifiers and tuples, enumeration, language and encoding
// text forms.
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

class ORVAML_API ORVAMLUtil {
public:
    typedef std::basic_string<unsigned short> String16;

    // Print primitives; `context` is an ORVAMLOutput*.
    static void printStartElement(const std::string& name, std::ostream& out, void* context);
    static void printAttribute(const std::string& name, const std::string& value, std::ostream& out,
                               void* context, bool writeIfEmpty = false, bool preEscaped = false);
    static void printAttribute(const std::string& name, bool value, std::ostream& out, void* context);
    static void printCloseTag(std::ostream& out, void* context);
    static void printEndElement(std::ostream& out, void* context);
    static void printEndElement(const std::string& name, std::ostream& out, void* context);
    static void printValue(const std::string& text, std::ostream& out, void* context);
    static void printComment(std::string text, std::ostream& out, void* context);
    static std::string encodeForXml(const std::string& s);

    // Identifiers and tuples.
    static std::string objectTypeToPrefix(ObjectType t);
    static std::string elemTypeToStr(ObjectType t);
    static ObjectType elemTypeFromStr(const std::string& s);
    static void setIDToString(const std::string& prefix, int id, std::string& out);
    static void setIDToString(const std::string& prefix, int id, String16& out);
    static void setIDToString(ObjectType t, int id, std::string& out);
    static void setIDToString(ObjectType t, int id, String16& out);
    static void intToString(const std::string& prefix, int n, std::string& out);
    static void intToString(const String16& prefix, int n, String16& out);
    static void intToString(int n, std::string& out);
    static void intToString(int n, String16& out);
    static int getIDFromString(const std::string& s);
    static int getIDFromString(const String16& s);
    static void breakApartTuple(std::vector<int>& out, bool asIds, const std::string& s);
    static void breakApartTuple(std::vector<int>& out, bool asIds, const String16& s);

    // Enumerations and their text forms.
    static TextModelRole TextModelRoleFromStr(const std::string& s);
    static std::string TextModelRoleToStr(TextModelRole v);
    static BoolOp boolOpFromStr(const std::string& s);
    static std::string boolOpToStr(BoolOp v);
    static std::string boolOpToString(BoolOp v);
    static BoolQualifier boolQualifierFromStr(const std::string& s);
    static std::string boolQualifierToStr(BoolQualifier v);
    static BoolStat boolStatFromStr(const std::string& s);
    static std::string boolStatToStr(BoolStat v);
    static Scope scopeFromStr(const std::string& s);
    static std::string scopeToStr(Scope v);
    static TypeAnchor typeAnchorFromStr(const std::string& s);
    static std::string typeAnchorToStr(TypeAnchor v);
    static WildcardPos wildcardPosFromStr(const std::string& s);
    static std::string wildcardPosToStr(WildcardPos v);

    // Languages and encodings.
    static std::string langToStr(eLang l);
    static eLang langFromStr(const std::string& s);
    static std::string encodingToStr(int code);
    static int encodingFromStr(const std::string& name);
    // The name in the default-encoding file, or "windows-1252"; read anew at each call.
    static std::string getDefaultEncoding();

    // Merge matching: find the incoming object's counterpart in `list` and merge into it, or
    // append the incoming object itself (lexical groups may also be dropped).
    static void testTypeContainerMerge(const boost::shared_ptr<TypeContainer_>& incoming,
                                       std::vector<boost::shared_ptr<TypeContainer_> >& list,
                                       std::map<int, int>& typeIdMap);
    static void testLexGroupMerge(const boost::shared_ptr<lexGroup_>& incoming,
                                  std::vector<boost::shared_ptr<lexGroup_> >& list);
    static void testDefGroupMerge(const boost::shared_ptr<defGroup_>& incoming,
                                  std::vector<boost::shared_ptr<defGroup_> >& list, std::map<int, int>& typeIdMap);
    static void testParameterContainerMerge(const boost::shared_ptr<ParameterContainer_>& incoming,
                                            std::vector<boost::shared_ptr<ParameterContainer_> >& list);
    static void testReportMerge(const boost::shared_ptr<Report_>& incoming,
                                std::vector<boost::shared_ptr<Report_> >& list);
};

} // namespace LUMO

#endif
