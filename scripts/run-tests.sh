#!/usr/bin/env bash
# Builds and runs every test: unit and whole-document tests, the tool, the examples and the
# README's code, and a consumer project built against the installed package; with doxygen, the
# build also makes the HTML reference, and any warning of doxygen fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/test}"
jobs="${JOBS:-$(nproc)}"
docs=OFF
command -v doxygen >/dev/null && docs=ON
# Configured as a distribution package is (prefix /usr, the multiarch library folder), so that the
# packaging test installs that layout into its staging folder.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DORVAML_WERROR=ON \
  -DORVAML_BUILD_TESTS=ON -DORVAML_BUILD_EXAMPLES=ON -DORVAML_BUILD_PYTHON=ON -DORVAML_BUILD_BENCHMARKS=ON -DORVAML_BUILD_DOCS="$docs" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
# The wheel's own build of the library, one of the tests, compiles with as many jobs.
(cd "$build" && CMAKE_BUILD_PARALLEL_LEVEL="$jobs" ctest -j "$jobs" --output-on-failure)
