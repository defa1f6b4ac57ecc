#!/usr/bin/env bash
# Two builds of the same sources give the same prozent.exe: links it once
# more, later and into another directory, with the build's own command, and
# compares the bytes. Nor does the .exe name the directory it was built in.
set -euo pipefail
build="$1"
exe="$2"
source="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

! grep -q -a -F "$source" "$exe" || {
  echo "prozent.exe names the directory it was built in" >&2
  exit 1
}
link="$(ninja -C "$build" -t commands prozent | tail -n 1)"
link="${link/ -o prozent.exe / -o $scratch/prozent.exe }"
link="${link/--out-implib,src\/libprozent.dll.a/--out-implib,$scratch/libprozent.dll.a}"
[[ "$link" == *"$scratch/prozent.exe"* ]] || {
  echo "no link command for prozent.exe: $link" >&2
  exit 1
}
# The header's time stamp counts seconds: the second link comes in a later one.
sleep 1.1
(cd "$build" && eval "$link")
if ! cmp "$exe" "$scratch/prozent.exe"; then
  x86_64-w64-mingw32-objdump -p "$exe" >"$scratch/first.txt"
  x86_64-w64-mingw32-objdump -p "$scratch/prozent.exe" >"$scratch/second.txt"
  diff "$scratch/first.txt" "$scratch/second.txt" | head -n 20 >&2 || true
  exit 1
fi
echo "prozent.exe: the same bytes when linked again"
