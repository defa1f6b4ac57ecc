#!/usr/bin/env bash
# Installs what the Windows edition needs beside the common packages: the
# mingw-w64 cross compiler, wine to run its tests, and what renders its icon.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh g++-mingw-w64-x86-64-posix wine wine64 librsvg2-bin icoutils
