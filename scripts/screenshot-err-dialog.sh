#!/usr/bin/env bash
# Takes a picture of the error dialog with three buttons, as a person would see it on the
# session's display. Usage (inside scripts/wine-session.sh): screenshot-err-dialog.sh EXE OUT.png
set -euo pipefail
source "$(dirname "$0")/window-program.sh"
exe=$1
out=$(realpath -m "$2")
: "${WINEPREFIX:?runs inside scripts/wine-session.sh}" "${DISPLAY:?runs inside scripts/wine-session.sh}"
work="$out.work"
rm -rf "$work" && mkdir -p "$work" "$(dirname "$out")"
rm -f "$out"
start_window_program "$work" screenshot "$exe"
shoot_window "$out"
rc=0
finish || rc=$?
size=$(identify -format '%wx%h' "$out")
echo "screenshot: $out ($size)"
[ "$size" = "${w}x${h}" ] || { echo "screenshot: expected ${w}x${h}" >&2; exit 1; }
[ $rc -eq 0 ] || { echo "screenshot: the dialog program ended with $rc" >&2; exit 1; }
rm -rf "$work"
