#!/usr/bin/env bash
# Builds the Windows console edition, build/windows/prozent.exe: one file,
# nothing beside it, for a USB stick or a share.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh g++-mingw-w64-x86-64-posix wine wine64 librsvg2-bin icoutils
cmake --preset windows >/dev/null
cmake --build --preset windows --target prozent
ls -l build/windows/prozent.exe
