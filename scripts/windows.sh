#!/usr/bin/env bash
# Builds the Windows console edition, build/windows/prozent.exe: one file,
# nothing beside it, for a USB stick or a share.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/windows_setup.sh
scripts/configure.sh windows
cmake --build --preset windows --target prozent
ls -l build/windows/prozent.exe
