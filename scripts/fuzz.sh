#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time (seconds,
# default 20). A crash stops the run and leaves its input under
# build/fuzz/artifacts/; put it into fuzz/corpus/<target>/ and every build's
# corpus replay test keeps it as a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 2

mkdir -p build/fuzz/artifacts
status=0
for fuzzer in build/fuzz/fuzz/*_fuzzer; do
  name="$(basename "$fuzzer" _fuzzer)"
  work="build/fuzz/corpus/$name"
  log="build/fuzz/$name.log"
  mkdir -p "$work" "fuzz/corpus/$name"
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build/fuzz/artifacts/$name-" -print_final_stats=1 \
      "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$name: $(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${seconds} s, no crash"
  else
    echo "$name: FAILED"
    grep -E 'invariant violated|ERROR:|SUMMARY:|Test unit written' "$log" || tail -n 30 "$log"
    status=1
  fi
done
exit "$status"
