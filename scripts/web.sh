#!/usr/bin/env bash
# The lesson in the browser: builds build/web/dist/ (index.html, prozent.js,
# prozent.wasm) and build/web/prozent.html (everything in one file, opens
# offline by double-click; also in dist), then serves dist on
# http://127.0.0.1:${PORT:-8080}/, each file compressed where the browser accepts it.
#   scripts/web.sh build   only builds
#   scripts/web.sh bench   builds and measures the page in headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web_setup.sh
scripts/configure.sh web
cmake --build --preset web --target web_page

case "${1:-serve}" in
  build)
    ;;
  bench)
    cmake --build --preset web --target web_test_driver
    NODE_PATH="$PWD/build/web/npm/node_modules" node bench/web/page_bench.js
    ;;
  serve)
    echo "The lesson: http://127.0.0.1:${PORT:-8080}/  (one file: build/web/prozent.html)"
    exec scripts/web_serve.py "${PORT:-8080}" build/web/dist
    ;;
  *)
    echo "usage: scripts/web.sh [serve|build|bench]" >&2
    exit 2
    ;;
esac
