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


def test_views_are_mutable_sequences_that_behave_like_lists(doc):
    """Each step is applied to a view and to a plain list of the same elements; they never part."""
    import collections.abc
    import random
    rng = random.Random(27)
    lead = group(doc, "XT_LEAD_TERMS")
    pool = [orvaml.Term(id=i, form=f"f{i}") for i in range(10, 16)]
    cases = [(doc.find_object_by_id("c1").term_ids, lambda: rng.randrange(-3, 9)), (lead.elements, lambda: rng.choice(pool))]
    for view, value in cases:
        assert isinstance(view, collections.abc.MutableSequence)
        model = view.copy()
        assert type(model) is list and view == model
        for step in range(300):
            n = len(model)
            i, j = rng.randrange(-n - 2, n + 3), rng.randrange(-n - 2, n + 3)
            op = rng.randrange(13)
            v = value()
            if op == 0:
                view.append(v); model.append(v)
            elif op == 1:
                view.insert(i, v); model.insert(i, v)
            elif op == 2 and n:
                assert view.pop(i % n) == model.pop(i % n)
            elif op == 3:
                values = [v, value()][: rng.randrange(3)]
                view[i:j] = values; model[i:j] = values
            elif op == 4:
                step = rng.choice([1, 2, -1])
                del view[i:j:step]; del model[i:j:step]
            elif op == 5:
                assert (v in view) == (v in model) and view.count(v) == model.count(v)
            elif op == 6 and v in model:
                assert view.index(v) == model.index(v)
                view.remove(v); model.remove(v)
            elif op == 7:
                view.reverse(); model.reverse()
            elif op == 8:
                view.extend([v, v]); model.extend([v, v])
            elif op == 9:
                assert view[i:j] == model[i:j] and view[::-1] == model[::-1]
            elif op == 10 and n:
                view[i % n] = v; model[i % n] = v
            elif op == 11:
                view += [v]; model += [v]
            elif op == 12 and rng.random() < 0.1:
                view.clear(); model.clear()
            assert view == model and len(view) == len(model) and list(reversed(view)) == model[::-1]
        with pytest.raises(ValueError):
            view.index(object())
        with pytest.raises(ValueError):
            view.remove(object())
        with pytest.raises(ValueError):
            view[::2] = [value()] * (len(view[::2]) + 1)


def test_slice_assignment_replaces_a_range(doc):
    ids = doc.find_object_by_id("c1").term_ids
    same = ids
    ids += [4]
    assert ids is same and ids == [2, 3, 4]
    del ids[-1]
    ids[1:1] = [7, 8]
    assert ids == [2, 7, 8, 3]
    ids[::2] = [0, 0]
    assert ids == [0, 7, 0, 3]
    ids[:] = ids            # the view itself as the values
    assert ids == [0, 7, 0, 3] and 'ts="t0 t7 t0 t3"' in doc.write_string()


class Clears:
    """Equal to anything; comparing it empties `target` first."""
    def __init__(self, target):
        self.target = target

    def __eq__(self, other):
        self.target.clear()
        return True


def cleared_while_taken(target, values):
    target.clear()
    yield from values


@pytest.mark.parametrize("change, result, left", [
    (lambda v: v.remove(Clears(v)), None, []),
    (lambda v: v.index(Clears(v), 1), 1, []),
    (lambda v: v == [1, Clears(v), 3, 4], False, []),
    (lambda v: v.__setitem__(slice(1, 3), cleared_while_taken(v, [7, 8, 9])), None, [7, 8, 9]),
    # An extended slice is of the list as it is once the values are taken: of size 0 here.
    (lambda v: v.__setitem__(slice(0, 4, 2), cleared_while_taken(v, [7, 8])), ValueError, []),
])
def test_a_view_changed_by_a_comparison_or_its_values_stays_sound(doc, change, result, left):
    """Python code run in the middle of an operation may change the list; the results are a plain
    list's (which itself crashes on the extended slice)."""
    view = doc.find_object_by_id("c1").term_ids
    view[:] = [1, 2, 3, 4]
    try:
        got = change(view)
    except ValueError:
        got = ValueError
    assert (got, list(view)) == (result, left)
    assert orvaml.parse_string(doc.write_string()).find_object_by_id("c1").term_ids == left


