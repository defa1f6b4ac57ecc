#!/usr/bin/env bash
# Sets up, builds and runs all tests: without an argument every stage, else
# one: a preset ("default", "sanitize") or "package" (the Debian package,
# installed and run).
set -euo pipefail
cd "$(dirname "$0")/.."

run_preset() {
  scripts/setup.sh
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
