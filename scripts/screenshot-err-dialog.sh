#!/usr/bin/env bash
# Takes a picture of the error dialog with three buttons, as a person would see it on the
# session's display. Usage (inside scripts/wine-session.sh): screenshot-err-dialog.sh EXE OUT.png
set -euo pipefail
exe=$1
out=$(realpath -m "$2")
: "${WINEPREFIX:?runs inside scripts/wine-session.sh}" "${DISPLAY:?runs inside scripts/wine-session.sh}"
work="$out.work"
rm -rf "$work" && mkdir -p "$work" "$(dirname "$out")"
rm -f "$out"
# Output to a file: programs Wine starts on the side would hold a pipe open.
wine "$exe" "$(winepath -w "$work/ready")" "$(winepath -w "$work/done")" </dev/null >"$work/wine.log" 2>&1 &
pid=$!
finish() { touch "$work/done"; wait "$pid"; }
for _ in $(seq 1 600); do
  [ -s "$work/ready" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/ready" ]; then echo "screenshot: the dialog did not show" >&2; cat "$work/wine.log" >&2; finish || true; exit 1; fi
read -r x y w h < <(tr -d '\r' < "$work/ready")
import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$out"
rc=0
finish || rc=$?
size=$(identify -format '%wx%h' "$out")
echo "screenshot: $out ($size)"
[ "$size" = "${w}x${h}" ] || { echo "screenshot: expected ${w}x${h}" >&2; exit 1; }
[ $rc -eq 0 ] || { echo "screenshot: the dialog program ended with $rc" >&2; exit 1; }
rm -rf "$work"
