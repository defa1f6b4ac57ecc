#!/usr/bin/env bash
# Configures a preset (default: default). A build directory left by a copied
# or moved checkout belongs to another source directory, which CMake refuses:
# its cache is dropped first, and the build starts afresh.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
cache="build/$preset/CMakeCache.txt"
if [ -f "$cache" ]; then
  home="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")"
  if [ "$home" != "$(pwd -P)" ] && [ "$home" != "$(pwd)" ]; then
    echo "build/$preset belongs to $home: configuring afresh"
    rm -rf "build/$preset/CMakeCache.txt" "build/$preset/CMakeFiles"
  fi
fi
cmake --preset "$preset" >/dev/null
