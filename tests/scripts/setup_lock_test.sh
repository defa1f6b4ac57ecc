#!/usr/bin/env bash
# scripts/setup.sh while another apt holds the dpkg lock: it waits and goes
# on once the lock is free; held past the bound, it gives up with a line
# that says why. Taking the lock needs root: skipped (77) otherwise.
# Cheap: a package already installed is reported missing, so apt has
# nothing to do, and the package lists are not fetched.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: taking the dpkg lock needs root"
  exit 77
fi
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
holder=""
cleanup() {
  if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
installed_package=bash

# On the PATH before the system's: dpkg-query reports the package missing;
# apt-get skips the lists' update, upgrades nothing and notes when the
# install starts.
mkdir "$scratch/bin"
cat >"$scratch/bin/dpkg-query" <<EOF
#!/bin/sh
for argument; do [ "\$argument" = $installed_package ] && exit 1; done
exec /usr/bin/dpkg-query "\$@"
EOF
cat >"$scratch/bin/apt-get" <<EOF
#!/bin/sh
for argument; do [ "\$argument" = update ] && exit 0; done
touch "$scratch/install-started"
exec /usr/bin/apt-get --no-upgrade "\$@"
EOF
chmod +x "$scratch/bin/"*

# Holds apt's lock (an fcntl lock, as apt takes it) until the install has
# been waiting for `$1` seconds; then writes the file "released".
hold_lock() {
  rm -f "$scratch/install-started" "$scratch/released" "$scratch/held"
  python3 - "$1" "$scratch" <<'EOF' &
import fcntl, os, sys, time
keep, scratch = float(sys.argv[1]), sys.argv[2]
lock = open("/var/lib/dpkg/lock-frontend", "w")
fcntl.lockf(lock, fcntl.LOCK_EX)
open(os.path.join(scratch, "held"), "w").close()
while not os.path.exists(os.path.join(scratch, "install-started")):
    time.sleep(0.1)
time.sleep(keep)
open(os.path.join(scratch, "released"), "w").close()
EOF
  holder=$!
  until [ -e "$scratch/held" ]; do sleep 0.1; done
}

setup() {
  PATH="$scratch/bin:$PATH" SETUP_LOCK_WAIT_SECONDS="$1" \
    "$source_dir/scripts/setup.sh" "$installed_package" >"$scratch/out" 2>&1
}

failures=0
# Bound|seconds the lock stays held after the install starts|setup succeeds.
cases=('120|3|yes' '2|60|no')
for case in "${cases[@]}"; do
  IFS='|' read -r bound keep succeeds <<<"$case"
  hold_lock "$keep"
  if setup "$bound"; then status=yes; else status=no; fi
  released=no
  [ -e "$scratch/released" ] && released=yes
  if [ "$status" != "$succeeds" ]; then
    echo "FAIL: bound $bound s, lock kept $keep s: setup succeeded: $status; $(cat "$scratch/out")"
    failures=1
  elif [ "$succeeds" = yes ] && [ "$released" != yes ]; then
    echo "FAIL: setup went on while the lock was held: $(cat "$scratch/out")"
    failures=1
  elif [ "$succeeds" = no ] && ! grep -q "still holds the package lock after $bound s" "$scratch/out"; then
    echo "FAIL: no word of the lock after the bound: $(cat "$scratch/out")"
    failures=1
  fi
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  holder=""
done
exit "$failures"
