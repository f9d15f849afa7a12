/// \file
/// Text services with their parameter containers, parameters and reports.
#ifndef ORVAML_SERVICES_H
#define ORVAML_SERVICES_H

#include <map>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ORVAMLObject.h"

namespace LUMO {

class TypeContainer_;
class defGroup_;
class lexGroup_;

/// A parameter (element "param"): a name and its values (one "val" element each). The names of ORVAMLDef are
/// the usual ones.
class ORVAML_API Parameter_ : public Object_, public Serializable_, public Name_ {
public:
    /// A parameter without name or values.
    Parameter_();
    /// A parameter with one value.
    Parameter_(const std::string& name, const std::string& value);
    /// A parameter with one value, the decimal text of `value`.
    Parameter_(const std::string& name, int value);
    ///@{
    /// Copies the name and the values.
    Parameter_(const Parameter_&) = default;
    Parameter_& operator=(const Parameter_&) = default;
    ~Parameter_() override;
    ///@}

    /// Takes the other parameter's name and values.
    void merge(const boost::shared_ptr<Parameter_>& other);

    /// Writes the element "param" with a "val" element per value.
    void toXML(std::ostream& out, void* context) override;

    /// The values, in order.
    std::vector<std::string> values;
};

/// A named list of parameters (element "parameters", or "view" for the text model's view).
class ORVAML_API ParameterContainer_ : public Object_, public Serializable_, public Name_ {
public:
    /// An empty container without a name.
    ParameterContainer_();
    /// An empty container with that name, written as "parameters".
    explicit ParameterContainer_(const std::string& name);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    ParameterContainer_(const ParameterContainer_&) = default;
    ParameterContainer_& operator=(const ParameterContainer_&) = default;
    ~ParameterContainer_() override;
    ///@}

    ///@{
    /// The element it is written as: "view" when this is exactly "view", otherwise "parameters".
    std::string& getElementName() { return elementName; }
    const std::string& getElementName() const { return elementName; } ///< Read-only form.
    void setElementName(const std::string& s) { elementName = s; }
    ///@}

    /// Creates a parameter with that name and value, appends it and returns it.
    boost::shared_ptr<Parameter_> addParameter(const std::string& name, const std::string& value);
    /// The same with the decimal text of `value`.
    boost::shared_ptr<Parameter_> addParameter(const std::string& name, int value);

    /// Takes the other container's name (the element name stays); each of its parameters merges into the first
    /// parameter here of the same name (letter case ignored) or is appended (shared). Parameters the other
    /// lacks stay.
    void merge(const boost::shared_ptr<ParameterContainer_>& other);

    /// Writes the element "view" when the element name is exactly "view", otherwise "parameters", with its
    /// parameters.
    void toXML(std::ostream& out, void* context) override;

    /// The parameters, in order.
    std::vector<boost::shared_ptr<Parameter_> > parameters;

private:
    std::string elementName;
};

/// The report of a run (element "report"): its figures.
class ORVAML_API Report_ : public Object_, public Serializable_, public Name_ {
public:
    /// A report without name; every figure -1 (not written).
    Report_();
    /// A report with that name.
    explicit Report_(const std::string& name);
    /// A report with that name and processor time.
    Report_(const std::string& name, int cpu);
    /// A report with that name, processor time and memory peak.
    Report_(const std::string& name, int cpu, int memPeak);
    ///@{
    /// Copies the fields.
    Report_(const Report_&) = default;
    Report_& operator=(const Report_&) = default;
    ~Report_() override;
    ///@}

    ///@{
    /// The processor time ("cpu"); negative values are not written.
    int getCPU() const { return CPU; }
    void setCPU(int n) { CPU = n; }
    ///@}
    ///@{
    /// The memory peak ("memPeak"); negative values are not written.
    int getMemPeak() const { return memPeak; }
    void setMemPeak(int n) { memPeak = n; }
    ///@}
    ///@{
    /// The warning value ("value"); negative values are not written.
    int getWarningValue() const { return warningValue; }
    void setWarningValue(int n) { warningValue = n; }
    ///@}

    /// Takes the other report's name and figures.
    void merge(const boost::shared_ptr<Report_>& other);

    /// Writes the element "report".
    void toXML(std::ostream& out, void* context) override;

private:
    int CPU = -1;
    int memPeak = -1;
    int warningValue = -1;
};

/// A text service (element "textService"), such as the extractor: parameter containers, type containers,
/// definition groups, lexical groups and reports.
class ORVAML_API TextService_ : public Object_, public Serializable_, public Name_ {
public:
    /// An empty service without a name.
    TextService_();
    /// An empty service with that name.
    explicit TextService_(const std::string& name);
    ///@{
    /// Copies the fields; the lists of children hold the same objects as the original's (shared, not copied).
    TextService_(const TextService_&) = default;
    TextService_& operator=(const TextService_&) = default;
    ~TextService_() override;
    ///@}

    /// Creates a parameter container of that name (written as "parameters"), appends it and returns it.
    boost::shared_ptr<ParameterContainer_> addParameter(const std::string& name);

    /// Merges a whole service into this one: takes its name; merges its type containers (matched types take the
    /// other's ids, recorded old to new in `typeIdMap`); renumbers this service's lexical and definition groups
    /// through `typeIdMap` once, then matches the other's groups into them; then its parameter containers and
    /// reports. See ORVAML::merge for the matching keys. Does nothing for this service itself.
    void merge(const boost::shared_ptr<TextService_>& other, std::map<int, int>& typeIdMap);

    /// Writes the element "textService": parameter containers, type containers, definition groups, lexical
    /// groups, reports.
    void toXML(std::ostream& out, void* context) override;

    /// The parameter containers, written first.
    std::vector<boost::shared_ptr<ParameterContainer_> > parameterContainers;
    /// The type containers of the service.
    std::vector<boost::shared_ptr<TypeContainer_> > typeContainers;
    /// The definition groups.
    std::vector<boost::shared_ptr<defGroup_> > defGroups;
    /// The lexical groups.
    std::vector<boost::shared_ptr<lexGroup_> > lexGroups;
    /// The reports, written last.
    std::vector<boost::shared_ptr<Report_> > reports;
};

} // namespace LUMO

#endif
