// orvaml.compare: the library's comparison of two documents, as plain Python values.
#include "Bind.h"
#include "ORVAMLCompare.h"

namespace orvamlpy {

namespace {

using LUMO::CompareValue;
using LUMO::Comparison;
using LUMO::Difference;

py::object valueToPy(const CompareValue& v) {
    switch (v.kind) {
    case CompareValue::NONE: return py::none();
    case CompareValue::FLAG: return py::bool_(v.flag);
    case CompareValue::NUMBER: return py::int_(v.number);
    case CompareValue::TEXT: return toPy(v.text);
    case CompareValue::LIST: break;
    }
    py::list out;
    for (const CompareValue& item : v.items) out.append(valueToPy(item));
    return std::move(out);
}

// Field name -> (value in a, value in b), in the order the fields are reported.
py::dict fieldsOf(const Difference& d) {
    py::dict out;
    for (const LUMO::CompareField& f : d.fields) out[toPy(f.name)] = py::make_tuple(valueToPy(f.a), valueToPy(f.b));
    return out;
}

py::dict summaryOf(const Comparison& c) {
    py::dict out;
    for (int k = 0; k < LUMO::COMPARE_KINDS; ++k) {
        const auto kind = static_cast<LUMO::CompareKind>(k);
        out[py::str(Comparison::kindName(kind))] = c.count(kind);
    }
    return out;
}

// The tool's `diff --json` object.
py::dict jsonOf(const Comparison& c, const py::object& a, const py::object& b) {
    py::list differences;
    for (const Difference& d : c.differences()) {
        py::dict item, fields;
        item["kind"] = Comparison::kindWord(d.kind);
        item["change"] = Comparison::changeWord(d.change);
        item["key"] = toPy(d.key);
        for (const LUMO::CompareField& f : d.fields) {
            py::dict pair;
            pair["a"] = valueToPy(f.a);
            pair["b"] = valueToPy(f.b);
            fields[toPy(f.name)] = pair;
        }
        item["fields"] = fields;
        if (!d.descriptorsRemoved.empty()) item["descriptorsRemoved"] = toList(d.descriptorsRemoved);
        if (!d.descriptorsAdded.empty()) item["descriptorsAdded"] = toList(d.descriptorsAdded);
        differences.append(item);
    }
    py::dict out;
    out["a"] = a;
    out["b"] = b;
    out["same"] = c.same();
    out["summary"] = summaryOf(c);
    out["differences"] = differences;
    return out;
}

} // namespace

void bindCompare(py::module_& m) {
    py::class_<Difference>(m, "Difference", "One difference between two documents")
        .def_property_readonly("kind", [](const Difference& d) { return Comparison::kindWord(d.kind); },
                               "'header', 'type', 'term', 'concept', 'relation', 'category', 'service', "
                               "'parameter container' or 'parameter'")
        .def_property_readonly("change", [](const Difference& d) { return Comparison::changeWord(d.change); },
                               "'added', 'removed', 'changed', 'moved' (a category) or 'renumbered' (a type)")
        .def_property_readonly("key", [](const Difference& d) { return toPy(d.key); },
                               "How the object is known in both documents")
        .def_property_readonly("fields", &fieldsOf, "Each changed field's name -> (value in a, value in b)")
        .def_property_readonly("descriptors_added", [](const Difference& d) { return toList(d.descriptorsAdded); },
                               "A category's descriptors (XML) only in b")
        .def_property_readonly("descriptors_removed", [](const Difference& d) { return toList(d.descriptorsRemoved); },
                               "A category's descriptors (XML) only in a")
        .def("__repr__", [](const Difference& d) {
            return "<Difference " + std::string(Comparison::kindWord(d.kind)) + " " + Comparison::changeWord(d.change) +
                   " " + py::repr(toPy(d.key)).cast<std::string>() + ">";
        });

    py::class_<Comparison>(m, "Comparison", "What differs between two documents, object by object")
        .def_property_readonly("same", &Comparison::same, "True when nothing differs but type ids")
        .def_property_readonly("summary", &summaryOf, "The number of differences of each kind, renumberings left out")
        .def_property_readonly(
            "differences",
            [](py::object self) {
                py::list out;
                for (const Difference& d : self.cast<const Comparison&>().differences())
                    out.append(py::cast(&d, py::return_value_policy::reference_internal, self));
                return out;
            },
            "Every difference in document order, renumbered types included")
        .def(
            "to_json",
            [](const Comparison& c, py::object a, py::object b) {
                return py::module_::import("json").attr("dumps")(jsonOf(c, a, b), py::arg("indent") = 2,
                                                                  py::arg("ensure_ascii") = false);
            },
            py::arg("a") = "a", py::arg("b") = "b",
            "The JSON object `orvaml diff --json` prints, with `a` and `b` as the documents' names");

    m.def("compare", &LUMO::compare, py::arg("a"), py::arg("b"),
          "Compares two documents as `orvaml diff` does: objects matched as a merge matches them, references by "
          "what they name; neither document changes");
}

} // namespace orvamlpy
