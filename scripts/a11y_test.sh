#!/usr/bin/env bash
# The screen reader stage: a whole lesson worked with Orca in Firefox ESR
# (tests/web/screen_reader/), on the browser edition's build, which it
# builds first where the web stage has not (incremental otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web_setup.sh orca speech-dispatcher speech-dispatcher-audio-plugins espeak-ng xvfb dbus-x11 at-spi2-core xdotool
scripts/configure.sh web
cmake --build --preset web
NODE_PATH="$PWD/build/web/npm/node_modules" PROZENT_WEB_BUILD="$PWD/build/web" \
  node --test tests/web/screen_reader/orca.test.js
