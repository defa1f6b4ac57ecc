#!/usr/bin/env bash
# scripts/check_layers.sh on a scratch copy of src/: the copy as it is passes;
# each bad include planted in turn fails, naming the file and line.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/scripts"
cp "$source_dir/scripts/check_layers.sh" "$scratch/scripts/"
cp -r "$source_dir/src" "$scratch/src"
cp "$source_dir/README.md" "$scratch/"
clean="$(mktemp -d)"
cp -r "$scratch/src/." "$clean"

failures=0
if ! out="$("$scratch/scripts/check_layers.sh" 2>&1)"; then
  echo "FAIL: the tree as it is: $out"
  failures=1
fi

# File|planted lines (\n between lines)|what the report must name.
cases=(
  'console/screen.cpp|#include <lesson/lesson.h>|the console layer includes "lesson/lesson.h" from the lesson layer'
  'console/screen.cpp|  #  include   "lesson/lesson.h"|the console layer includes "lesson/lesson.h" from the lesson layer'
  'console/screen.cpp|#define LESSON_HEADER "lesson/lesson.h"\n#include LESSON_HEADER|includes LESSON_HEADER, not a literal header name'
  'console/screen.cpp|#include /* a comment */ "lesson/lesson.h"|not a literal header name'
  'console/screen.cpp|#include_next <lesson/lesson.h>|from the lesson layer'
  'console/screen.cpp|#include "../lesson/lesson.h"|past its own directory'
  'console/screen.cpp|#include "console/../lesson/lesson.h"|past its own directory'
  'console/screen.cpp|#include "lesson.h"|includes "lesson.h" from the lesson layer'
  'console/screen.cpp|#include "no_such_header.h"|no header of the tree'
  'numbers/real_to_text.cpp|#include "console/screen.h"|the numbers layer includes "console/screen.h" from the console layer'
  'exercise/feedback.cpp|#include "lesson/lesson.h"|from the lesson layer'
  'escape/renderer.cpp|#include "terminal/raw_mode.h"|the escape layer includes "terminal/raw_mode.h" from the terminal layer'
  'escape/renderer.cpp|#include "raw_mode.h"|the escape layer includes "raw_mode.h" from the terminal layer'
  'escape/renderer.cpp|#include <raw_mode.h>|the escape layer includes "raw_mode.h" from the terminal layer'
  'escape/palette.h|#include "windows/win32.h"|from the windows layer'
  'terminal/raw_mode.cpp|#include "windows/win32.h"|the terminal layer includes "windows/win32.h" from the windows layer'
  'web/page_key.cpp|#include "escape/renderer.h"|the web layer includes "escape/renderer.h" from the escape layer'
  'lesson/lesson.cpp|#include "terminal/raw_mode.h"|from the terminal layer'
  'cli/command_line.cpp|#include "lesson/lesson.h"|the cli layer includes "lesson/lesson.h" from the lesson layer'
  'record/record.cpp|#include "cli/command_line.h"|the record layer includes "cli/command_line.h" from the cli layer'
  'app/lesson_run.cpp|#include "terminal/raw_mode.h"|the app layer includes "terminal/raw_mode.h" from the terminal layer'
)
for case in "${cases[@]}"; do
  IFS='|' read -r file planted expected <<<"$case"
  target="$scratch/src/$file"
  printf '%b\n' "$planted" >>"$target"
  line="$(wc -l <"$target")"
  if out="$("$scratch/scripts/check_layers.sh" 2>&1)"; then
    echo "FAIL: passed with $planted in src/$file"
    failures=1
  elif [[ "$out" != *"src/$file:$line: "*"$expected"* ]]; then
    echo "FAIL: $planted in src/$file: expected src/$file:$line: ...$expected, got: $out"
    failures=1
  fi
  cp "$clean/$file" "$target"
done

# A directory the rules do not name is a layer nobody placed.
mkdir "$scratch/src/extra"
printf '#include "lesson/lesson.h"\n' >"$scratch/src/extra/extra.cpp"
if out="$("$scratch/scripts/check_layers.sh" 2>&1)" || [[ "$out" != *"src/extra: not a known layer"* ]]; then
  echo "FAIL: an unknown layer: $out"
  failures=1
fi
rm -r "$scratch/src/extra"
# The graph is written once: a layer given another layer to include sees
# it, and the README's map must then say so too.
printf '#include "cli/command_line.h"\n' >>"$scratch/src/record/record.cpp"
sed -i 's/^record: lesson$/record: lesson cli/' "$scratch/src/layers.txt"
if out="$("$scratch/scripts/check_layers.sh" 2>&1)" ||
  [[ "$out" != *"README.md: the map shows record -> lesson, src/layers.txt says: lesson cli"* ]] ||
  [[ "$out" == *"record.cpp"* ]]; then
  echo "FAIL: a layer named in the graph alone: $out"
  failures=1
fi
sed -i 's/^\( *record *-> lesson\)/\1, cli/' "$scratch/README.md"
if ! out="$("$scratch/scripts/check_layers.sh" 2>&1)"; then
  echo "FAIL: the graph and the map changed together: $out"
  failures=1
fi
exit "$failures"
