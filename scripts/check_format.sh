#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format 14
# makes of it under .clang-format; names each such file. With --fix, formats
# them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang-format-14

mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
if [ "${1:-}" = "--fix" ]; then
  clang-format-14 -i "${files[@]}"
  exit 0
fi
clang-format-14 --dry-run --Werror "${files[@]}"
