#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time:
#   scripts/fuzz.sh [seconds] [fuzzer...]          seconds per fuzzer (default 20)
#   scripts/fuzz.sh --total seconds [fuzzer...]    a total budget, shared evenly
# Names pick fuzzers (default: all). A crash fails the run and leaves its
# input under build/fuzz/artifacts/; put it into fuzz/corpus/<fuzzer>/ and
# every build's corpus replay test keeps it.
# What a run finds is kept between runs on this machine, beside the build
# (PROZENT_FUZZ_CORPUS, default ~/.cache/prozent/fuzz/<fuzzer>), so many
# short runs add up to a long one; the seeds in fuzz/corpus/ are read too.
# The lesson fuzzer spends half its time on inputs of up to 400 bytes: left
# to itself libFuzzer grows its length limit only slowly (it stayed at 27
# bytes for a whole run), so that half starts at the full length.
set -euo pipefail
cd "$(dirname "$0")/.."
total=""
if [[ "${1:-}" == --total ]]; then
  total="${2:?--total needs seconds}"
  shift 2
  seconds=0
else
  seconds="${1:-20}"
  shift $(($# > 0 ? 1 : 0))
fi
scripts/setup.sh
scripts/configure.sh fuzz
cmake --build --preset fuzz -j 2

if [[ -n "${PROZENT_FUZZ_CORPUS:-}" ]]; then
  corpora="$PROZENT_FUZZ_CORPUS"
elif [[ -n "${XDG_CACHE_HOME:-}${HOME:-}" ]]; then
  corpora="${XDG_CACHE_HOME:-$HOME/.cache}/prozent/fuzz"
else
  corpora=build/fuzz/corpus
fi
mkdir -p build/fuzz/artifacts
status=0
names=("$@")
if ((${#names[@]} == 0)); then
  for fuzzer in build/fuzz/fuzz/*_fuzzer; do names+=("$(basename "$fuzzer" _fuzzer)"); done
fi
if [[ -n "$total" ]]; then
  seconds=$((total / ${#names[@]}))
  ((seconds > 0)) || seconds=1
fi
# One run of fuzzer $1 for $2 seconds, with further libFuzzer options; says
# how many inputs ran and the coverage (edges, features) and corpus at its end.
fuzz() {
  local name="$1" time="$2"
  shift 2
  local fuzzer="build/fuzz/fuzz/${name}_fuzzer"
  local work="$corpora/$name"
  local log="build/fuzz/$name.log"
  mkdir -p "$work" "fuzz/corpus/$name"
  if "$fuzzer" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 "$@" \
      -artifact_prefix="build/fuzz/artifacts/$name-" -print_final_stats=1 \
      "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    local runs last
    runs=$(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    echo "$name $*: $runs runs in ${time} s, no crash;" \
      "cov $(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")," \
      "ft $(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")," \
      "corpus $(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$last") in $work"
  else
    echo "$name $*: FAILED"
    grep -E 'invariant violated|ERROR:|SUMMARY:|Test unit written' "$log" || tail -n 30 "$log"
    status=1
  fi
}

# One fuzzer's runs, its summary lines in build/fuzz/<name>.result; fails
# when any of its runs failed.
fuzz_all() {
  local name="$1"
  status=0
  if [[ "$name" == lesson ]] && ((seconds >= 2)); then
    fuzz "$name" $((seconds - seconds / 2))
    fuzz "$name" $((seconds / 2)) -max_len=400 -len_control=0
  else
    fuzz "$name" "$seconds"
  fi
  return "$status"
}

# Each fuzzer is single-threaded: run as many side by side as there are
# cores, and print their summaries in order once all are done.
jobs_at_once="$(nproc)"
for name in "${names[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs_at_once)); do wait -n || true; done
  {
    if fuzz_all "$name" >"build/fuzz/$name.result" 2>&1; then result=0; else result=1; fi
    echo "$result" >"build/fuzz/$name.status"
  } &
done
wait
for name in "${names[@]}"; do
  cat "build/fuzz/$name.result"
  [[ "$(cat "build/fuzz/$name.status")" == 0 ]] || status=1
done
exit "$status"
