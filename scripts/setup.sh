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
  # beside this one) may hold the dpkg lock: wait for it, up to ten minutes.
  lock_wait=(-o DPkg::Lock::Timeout=600)
  echo "Installing: ${missing[*]}"
  $sudo apt-get "${lock_wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
