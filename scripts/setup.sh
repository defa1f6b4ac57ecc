#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# `scripts/setup.sh web` adds those of the browser edition.
set -euo pipefail

packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev libncurses-dev clang libclang-rt-14-dev)
if [ "${1:-}" = web ]; then
  # emscripten, Chromium for the end-to-end tests, a font with every glyph
  # of code page 850, and python3 for serving the page.
  packages=(cmake ninja-build libgtest-dev emscripten chromium fonts-dejavu-core python3)
  # node and npm may come from another source than Debian's packages.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
