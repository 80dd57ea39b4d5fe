#!/usr/bin/env bash
# Runs one example of the kit in WORKDIR (emptied first; the example writes its files there):
# a .vbs or .js with scripts/cscript.sh, any other file as a program. Passes when it exits with 0
# and, for a script, ran to its end, where it prints "All checks passed.".
# Each OUT TEXT pair names a file the example writes in WORKDIR and the start of a line it must hold.
# The output goes to WORKDIR/output.txt and to stdout.
# Usage: [WINEARCH=win64] scripts/run-example.sh [--x86] FILE WORKDIR [OUT TEXT]...   (inside scripts/wine-session.sh)
#   --x86: in a 64-bit prefix, the 32-bit cscript
set -uo pipefail
: "${WINEPREFIX:?run-example.sh runs inside scripts/wine-session.sh}"
here=$(cd "$(dirname "$0")" && pwd)
x86=()
[ "${1:-}" = "--x86" ] && { x86=(--x86); shift; }
[ $# -ge 2 ] && [ $(($# % 2)) -eq 0 ] || { echo "usage: $0 [--x86] FILE WORKDIR [OUT TEXT]..." >&2; exit 2; }
file=$(realpath "$1")
work=$(realpath -m "$2")
shift 2
[ -f "$file" ] || { echo "run-example: no file $file" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work" && cd "$work"

case "$file" in
  *.vbs|*.js)
    "$here/cscript.sh" "${x86[@]}" --last-line "All checks passed." "$file" >output.txt
    rc=$?
    cat output.txt
    [ $rc -eq 0 ] || exit 1 ;;
  *)
    wine "$(winepath -w "$file")" </dev/null >output.raw 2>stderr.txt  # wine picks 32 or 64 bits by the file
    rc=$?
    tr -d '\r' <output.raw >output.txt && rm -f output.raw
    cat output.txt
    if [ $rc -ne 0 ]; then
      echo "run-example: ${file##*/} exited with $rc" >&2; cat stderr.txt >&2; exit 1
    fi ;;
esac
status=0
while [ $# -ge 2 ]; do
  out=$1 text=$2
  shift 2
  if [ ! -f "$out" ]; then
    echo "run-example: ${file##*/} wrote no $out" >&2; status=1
  elif ! tr -d '\r' <"$out" | awk -v t="$text" 'index($0, t) == 1 { found = 1 } END { exit !found }'; then
    echo "run-example: $out has no line starting with \"$text\":" >&2; cat "$out" >&2; status=1
  fi
done
exit $status
