#!/usr/bin/env bash
# Runs prozent.exe (the argument) under wine in a pseudo-terminal as a pupil
# would use it. The driver is a program of the host build, built here when
# it is missing or out of date.
set -euo pipefail
exe="$(realpath "$1")"
cd "$(dirname "$0")/.."
[ -f build/default/build.ninja ] || scripts/configure.sh default
cmake --build --preset default --target lesson_under_wine_tests >/dev/null
PROZENT_WINDOWS_EXE="$exe" exec build/default/tests/windows/end_to_end/lesson_under_wine_tests
