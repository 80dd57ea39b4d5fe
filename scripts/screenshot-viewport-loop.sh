#!/usr/bin/env bash
# Takes two pictures of the viewport's output box, a moment apart, while a client traces in a
# loop without handling its messages, and checks that the box shows its lines on the screen:
# neither picture is blank, and the two differ. Usage (inside scripts/wine-session.sh):
# screenshot-viewport-loop.sh EXE OUT_DIR
set -euo pipefail
source "$(dirname "$0")/window-program.sh"
exe=$1
out=$(realpath -m "$2")
: "${WINEPREFIX:?runs inside scripts/wine-session.sh}" "${DISPLAY:?runs inside scripts/wine-session.sh}"
work="$out/work"
rm -rf "$work" && mkdir -p "$work"
rm -f "$out"/viewport_loop_*.png
start_window_program "$work" "viewport loop" "$exe" "$(winepath -w "$work/trace.txt")"
shot() { shoot_window "$out/viewport_loop_$1.png"; }
shot 1
sleep 1
shot 2
rc=0
finish || rc=$?
[ $rc -eq 0 ] || { echo "viewport loop: the client ended with $rc" >&2; cat "$work/wine.log" >&2; exit 1; }

# Share of the box that is background: 1 for a blank box. The caret alone, which moves while
# the text stays blank, is some 13 of the box's 25,000 pixels; a line of text many times that.
blank_share() { convert "$1" -colorspace gray -threshold 60% -format '%[fx:mean]' info:; }
status=0
for n in 1 2; do
  share=$(blank_share "$out/viewport_loop_$n.png")
  echo "viewport loop: picture $n, background share $share"
  awk -v s="$share" 'BEGIN { exit !(s < 0.998) }' || { echo "viewport loop: picture $n shows a blank box" >&2; status=1; }
done
differing=$(compare -metric AE "$out/viewport_loop_1.png" "$out/viewport_loop_2.png" null: 2>&1 || true)
echo "viewport loop: $differing pixels differ between the pictures"
[ "${differing%% *}" -gt 100 ] || { echo "viewport loop: the box did not change while the client traced" >&2; status=1; }
[ $status -eq 0 ] && rm -rf "$work"
exit $status
