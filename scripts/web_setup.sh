#!/usr/bin/env bash
# Installs what the browser edition needs beside the common packages:
# emscripten, Chromium for the end-to-end tests, a font with every glyph of
# code page 850, python3 to serve the page, and node and npm unless another
# source already brought them.
set -euo pipefail
cd "$(dirname "$0")/.."
extra=(emscripten chromium fonts-dejavu-core python3)
command -v node >/dev/null || extra+=(nodejs)
command -v npm >/dev/null || extra+=(npm)
scripts/setup.sh "${extra[@]}"
