#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer it may not see.
# Layers point one way: lesson -> exercise -> console <- platforms (terminal,
# windows, web), console -> numbers, and the terminal and Windows platforms
# -> escape (the renderer) -> console. Files directly in src/ put the program
# together and may include any layer; tests, benchmarks and fuzzers are not
# checked.
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers a layer may include, itself first.
visible() {
  case "$1" in
    cli) echo "cli console" ;;
    numbers) echo "numbers" ;;
    console) echo "console numbers" ;;
    exercise) echo "exercise console numbers" ;;
    lesson) echo "lesson exercise console numbers" ;;
    escape) echo "escape console" ;;
    terminal | windows) echo "$1 escape console" ;;
    web) echo "web console" ;;
    *) return 1 ;;
  esac
}

status=0
for dir in src/*/; do
  layer=$(basename "$dir")
  if ! allowed=$(visible "$layer"); then
    echo "src/$layer: not a known layer; declare what it may include in $0" >&2
    status=1
    continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    header=$(sed -E 's/^[^"]*"([^"]*)".*$/\1/' <<<"${rest#*:}")
    if [[ "$header" == *..* ]]; then
      echo "$file:$line: includes \"$header\" past its own directory" >&2
      status=1
      continue
    fi
    [[ "$header" == */* ]] || continue
    target=${header%%/*}
    [ -d "src/$target" ] || continue
    if [[ " $allowed " != *" $target "* ]]; then
      echo "$file:$line: the $layer layer includes \"$header\" from the $target layer" >&2
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" || true)
done
exit "$status"
