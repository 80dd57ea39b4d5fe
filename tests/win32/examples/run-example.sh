#!/usr/bin/env bash
# Runs one example program under Wine in a fresh folder: it must quit with code 0, and each
# FILE it writes there must hold a line that starts with TEXT.
# Usage: run-example.sh PROGRAM WORKDIR [FILE TEXT]...   (inside scripts/wine-session.sh)
# Wine's output goes to files, never to the caller's pipe.
set -uo pipefail
: "${WINEPREFIX:?run-example.sh runs inside scripts/wine-session.sh}"
source "$(dirname "$0")/../../../scripts/wine-arch.sh"
program=$(realpath "$1")
work=$(realpath -m "$2")
shift 2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

WINEDEBUG=-all "$wine" "$program" </dev/null >output.txt 2>stderr.txt
rc=$?
tr -d '\r' <output.txt
status=0
if [ $rc -ne 0 ]; then echo "example quit with code $rc" >&2; cat stderr.txt >&2; status=1; fi
while [ $# -ge 2 ]; do
  file=$1 text=$2
  shift 2
  if [ ! -f "$file" ]; then
    echo "example wrote no $file" >&2; status=1
  elif ! tr -d '\r' <"$file" | awk -v t="$text" 'index($0, t) == 1 { found = 1 } END { exit !found }'; then
    echo "$file has no line starting with \"$text\":" >&2; cat "$file" >&2; status=1
  fi
done
exit $status
