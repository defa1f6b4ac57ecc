#!/usr/bin/env bash
# Runs the job-control tests (a test program and its arguments) and, when
# they fail, once more. They race a real shell for the terminal: under a
# wrapper that does not exec, a few runs in a hundred find Ctrl+Z not
# honoured (docs/terminal.md, "Job control"). A second failure fails; a
# first one is printed, so the race stays in the log.
set -uo pipefail
"$@" && exit 0
echo "job_control_once_more: failed once; running again (the known race with the shell)" >&2
exec "$@"
