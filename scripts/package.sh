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
# Every date in the package is the changelog's, so the same sources give the
# same package wherever and whenever they are built.
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)}"
export SOURCE_DATE_EPOCH
cpack --preset package >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)"
deb="build/package/prozent_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"
