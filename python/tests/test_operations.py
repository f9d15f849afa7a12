"""Lookups, inspection, lead terms, descriptor upkeep and merging, as the library does them."""
import orvaml
from conftest import MODEL, group

OT = orvaml.ObjectType


def test_lookups(doc):
    assert doc.find_object_by_id("t3").form == "services"
    assert doc.find_object_by_id(2, OT.CONCEPT) is None
    assert doc.find_object_by_id(1, OT.CONCEPT).name == "service"
    assert doc.find_object_by_id("x9") is None
    assert [repr(o) for o in doc.objects(OT.TERM | OT.CONCEPT)] == [
        "<Term t1 'café'>", "<Term t2 'service'>", "<Term t3 'services'>", "<Term t4 'quality of service'>",
        "<Concept c1 'service'>"]
    assert [o.name for o in doc.objects(OT.CATEGORY)] == ["Service", "Quality"]
    assert {type(o).__name__ for o in doc.objects()} >= {"TextModel", "LexGroup", "Term", "Category", "TextService"}
    assert [type(o).__name__ for o in doc.find_objects_by_name("service", OT.CONCEPT)] == ["Concept"]
    assert [g.name for g in doc.find_objects_by_role("TAXONOMY", OT.LEX_GROUP)] == ["taxonomy"]

    # The name map is kept until it is marked out of date.
    doc.find_object_by_id("c1").name = "support"
    assert len(doc.find_objects_by_name("service", OT.CONCEPT)) == 1
    doc.set_lookup_maps_out_of_date()
    assert doc.find_objects_by_name("service", OT.CONCEPT) == []
    assert [c.id for c in doc.find_objects_by_name("support", OT.CONCEPT)] == [1]


def test_inspection(doc):
    assert doc.model_type == orvaml.ModelType.NOT_BOOLEAN
    assert doc.types_map() == {}                       # only the document's own type containers count
    doc.document_type_containers.append(doc.text_services[0].type_containers[0])
    assert doc.types_map() == {1: "Person"}
    assert doc.check_for_string_descriptors() != 0 and doc.check_for_tla_descriptors() == 0
    assert not doc.check_for_tla_patterns()
    category = doc.find_object_by_id("cat1")
    assert [c.name for c in category.descendants()] == ["Quality"]
    assert category.check_for_string_descriptors()


def test_lead_terms(doc):
    model = doc.text_model
    assert model.term_counts() == (2, 1, 1, 0)
    assert [(t.id, y) for t, y in model.lead_follow_terms()] == [(1, 1), (2, 1), (3, 1)]
    assert model.lead_term_ids() == [1, 2]
    assert model.lead_term_forms() == ["café", "service"]
    assert model.pseudo_term_forms() == ["quality of service"]
    model.load_lead_terms_in_map()
    assert model.find_lead_term_by_form("service").id == 2
    assert model.find_lead_term_by_form("nothing") is None
    model.load_follow_terms_in_map()
    assert [(t.form, y) for t, y in model.find_terms_having_lead_term(2)] == [("services", 1)]


def test_descriptor_upkeep(doc):
    # Term 2 becomes term 7: the term descriptor follows it.
    orphan = doc.text_model.orphanize_descriptors([1], [1], 10, {2: 7})
    assert orphan is False
    assert '<td t="t7" boolStat="MAND"/>' in doc.write_string()
    model = doc.text_model
    assert [(c.id, g.name) for c, g in model.concepts_having_term_with_new_type({3: 8})] == [(1, "concepts")]
    assert list(doc.find_object_by_id("c1").term_ids) == [2, 8]


def test_merge(doc):
    other = orvaml.parse_string(MODEL.replace('f="service" occ="5" gOcc="5"', 'f="service" occ="6" gOcc="6"')
                                .replace('<tm id="t4" f="quality of service"/>',
                                         '<tm id="t4" f="quality of service"/>\n<tm id="t9" f="waiting time"/>')
                                .replace('projectName="Feedback"', 'projectName="Merged"'))
    added = other.find_object_by_id("t9")
    doc.merge(other)
    assert doc.project_name == "Merged"
    assert [t.form for t in group(doc, "TLA_PSEUDO_TERM").elements] == ["quality of service", "waiting time"]
    doc.set_id_map_out_of_date()
    assert doc.find_object_by_id("t9") == added      # shared with the other document, not copied
    assert doc.find_object_by_id("t2").occurrences == 6
    doc.merge(doc)                                     # a document is its own counterpart
    assert len(group(doc, "TLA_PSEUDO_TERM").elements) == 2
