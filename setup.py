"""Builds the orvaml extension with CMake, the library linked in; the rest is in pyproject.toml.

ORVAML_WHEEL_BUILD_DIR names the build folder (default build/wheel); CMAKE_BUILD_PARALLEL_LEVEL
the number of compile jobs (default: every processor).
"""
import os
import pathlib
import re
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = pathlib.Path(__file__).resolve().parent
BUILD = pathlib.Path(os.environ.get("ORVAML_WHEEL_BUILD_DIR", SOURCE / "build" / "wheel")).resolve()


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        cmake_build = BUILD / "cmake"
        # Both spellings: a folder configured before keeps the interpreter it cached under the other.
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(cmake_build), "-DCMAKE_BUILD_TYPE=Release",
                        f"-DPython_EXECUTABLE={sys.executable}", f"-DPYTHON_EXECUTABLE={sys.executable}",
                        "-DORVAML_BUILD_PYTHON=ON", "-DORVAML_PYTHON_STATIC=ON",
                        "-DORVAML_BUILD_TESTS=OFF", "-DORVAML_BUILD_TOOL=OFF", "-DORVAML_BUILD_EXAMPLES=OFF",
                        "-DORVAML_BUILD_DOCS=OFF"], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(cmake_build), "--target", "orvaml_python", "-j", jobs], check=True)
        built = next((cmake_build / "python" / "site" / "orvaml").glob("_orvaml*.so"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        self.copy_file(str(built), str(target))


def version():
    text = (SOURCE / "CMakeLists.txt").read_text()
    return re.search(r"project\(orvaml VERSION ([0-9.]+)", text).group(1)


BUILD.mkdir(parents=True, exist_ok=True)
setup(
    version=version(),
    ext_modules=[Extension("orvaml._orvaml", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": str(BUILD / "setuptools")}, "egg_info": {"egg_base": str(BUILD)}},
)
