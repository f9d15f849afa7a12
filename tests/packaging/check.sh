#!/usr/bin/env bash
# Installs the build tree as a distribution package would (DESTDIR staging, prefix /usr), checks
# that every file is in one install component, then from that staging folder: builds a consumer
# through the CMake package and through pkg-config, runs both and the installed tool, and checks
# that the library exports only the public API.
set -euo pipefail
build="$1"; src="$2"; work="$3"; libdir="$4"
rm -rf "$work"; mkdir -p "$work"
stage="$work/stage"
case "$libdir" in /*) ;; *) libdir="/usr/$libdir" ;; esac
fail() { echo "packaging: $*"; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for f in include/orvaml/ORVAML.h include/orvaml/ORVAMLVersion.h include/orvaml/ORVAMLSchema.h share/orvaml/orvaml.xsd \
         share/doc/orvaml/LICENSE share/doc/orvaml/CHANGELOG.md; do
  [ -f "$stage/usr/$f" ] || fail "/usr/$f is not installed"
done

# Each installed file is in exactly one component, as the Debian packages take them (debian/rules);
# only the licence and the changelog, which each package carries in its own form, are in none.
all=$(cd "$stage" && find . ! -type d | sort)
parts=""
for component in library development tool python documentation; do
  dir="$work/components/$component"
  DESTDIR="$dir" cmake --install "$build" --prefix /usr --component "$component" >/dev/null
  [ ! -d "$dir" ] || parts+="$(cd "$dir" && find . ! -type d)"$'\n'
done
parts=$(printf '%s' "$parts" | sed '/^$/d' | sort)
twice=$(printf '%s\n' "$parts" | uniq -d)
[ -z "$twice" ] || fail "in more than one component: $twice"
unnamed=$(comm -23 <(printf '%s\n' "$all") <(printf '%s\n' "$parts") | paste -sd' ')
[ "$unnamed" = "./usr/share/doc/orvaml/CHANGELOG.md ./usr/share/doc/orvaml/LICENSE" ] || fail "in no component: $unnamed"
if [ -x "$stage/usr/bin/orvaml" ]; then
  for f in share/man/man1/orvaml.1 share/bash-completion/completions/orvaml; do
    [ -f "$stage/usr/$f" ] || fail "/usr/$f is not installed"
  done
fi

expected="$(cat "$src/tests/packaging/consumer/expected.txt")"
ulimit -c 0
check_consumer() { # ROUTE COMMAND...
  local route="$1" out err; shift
  out=$("$@") || fail "$route consumer failed: $out"
  [ "$out" = "$expected" ] || fail "$route consumer printed: $out"
  # An exception nobody catches still shows its message.
  if err=$("$@" uncaught 2>&1); then fail "$route consumer did not stop on an uncaught exception"; fi
  case "$err" in *"what():  src/SaxHandler:93 - 102 - "*) ;; *) fail "$route uncaught exception shows: $err" ;; esac
}

# The CMake package.
cmake -S "$src/tests/packaging/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$stage/usr" >/dev/null
cmake --build "$work/consumer" >/dev/null
grep -q "orvaml_DIR:PATH=$stage$libdir/cmake/orvaml" "$work/consumer/CMakeCache.txt" || fail "the CMake package was not found in the staging folder"
check_consumer CMake env -u LD_LIBRARY_PATH "$work/consumer/consumer"

# pkg-config: the file names the final folders; the staging root is the sysroot.
export PKG_CONFIG_LIBDIR="$stage$libdir/pkgconfig"
flags=$(PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 PKG_CONFIG_ALLOW_SYSTEM_LIBS=1 pkg-config --cflags --libs orvaml)
[ "$(echo $flags)" = "-I/usr/include/orvaml -I/usr/include -L$libdir -lorvaml" ] || fail "orvaml.pc gives: $flags"
c++ -std=c++17 "$src/tests/packaging/consumer/main.cpp" "$src/tests/packaging/consumer/plain_includes.cpp" \
  $(PKG_CONFIG_SYSROOT_DIR="$stage" pkg-config --cflags --libs orvaml) -o "$work/pc-consumer"
check_consumer pkg-config env LD_LIBRARY_PATH="$stage$libdir" "$work/pc-consumer"

# The installed tool finds the library through its relative RUNPATH alone.
tool="$stage/usr/bin/orvaml"
if [ -x "$tool" ]; then
  runpath=$(readelf -d "$tool" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = "\$ORIGIN/..${libdir#/usr}" ] || fail "the tool's RUNPATH is '$runpath'"
  loaded=$(env -u LD_LIBRARY_PATH ldd "$tool" | awk '/liborvaml\.so/ {print $3}')
  [ "$(realpath "$loaded")" = "$(realpath "$stage$libdir/liborvaml.so")" ] || fail "the tool loads '$loaded'"
  out=$(env -u LD_LIBRARY_PATH "$tool" check "$src/samples/sample.orvaml") || fail "the installed tool failed: $out"
fi

# Exported: the classes and functions the installed headers mark ORVAML_API, with their type
# information, virtual tables and thunks; nothing else (no nested implementation class).
headers="$stage/usr/include/orvaml"
classes=$(grep -ho 'class ORVAML_API [A-Za-z0-9_]*' "$headers"/*.h | awk '{print $3}' | paste -sd'|')
functions=$(grep -h '^ORVAML_API ' "$headers"/*.h | sed -E 's/.*[ *&]([A-Za-z0-9_]+)\(.*/\1/' | paste -sd'|')
public="^((typeinfo|typeinfo name|vtable|VTT) for |(non-)?virtual thunk to )?LUMO::(($classes)(::|$)|($functions)\()"
symbols=$(nm -DC --defined-only "$stage$libdir/liborvaml.so" | awk '$2 != "A"' | cut -d' ' -f3- | sed 's/@.*$//')
outside=$(printf '%s\n' "$symbols" | grep -v -E "$public" || true)
inside_impl=$(printf '%s\n' "$symbols" | grep '::Impl\b' || true)
[ -z "$outside$inside_impl" ] || { printf 'exported outside the public API:\n%s\n%s\n' "$outside" "$inside_impl"; exit 1; }
echo "packaging OK: $(printf '%s\n' "$symbols" | wc -l) exported symbols, all public"
