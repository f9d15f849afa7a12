#!/usr/bin/env bash
# Cross-builds liborvaml for 64-bit Windows with Debian's mingw-w64 and, with --test, runs its tests
# under Wine.
#
# The dependencies are built once from Debian's own source packages of the versions the Linux build
# uses (expat, Xerces-C without a network accessor, ICU; GoogleTest from its Debian copy) into a
# cache keyed by those versions, ${ORVAML_WINDOWS_CACHE:-$HOME/.cache/orvaml-windows}/<versions>;
# the header-only libraries (Boost, nlohmann-json, CLI11) are used as Debian ships them.
# The result, ready to zip, is $BUILD_DIR/dist: bin/orvaml.dll and bin/orvaml.exe with the mingw
# runtime DLLs they need, lib/liborvaml.dll.a, include/orvaml and the CMake package.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD_DIR:-build/windows}
jobs=${JOBS:-4}
host=x86_64-w64-mingw32
run_tests=no
[ "${1:-}" = "--test" ] && run_tests=yes
started=$SECONDS
say() { echo "== windows: $* ($((SECONDS - started))s)"; }

# --- Tools of the build machine --------------------------------------------------------------
packages=(g++-mingw-w64-x86-64-posix wine64 dpkg-dev autoconf automake libtool cmake make libboost-dev
          libgtest-dev nlohmann-json3-dev libcli11-dev libxerces-c-dev libexpat1-dev libicu-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- Versions: the source package of each library the Linux build links -----------------------
# The exact Debian revision when the archive still has it, else the newest of the same upstream
# version (a security update of the same release).
installed_source() { dpkg-query -W -f='${source:Package} ${source:Version} ${source:Upstream-Version}\n' "$1"; }
pick_source_version() {
  local name=$1 version=$2 upstream=$3 candidates
  candidates=$(apt-cache showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
  if grep -qxF "$version" <<<"$candidates"; then
    echo "$version"
  else
    awk -v u="$upstream-" 'index($0, u) == 1' <<<"$candidates" | sort -V | tail -1
  fi
}
enable_sources() {
  # Debian's source lines beside its binary ones, once.
  grep -qs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources && return 0
  grep -qs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list && return 0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/orvaml-deb-src.sources >/dev/null
  else # an installation that still lists its archives one line each
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/orvaml-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
}

gcc_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
boost_version=$(dpkg-query -W -f='${Version}' libboost-dev)
gtest_version=$(dpkg-query -W -f='${Version}' libgtest-dev)
read -r expat_pkg expat_ver expat_up < <(installed_source libexpat1-dev)
read -r xerces_pkg xerces_ver xerces_up < <(installed_source libxerces-c-dev)
read -r icu_pkg icu_ver icu_up < <(installed_source libicu-dev)

cache_root=${ORVAML_WINDOWS_CACHE:-$HOME/.cache/orvaml-windows}
# The key names the installed versions; the sources fetched for them are recorded inside.
key="mingw${gcc_version}-expat${expat_ver}-xerces${xerces_ver}-icu${icu_ver}-gtest${gtest_version}-boost${boost_version}"
deps=$cache_root/$key
prefix=$deps/prefix

build_dependencies() {
  enable_sources
  local work=$deps/work
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix"
  local v_expat v_xerces v_icu
  v_expat=$(pick_source_version "$expat_pkg" "$expat_ver" "$expat_up")
  v_xerces=$(pick_source_version "$xerces_pkg" "$xerces_ver" "$xerces_up")
  v_icu=$(pick_source_version "$icu_pkg" "$icu_ver" "$icu_up")
  [ -n "$v_expat" ] && [ -n "$v_xerces" ] && [ -n "$v_icu" ] || { echo "no matching source package" >&2; exit 1; }
  say "sources: expat $v_expat, xerces-c $v_xerces, icu $v_icu"
  (cd "$work" && apt-get source -qq --only-source "$expat_pkg=$v_expat" "$xerces_pkg=$v_xerces" "$icu_pkg=$v_icu" \
     >sources.log 2>&1) || { cat "$work/sources.log" >&2; exit 1; }
  printf 'expat %s\nxerces-c %s\nicu %s\nboost %s\ngoogletest %s\n' "$v_expat" "$v_xerces" "$v_icu" \
    "$boost_version" "$gtest_version" >"$deps/versions.txt"

  local cross=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

  # Configured as Debian configures it (its security fixes expect the autotools configuration).
  say "expat"
  (cd "$work/expat-$expat_up/expat" && autoreconf -fi >autoreconf.log 2>&1 &&
     ./configure --host=$host CC=$host-gcc-posix --prefix="$prefix" --disable-shared --enable-static \
       --without-xmlwf --without-examples --without-tests --without-docbook >configure.log 2>&1 &&
     make -j "$jobs" >make.log 2>&1 && make install >install.log 2>&1) ||
    { tail -n 30 "$work/expat-$expat_up/expat/"*.log >&2; exit 1; }

  # ICU cross-builds against a build of its own tools for this machine.
  say "icu (tools for the build machine)"
  local icu_src=$work/icu-$icu_up/source
  mkdir -p "$work/icu-native" "$work/icu-cross/lib" "$work/icu-cross/bin"
  (cd "$work/icu-native" && "$icu_src/configure" CC=gcc CXX=g++ --disable-tests --disable-samples --disable-extras \
     --disable-icuio --disable-layoutex >configure.log 2>&1 && make -j "$jobs" >make.log 2>&1) ||
    { tail -n 30 "$work/icu-native/"*.log >&2; exit 1; }
  # Only the common library and the data: the library converts, nothing more. The archives get
  # the names CMake looks for (ICU's installation puts an "s" before static ones and the data
  # archive where Windows DLLs go).
  say "icu"
  mkdir -p "$prefix/bin" "$prefix/lib"
  (cd "$work/icu-cross" && "$icu_src/configure" --host=$host CC=$host-gcc-posix CXX=$host-g++-posix \
     --with-cross-build="$work/icu-native" --prefix="$prefix" --enable-static --disable-shared \
     --with-data-packaging=static --disable-tests --disable-samples --disable-extras --disable-icuio \
     --disable-layoutex --disable-tools >configure.log 2>&1 &&
     make -j "$jobs" -C common >make.log 2>&1 && make -j "$jobs" -C data >>make.log 2>&1 &&
     make -C common install >install.log 2>&1 && make -C data install >>install.log 2>&1) ||
    { tail -n 30 "$work/icu-cross/"*.log >&2; exit 1; }
  mv "$prefix/bin/sicudt.a" "$prefix/lib/libicudt.a"
  mv "$prefix/lib/libsicuuc.a" "$prefix/lib/libicuuc.a"

  say "xerces-c"
  cmake -S "$work/xerces-c-$xerces_up" -B "$work/xerces-build" "${cross[@]}" -Dnetwork=OFF -Dtranscoder=icu \
    -Dmessage-loader=inmemory -DCMAKE_CXX_FLAGS=-DU_STATIC_IMPLEMENTATION >/dev/null
  # The library alone: its tests and samples are no part of what is shipped.
  cmake --build "$work/xerces-build" -j "$jobs" --target xerces-c >/dev/null
  cmake --install "$work/xerces-build/src" >/dev/null

  say "googletest"
  cmake -S /usr/src/googletest -B "$work/gtest-build" "${cross[@]}" >/dev/null
  cmake --build "$work/gtest-build" -j "$jobs" --target install >/dev/null

  # Header-only libraries as Debian ships them; their CMake packages find the headers relative to
  # themselves.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/boost /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"

  rm -rf "$work"
  touch "$deps/complete"
}

# One build of the dependencies at a time: a second run of the script waits for the first one's
# cache rather than deleting its half-built folder.
mkdir -p "$cache_root"
exec 9>"$deps.lock"
flock 9
if [ -f "$deps/complete" ]; then
  say "dependencies from the cache $deps"
else
  say "building the dependencies into $deps"
  build_dependencies
  say "dependencies built"
fi
exec 9>&-

# How the library's build finds the cached dependencies: static archives, whose headers must not
# ask for DLL imports (Xerces's own header says so itself), and ICU's data archive after
# everything that needs it.
mkdir -p "$build" # a fresh checkout has no build folder yet
cat >"$build/deps.cmake" <<CACHE
set(CMAKE_PREFIX_PATH "$prefix" CACHE PATH "")
set(CMAKE_CXX_FLAGS "-DXML_STATIC -DU_STATIC_IMPLEMENTATION" CACHE STRING "")
set(CMAKE_CXX_STANDARD_LIBRARIES "$prefix/lib/libicudt.a -lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -luuid -lcomdlg32 -ladvapi32" CACHE STRING "")
CACHE

say "configuring $build"
dist=$root/$build/dist
cmake -S . -B "$build" -C "$build/deps.cmake" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dist" -DORVAML_WERROR=ON -DORVAML_BUILD_TESTS=ON -DORVAML_BUILD_PYTHON=OFF \
  -DORVAML_BUILD_DOCS=OFF -DORVAML_BUILD_BENCHMARKS=OFF -DORVAML_BUILD_EXAMPLES=OFF ${CMAKE_ARGS:-} >/dev/null
say "building"
cmake --build "$build" -j "$jobs"
rm -rf "$dist"
cmake --install "$build" >/dev/null
# The mingw runtime DLLs the library and the tool use, beside them.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  found=$($host-g++-posix -print-file-name=$dll)
  [ -f "$found" ] || found=/usr/$host/lib/$dll
  cp "$found" "$dist/bin/"
  $host-strip --strip-unneeded "$dist/bin/$dll" # Debian's copies carry their debugging sections
done
say "built $dist"

[ "$run_tests" = yes ] || exit 0

# --- Under Wine: headless, in a throw-away prefix, every step bounded ---------------------------
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/orvaml-wine.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all DISPLAY= WAYLAND_DISPLAY= WINEDLLOVERRIDES="mscoree,mshtml="
# The runtime DLLs for the test binary, which links the library statically.
export WINEPATH="Z:$(tr / '\\' <<<"$dist/bin")"
finish() {
  timeout 30 "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT
say "wine prefix $WINEPREFIX"
timeout 300 "$wine" wineboot --init >/dev/null 2>&1
timeout 60 "$wineserver" -w || true

say "unit tests under wine"
# Run from the source folder, whose paths the tests name.
tests_log=$root/$build/tests-wine.log
set +e
timeout 600 "$wine" "$root/$build/tests/orvaml_tests.exe" --gtest_color=no >"$tests_log" 2>&1
tests_status=$?
set -e
# The summary, and each skipped test with its reason (the line GoogleTest prints before it).
awk '/^\[==========\] [0-9]+ tests? from .* ran/ || /^\[  (PASSED|FAILED)  \]/ || /^\[  SKIPPED \] [0-9]+ tests?,/ { print }
     /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ { print "skipped: " $4 ": " previous }
     { previous = $0 }' <(tr -d '\r' <"$tests_log")
[ "$tests_status" -eq 0 ] || { tail -50 "$tests_log"; echo "== windows: unit tests failed ($tests_status)" >&2; exit 1; }

# Again with every parse starting at expat, as the Linux test command runs them (the tool's tests
# are skipped here anyway).
say "unit tests under wine without the scanner"
set +e
ORVAML_TEST_WITHOUT_SCANNER=1 timeout 600 "$wine" "$root/$build/tests/orvaml_tests.exe" --gtest_color=no \
  --gtest_filter=-Tool* >"$tests_log.without-scanner" 2>&1
tests_status=$?
set -e
tr -d '\r' <"$tests_log.without-scanner" | grep -E '^\[  (PASSED|FAILED)  \]|^\[  SKIPPED \] [0-9]+ tests?,' || true
[ "$tests_status" -eq 0 ] || { tail -50 "$tests_log.without-scanner"; echo "== windows: unit tests without the scanner failed ($tests_status)" >&2; exit 1; }

# A program of another project, built against the folder alone, uses the DLL: strings and
# exceptions cross between the two.
say "a consumer of the installed package under wine"
cmake -S tests/packaging/consumer -B "$build/consumer" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$dist;$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/consumer" >/dev/null
grep -q "orvaml_DIR:PATH=$dist/" "$build/consumer/CMakeCache.txt" || { echo "the package was not found in $dist" >&2; exit 1; }
consumer_out=$(timeout 120 "$wine" "$root/$build/consumer/consumer.exe" | tr -d '\r')
consumer_expected=$(cat tests/packaging/consumer/expected.txt)
[ "$consumer_out" = "$consumer_expected" ] || { echo "the consumer printed: $consumer_out" >&2; exit 1; }
echo "consumer: OK"

# The tool gives the bytes the Linux tool gives.
linux_tool=${LINUX_TOOL:-$root/build/test/tools/orvaml}
[ -x "$linux_tool" ] || { echo "no Linux tool at $linux_tool (build the Linux tree first or set LINUX_TOOL)" >&2; exit 1; }
say "the tool under wine against $linux_tool"
out=$root/$build/tool-check
rm -rf "$out" && mkdir -p "$out"
compare() {
  local name=$1; shift
  # The exit status is part of what is compared: the same words with another status differ.
  local status=0
  (cd "$root" && ALLUSERSPROFILE="$out/no-profile" "$linux_tool" "$@" >"$out/$name.linux" 2>&1) || status=$?
  echo "$status" >"$out/$name.linux.status"
  status=0
  (cd "$root" && LC_ALL=C.UTF-8 timeout 120 "$wine" "$dist/bin/orvaml.exe" "$@" >"$out/$name.windows" 2>&1) || status=$?
  echo "$status" >"$out/$name.windows.status"
  if cmp -s "$out/$name.linux" "$out/$name.windows" && cmp -s "$out/$name.linux.status" "$out/$name.windows.status"; then
    echo "same bytes: orvaml $* ($(wc -c <"$out/$name.linux") bytes, exit status $status)"
  else
    echo "differs: orvaml $* (exit status $(cat "$out/$name.linux.status") on Linux, $status under wine)" >&2
    diff "$out/$name.linux" "$out/$name.windows" | head -20 >&2
    return 1
  fi
}
compare check check samples/sample.orvaml
compare format format samples/sample.orvaml
compare merge merge examples/data/project.orvaml examples/data/extraction.orvaml -o -
# A failure: the same message and exit status.
compare check-missing check samples/no-such-file.orvaml
# A file name beyond ASCII, written and read back by the tool.
named="$build/tool-check/$(printf 'caf\xc3\xa9-\xe6\x97\xa5\xe6\x9c\xac.orvaml')"
compare format-named format samples/sample.orvaml -o "$named"
compare check-named check "$named"
say "windows build and tests passed"
