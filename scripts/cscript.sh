#!/usr/bin/env bash
# Runs one script with `cscript //nologo` in the current folder, inside scripts/wine-session.sh:
# the demo, the examples and the client tests all run their scripts through here.
# Usage: scripts/cscript.sh [--x86] [--last-line TEXT] SCRIPT
#   --x86        in a 64-bit prefix, the 32-bit cscript (otherwise the prefix's own)
#   --last-line  the line the script prints last when it ran to its end
# Prints the script's output (without CRs) and passes when cscript quits with 0 having run the
# script to its end. Wine's cscript ends a script at a run-time error with no message and exit
# code 0, so the end is checked by the last line printed: TEXT, or else a line this runner
# appends to a copy of the script. Wine's output goes to files, never to the caller's pipe.
set -uo pipefail
: "${WINEPREFIX:?cscript.sh runs inside scripts/wine-session.sh}"
source "$(dirname "$0")/wine-arch.sh"
[ "${1:-}" = "--x86" ] && { wine=$(arch_loader "$(arch_named kit x86)") || exit 2; shift; }
last_line=
[ "${1:-}" = "--last-line" ] && { last_line=$2; shift 2; }
[ $# -eq 1 ] || { echo "usage: $0 [--x86] [--last-line TEXT] SCRIPT" >&2; exit 2; }
script=$(realpath "$1")
[ -f "$script" ] || { echo "cscript.sh: no file $1" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run=$script
if [ -z "$last_line" ]; then
  last_line="cscript.sh: end of script"
  case "$script" in
    *.js) end="WScript.Echo(\"$last_line\");" ;;
    *)    end="WScript.Echo \"$last_line\"" ;;
  esac
  run="$scratch/${script##*/}"
  { cat "$script"; printf '\r\n%s\r\n' "$end"; } >"$run"
fi

"$wine" cscript //nologo "$(winepath -w "$run")" </dev/null >"$scratch/out" 2>"$scratch/err"
rc=$?
tr -d '\r' <"$scratch/out" >"$scratch/out.lf"
reached=0
[ "$(tail -n 1 "$scratch/out.lf")" = "$last_line" ] && reached=1
if [ "$run" != "$script" ] && [ $reached -eq 1 ]; then
  sed '$d' "$scratch/out.lf"   # the appended line is the runner's, not the script's
else
  cat "$scratch/out.lf"
fi
if [ $rc -ne 0 ]; then
  echo "cscript.sh: ${script##*/} quit with code $rc" >&2; cat "$scratch/err" >&2; exit 1
fi
if [ $reached -eq 0 ]; then
  echo "cscript.sh: ${script##*/} stopped before its end (a run-time error?)" >&2; cat "$scratch/err" >&2; exit 1
fi
exit 0
