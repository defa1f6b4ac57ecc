#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer it may not see,
# naming the file and line, or when the README's map of the layers says
# other than src/layers.txt, where the layers and those each may include
# are written. A layer sees itself, the layers it names there and whatever
# those see. Files directly in src/ (the mains) may include any layer;
# tests, benchmarks and fuzzers are not checked.
#
# Every include is read, in quotes or angle brackets, with any spacing. An
# include whose operand is not a literal (a macro) is refused outright: what
# it names is only known to the preprocessor. So is a path through "..", and
# a quoted name that is no header of the tree. A name without its layer's
# directory counts as the header it would find in any layer's directory.
set -euo pipefail
cd "$(dirname "$0")/.."

graph=src/layers.txt
declare -A beneath=()
while IFS= read -r entry; do
  [[ "$entry" =~ ^([a-z_]+):(.*)$ ]] || continue
  read -r -a names <<<"${BASH_REMATCH[2]}"
  beneath[${BASH_REMATCH[1]}]="${names[*]}"
done <"$graph"

# The layers a layer may include, itself first.
visible() {
  [ -n "${beneath[$1]+known}" ] || return 1
  local seen=" $1 " todo=("$1") layer next
  while [ ${#todo[@]} -gt 0 ]; do
    layer=${todo[0]}
    todo=("${todo[@]:1}")
    for next in ${beneath[$layer]}; do
      [[ "$seen" == *" $next "* ]] && continue
      seen+="$next "
      todo+=("$next")
    done
  done
  echo $seen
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
    fail "src/$layer: not a known layer; name what it may include in $graph"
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
# The README's map: a line "layer -> the layers it names" for each layer
# that names any, as in the graph.
declare -A mapped=()
while IFS= read -r entry; do
  [[ "$entry" =~ ^[[:space:]]+([a-z_]+)[[:space:]]+-\>[[:space:]]+([a-z_]+(,[[:space:]]*[a-z_]+)*) ]] || continue
  layer=${BASH_REMATCH[1]}
  named=${BASH_REMATCH[2]//,/ }
  read -r -a named <<<"$named"
  mapped[$layer]=1
  if [ -z "${beneath[$layer]+known}" ]; then
    fail "README.md: the map shows $layer, which $graph does not name"
  elif [ "${named[*]}" != "${beneath[$layer]}" ]; then
    fail "README.md: the map shows $layer -> ${named[*]}, $graph says: ${beneath[$layer]:-nothing}"
  fi
done <README.md
for layer in "${!beneath[@]}"; do
  if [ -n "${beneath[$layer]}" ] && [ -z "${mapped[$layer]+shown}" ]; then
    fail "README.md: the map lacks $layer -> ${beneath[$layer]// /, }"
  fi
done
exit "$status"
