#!/usr/bin/env bash
# Builds the Debian packages from a clean copy of the source tree, runs lintian on them (an error
# fails), installs them on this machine, checks what a user of each would do first, and purges
# them again. Needs root (apt-get); the packages must not be installed already.
set -euo pipefail
cd "$(dirname "$0")/.."
src="$PWD"
work="$src/${DEBS_DIR:-build/debs}"
jobs="${JOBS:-$(nproc)}"
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
packages=(liborvaml18 liborvaml-dev orvaml python3-orvaml liborvaml-doc)
fail() { echo "debs: $*" >&2; exit 1; }
trap 'echo "debs: line $LINENO failed" >&2' ERR

# One run at a time on a machine: another run's install or purge would change what this one checks.
exec 9>/run/lock/liborvaml-test-debs.lock
flock -n 9 || { echo "debs: waiting for another run of test-debs.sh to end" >&2; flock 9; }

for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    fail "$p is installed already; purge it first"
  fi
done

# The tracked and new files of the work tree, without anything a build left behind.
rm -rf "$work"
mkdir -p "$work/liborvaml-$version"
git ls-files -z --cached --others --exclude-standard | tar --null -T - --ignore-failed-read -cf - 2>/dev/null \
  | tar -xf - -C "$work/liborvaml-$version"
start=$SECONDS
(cd "$work/liborvaml-$version" && DEB_BUILD_OPTIONS="parallel=$jobs noautodbgsym" dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) \
  || { tail -40 "$work/build.log"; fail "dpkg-buildpackage failed (log: $work/build.log)"; }
echo "built in $((SECONDS - start)) s:"
(cd "$work" && for deb in *.deb; do echo "  $deb"; done)

changes=("$work"/liborvaml_"$version"_*.changes)
lintian --fail-on error "${changes[@]}" | tee "$work/lintian.log" || fail "lintian found errors"

installed=0
purge() {
  [ "$installed" = 1 ] || return 0
  installed=0
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "${packages[@]}" >/dev/null
}
trap purge EXIT
installed=1
(cd "$work" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
   -o DPkg::Lock::Timeout=300 ./*.deb >"$work/install.log" 2>&1) || { cat "$work/install.log"; fail "apt-get install failed"; }

# Everything below runs from the installed files alone.
unset LD_LIBRARY_PATH PYTHONPATH PKG_CONFIG_PATH PKG_CONFIG_LIBDIR CMAKE_PREFIX_PATH
check="$work/check"
mkdir -p "$check"
expected="$(cat "$src/tests/packaging/consumer/expected.txt")"

[ "$(command -v orvaml)" = /usr/bin/orvaml ] || fail "orvaml is found at $(command -v orvaml)"
[ "$(orvaml --version)" = "orvaml ${version%%-*}" ] || fail "orvaml --version says: $(orvaml --version)"
[ "$(orvaml check "$src/samples/sample.orvaml")" = "$src/samples/sample.orvaml: OK" ] || fail "orvaml check failed"
orvaml check --strict --quiet "$src/samples/sample.orvaml" || fail "orvaml check --strict failed"
page=$(man -w orvaml) || fail "man finds no page for orvaml"
[ "$page" = /usr/share/man/man1/orvaml.1.gz ] || fail "man orvaml finds $page"
MANWIDTH=80 man orvaml 2>&1 | grep -q -- '--quiet' || fail "man orvaml does not show the page"
# The loader answers 124 when it found a completion.
complete=$(bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader orvaml; complete -p orvaml')
[ "$complete" = "complete -F _orvaml orvaml" ] || fail "bash-completion loads: $complete"
[ -f /usr/share/orvaml/orvaml.xsd ] || fail "the schema is not installed"
[ -f /usr/share/doc/liborvaml-doc/html/index.html ] || fail "the reference is not installed"

libs=$(pkg-config --libs orvaml)
[ "$(echo $libs)" = "-lorvaml" ] || fail "pkg-config --libs orvaml gives: $libs"
c++ -std=c++17 "$src/tests/packaging/consumer/main.cpp" "$src/tests/packaging/consumer/plain_includes.cpp" \
  $(pkg-config --cflags --libs orvaml) -o "$check/pc-consumer"
[ "$("$check/pc-consumer")" = "$expected" ] || fail "the pkg-config consumer printed: $("$check/pc-consumer")"

cmake -S "$src/tests/packaging/consumer" -B "$check/cmake" >/dev/null
cmake --build "$check/cmake" >/dev/null
grep -q "orvaml_DIR:PATH=/usr/lib/.*/cmake/orvaml" "$check/cmake/CMakeCache.txt" || fail "CMake found another orvaml package"
[ "$("$check/cmake/consumer")" = "$expected" ] || fail "the CMake consumer printed: $("$check/cmake/consumer")"

module=$(cd / && /usr/bin/python3 -c 'import orvaml, sys
doc = orvaml.parse_file(sys.argv[1])
print(orvaml.__file__, len(doc.text_model.lex_groups) > 0)' "$src/samples/sample.orvaml") || fail "python3 cannot use orvaml"
case "$module" in /usr/lib/python3/dist-packages/*" True") ;; *) fail "python3 imports: $module" ;; esac

purge
for p in "${packages[@]}"; do
  ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q installed || fail "$p is still installed"
done
[ ! -e /usr/include/orvaml ] && [ ! -e /usr/bin/orvaml ] || fail "files are left after the purge"
echo "debs OK: ${packages[*]} built, installed, used and purged"
