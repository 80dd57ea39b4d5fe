#!/usr/bin/env bash
# Checks that the viewport's output box is on the screen with the newest line as soon as a burst
# of trace calls returns, while the client handles no messages: for each case of
# tests/win32/tracing/burst_then_hang.cpp, a picture of the box right after the burst must equal
# a picture of the same box once the client has handled its messages. Usage (inside
# scripts/wine-session.sh): screenshot-viewport-burst.sh EXE OUT_DIR [CASE...]
set -euo pipefail
source "$(dirname "$0")/window-program.sh"
exe=$1
out=$(realpath -m "$2")
shift 2
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(two fifty-last three-hundred switch-off)
: "${WINEPREFIX:?runs inside scripts/wine-session.sh}" "${DISPLAY:?runs inside scripts/wine-session.sh}"

# Share of the picture that is background: 1 for a blank box.
blank_share() { convert "$1" -colorspace gray -threshold 60% -format '%[fx:mean]' info:; }

status=0
for case in "${cases[@]}"; do
  work="$out/burst_$case.work"
  rm -rf "$work" && mkdir -p "$work"
  rm -f "$out/viewport_burst_$case".png "$out/viewport_burst_${case}_pumped".png
  start_window_program "$work" "viewport burst $case" "$exe" "$case" "$(winepath -w "$work/trace.txt")" \
    "$(winepath -w "$work/next")" "$(winepath -w "$work/pumped")" || { status=1; continue; }
  shoot_window "$out/viewport_burst_$case.png"
  touch "$work/next"
  for _ in $(seq 1 300); do
    [ -s "$work/pumped" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/pumped" ] && shoot_window "$out/viewport_burst_${case}_pumped.png"
  rc=0
  finish || rc=$?
  if [ $rc -ne 0 ] || [ ! -s "$out/viewport_burst_${case}_pumped.png" ]; then
    echo "viewport burst $case: the client ended with $rc" >&2
    cat "$work/wine.log" >&2
    status=1
    continue
  fi
  share=$(blank_share "$out/viewport_burst_${case}_pumped.png")
  differing=$(compare -metric AE "$out/viewport_burst_$case.png" "$out/viewport_burst_${case}_pumped.png" null: 2>&1 || true)
  echo "viewport burst $case: $differing pixels differ from the box painted by the message loop (its background share $share)"
  if ! awk -v s="$share" 'BEGIN { exit !(s < 0.998) }'; then
    echo "viewport burst $case: the box is blank even after the message loop painted it" >&2
    status=1
  elif [ "${differing%% *}" != 0 ]; then
    echo "viewport burst $case: right after the burst the screen did not show the newest line" >&2
    status=1
  else
    rm -rf "$work"
  fi
done
exit $status
