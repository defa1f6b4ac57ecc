#!/usr/bin/env bash
# Builds the Debian package: build/package/prozent_<version>_<arch>.deb, the
# program built as Debian hardens it, stripped, with its manual page,
# copyright and changelog, and the libraries it needs as dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file find the dependencies.
scripts/setup.sh dpkg-dev file
scripts/configure.sh package
cmake --build --preset package
cpack --preset package >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)"
deb="build/package/prozent_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"
