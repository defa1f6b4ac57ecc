#!/usr/bin/env bash
# Sets up, builds and runs all tests: without an argument every stage, else
# one: a preset ("default", "sanitize", "web": the browser edition's unit
# suites under node and the page in headless Chromium) or "package" (the
# Debian package, installed and run).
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
    run_preset web
    ;;
  package) scripts/package_test.sh ;;
  *) run_preset "$1" ;;
esac
