#!/usr/bin/env bash
# The Windows edition's figures: the size of prozent.exe and the DLLs it
# imports, then CPU while it waits for a key, the pacing of its pauses, key
# to echo and a typed flood at the name prompt, under wine in a
# pseudo-terminal, with the process benchmarks of the bench build. Run it on an otherwise quiet
# machine; wine's start-up makes each run take a few seconds longer than the
# native program's.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
scripts/windows.sh >/dev/null
scripts/setup.sh
scripts/configure.sh bench
cmake --build --preset bench --target waiting_bench pacing_bench echo_latency_bench flood_bench

exe=build/windows/prozent.exe
echo "size of $exe: $(stat -c %s "$exe") bytes"
echo "DLLs it imports:"
x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: /  /p'
echo "files beside it: $(find "$(dirname "$exe")" -maxdepth 1 -iname '*.dll' | wc -l) DLL(s)"

build/bench/bench/waiting_bench build/windows/prozent_under_wine.sh "$runs"
build/bench/bench/pacing_bench build/windows/prozent_under_wine.sh "$runs"
build/bench/bench/echo_latency_bench build/windows/prozent_under_wine.sh
build/bench/bench/flood_bench build/windows/prozent_under_wine.sh 1
