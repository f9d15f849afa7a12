"""Whole documents: reading, changing, writing, header fields, encodings and errors."""
import pytest

import orvaml
from conftest import MODEL, group


def test_round_trip_is_byte_exact(doc, tmp_path):
    assert doc.write_string() == MODEL
    path = tmp_path / "model.orvaml"
    doc.write_file(path)
    assert path.read_bytes() == MODEL.encode("utf-8") == doc.write_bytes()
    assert orvaml.parse_file(str(path)).write_string() == MODEL


def test_changes_are_written(doc):
    doc.project_name = "Retours clients"
    doc.language = orvaml.Lang.FR
    lead = group(doc, "XT_LEAD_TERMS")
    lead.elements[0].form = "thé & café"
    lead.elements[1].occurrences = 9
    lead.elements.append(orvaml.Term(id=5, form="help desk"))
    lead.num_of_elements = len(lead.elements)   # a field of its own, not the list's length
    del group(doc, "TLA_PSEUDO_TERM").elements[0]
    doc.text_model.lex_groups[-1].elements[0].sub_categories[0].name = "Qualité"

    expected = (MODEL.replace('projectName="Feedback" lang="en"', 'projectName="Retours clients" lang="fr"')
                .replace('f="café"', 'f="thé &amp; café"')
                .replace('<tm id="t2" f="service" occ="5" gOcc="5"/>\n',
                         '<tm id="t2" f="service" occ="9" gOcc="5"/>\n<tm id="t5" f="help desk"/>\n')
                .replace('nbElements="2" elem="tm"', 'nbElements="3" elem="tm"')
                .replace('<tm id="t4" f="quality of service"/>\n', '')
                .replace('name="Quality"', 'name="Qualité"'))
    assert doc.write_string() == expected
    assert orvaml.parse_string(expected).write_string() == expected


def test_header_fields():
    d = orvaml.parse_string('<?xml version="1.0" encoding="UTF-8"?>\n<orvaml applicationName="LUMO" '
                            'createdBy="me" projectName="p" referenceTime="2026-01-02" lang="de" '
                            'sessionId="s" sessionHost="h" sessionPort="81" sessionUser="u" extracted="1">\n</orvaml>\n')
    assert (d.created_by, d.project_name, d.reference_time, d.session_id) == ("me", "p", "2026-01-02", "s")
    assert (d.session_host, d.session_port, d.session_user, d.extracted) == ("h", 81, "u", True)
    assert d.language == orvaml.Lang.DE and d.to_encoding == "utf-8"
    assert d.text_model is None and d.text_score is None and len(d.text_services) == 0


def test_a_new_document_is_built_and_written():
    d = orvaml.Document()
    d.project_name = "Neu"
    service = d.add_text_service("EXTRACTOR")
    service.add_parameter("General").add_parameter("Language", "de")
    d.text_model = orvaml.TextModel()
    g = orvaml.LexGroup(role="XT_LEAD_TERMS")
    g.elements = [orvaml.Term(id=i, form=form) for i, form in enumerate(["Straße", "Haus"], start=1)]
    d.text_model.lex_groups.append(g)
    again = orvaml.parse_string(d.write_string())
    assert again.project_name == "Neu"
    assert [t.form for t in group(again, "XT_LEAD_TERMS").elements] == ["Straße", "Haus"]
    assert again.param_values("Language") == ["de"]


def test_strings_held_in_another_encoding_keep_their_bytes():
    # Held in windows-1252: "é" is one byte that is not UTF-8; it comes out escaped, unchanged.
    text = MODEL.replace(' projectName="Feedback"', ' projectName="Fête"')
    d = orvaml.parse_string(text, encoding=238)
    assert d.to_encoding == "windows-1252"
    form = group(d, "XT_LEAD_TERMS").elements[0].form
    assert form == "caf\udce9"
    assert form.encode("utf-8", "surrogateescape").decode("cp1252") == "café"
    assert d.project_name.encode("utf-8", "surrogateescape") == "Fête".encode("cp1252")
    # Setting the escaped string back stores the same bytes: the document is written as before.
    group(d, "XT_LEAD_TERMS").elements[0].form = form
    assert d.write_string() == text
    # A document declaring its own encoding is given as bytes.
    latin = text.replace('encoding="UTF-8"', 'encoding="ISO-8859-1"').encode("latin-1")
    assert group(orvaml.parse_string(latin), "XT_LEAD_TERMS").elements[0].form == "café"


DEEP = ('<orvaml><textModel><lexGroup elem="category">' + "<category>" * 2100 + "</category>" * 2100
        + "</lexGroup></textModel></orvaml>")


