#!/usr/bin/env bash
# Installs what building liborvaml needs on Debian, only where it is missing: the library and the
# tool; with --tests also what the test command, CI and the Debian packages need.
set -euo pipefail
packages=(cmake g++ make pkg-config libxerces-c-dev libexpat1-dev libicu-dev libboost-dev libcli11-dev nlohmann-json3-dev)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libbenchmark-dev libpugixml-dev libxml2-utils pybind11-dev python3-dev python3-pytest
             clang libclang-rt-14-dev doxygen man-db bash-completion dpkg-dev debhelper dh-python lintian
             python3-setuptools python3-wheel python3-build python3-venv python3-mypy python3-dask
             python3-distributed python3-lxml
             g++-mingw-w64-x86-64-posix wine64 autoconf automake libtool) # the last line: build-windows.sh
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
