#!/usr/bin/env bash
# Sets up, builds and runs all tests: without an argument every stage, else
# one: a preset ("default", "sanitize", "web": the browser edition's unit
# suites under node and the page in headless Chromium; not yet in the full
# run while the unit suites of the real type do not build with em++) or
# "package" (the Debian package, installed and run).
set -euo pipefail
cd "$(dirname "$0")/.."

run_preset() {
  if [ "$1" = web ]; then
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
    ;;
  package) scripts/package_test.sh ;;
  *) run_preset "$1" ;;
esac
