// Text services with their parameter containers, parameters and reports.
#include "Bind.h"

namespace orvamlpy {

using namespace LUMO;

// Registers this family's lists and classes. It has to run after bindObjects, because the classes
// name Object_ as their base and pybind11 needs a base registered before a class derived from it.
void bindServices(py::module_& m) {
    bindListView<boost::shared_ptr<Parameter_> >(m, "ParameterList");
    bindListView<boost::shared_ptr<ParameterContainer_> >(m, "ParameterContainerList");
    bindListView<boost::shared_ptr<Report_> >(m, "ReportList");
    bindListView<boost::shared_ptr<TextService_> >(m, "TextServiceList");

    auto parameter = defineClass<Parameter_, Object_>(m, "Parameter", "A named parameter with its values");
    addName(parameter);
    ORVAML_LIST(parameter, Parameter_, "values", values);
    // The lambda returns nothing, so Python gets None from merge and reads the merged values back
    // from self.
    parameter.def("merge", [](Parameter_& self, const boost::shared_ptr<Parameter_>& other) { self.merge(other); },
                  py::arg("other"));

    auto container = defineClass<ParameterContainer_, Object_>(m, "ParameterContainer", "A named list of parameters");
    addName(container);
    ORVAML_PROP(container, ParameterContainer_, "element_name", getElementName, setElementName);
    ORVAML_LIST(container, ParameterContainer_, "parameters", parameters);
    // The Python type of the value picks the addParameter call: 5 goes in as an int, "5" as text.
    // True is kept off the int branch and then fails in toStd with a TypeError, being neither str
    // nor bytes. An int too large for a C++ int makes the cast throw before addParameter runs, so
    // nothing is appended.
    container
        .def(
            "add_parameter",
            [](ParameterContainer_& self, const py::object& name, const py::object& value) {
                // bool is an int to Python, but a parameter's value is its text.
                if (PyLong_Check(value.ptr()) && !PyBool_Check(value.ptr()))
                    return wrap(self.addParameter(toStd(name), value.cast<int>()));
                return wrap(self.addParameter(toStd(name), toStd(value)));
            },
            py::arg("name"), py::arg("value"), "Creates a parameter with one value (str or int) and appends it")
        .def("merge",
             [](ParameterContainer_& self, const boost::shared_ptr<ParameterContainer_>& other) { self.merge(other); },
             py::arg("other"));

    auto report = defineClass<Report_, Object_>(m, "Report", "A report of a text service");
    addName(report);
    ORVAML_PROP(report, Report_, "cpu", getCPU, setCPU);
    ORVAML_PROP(report, Report_, "mem_peak", getMemPeak, setMemPeak);
    ORVAML_PROP(report, Report_, "warning_value", getWarningValue, setWarningValue);
    report.def("merge", [](Report_& self, const boost::shared_ptr<Report_>& other) { self.merge(other); },
               py::arg("other"));

    auto service = defineClass<TextService_, Object_>(m, "TextService", "A text service with its settings and results");
    addName(service);
    ORVAML_LIST(service, TextService_, "parameter_containers", parameterContainers);
    ORVAML_LIST(service, TextService_, "type_containers", typeContainers);
    ORVAML_LIST(service, TextService_, "def_groups", defGroups);
    ORVAML_LIST(service, TextService_, "lex_groups", lexGroups);
    ORVAML_LIST(service, TextService_, "reports", reports);
    // Takes only a name and returns a container, so values are added by a second call on the
    // result: service.add_parameter("a").add_parameter("b", 3).
    service
        .def("add_parameter", [](TextService_& self, const py::object& name) { return wrap(self.addParameter(toStd(name))); },
             py::arg("name"), "Creates a parameter container of that name and appends it")
        .def(
            "merge",
            [](TextService_& self, const boost::shared_ptr<TextService_>& other) {
                // Filled by merge through its reference argument, then copied out by toDict. If
                // only type 3 was renumbered, to 9, Python gets {3: 9}; an id absent from the dict
                // kept its number.
                std::map<int, int> typeIdMap;
                self.merge(other, typeIdMap);
                return toDict(typeIdMap);
            },
            py::arg("other"), "Merges a whole service; returns old type id to new for the ids that changed");
}

} // namespace orvamlpy
