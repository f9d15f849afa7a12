"""The installed module imports from the prefix alone, and the example runs."""
import os
import pathlib
import re
import subprocess
import sys

import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]


def run_python(code_or_args, env_path, cwd):
    env = {k: v for k, v in os.environ.items() if k not in ("LD_LIBRARY_PATH", "PYTHONPATH")}
    env["PYTHONPATH"] = str(env_path)
    args = code_or_args if isinstance(code_or_args, list) else ["-c", code_or_args]
    return subprocess.run([sys.executable, *args], env=env, cwd=cwd, capture_output=True, text=True, check=True).stdout


@pytest.mark.skipif("ORVAML_BUILD_DIR" not in os.environ, reason="run by ctest from a build folder")
def test_installed_module_imports_from_the_prefix(tmp_path):
    prefix = tmp_path / "prefix"
    for component in ("library", "python"):
        subprocess.run([os.environ["CMAKE_COMMAND"], "--install", os.environ["ORVAML_BUILD_DIR"], "--prefix", str(prefix),
                        "--component", component], check=True, capture_output=True)
    site = prefix / os.environ["ORVAML_PYTHON_INSTALL_DIR"]
    out = run_python("import orvaml; print(orvaml.__version__, orvaml.__file__)", site, tmp_path)
    version, path = out.split()
    assert version == __import__("orvaml").__version__ and path.startswith(str(site))


@pytest.mark.skipif("ORVAML_INSTALLED" not in os.environ, reason="run by ctest against the installed wheel")
def test_the_wheel_is_imported_from_its_venv():
    import orvaml
    package = pathlib.Path(orvaml.__file__).parent
    assert package.is_relative_to(sys.prefix) and not package.is_relative_to(SOURCE / "python")
    assert {p.name for p in package.iterdir()} >= {"__init__.py", "__init__.pyi", "py.typed"}
    assert len(list(package.glob("_orvaml*.so"))) == 1


def test_help_shows_what_each_member_is():
    import orvaml
    text = pydoc_text(orvaml.Term)
    assert "A term: a lead, follow, pseudo or relation term" in text
    assert 'int: The id of the term\'s lead term ("l"), or -1 for a term that is no follow term' in text
    assert "Removes the first element equal to `value`" in pydoc_text(orvaml.TypeList)
    # An enumeration's name and value are pybind11's own.
    undocumented = [f"{cls.__name__}.{name}" for cls in vars(orvaml).values() if isinstance(cls, type)
                    for name, member in vars(cls).items() if not name.startswith("_")
                    if not (hasattr(cls, "__members__") and name in ("name", "value"))
                    if (callable(member) or isinstance(member, property)) and not described(member)]
    assert undocumented == []
    assert [name for name in ("parse_string", "parse_file") if not described(getattr(orvaml, name))] == []


def described(member):
    """Whether a docstring says more than the signatures pybind11 writes."""
    lines = [line for line in (member.__doc__ or "").splitlines() if line.strip()]
    return any(not re.match(r"(\d+\. )?\w+\(", line) and line != "Overloaded function." for line in lines)


def pydoc_text(thing):
    import pydoc
    return pydoc.render_doc(thing, renderer=pydoc.plaintext)


def test_term_table_example(tmp_path):
    site = pathlib.Path(__import__("orvaml").__file__).parents[1]
    out = run_python([str(SOURCE / "examples/python/term_table.py"), str(SOURCE / "samples/sample.orvaml")], site, tmp_path)
    assert out.splitlines() == [
        "lead term            occ    docs  follow terms",
        "Ann & Bob's café       7       3  ",
        "service                5       1  services",
    ]


def test_documented_uses_type_check_strictly(tmp_path):
    """What the docstrings and the guide show passes mypy --strict against the stubs."""
    pytest.importorskip("mypy")
    program = tmp_path / "uses.py"
    program.write_text('''
import orvaml

def terms_and_concepts(doc: orvaml.Document) -> list[orvaml.Object]:
    # "or them into a mask for Document.objects"
    return doc.objects(orvaml.ObjectType.TERM | orvaml.ObjectType.CONCEPT)

def not_terms(mask: int) -> int:
    return mask & ~orvaml.ObjectType.TERM

def where(text: str) -> tuple[int, int]:
    try:
        orvaml.parse_string(text)
    except orvaml.ParseError as e:
        return e.position
    return (0, 0)
''')
    # An installed package is found by mypy itself, the build tree's through MYPYPATH (where mypy
    # also checks the stubs as its own code: only the program's lines count).
    site = pathlib.Path(__import__("orvaml").__file__).parents[1]
    env = dict(os.environ) if site.is_relative_to(sys.prefix) else dict(os.environ, MYPYPATH=str(site))
    result = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                             "--cache-dir", str(tmp_path / "cache"), program.name],
                            env=env, cwd=tmp_path, capture_output=True, text=True)
    assert [line for line in result.stdout.splitlines() if line.startswith("uses.py:")] == []
