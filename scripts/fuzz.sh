#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time (seconds,
# default 20); names after the time pick fuzzers (default: all). A crash
# fails the run and leaves its input under build/fuzz/artifacts/; put it into
# fuzz/corpus/<fuzzer>/ and every build's corpus replay test keeps it.
# The lesson fuzzer spends half its time on inputs of up to 400 bytes: left
# to itself it never grows them past a few dozen, too few for a long lesson.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift $(($# > 0 ? 1 : 0))
scripts/setup.sh
scripts/configure.sh fuzz
cmake --build --preset fuzz -j 2

mkdir -p build/fuzz/artifacts
status=0
names=("$@")
if ((${#names[@]} == 0)); then
  for fuzzer in build/fuzz/fuzz/*_fuzzer; do names+=("$(basename "$fuzzer" _fuzzer)"); done
fi
# One run of fuzzer $1 for $2 seconds, with further libFuzzer options.
fuzz() {
  local name="$1" time="$2"
  shift 2
  local fuzzer="build/fuzz/fuzz/${name}_fuzzer"
  local work="build/fuzz/corpus/$name"
  local log="build/fuzz/$name.log"
  mkdir -p "$work" "fuzz/corpus/$name"
  if "$fuzzer" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 "$@" \
      -artifact_prefix="build/fuzz/artifacts/$name-" -print_final_stats=1 \
      "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$name $*: $(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${time} s, no crash"
  else
    echo "$name $*: FAILED"
    grep -E 'invariant violated|ERROR:|SUMMARY:|Test unit written' "$log" || tail -n 30 "$log"
    status=1
  fi
}

for name in "${names[@]}"; do
  if [[ "$name" == lesson ]] && ((seconds >= 2)); then
    fuzz "$name" $((seconds - seconds / 2))
    fuzz "$name" $((seconds / 2)) -max_len=400
  else
    fuzz "$name" "$seconds"
  fi
done
exit "$status"
