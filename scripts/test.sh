#!/usr/bin/env bash
# Sets up, builds and runs all tests: without an argument every stage but the
# sanitizer build, else one: a preset ("default", "sanitize", "windows",
# "web"), "package" (the Debian package, installed and run) or "a11y" (a
# lesson worked with a real screen reader, Orca, in Firefox ESR, on the web
# preset's build). The Windows edition is cross-built and its tests run
# under wine, the whole lesson in a pseudo-terminal among them
# (driven by a program of the default build); the browser edition's unit
# suites run under node and the page in Chromium, Firefox ESR and WebKitGTK.
set -euo pipefail
cd "$(dirname "$0")/.."

run_preset() {
  if [ "$1" = windows ]; then
    scripts/windows_setup.sh
  elif [ "$1" = web ]; then
    scripts/web_setup.sh
  else
    scripts/setup.sh
  fi
  scripts/configure.sh "$1"
  cmake --build --preset "$1"
  ctest --preset "$1" -j "$(nproc)"
}

case "${1:-}" in
  "")
    run_preset default
    scripts/package_test.sh
    run_preset windows
    run_preset web
    scripts/a11y_test.sh
    ;;
  package) scripts/package_test.sh ;;
  a11y) scripts/a11y_test.sh ;;
  *) run_preset "$1" ;;
esac
