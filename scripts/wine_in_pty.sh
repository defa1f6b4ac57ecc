#!/usr/bin/env bash
# Runs a Windows program under wine with a pseudo-terminal for its console
# (wine gives a program a console only on a terminal). Its output goes on
# through a pipe as plain text, and its exit status is the script's.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command="$(printf '%q ' "$here/wine_run.sh" "$@")"
SHELL=/bin/bash exec script -qefc "set -o pipefail; $command 2>&1 | cat" /dev/null </dev/null
