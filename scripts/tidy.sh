#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the program's code,
# any finding failing the run: the terminal edition (default preset), the
# Windows edition against mingw-w64's headers (windows preset) and the browser
# edition against emscripten's (web preset). One edition: "terminal",
# "windows" or "web". It reads the presets' compile commands and builds
# nothing (no header is generated), so in CI it reuses the build directories
# the tests configured.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang-tidy

# Configures a preset (its compile commands) and checks the files matching a
# pattern and the program's headers they include, with extra compiler
# arguments for a cross target.
tidy() {
  local preset="$1" files="$2"
  shift 2
  scripts/configure.sh "$preset"
  local log="build/$preset/clang-tidy.log"
  local extra=()
  for argument in "$@"; do extra+=(-extra-arg="$argument"); done
  run-clang-tidy -quiet -p "build/$preset" -j "$(nproc)" -header-filter='/src/' \
    "${extra[@]}" "$files" >"$log" 2>&1 || true
  if grep -E '(warning|error):' "$log"; then
    echo "clang-tidy found the above in the $preset build (whole output in $log)"
    return 1
  fi
  echo "clang-tidy, $preset build: no findings"
}

# Every layer the default build compiles, whatever layers there are: the
# other editions add only their platform and main.
terminal() {
  tidy default "^$PWD/src/.*\\.cpp\$"
}

# clang reads the cross compilers' C++ and system headers, but its own
# builtin headers in place of GCC's.
windows() {
  scripts/windows_setup.sh
  local cxx
  cxx="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")/include/c++"
  tidy windows 'src/windows/.*\.cpp$|src/main_windows\.cpp$' \
    --target=x86_64-w64-mingw32 -nostdinc++ -Wno-unknown-warning-option \
    "-isystem$cxx" "-isystem$cxx/x86_64-w64-mingw32" "-isystem$cxx/backward" \
    -isystem/usr/x86_64-w64-mingw32/include
}

web() {
  scripts/web_setup.sh
  local sysroot=/usr/share/emscripten/cache/sysroot/include
  tidy web 'src/web/.*\.cpp$|src/main_browser\.cpp$' \
    --target=wasm32-unknown-emscripten -D__EMSCRIPTEN__ -nostdinc++ -nostdlibinc \
    "-isystem$sysroot/compat" "-isystem$sysroot/c++/v1" "-isystem$sysroot"
}

case "${1:-}" in
  "")
    terminal
    windows
    web
    ;;
  terminal | windows | web) "$1" ;;
  *)
    echo "usage: scripts/tidy.sh [terminal|windows|web]" >&2
    exit 2
    ;;
esac
