#!/usr/bin/env bash
# Builds and runs every test: unit and whole-document tests, the tool, and a consumer project
# built against the installed package.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/test}"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAML_WERROR=ON -DORVAML_BUILD_BENCHMARKS=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure
