#!/usr/bin/env bash
# Takes the user guide's picture of the viewport window, as a person would see it on the
# session's display. Usage (inside scripts/wine-session.sh): screenshot-viewport.sh EXE OUT.png
set -euo pipefail
source "$(dirname "$0")/../../scripts/window-program.sh"
exe=$1
out=$(realpath -m "$2")
: "${WINEPREFIX:?runs inside scripts/wine-session.sh}" "${DISPLAY:?runs inside scripts/wine-session.sh}"
work="$out.work"
rm -rf "$work" && mkdir -p "$work" "$(dirname "$out")"
rm -f "$out"
start_window_program "$work" viewport "$exe" "$(winepath -w "$work")"
shoot_window "$out"
rc=0
finish || rc=$?
size=$(identify -format '%wx%h' "$out")
echo "screenshot: $out ($size)"
[ "$size" = "${w}x${h}" ] || { echo "screenshot: expected ${w}x${h}" >&2; exit 1; }
[ $rc -eq 0 ] || { echo "screenshot: the viewport program ended with $rc" >&2; cat "$work/wine.log" >&2; exit 1; }
grep -qx 'VT- path = C:\\Data\\orders.csv' <(tr -d '\r' < "$work/Import-Trace.txt") ||
  { echo "screenshot: the trace file lacks the line the window shows" >&2; exit 1; }
rm -rf "$work"
