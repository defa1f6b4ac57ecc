#!/usr/bin/env bash
# Builds the benchmarks and runs them all: output bytes against ncurses,
# waiting, pacing and start-up of the real program in a pseudo-terminal.
# Takes about two and a half minutes; run it on an otherwise quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/configure.sh bench
cmake --build --preset bench -j 2
build/bench/bench/output_bytes_bench
build/bench/bench/waiting_bench
build/bench/bench/pacing_bench
build/bench/bench/startup_bench
build/bench/bench/echo_latency_bench
