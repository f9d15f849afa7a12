#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for a bounded time (FUZZ_SECONDS, default
# 120), seeded with the sample documents, every fixture the test suite parses and the recorded
# regressions. A crash, a hang or a leak fails the run; its input is left in build/fuzz-findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-120}"
build=build/fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAML_FUZZ=ON \
  -DORVAML_BUILD_TESTS=OFF -DORVAML_BUILD_TOOL=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_parse
corpus=build/fuzz-corpus; findings=build/fuzz-findings
rm -rf "$corpus" "$findings"; mkdir -p "$corpus" "$findings"
for f in samples/*.orvaml; do
  (printf '\000'; cat "$f") > "$corpus/$(basename "$f").utf8"
  (printf '\001'; cat "$f") > "$corpus/$(basename "$f").1252"
done
cp tests/fuzz/regressions/* "$corpus/" && rm -f "$corpus/README"
if [ -x "${TEST_BINARY:-}" ]; then
  ORVAML_DUMP_FIXTURES="$PWD/$corpus" "$TEST_BINARY" >/dev/null 2>&1 || true
fi
echo "fuzzing for ${seconds}s from $(ls "$corpus" | wc -l) seeds"
"$build/tests/fuzz/fuzz_parse" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::|==|SUMMARY|Test unit)' || true
if ls "$findings"/* >/dev/null 2>&1; then
  echo "the fuzzer found faults:"; ls -l "$findings"; exit 1
fi
echo "fuzzing: no fault found"
