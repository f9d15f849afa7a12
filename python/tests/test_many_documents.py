"""Many documents at once: the example's three engines agree, and documents, results and errors
cross process boundaries whole."""
import json
import operator
import pathlib
import pickle
from concurrent.futures import ProcessPoolExecutor

import pytest

import orvaml
from conftest import MODEL
from test_install import SOURCE, run_python

EXAMPLE = SOURCE / "examples" / "python" / "many_documents.py"


def test_the_engines_give_the_summary_of_a_sequential_loop(tmp_path):
    site = pathlib.Path(orvaml.__file__).parents[1]
    run_python([str(EXAMPLE), "--generate", "5", str(tmp_path / "in")], site, tmp_path)
    summaries = {}
    for engine in ("sequential", "processes", "dask"):
        out = run_python([str(EXAMPLE), str(tmp_path / "in"), str(tmp_path / engine), "--engine", engine], site, tmp_path)
        summaries[engine] = json.loads(out)
        assert sorted(p.name for p in (tmp_path / engine).iterdir()) == [f"doc{n:03}.orvaml" for n in range(5)]
    assert summaries["processes"] == summaries["dask"] == summaries["sequential"]
    summary = summaries["sequential"]
    assert summary["documents"] == summary["unchanged"] == 5
    assert set(summary["by_type"]) == {"Person", "Place", "Product"}
    # The same as counting by hand.
    terms = sum(len(g.elements) for p in sorted((tmp_path / "in").iterdir())
                for g in orvaml.parse_file(p).text_model.lex_groups)
    assert sum(n for n, _ in summary["by_type"].values()) == terms


def test_a_failing_document_is_reported_with_its_place(tmp_path):
    site = pathlib.Path(orvaml.__file__).parents[1]
    (tmp_path / "in").mkdir()
    (tmp_path / "in" / "bad.orvaml").write_text("<orvaml>\n<textModel>\n")
    with pytest.raises(Exception) as caught:
        run_python([str(EXAMPLE), str(tmp_path / "in"), str(tmp_path / "out")], site, tmp_path)
    assert f"{tmp_path / 'in' / 'bad.orvaml'}:3:1: " in caught.value.stderr


def test_documents_and_errors_cross_process_boundaries():
    with ProcessPoolExecutor(2) as pool:
        doc = pool.submit(orvaml.parse_string, MODEL).result()
        assert doc.write_string() == MODEL
        assert pool.submit(operator.methodcaller("write_string"), doc).result() == MODEL   # and back to a worker
        error = pool.submit(orvaml.parse_string, "<orvaml>\n<x>").exception()
    assert isinstance(error, orvaml.ParseError) and error.position == (2, 4) and error.code == 102
    assert pickle.loads(pickle.dumps(orvaml.Lang.DE)) == orvaml.Lang.DE
    with pytest.raises(TypeError, match="cannot pickle"):
        pickle.dumps(doc.find_object_by_id("t1"))     # a model object stays with its document
