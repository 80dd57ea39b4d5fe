#!/usr/bin/env bash
# Takes the user guide's picture of the viewport window, as a person would see it on the
# session's display. Usage (inside scripts/wine-session.sh): screenshot-viewport.sh EXE OUT.png
set -euo pipefail
source "$(dirname "$0")/../../scripts/window-program.sh"
picture_of_program viewport "$1" "$2" "{work}"
grep -qx 'VT- path = C:\\Data\\orders.csv' <(tr -d '\r' < "$work_dir/Import-Trace.txt") ||
  { echo "screenshot: the trace file lacks the line the window shows" >&2; exit 1; }
rm -rf "$work_dir"
