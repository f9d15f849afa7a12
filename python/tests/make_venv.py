"""Builds the wheel from the source tree and installs it into a fresh venv, as a user would:

    make_venv.py SOURCE WORK

WORK/dist gets the wheel, WORK/venv the venv (made anew; it sees the system's packages, for
pytest, mypy and Dask, but not the build tree). `pip install .` is tried first, in WORK/pip-venv
(removed once tried), on the same build folder, so that the library is compiled once. Nothing
is fetched: no package index is used.
"""
import os
import pathlib
import shutil
import subprocess
import sys


def main(source, work):
    dist, venv = work / "dist", work / "venv"
    work.mkdir(parents=True, exist_ok=True)
    shutil.rmtree(dist, ignore_errors=True)
    env = dict(os.environ, ORVAML_WHEEL_BUILD_DIR=str(work / "build"))
    pip_venv = work / "pip-venv"
    install(pip_venv, ["--no-build-isolation", str(source)], env)
    subprocess.run([str(pip_venv / "bin" / "python"), "-c", "import orvaml; orvaml.parse_string('<orvaml/>')"],
                   check=True, cwd=work)
    # Gone before the next build in the same folder, as a venv made anew is: that build must use
    # its own interpreter, not the one the folder was first configured with.
    shutil.rmtree(pip_venv)
    subprocess.run([sys.executable, "-m", "build", "--wheel", "--no-isolation", "--outdir", str(dist), str(source)],
                   check=True, env=env, cwd=work)
    wheel, = dist.glob("orvaml-*.whl")
    install(venv, [str(wheel)], env)


def install(venv, what, env):
    """A fresh venv with `what` installed by pip, offline."""
    shutil.rmtree(venv, ignore_errors=True)
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], check=True)
    subprocess.run([str(venv / "bin" / "python"), "-m", "pip", "install", "--no-index", "--no-deps", "--quiet", *what],
                   check=True, env=env, cwd=venv)


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve())
