// Text services with their parameter containers, parameters and reports.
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

class ORVAML_API Parameter_ : public Object_, public Serializable_, public Name_ {
public:
    Parameter_();
    Parameter_(const std::string& name, const std::string& value);
    Parameter_(const std::string& name, int value);
    Parameter_(const Parameter_&) = default;
    Parameter_& operator=(const Parameter_&) = default;
    ~Parameter_() override;

    // Takes the name and the values.
    void merge(const boost::shared_ptr<Parameter_>& other);

    void toXML(std::ostream& out, void* context) override;

    std::vector<std::string> values;
};

class ORVAML_API ParameterContainer_ : public Object_, public Serializable_, public Name_ {
public:
    ParameterContainer_();
    explicit ParameterContainer_(const std::string& name);
    ParameterContainer_(const ParameterContainer_&) = default;
    ParameterContainer_& operator=(const ParameterContainer_&) = default;
    ~ParameterContainer_() override;

    // Written as "view" when this is exactly "view", otherwise as "parameters".
    std::string& getElementName() { return elementName; }
    const std::string& getElementName() const { return elementName; } ///< Read-only form.
    void setElementName(const std::string& s) { elementName = s; }

    boost::shared_ptr<Parameter_> addParameter(const std::string& name, const std::string& value);
    boost::shared_ptr<Parameter_> addParameter(const std::string& name, int value);

    // Takes the name (the element name stays), merges parameters by name or adds them.
    void merge(const boost::shared_ptr<ParameterContainer_>& other);

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<Parameter_> > parameters;

private:
    std::string elementName;
};

class ORVAML_API Report_ : public Object_, public Serializable_, public Name_ {
public:
    Report_();
    explicit Report_(const std::string& name);
    Report_(const std::string& name, int cpu);
    Report_(const std::string& name, int cpu, int memPeak);
    Report_(const Report_&) = default;
    Report_& operator=(const Report_&) = default;
    ~Report_() override;

    int getCPU() const { return CPU; }
    void setCPU(int n) { CPU = n; }
    int getMemPeak() const { return memPeak; }
    void setMemPeak(int n) { memPeak = n; }
    int getWarningValue() const { return warningValue; }
    void setWarningValue(int n) { warningValue = n; }

    // Takes the name and the figures.
    void merge(const boost::shared_ptr<Report_>& other);

    void toXML(std::ostream& out, void* context) override;

private:
    int CPU = -1;
    int memPeak = -1;
    int warningValue = -1;
};

class ORVAML_API TextService_ : public Object_, public Serializable_, public Name_ {
public:
    TextService_();
    explicit TextService_(const std::string& name);
    TextService_(const TextService_&) = default;
    TextService_& operator=(const TextService_&) = default;
    ~TextService_() override;

    // Creates a parameter container of that name (written as "parameters") and appends it.
    boost::shared_ptr<ParameterContainer_> addParameter(const std::string& name);

    // Merges a whole service: type containers first (filling `typeIdMap`), then the groups
    // renumbered through it, then parameter containers and reports.
    void merge(const boost::shared_ptr<TextService_>& other, std::map<int, int>& typeIdMap);

    void toXML(std::ostream& out, void* context) override;

    std::vector<boost::shared_ptr<ParameterContainer_> > parameterContainers;
    std::vector<boost::shared_ptr<TypeContainer_> > typeContainers;
    std::vector<boost::shared_ptr<defGroup_> > defGroups;
    std::vector<boost::shared_ptr<lexGroup_> > lexGroups;
    std::vector<boost::shared_ptr<Report_> > reports;
};

} // namespace LUMO

#endif
