#!/usr/bin/env bash
# Sets up, builds and runs all tests of every edition: the terminal's
# (default preset) and the browser's (web). A preset name runs one:
# "sanitize" for the sanitizer build, "web" for the browser edition (unit
# suites under node, the page in headless Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."

run_preset() {
  local preset="$1"
  if [ "$preset" = web ]; then
    scripts/setup.sh web
  else
    scripts/setup.sh
  fi
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
}

if (($# == 0)); then
  run_preset default
  run_preset web
else
  run_preset "$1"
fi
