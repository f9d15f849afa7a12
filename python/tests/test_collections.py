"""Collections are live views of the graph; objects come out as their own class and outlive
their document."""
import gc

import pytest

import orvaml
from conftest import MODEL, group


def test_elements_come_out_as_their_own_class(doc):
    kinds = {g.name or g.role: [type(e).__name__ for e in g.elements] for g in doc.text_model.lex_groups}
    assert kinds == {"lead": ["Term", "Term"], "XT_FOLLOW_TERMS": ["Term"], "TLA_PSEUDO_TERM": ["Term"],
                     "concepts": ["Concept"], "taxonomy": ["Category"]}
    rule = doc.find_object_by_id("cat1").descriptor_containers[0]
    assert [type(d).__name__ for d in rule.descriptors] == ["Descriptor", "Descriptor"]
    assert isinstance(doc.text_services[0].type_containers[0].types[0], orvaml.Type)
    assert isinstance(doc.text_model, orvaml.TextModel)
    assert [repr(t) for t in group(doc, "XT_LEAD_TERMS").elements] == ["<Term t1 'café'>", "<Term t2 'service'>"]
    assert repr(group(doc, "TAXONOMY")) == "<LexGroup 'taxonomy' role='TAXONOMY'>"
    assert [repr(d) for d in rule.descriptors] == ["<Descriptor t2>", "<Descriptor 'help desk'>"]


def test_list_operations_change_the_document(doc):
    elements = group(doc, "XT_LEAD_TERMS").elements
    assert len(elements) == 2 and bool(elements)
    assert elements[-1].form == "service" and elements[-2] == elements[0]
    assert [t.form for t in elements[::-1]] == ["service", "café"]
    with pytest.raises(IndexError):
        elements[2]
    with pytest.raises(IndexError):
        del elements[-3]

    pseudo = group(doc, "TLA_PSEUDO_TERM").elements.pop()
    elements.insert(0, pseudo)                      # the same object, now in the lead group
    assert [t.id for t in elements] == [4, 1, 2]
    assert doc.find_object_by_id("t4") == pseudo
    elements[1] = elements[2]
    del elements[2:]
    assert [t.id for t in group(doc, "XT_LEAD_TERMS").elements] == [4, 2]
    elements.extend([orvaml.Term()])
    assert len(elements) == 3
    group(doc, "XT_LEAD_TERMS").elements = []
    assert len(elements) == 0 and 'f="café"' not in doc.write_string()


def test_value_lists_are_live(doc):
    concept = doc.find_object_by_id("c1")
    assert list(concept.term_ids) == [2, 3]
    concept.term_ids.append(1)
    concept.sense_numbers.append(2)
    assert 'ts="t2 t3 t1" sns="1 1 2"' in doc.write_string()
    values = doc.text_services[0].parameter_containers[0].parameters[0].values
    values[0] = "fr"
    assert doc.param_values("Language") == ["fr"]


@pytest.mark.parametrize("bad", [None, "t1", 3, orvaml.Concept()])
def test_wrong_elements_are_refused(doc, bad):
    types = doc.text_services[0].type_containers[0].types
    with pytest.raises(TypeError):
        types.append(bad)
    assert len(types) == 1


@pytest.mark.parametrize("bad", ["2", None, 2 ** 40])
def test_wrong_values_are_refused(doc, bad):
    term_ids = doc.find_object_by_id("c1").term_ids
    with pytest.raises(TypeError):
        term_ids.append(bad)
    with pytest.raises(TypeError):
        doc.text_model.concepts_having_term_with_new_type({2: bad})
    assert list(term_ids) == [2, 3]


def test_iterating_a_list_that_shrinks_stops_cleanly(doc):
    elements = group(doc, "XT_LEAD_TERMS").elements
    seen = []
    for t in elements:
        seen.append(t.form)
        elements.clear()
    assert seen == ["café"]


def test_objects_outlive_their_document():
    doc = orvaml.parse_string(MODEL)
    lead = group(doc, "XT_LEAD_TERMS")
    elements = group(doc, "XT_FOLLOW_TERMS").elements
    term = doc.find_object_by_id("t1")
    services = doc.text_services
    del doc
    gc.collect()
    assert term.form == "café" and [t.form for t in lead.elements] == ["café", "service"]
    assert elements[0].lead_term == 2
    assert services[0].name == "EXTRACTOR"
    assert term.to_xml() == '<tm id="t1" f="café" occ="7" gOcc="7"/>\n'
