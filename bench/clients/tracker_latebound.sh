#!/usr/bin/env bash
# The late-bound figure: (script CallTrace - script ConvertBin2Dec("")) per call, divided by one
# raw WriteFile of the same line, all measured in this one session. The WriteFile cost is taken
# before and after the script and averaged, since it drifts with the machine's load.
# Usage, from the repository:
#   scripts/wine-session.sh build/<dir>/wineprefix bench/clients/tracker_latebound.sh build/<dir> [CALLS [ROUNDS]]
set -euo pipefail
build=$(realpath "$1"); shift   # further arguments go to the script
: "${WINEPREFIX:?run inside scripts/wine-session.sh}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/wine-arch.sh"
"$wine" regsvr32 /s "Z:$build/src/component/Torvane.dll"
raw_write() { "$wine" "$build/bench/tracker_calltrace.exe" 100000 | tr -d '\r' | awk '$1 == "WriteFile" { print $4 }'; }
before=$(raw_write)
out=$("$wine" cscript //nologo "$(winepath -w "$here/tracker_latebound.vbs")" "$@" 2>&1 | tr -d '\r')
after=$(raw_write)
raw=$(awk -v a="$before" -v b="$after" 'BEGIN { printf "%.4f", (a + b) / 2 }')
convert=$(echo "$out" | sed -n 's/^convert_us=//p')
trace=$(echo "$out" | sed -n 's/^calltrace_us=//p')
[ -n "$convert" ] && [ -n "$trace" ] || { echo "$out" >&2; exit 1; }
awk -v r="$raw" -v c="$convert" -v t="$trace" 'BEGIN {
  printf "WriteFile %.3f us (mean of before and after), ConvertBin2Dec(\"\") %.3f us, CallTrace %.3f us per late-bound call\n", r, c, t
  printf "(CallTrace - ConvertBin2Dec) / WriteFile = %.3f (target <= 1.3)\n", (t - c) / r }'
