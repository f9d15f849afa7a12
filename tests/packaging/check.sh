#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and builds a consumer against it, once through
# the CMake package and once through pkg-config.
set -euo pipefail
build="$1"; src="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$src/tests/packaging/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
out=$(LD_LIBRARY_PATH="$work/prefix/lib:$work/prefix/lib64:${LD_LIBRARY_PATH:-}" "$work/consumer/consumer")
echo "$out"
[ "$out" = "$(printf 'caught 102\n1 EXTRACTOR')" ]
pc=$(find "$work/prefix" -name orvaml.pc -print -quit)
export PKG_CONFIG_PATH="$(dirname "$pc")"
c++ -std=c++17 "$src/tests/packaging/consumer/main.cpp" $(pkg-config --cflags --libs orvaml) -o "$work/pc-consumer"
LD_LIBRARY_PATH="$(pkg-config --variable=libdir orvaml)" "$work/pc-consumer" >/dev/null
# Only the public interface is exported (weak instantiations of standard templates aside).
if nm -DC --defined-only "$(pkg-config --variable=libdir orvaml)/liborvaml.so" | grep -E ' [TDBR] ' | grep -v 'LUMO::' \
   | grep -v -E ' _init$| _fini$' | grep -q .; then
  echo "symbols outside the public interface are exported:"; exit 1
fi
if nm -DC --defined-only "$(pkg-config --variable=libdir orvaml)/liborvaml.so" | grep -q 'LUMO::detail\|LUMO::SaxHandler\|LUMO::platform'; then
  echo "internal symbols are exported"; exit 1
fi
echo "packaging OK"
