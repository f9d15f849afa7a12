"""The installed module imports from the prefix alone, and the example runs."""
import os
import pathlib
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


def test_term_table_example(tmp_path):
    site = pathlib.Path(__import__("orvaml").__file__).parent
    out = run_python([str(SOURCE / "examples/python/term_table.py"), str(SOURCE / "samples/sample.orvaml")], site, tmp_path)
    assert out.splitlines() == [
        "lead term            occ    docs  follow terms",
        "Ann & Bob's café       7       3  ",
        "service                5       1  services",
    ]
