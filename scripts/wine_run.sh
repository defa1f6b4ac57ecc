#!/usr/bin/env bash
# Runs a Windows program under wine in the build's own prefix (build/wine),
# creating the prefix on first use. Test runners call it for every cross-built
# test program, so the creation is serialised by a lock.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${PROZENT_WINEPREFIX:-$root/build/wine}"
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/.prozent-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.prozent-ready" ]; then
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.prozent-ready"
  fi
  exec 9>&-
fi
exec wine "$@"
