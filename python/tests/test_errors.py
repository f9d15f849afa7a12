"""Errors as data: the place in the document, the source path, the cause, and the classes the
usual except clauses catch."""
import errno
import os
import pickle

import pytest

import orvaml
from conftest import MODEL

DEEP = ('<orvaml><textModel><lexGroup elem="category">' + "<category>" * 2100 + "</category>" * 2100
        + "</lexGroup></textModel></orvaml>")


@pytest.mark.parametrize("text, code, position, reason", [
    ("<orvaml", 102, (1, 8), "unexpected end of input"),
    ("<orvaml>\n<textModel></lexGroup>", 102, (2, 14), "expected end of tag 'textModel'"),
    (DEEP, 108, (1, None), None),
])
def test_a_parse_error_says_where(text, code, position, reason):
    with pytest.raises(orvaml.ParseError) as caught:
        orvaml.parse_string(text)
    e = caught.value
    assert isinstance(e, orvaml.Error) and e.code == code
    assert e.lineno == position[0] and e.position == (e.lineno, e.column) and e.column > 0
    if position[1] is not None:
        assert e.column == position[1]
    if reason is not None:
        assert e.reason == reason
    assert e.reason and e.reason in e.message
    assert e.filename is None
    # What was there before stays as it was.
    assert str(e).startswith(f"{e.file}:{e.line} - {e.code} - ")


def test_a_parse_error_of_a_file_names_it(tmp_path):
    path = tmp_path / "broken.orvaml"
    path.write_text(MODEL.replace("</textModel>", "</textModel"))
    with pytest.raises(orvaml.ParseError) as caught:
        orvaml.parse_file(path)
    assert caught.value.filename == str(path) and caught.value.lineno > 30


def test_file_errors_are_os_errors_of_their_family(tmp_path):
    missing = tmp_path / "missing.orvaml"
    with pytest.raises(FileNotFoundError) as caught:
        orvaml.parse_file(missing)
    e = caught.value
    assert isinstance(e, orvaml.FileError) and isinstance(e, orvaml.Error) and isinstance(e, OSError)
    assert (e.code, e.errno, e.filename, e.reason) == (105, errno.ENOENT, str(missing), os.strerror(errno.ENOENT))
    assert e.strerror == e.reason and e.lineno == 0 and e.position == (0, 0)
    with pytest.raises(IsADirectoryError):
        orvaml.Document().write_file(tmp_path)
    with pytest.raises(FileNotFoundError) as caught:
        orvaml.Document().write_file(tmp_path / "no" / "such.orvaml")
    assert caught.value.code == 107


@pytest.mark.parametrize("name", ["model.orvaml\0.bak", b"model.orvaml\0.bak"])
def test_a_path_with_a_nul_is_refused_as_open_refuses_it(tmp_path, name):
    # Cut at the NUL, the name would read or replace another file.
    (tmp_path / "model.orvaml").write_text(MODEL)
    path = os.path.join(os.fsencode(tmp_path) if isinstance(name, bytes) else tmp_path, name)
    with pytest.raises(ValueError, match="embedded null byte"):
        open(path)
    with pytest.raises(ValueError, match="embedded null byte"):
        orvaml.parse_file(path)
    with pytest.raises(ValueError, match="embedded null byte"):
        orvaml.Document().write_file(path)
    assert (tmp_path / "model.orvaml").read_text() == MODEL


@pytest.mark.skipif(os.geteuid() == 0, reason="root may write anywhere")
def test_a_refused_write_is_a_permission_error(tmp_path):
    tmp_path.chmod(0o500)
    try:
        with pytest.raises(PermissionError) as caught:
            orvaml.Document().write_file(tmp_path / "out.orvaml")
        assert caught.value.code == 107
    finally:
        tmp_path.chmod(0o700)


@pytest.mark.parametrize("code, number, classes", [
    (105, errno.EACCES, (orvaml.PermissionError, PermissionError, orvaml.FileError)),
    (107, errno.ENOTDIR, (orvaml.NotADirectoryError, NotADirectoryError)),
    (107, errno.ENOSPC, (orvaml.FileError, OSError)),
    (109, 0, (orvaml.MemoryError, MemoryError, orvaml.Error)),
    (110, 0, (orvaml.ParseError,)),
    (103, 0, (orvaml.Error,)),
])
def test_each_code_has_its_class(code, number, classes):
    e = orvaml._error_from(code, "text", "message", "src/x", 1, "why", 0, 0, "p", number)
    assert all(isinstance(e, cls) for cls in classes)
    assert isinstance(e, OSError) == (code in (105, 107))


def test_errors_cross_process_boundaries_whole(tmp_path):
    for make in (lambda: orvaml.parse_file(tmp_path / "gone.orvaml"), lambda: orvaml.parse_string("<orvaml")):
        with pytest.raises(orvaml.Error) as caught:
            make()
        e = caught.value
        again = pickle.loads(pickle.dumps(e))
        assert type(again) is type(e) and str(again) == str(e)
        assert (again.code, again.reason, again.position, again.filename) == (e.code, e.reason, e.position, e.filename)
        if isinstance(e, OSError):
            assert (again.errno, again.strerror) == (e.errno, e.strerror)


def test_a_star_import_leaves_the_builtin_errors_alone():
    # Shadowed, `except FileNotFoundError` would no longer catch the error of open().
    namespace = {}
    exec("from orvaml import *", namespace)
    assert {"FileNotFoundError", "PermissionError", "IsADirectoryError", "NotADirectoryError", "MemoryError"}.isdisjoint(namespace)
    assert {"Document", "parse_file", "ParseError", "FileError", "Lang", "ENCODING_UTF8"} <= namespace.keys()
    assert all(hasattr(orvaml, name) for name in orvaml.__all__)
