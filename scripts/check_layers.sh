#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer it may not see,
# naming the file and line. Layers point one way: record -> lesson ->
# exercise -> console <- platforms (terminal, windows, web), console ->
# numbers, and the terminal and Windows platforms -> escape (the renderer)
# -> console; the renderer sees no terminal device. Files directly in src/
# put the program together and may include any layer; tests, benchmarks and
# fuzzers are not checked.
#
# Every include is read, in quotes or angle brackets, with any spacing. An
# include whose operand is not a literal (a macro) is refused outright: what
# it names is only known to the preprocessor. So is a path through "..", and
# a quoted name that is no header of the tree. A name without its layer's
# directory counts as the header it would find in any layer's directory.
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
    record) echo "record cli lesson exercise console numbers" ;;
    escape) echo "escape console numbers" ;;
    terminal | windows) echo "$1 escape console numbers" ;;
    web) echo "web console numbers" ;;
    *) return 1 ;;
  esac
}

layers=()
for dir in src/*/; do layers+=("$(basename "$dir")"); done

status=0
fail() {
  echo "$1" >&2
  status=1
}

# Checks one include of a file of a layer: the file, its line, the operand.
check_include() {
  local layer="$1" allowed="$2" file="$3" line="$4" operand="$5"
  local header quoted
  if [[ "$operand" =~ ^\"([^\"]+)\"([[:space:]]|//|/\*|$) ]]; then
    header=${BASH_REMATCH[1]} quoted=1
  elif [[ "$operand" =~ ^\<([^\>]+)\>([[:space:]]|//|/\*|$) ]]; then
    header=${BASH_REMATCH[1]} quoted=0
  else
    fail "$file:$line: includes $operand, not a literal header name"
    return
  fi
  if [[ "/$header/" == */../* || "/$header/" == */./* ]]; then
    fail "$file:$line: includes \"$header\" past its own directory"
    return
  fi
  # The layers the name reaches: the one it starts with, or any that holds it.
  local targets=() target
  if [[ "$header" == */* ]] && [ -d "src/${header%%/*}" ]; then
    targets=("${header%%/*}")
  else
    [ "$quoted" = 1 ] && [ -f "${file%/*}/$header" ] && return
    for target in "${layers[@]}"; do
      [ -f "src/$target/$header" ] && targets+=("$target")
    done
    if [ "$quoted" = 1 ] && [ ${#targets[@]} = 0 ]; then
      fail "$file:$line: includes \"$header\", no header of the tree; name it by its layer"
      return
    fi
  fi
  for target in "${targets[@]}"; do
    if [[ " $allowed " != *" $target "* ]]; then
      fail "$file:$line: the $layer layer includes \"$header\" from the $target layer"
    fi
  done
}

include_line='^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*(.*)$'
for layer in "${layers[@]}"; do
  if ! allowed=$(visible "$layer"); then
    fail "src/$layer: not a known layer; declare what it may include in $0"
    continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    [[ "${rest#*:}" =~ $include_line ]]
    check_include "$layer" "$allowed" "$file" "$line" "${BASH_REMATCH[2]}"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "src/$layer" || true)
done
exit "$status"
