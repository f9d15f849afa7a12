"""orvaml.compare: the library's comparison, as `orvaml diff` prints it."""
import json
import os
import subprocess

import orvaml
from conftest import MODEL


def test_a_document_against_itself_and_its_renumbering(doc):
    same = orvaml.compare(doc, orvaml.parse_string(MODEL))
    assert same.same and same.differences == []
    assert same.summary == {"header": 0, "types": 0, "terms": 0, "concepts": 0, "relations": 0, "categories": 0,
                            "services": 0, "parameterContainers": 0, "parameters": 0}
    renumbered = orvaml.parse_string(MODEL.replace('"y1"', '"y5"').replace('"t2"', '"t9"').replace("t2 t3", "t9 t3"))
    c = orvaml.compare(doc, renumbered)
    assert c.same and c.summary["types"] == 0
    [d] = c.differences
    assert (d.kind, d.change, d.key, d.fields) == ("type", "renumbered", '"Person"', {"id": ("y1", "y5")})


def test_changes_with_their_values(doc):
    other = orvaml.parse_string(MODEL.replace('f="service" occ="5" gOcc="5"', 'f="service" occ="6" gOcc="5"')
                                .replace('<sd s="help desk"/>', '<sd s="hotline"/>')
                                .replace('<val v="en"/>', '<val v="en"/>\n<val v="fr"/>')
                                .replace('projectName="Feedback" ', ''))
    c = orvaml.compare(doc, other)
    assert not c.same
    assert [(d.kind, d.change, d.key) for d in c.differences] == [
        ("header", "changed", "document"), ("term", "changed", 'lead "service" (type Person)'),
        ("category", "changed", 'cat1 "Service"'), ("parameter", "changed", '"EXTRACTOR" "General" "Language"')]
    header, term, category, parameter = c.differences
    assert header.fields == {"projectName": ("Feedback", "")}
    assert term.fields == {"occurrences": (5, 6)}
    assert parameter.fields == {"values": (["en"], ["en", "fr"])}
    assert category.fields == {}
    assert category.descriptors_removed == ['<sd s="help desk"/>']
    assert category.descriptors_added == ['<sd s="hotline"/>']
    assert c.summary["terms"] == 1 and c.summary["categories"] == 1
    assert repr(term) == "<Difference term changed 'lead \"service\" (type Person)'>"
    # The comparison outlives what it was read from.
    differences = c.differences
    del c
    assert differences[1].fields == {"occurrences": (5, 6)}


def test_a_changed_rule(doc):
    other = orvaml.parse_string(MODEL.replace('<descriptors op="AND">', '<descriptors op="OR" scope="CLAUSE">'))
    [d] = orvaml.compare(doc, other).differences
    assert (d.kind, d.change, d.key) == ("category", "changed", 'cat1 "Service"')
    assert d.fields == {"descriptors[0].boolOp": ("AND", "OR"), "descriptors[0].scope": ("TU", "CLAUSE")}


def test_added_and_removed(doc):
    smaller = orvaml.parse_string(MODEL.replace('<tm id="t4" f="quality of service"/>\n', ""))
    assert [(d.kind, d.change, d.key, d.fields) for d in orvaml.compare(doc, smaller).differences] == [
        ("term", "removed", 'pseudo "quality of service"', {})]
    assert [d.change for d in orvaml.compare(smaller, doc).differences] == ["added"]


def test_to_json_is_the_tools(doc, tmp_path):
    other_text = MODEL.replace('occ="7"', 'occ="8"').replace('<category id="cat2" name="Quality">\n</category>\n', "")
    other = orvaml.parse_string(other_text)
    c = orvaml.compare(doc, other)
    a, b = tmp_path / "a.orvaml", tmp_path / "b.orvaml"
    a.write_text(MODEL, encoding="utf-8")
    b.write_text(other_text, encoding="utf-8")
    produced = json.loads(c.to_json(a=str(a), b=str(b)))
    assert produced["differences"][0] == {"kind": "term", "change": "changed", "key": 'lead "café" (type Person)',
                                          "fields": {"occurrences": {"a": 7, "b": 8}}}
    tool = os.path.join(os.environ.get("ORVAML_BUILD_DIR", ""), "tools", "orvaml")
    if os.path.exists(tool):
        run = subprocess.run([tool, "diff", "--json", str(a), str(b)], capture_output=True)
        assert run.returncode == 1
        assert json.loads(run.stdout) == produced
    assert json.loads(orvaml.compare(doc, doc).to_json())["same"] is True
