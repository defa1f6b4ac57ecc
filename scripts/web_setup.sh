#!/usr/bin/env bash
# Installs what the browser edition needs beside the common packages:
# emscripten, the three browser engines the end-to-end tests run the page in
# (Chromium, Firefox ESR, and WebKitGTK through its WebDriver, which needs an X
# server: Xvfb), a font with every glyph of code page 850, python3 to serve
# the page, librsvg's rsvg-convert to draw the touch icon, zip to pack the
# learning platforms' packages (unzip to test them), and node and npm unless
# another source already brought them; and the packages named as arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
extra=(emscripten chromium firefox-esr webkit2gtk-driver xvfb fonts-dejavu-core python3 librsvg2-bin zip unzip)
command -v node >/dev/null || extra+=(nodejs)
command -v npm >/dev/null || extra+=(npm)
scripts/setup.sh "${extra[@]}" "$@"
