// Text services with their parameter containers, parameters and reports.
#include "Bind.h"

namespace orvamlpy {

using namespace LUMO;

// The classes are bound from the inside out: Parameter, the container that lists it, Report, then
// the TextService that holds containers and reports. Object_ is named as the base of each, and
// pybind11 needs a base registered before a class that derives from it, so bindObjects has to run
// earlier, as the module's start-up does.
void bindServices(py::module_& m) {
    bindListView<boost::shared_ptr<Parameter_> >(m, "ParameterList", "A live list of Parameter objects of the document");
    bindListView<boost::shared_ptr<ParameterContainer_> >(m, "ParameterContainerList", "A live list of ParameterContainer objects of the document");
    bindListView<boost::shared_ptr<Report_> >(m, "ReportList", "A live list of Report objects of the document");
    bindListView<boost::shared_ptr<TextService_> >(m, "TextServiceList", "A live list of TextService objects of the document");

    auto parameter = defineClass<Parameter_, Object_>(m, "Parameter", "A named parameter with its values");
    addName(parameter);
    ORVAML_LIST(parameter, Parameter_, "values", values,
                "The values, in order. Live: changing it changes the document.");
    // The lambda drops whatever the library's merge may return, so Python gets None. The Report
    // and ParameterContainer merges below are wrapped the same way; the TextService one differs,
    // as it has a result to hand back.
    parameter.def("merge", [](Parameter_& self, const boost::shared_ptr<Parameter_>& other) { self.merge(other); },
                  py::arg("other"),
             "Takes the other parameter's name and values");

    auto container = defineClass<ParameterContainer_, Object_>(m, "ParameterContainer", "A named list of parameters");
    addName(container);
    ORVAML_PROP(container, ParameterContainer_, "element_name", getElementName, setElementName,
                "The element it is written as: \"view\" when this is exactly \"view\", otherwise \"parameters\".");
    ORVAML_LIST(container, ParameterContainer_, "parameters", parameters,
                "The parameters, in order. Live: changing it changes the document.");
    // Name and value come in as plain Python objects so that toStd converts them: a str is encoded
    // as UTF-8 and bytes are taken as they are. A std::string argument would leave the conversion
    // to pybind11, which refuses a str holding the surrogates that toPy makes of undecodable
    // bytes.
    container
        .def(
            "add_parameter",
            [](ParameterContainer_& self, const py::object& name, const py::object& value) {
                // bool is an int to Python, but a parameter's value is its text.
                if (PyLong_Check(value.ptr()) && !PyBool_Check(value.ptr()))
                    return wrap(self.addParameter(toStd(name), value.cast<int>()));
                // A bool ends here too, and toStd refuses it with a TypeError. So the value 5 goes
                // through the int overload above, "5" is stored as given, and True raises instead
                // of being stored as 1.
                return wrap(self.addParameter(toStd(name), toStd(value)));
            },
            py::arg("name"), py::arg("value"), "Creates a parameter with one value (str or int) and appends it")
        .def("merge",
             [](ParameterContainer_& self, const boost::shared_ptr<ParameterContainer_>& other) { self.merge(other); },
             py::arg("other"),
             "Takes the other container's name; each of its parameters merges into the first one here of the same name (letter case ignored) or is appended (shared)");

    auto report = defineClass<Report_, Object_>(m, "Report", "A report of a text service");
    addName(report);
    ORVAML_PROP(report, Report_, "cpu", getCPU, setCPU,
                "The processor time (\"cpu\"); negative values are not written.");
    ORVAML_PROP(report, Report_, "mem_peak", getMemPeak, setMemPeak,
                "The memory peak (\"memPeak\"); negative values are not written.");
    ORVAML_PROP(report, Report_, "warning_value", getWarningValue, setWarningValue,
                "The warning value (\"value\"); negative values are not written.");
    report.def("merge", [](Report_& self, const boost::shared_ptr<Report_>& other) { self.merge(other); },
               py::arg("other"),
             "Takes the other report's name and figures");

    auto service = defineClass<TextService_, Object_>(m, "TextService", "A text service with its settings and results");
    addName(service);
    ORVAML_LIST(service, TextService_, "parameter_containers", parameterContainers,
                "The parameter containers, written first. Live: changing it changes the document.");
    // This function registers no list view for type containers, definition groups or lexical
    // groups. pybind11 looks up a returned type when the call is made, so those views may be
    // registered later, as long as it is before Python reads the property.
    ORVAML_LIST(service, TextService_, "type_containers", typeContainers,
                "The type containers of the service. Live: changing it changes the document.");
    ORVAML_LIST(service, TextService_, "def_groups", defGroups,
                "The definition groups. Live: changing it changes the document.");
    ORVAML_LIST(service, TextService_, "lex_groups", lexGroups,
                "The lexical groups. Live: changing it changes the document.");
    ORVAML_LIST(service, TextService_, "reports", reports,
                "The reports, written last. Live: changing it changes the document.");
    // In spite of its name this makes a parameter container, not a parameter. To store a value,
    // call add_parameter again on the object returned.
    service
        .def("add_parameter", [](TextService_& self, const py::object& name) { return wrap(self.addParameter(toStd(name))); },
             py::arg("name"), "Creates a parameter container of that name and appends it")
        .def(
            "merge",
            [](TextService_& self, const boost::shared_ptr<TextService_>& other) {
                // Starts empty and is filled by the merge. If type 3 of the other service becomes
                // 7 here, the caller gets {3: 7}; an id missing from the dict has kept its number,
                // so look ids up with the old id as the fallback.
                std::map<int, int> typeIdMap;
                self.merge(other, typeIdMap);
                return toDict(typeIdMap);
            },
            py::arg("other"), "Merges a whole service; returns old type id to new for the ids that changed");
}

} // namespace orvamlpy
