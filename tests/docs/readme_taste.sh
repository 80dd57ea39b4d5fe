#!/usr/bin/env bash
# The README's VBScript taste runs as shown and does what its comments say.
# Usage (inside scripts/wine-session.sh): readme_taste.sh README.md WORKDIR
set -euo pipefail
here=$(dirname "$0")
readme=$(realpath "$1")
work=$(realpath -m "$2")
rm -rf "$work.src" && mkdir -p "$work.src"
# The first ```vb block after the "A taste" heading.
awk '/^## A taste/ { taste = 1 } taste && /^```vb$/ { inside = 1; next } inside && /^```$/ { exit } inside' \
  "$readme" > "$work.src/taste.vbs"
[ -s "$work.src/taste.vbs" ] || { echo "FAIL no VBScript block under \"A taste\" in $readme" >&2; exit 1; }
output=$(bash "$here/../../scripts/run-client.sh" "$work.src/taste.vbs" "$work")
status=0
[ "$output" = "5" ] || { echo "FAIL the taste printed '$output', its comment says 5" >&2; status=1; }
expect() {  # FILE LINE: the file holds that line
  tr -d '\r' < "$work/$1" 2>/dev/null | grep -qxF -- "$2" || { echo "FAIL $1 lacks the line '$2'" >&2; status=1; }
}
expect job-trace.txt "CT- Main"
expect job-trace.txt "VT- files = 3"
expect Error.Log " 1) NightlyJob.Main -- 53 = File not found"
[ $status -eq 0 ] && echo "readme taste: runs, prints 5, writes job-trace.txt and Error.Log as its comments say"
exit $status
