#!/usr/bin/env bash
# Sets up, builds and runs all tests of every edition; a preset as argument
# ("default", "sanitize", "windows") runs only that one. The Windows edition
# is cross-built and its tests run under wine, the whole lesson in a
# pseudo-terminal among them (which needs the default build's driver).
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
((${#presets[@]})) || presets=(default windows)

for preset in "${presets[@]}"; do
  echo "== $preset"
  if [ "$preset" = windows ]; then
    scripts/setup.sh windows
  else
    scripts/setup.sh
  fi
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
