#!/usr/bin/env bash
# Takes pictures of the viewport's output box, a second apart, while a client traces in a loop
# without handling its messages, and checks that the box shows its lines on the screen: no
# picture is blank, and within four seconds one differs from the first. Two lines whose visible
# parts have the same length differ only in their number, which can be fewer pixels than the
# check counts: a later picture then decides. Usage (inside scripts/wine-session.sh):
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
differs() {  # pictures 1 and N differ by more than the caret's pixels
  differing=$(compare -metric AE "$out/viewport_loop_1.png" "$out/viewport_loop_$1.png" null: 2>&1 || true)
  echo "viewport loop: $differing pixels differ between pictures 1 and $1"
  [ "${differing%% *}" -gt 100 ]
}
shot 1
changed=0 pictures=1
for n in 2 3 4 5; do
  sleep 1
  shot $n
  pictures=$n
  if differs $n; then changed=1; break; fi
done
rc=0
finish || rc=$?
[ $rc -eq 0 ] || { echo "viewport loop: the client ended with $rc" >&2; cat "$work/wine.log" >&2; exit 1; }

# Share of the box that is background: 1 for a blank box. The caret alone, which moves while
# the text stays blank, is some 13 of the box's 25,000 pixels; a line of text many times that.
blank_share() { convert "$1" -colorspace gray -threshold 60% -format '%[fx:mean]' info:; }
status=0
for n in $(seq 1 "$pictures"); do
  share=$(blank_share "$out/viewport_loop_$n.png")
  echo "viewport loop: picture $n, background share $share"
  awk -v s="$share" 'BEGIN { exit !(s < 0.998) }' || { echo "viewport loop: picture $n shows a blank box" >&2; status=1; }
done
[ $changed -eq 1 ] || { echo "viewport loop: the box did not change while the client traced" >&2; status=1; }
[ $status -eq 0 ] && rm -rf "$work"
exit $status
