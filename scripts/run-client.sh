#!/usr/bin/env bash
# Runs one client script (scripts/cscript.sh) in a fresh scratch folder.
# Usage: scripts/run-client.sh SCRIPT WORKDIR      (inside scripts/wine-session.sh)
#        scripts/run-client.sh --register DLL      registers DLL and checks the registry
# Fails when the script quits non-zero, stops before its end, prints a line starting with
# "FAIL", or, when SCRIPT's folder holds NAME.expected, prints anything else than that file.
set -uo pipefail
: "${WINEPREFIX:?run-client.sh runs inside scripts/wine-session.sh}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-arch.sh"

if [ "${1:-}" = "--register" ]; then
  dll=$(realpath "$2")
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  windows_dll=$(winepath -w "$dll" 2>/dev/null)
  if ! "$wine" regsvr32 /s "$windows_dll" </dev/null >"$log" 2>&1; then
    echo "regsvr32 failed for $windows_dll" >&2; cat "$log" >&2; exit 1
  fi
  # The registration is there only when the class leads to this very file.
  "$wine" reg query 'HKCR\CLSID\{F13B9D1F-D903-11D1-A062-006097714888}\InprocServer32' /ve </dev/null >"$log" 2>&1
  if ! tr -d '\r' <"$log" | grep -qiF "$windows_dll"; then
    echo "Torvane.Tools is not registered to $windows_dll:" >&2; cat "$log" >&2; exit 1
  fi
  echo "registered $windows_dll"
  exit 0
fi

script=$(realpath "$1")
work=$(realpath -m "$2")
rm -rf "$work" && mkdir -p "$work"
cd "$work"

"$here/cscript.sh" "$script" >output.lf
status=$?
cat output.lf
if grep -q '^FAIL' output.lf; then status=1; fi
expected="${script%.*}.expected"
if [ -f "$expected" ] && ! diff -u "$expected" output.lf >&2; then status=1; fi
exit $status
