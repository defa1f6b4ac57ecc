#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the program's code
# of the terminal edition (the compile commands of the default preset); any
# finding fails the run. A few minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang-tidy
scripts/configure.sh default
cmake --build --preset default
log="build/default/clang-tidy.log"
run-clang-tidy -quiet -p build/default -j "$(nproc)" \
  'src/(cli|console|exercise|lesson|terminal)/.*\.cpp$|src/main\.cpp$' >"$log" 2>&1
if grep -E '(warning|error):' "$log"; then
  echo "clang-tidy found the above (whole output in $log)"
  exit 1
fi
echo "clang-tidy: no findings"
