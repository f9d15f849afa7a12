#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them for a bounded time (FUZZ_SECONDS, default
# 120, shared equally among the targets): fuzz_parse (round trips in the two usual in-memory
# encodings), fuzz_encoding (any in-memory encoding), fuzz_merge (two documents merged) and
# fuzz_scan (the scanner against the readers behind it). Each is seeded with the sample
# documents, every fixture the test suite parses (the reading tests' XML edge cases among them)
# and the recorded regressions, in its own input form, and mutates with a dictionary of the
# format's names and XML's tokens. Inputs stay small (4 KiB). Each target runs in one process, so
# the corpus folder is never read again for other processes' finds (-reload=0); and the entropic
# schedule is off: on a run this short its bookkeeping costs more executions than it gains (as
# many edges and features at the end of 30 s without it, on 1.1 to 1.5 times the executions).
# A crash, a hang or a leak fails the run; its input is left in build/fuzz-findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-120}"
targets=(fuzz_parse fuzz_encoding fuzz_merge fuzz_scan)
each=$(( seconds / ${#targets[@]} )); [ "$each" -ge 1 ] || each=1
build=build/fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAML_FUZZ=ON \
  -DORVAML_BUILD_TESTS=OFF -DORVAML_BUILD_TOOL=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
corpus=build/fuzz-corpus; findings=build/fuzz-findings
rm -rf "$corpus" "$findings" "$corpus"-*; mkdir -p "$corpus" "$findings"
for f in samples/*.orvaml; do
  (printf '\000'; cat "$f") > "$corpus/$(basename "$f").utf8"
  (printf '\001'; cat "$f") > "$corpus/$(basename "$f").1252"
  (printf '\002'; cat "$f") > "$corpus/$(basename "$f").lossless" # the second bit: lossless reading
done
cp tests/fuzz/regressions/* "$corpus/" && rm -f "$corpus/README"
if [ -x "${TEST_BINARY:-}" ]; then
  ORVAML_DUMP_FIXTURES="$PWD/$corpus" "$TEST_BINARY" >/dev/null 2>&1 || true
fi
# The same seeds for the other targets: the encoding byte becomes a two-byte code (229 or 238,
# the samples also in a few others), and documents go in pairs, each seed merged with the next,
# every other pair with replace (the flags byte's second bit).
mkdir -p "$corpus-encoding" "$corpus-merge"
previous=""; pairs=0
for f in "$corpus"/*; do
  name=$(basename "$f")
  if [ "$(head -c1 "$f" | od -An -tu1 | tr -d ' ')" = 1 ]; then code='\356\000'; else code='\345\000'; fi
  (printf "$code"; tail -c +2 "$f") > "$corpus-encoding/$name"
  if [ -n "$previous" ]; then
    flags=$(( ($(head -c1 "$previous" | od -An -tu1) & 1) | (pairs++ % 2) * 2 ))
    (printf "\\$(printf %03o "$flags")"; tail -c +2 "$previous"; printf '\000'; tail -c +2 "$f") > "$corpus-merge/$name"
  fi
  previous=$f
done
for f in samples/*.orvaml; do
  for code in '\176\000' '\336\000' '\001\000' '\144\000' '\372\000'; do # 126, 222, 1, 100, 250
    (printf "$code"; cat "$f") > "$corpus-encoding/$(basename "$f").$(printf "$code" | od -An -tu1 | tr -d ' ')"
  done
done
for target in "${targets[@]}"; do
  case "$target" in fuzz_parse | fuzz_scan) seeds=$corpus ;; fuzz_encoding) seeds=$corpus-encoding ;; fuzz_merge) seeds=$corpus-merge ;; esac
  echo "$target: fuzzing for ${each}s from $(ls "$seeds" | wc -l) seeds"
  "$build/tests/fuzz/$target" -max_total_time="$each" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -dict=tests/fuzz/orvaml.dict -reload=0 -entropic=0 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" "$seeds" 2>&1 |
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::(number_of_executed_units|average_exec_per_sec)|==|SUMMARY|artifact_prefix)' || true
done
if ls "$findings"/* >/dev/null 2>&1; then
  echo "the fuzzer found faults:"; ls -l "$findings"; exit 1
fi
echo "fuzzing: no fault found"
