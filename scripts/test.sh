#!/usr/bin/env bash
# Sets up, builds and runs all tests (pass "sanitize" for the sanitizer build).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/setup.sh
scripts/configure.sh "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
