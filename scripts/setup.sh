#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is
# missing, and the packages named as arguments beside them.
set -euo pipefail

packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev libncurses-dev ncurses-term tmux screen clang libclang-rt-14-dev "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Another apt (a fresh machine's first-boot upgrades, a second install
  # beside this one) may hold the dpkg lock: wait for it, up to ten minutes
  # (a test shortens the wait).
  lock_wait_seconds="${SETUP_LOCK_WAIT_SECONDS:-600}"
  apt_get() {
    local errors status=0
    errors="$(mktemp)"
    # Its messages untranslated, so that a lock it could not get is seen.
    LC_ALL=C $sudo apt-get -o DPkg::Lock::Timeout="$lock_wait_seconds" "$@" 2>"$errors" || status=$?
    cat "$errors" >&2
    if ((status)) && grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock" "$errors"; then
      echo "setup.sh: another installation still holds the package lock after" \
        "$lock_wait_seconds s; run this again once it has finished." >&2
    fi
    rm -f "$errors"
    return "$status"
  }
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  DEBIAN_FRONTEND=noninteractive apt_get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