@pytest.mark.parametrize("text, encoding, code", [
    ("<orvaml", 229, 102),                                                # truncated
    ("<orvaml></textModel>", 229, 102),                                   # mismatched end tag
    ('<!DOCTYPE x [<!ENTITY e SYSTEM "/etc/passwd">]><orvaml projectName="&e;"/>', 229, 102),
    (DEEP, 229, 108),                                                     # nested too deep
    (MODEL, 12345, 103),                                                  # no such encoding
])
def test_failures_raise_orvaml_error(text, encoding, code):
    with pytest.raises(orvaml.Error) as caught:
        orvaml.parse_string(text, encoding)
    e = caught.value
    assert isinstance(e, Exception) and e.code == code
    assert e.file and e.line > 0 and e.message
    assert str(e).startswith(f"{e.file}:{e.line} - {e.code} - ")


def test_file_failures(tmp_path):
    with pytest.raises(orvaml.Error) as caught:
        orvaml.parse_file(tmp_path / "missing.orvaml")
    assert "missing.orvaml" in caught.value.message
    with pytest.raises(orvaml.Error):
        orvaml.Document().write_file(tmp_path / "no" / "such" / "folder.orvaml")


def test_wrong_argument_types_raise_type_error(doc):
    with pytest.raises(TypeError):
        doc.project_name = 5
    with pytest.raises(TypeError):
        group(doc, "XT_LEAD_TERMS").elements[0].occurrences = "many"
    with pytest.raises(AttributeError):
        orvaml.Term(id=1, colour="red")
    with pytest.raises(UnicodeEncodeError):
        doc.project_name = "\ud800"   # a surrogate that escapes no byte


def test_version():
    assert orvaml.__version__.count(".") == 2


def test_lossless_mode_keeps_what_the_default_reading_drops():
    text = MODEL.replace('<tm id="t4" f="quality of service"/>', '<tm id="t4" f="quality of service" occ="-3" xtr="0"/>')
    assert '<tm id="t4" f="quality of service"/>' in orvaml.parse_string(text).write_string()
    d = orvaml.parse_string(text, lossless=True)
    assert d.lossless
    kept = d.write_string()
    assert '<tm id="t4" f="quality of service" occ="-3" gOcc="-3" xtr="0"/>' in kept
    assert orvaml.parse_string(kept, lossless=True).write_string() == kept
    assert d.find_object_by_id("t4").to_xml(lossless=True) in kept


def test_documents_parse_on_several_threads_at_once():
    # Parsing releases the interpreter lock; each thread has its own document.
    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(4) as pool:
        texts = list(pool.map(lambda _: orvaml.parse_string(MODEL).write_string(), range(32)))
    assert texts == [MODEL] * 32


@pytest.mark.parametrize("encoding", [229, 238])
@pytest.mark.parametrize("lossless", [False, True])
def test_documents_pickle_and_copy_to_separate_equal_documents(encoding, lossless):
    import copy
    import pickle
    text = MODEL.replace('<tm id="t4" f="quality of service"/>', '<tm id="t4" f="quality of service" occ="-3" xtr="0"/>')
    d = orvaml.parse_string(text, encoding=encoding, lossless=lossless)
    for again in (pickle.loads(pickle.dumps(d)), copy.deepcopy(d), copy.copy(d)):
        assert (again.to_encoding, again.lossless) == (d.to_encoding, d.lossless)
        assert again.write_bytes() == d.write_bytes()
        again.project_name = "other"
        group(again, "XT_LEAD_TERMS").elements[0].form = "x"
        assert d.project_name == "Feedback" and group(d, "XT_LEAD_TERMS").elements[0].form != "x"


@pytest.mark.parametrize("declared", ["ISO-8859-1", "windows-1252", "UTF-16"])
def test_a_str_declaring_another_encoding_is_refused(declared):
    text = MODEL.replace('encoding="UTF-8"', f'encoding="{declared}"')
    with pytest.raises(ValueError, match="pass bytes for a document that declares its encoding"):
        orvaml.parse_string(text)


@pytest.mark.parametrize("text", [MODEL, MODEL.replace('encoding="UTF-8"', "encoding='utf8'"),
                                  MODEL.replace(' encoding="UTF-8"', ""), MODEL[MODEL.index("<orvaml "):]])
def test_a_str_in_utf8_or_without_a_declared_encoding_is_read(text):
    assert group(orvaml.parse_string(text), "XT_LEAD_TERMS").elements[0].form == "café"
