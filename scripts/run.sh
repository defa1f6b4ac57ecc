#!/usr/bin/env bash
# Sets up, builds and starts the lesson in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/configure.sh default
cmake --build --preset default --target prozent
exec build/default/src/prozent