@pytest.mark.parametrize("bad, kind", [
    (orvaml.TextService(), "TextService"), (orvaml.Parameter(), "Parameter"), (orvaml.Document(), "Document"),
    (orvaml.LexGroup(), "LexGroup"), (orvaml.Descriptor(), "Descriptor"), ("t1", "str"), (None, "NoneType"),
    # The kind is a field: given a term's, neither is a term.
    (orvaml.Parameter(object_type=orvaml.ObjectType.TERM), "Parameter"),
    (orvaml.LocalRef(object_type=orvaml.ObjectType.TERM), "LocalRef"),
])
def test_a_group_refuses_what_it_cannot_hold(doc, bad, kind):
    elements = group(doc, "XT_LEAD_TERMS").elements
    for change in (elements.append, lambda x: elements.insert(0, x), lambda x: elements.extend([orvaml.Term(), x]),
                   lambda x: elements.__setitem__(0, x), lambda x: elements.__setitem__(slice(0, 1), [x])):
        with pytest.raises(TypeError, match=f"GroupElementList takes Term, Concept.*not {kind}$"):
            change(bad)
    assert [t.id for t in elements] == [1, 2]      # nothing half done
    with pytest.raises(TypeError, match="GroupElementList takes"):
        group(doc, "XT_LEAD_TERMS").elements = [orvaml.Term(), bad]


def test_a_group_holds_mixed_kinds_and_a_rule_its_own_parts(doc):
    elements = group(doc, "XT_LEAD_TERMS").elements
    elements.extend([orvaml.Concept(), orvaml.TermVector(), orvaml.ConceptVector(), orvaml.Cluster(), orvaml.Category()])
    assert len(elements) == 7
    elements.append(orvaml.Term(object_type=orvaml.ObjectType.PARAMETER))     # a term still, whatever its kind
    rule = doc.find_object_by_id("cat1").descriptor_containers[0]
    rule.descriptors.append(orvaml.DescriptorContainer())
    with pytest.raises(TypeError, match="RuleList takes Descriptor or DescriptorContainer objects, not Term"):
        rule.descriptors.append(orvaml.Term())
    with pytest.raises(TypeError, match="TypeList takes Type objects, not Concept"):
        doc.text_services[0].type_containers[0].types.append(orvaml.Concept())


def test_a_deep_copy_of_an_element_is_detached(doc):
    import copy
    taxonomy = group(doc, "TAXONOMY")
    twin = copy.deepcopy(taxonomy)
    category = twin.elements[0]
    assert category is not taxonomy.elements[0] and category.name == "Service" and category.id == 1
    category.sub_categories[0].name = "changed"
    category.descriptor_containers[0].descriptors.clear()
    assert doc.find_object_by_id("cat2").name == "Quality" and len(doc.find_object_by_id("cat1").descriptor_containers[0].descriptors) == 2
    assert twin.to_xml().replace("changed", "Quality").count("<category") == 2
    # An object met twice is copied once; a shallow copy shares what it refers to.
    term = orvaml.Term(id=9, form="x")
    g = orvaml.LexGroup(elements=[term, term])
    again = copy.deepcopy(g)
    assert again.elements[0] is again.elements[1] and again.elements[0] != term
    shallow = copy.copy(g)
    assert shallow != g and shallow.elements[0] == term
    shallow.elements.clear()
    assert len(g.elements) == 2


@pytest.mark.parametrize("make", [lambda: orvaml.Lang(2147483647), lambda: orvaml.Lang(-5), lambda: orvaml.BoolOp(99)])
def test_enumerations_refuse_other_values(make):
    with pytest.raises(ValueError, match="is not a valid"):
        make()


def test_enumerations_take_their_values_as_ints(doc):
    assert orvaml.Lang(int(orvaml.Lang.DE)) == orvaml.Lang.DE and orvaml.ObjectType(0) is not None
    doc.language = int(orvaml.Lang.FR)
    assert doc.language == orvaml.Lang.FR
    with pytest.raises(TypeError):
        doc.language = 12345
    assert doc.language == orvaml.Lang.FR
