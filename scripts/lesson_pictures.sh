#!/usr/bin/env bash
# Draws the pictures of the lesson in docs/terminal.md again (docs/images/),
# from the program itself: builds the harness program that runs the lesson
# and writes them. With --check <program>, only compares what that program
# draws with the committed pictures, and fails naming any that differ.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--check" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  "$2" "$scratch"
  diff -r "$scratch" docs/images >&2 || {
    echo "docs/images is out of date: run scripts/lesson_pictures.sh" >&2
    exit 1
  }
  exit 0
fi
scripts/configure.sh default
cmake --build --preset default --target lesson_pictures
mkdir -p docs/images
build/default/tests/harness/lesson_pictures docs/images
