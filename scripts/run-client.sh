#!/usr/bin/env bash
# Runs one client script with `wine cscript //nologo` in a fresh scratch folder.
# Usage: scripts/run-client.sh SCRIPT WORKDIR   (inside scripts/wine-session.sh)
# Fails when the script quits non-zero, prints a line starting with "FAIL", or, when
# SCRIPT's folder holds NAME.expected, prints anything else than that file.
set -uo pipefail
script=$(realpath "$1")
work=$(realpath -m "$2")
: "${WINEPREFIX:?run-client.sh runs inside scripts/wine-session.sh}"
rm -rf "$work" && mkdir -p "$work"
cd "$work"
wine cscript //nologo "$(winepath -w "$script")" > output.txt 2> stderr.txt
rc=$?
tr -d '\r' < output.txt > output.lf
cat output.lf
status=0
if [ $rc -ne 0 ]; then echo "client quit with code $rc" >&2; cat stderr.txt >&2; status=1; fi
if grep -q '^FAIL' output.lf; then status=1; fi
expected="${script%.*}.expected"
if [ -f "$expected" ] && ! diff -u "$expected" output.lf >&2; then status=1; fi
exit $status
