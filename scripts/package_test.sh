#!/usr/bin/env bash
# Tests the Debian package as a user gets it: built, checked by lintian, its
# contents and cmake --install with DESTDIR, installed, the installed program
# asked for its version and taken through whole lessons in a pseudo-terminal,
# its manual page shown, and removed again. As root (CI) the package goes into
# the system through apt-get and out again; otherwise it is unpacked into a
# scratch root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dpkg-dev file lintian man-db groff-base desktop-file-utils
scripts/package.sh
# The end-to-end tests of the default build drive the installed program.
scripts/configure.sh default
cmake --build --preset default --target terminal_end_to_end_tests

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)"
deb="$PWD/build/package/prozent_${version}_$(dpkg --print-architecture).deb"
scratch="$(mktemp -d)"
installed=""
cleanup() {
  if [ -n "$installed" ]; then
    apt-get remove -y -qq -o DPkg::Lock::Timeout=600 prozent </dev/null >/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

echo "== lintian"
# The package keeps no warning: any new one fails here.
lintian --fail-on error,warning "$deb"

echo "== contents"
expected="./usr/bin/prozent
./usr/share/applications/prozent.desktop
./usr/share/doc/prozent/README
./usr/share/doc/prozent/changelog.gz
./usr/share/doc/prozent/copyright
./usr/share/icons/hicolor/scalable/apps/prozent.svg
./usr/share/lintian/overrides/prozent
./usr/share/man/man6/prozent.6.gz"
contents="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)"
[ "$contents" = "$expected" ] || fail "the package holds"$'\n'"$contents"$'\n'"instead of"$'\n'"$expected"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no dependencies computed"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/prozent >"$scratch/prozent"
! readelf -S "$scratch/prozent" | grep -q -e '\.comment' -e '\.debug' || fail "the program is not stripped"
# What would make two builds of the same sources differ: the build's paths
# and times.
! grep -q -a -F "$PWD" "$scratch/prozent" || fail "the program names the directory it was built in"
changelog_date="$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)"
other_dates="$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -t --full-time -v | awk '{print $4 "T" $5}' | sort -u |
  grep -v -x "$(date -u -d "@$changelog_date" +%Y-%m-%dT%H:%M:%S)" || true)"
[ -z "$other_dates" ] || fail "files in the package dated other than the changelog: $other_dates"

echo "== cmake --install with DESTDIR"
DESTDIR="$scratch/destdir" cmake --install build/package --prefix /opt/prozent >/dev/null
for file in bin/prozent share/man/man6/prozent.6.gz share/doc/prozent/README share/doc/prozent/copyright share/doc/prozent/changelog.gz \
  share/applications/prozent.desktop share/icons/hicolor/scalable/apps/prozent.svg; do
  [ -f "$scratch/destdir/opt/prozent/$file" ] || fail "cmake --install left out $file"
done

echo "== install"
if [ "$(id -u)" -eq 0 ]; then
  # One install at a time: test runs on one machine share the system.
  exec 9>/run/lock/prozent-package-test.lock
  flock 9
  installed=yes
  apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$deb" </dev/null >/dev/null
  root=""
  [ "$(command -v prozent)" = /usr/bin/prozent ] || fail "prozent is not /usr/bin/prozent on the PATH"
  [ "$(man -w prozent)" = /usr/share/man/man6/prozent.6.gz ] || fail "man does not find prozent(6)"
else
  root="$scratch/root"
  dpkg -x "$deb" "$root"
fi
program="$root/usr/bin/prozent"
[ "$("$program" --version)" = "prozent $version" ] || fail "$program --version: $("$program" --version)"

echo "== menu entry"
entry="$root/usr/share/applications/prozent.desktop"
report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx 'Terminal=true' "$entry" || fail "the menu entry does not open a terminal"
[ "$(sed -n 's/^Exec=//p' "$entry")" = prozent ] || fail "the menu entry starts another command"

echo "== lessons in a pseudo-terminal"
PROZENT_PROGRAM="$program" build/default/tests/terminal/terminal_end_to_end_tests \
  --gtest_filter=-JobControlTest.*
PROZENT_PROGRAM="$program" tests/scripts/job_control_once_more.sh \
  build/default/tests/terminal/terminal_end_to_end_tests --gtest_filter=JobControlTest.*

echo "== manual page"
page="$root/usr/share/man/man6/prozent.6.gz"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$scratch/page.txt")"
[ -z "$warnings" ] || fail "man -l warns: $warnings"
grep -q '^BEZEICHNUNG' "$scratch/page.txt" || fail "the page does not render"
! grep -q '‐$' "$scratch/page.txt" || fail "the page hyphenates German words by English rules"
grep -q "^prozent $version " "$scratch/page.txt" || fail "the page names another version"
warnings="$(zcat "$page" | groff -ww -z -man -Tutf8 2>&1)"
[ -z "$warnings" ] || fail "groff warns: $warnings"

if [ -n "$installed" ]; then
  echo "== remove"
  apt-get remove -y -qq -o DPkg::Lock::Timeout=600 prozent </dev/null >/dev/null
  installed=""
  [ ! -e /usr/bin/prozent ] && [ ! -e /usr/share/man/man6/prozent.6.gz ] || fail "files left after removal"
  [ "$(dpkg-query -W -f='${db:Status-Status}' prozent 2>/dev/null || true)" != installed ] ||
    fail "still installed after removal"
fi
echo "package test: $(basename "$deb") passed"
