#!/usr/bin/env bash
# Runs one client script with `cscript //nologo` of the prefix's architecture in a fresh scratch folder.
# Usage: scripts/run-client.sh SCRIPT WORKDIR      (inside scripts/wine-session.sh)
#        scripts/run-client.sh --register DLL      registers DLL and checks the registry
# Fails when the script quits non-zero, stops before its end, prints a line starting with
# "FAIL", or, when SCRIPT's folder holds NAME.expected, prints anything else than that file.
# Wine's output goes to files, never to the caller's pipe.
set -uo pipefail
: "${WINEPREFIX:?run-client.sh runs inside scripts/wine-session.sh}"
source "$(dirname "$0")/wine-arch.sh"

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
rm -rf "$work" && mkdir -p "$work/.client"
cd "$work"

# Wine's cscript ends a script at a run-time error without a message and with exit code 0.
# So the script runs as a copy with one more line at its end, and a run whose output lacks
# that line stopped early.
end_marker="run-client: end of script"
case "$script" in
  *.js) end_line="WScript.Echo(\"$end_marker\");" ;;
  *)    end_line="WScript.Echo \"$end_marker\"" ;;
esac
copy="$work/.client/$(basename "$script")"
{ cat "$script"; printf '\r\n%s\r\n' "$end_line"; } > "$copy"

"$wine" cscript //nologo "$(winepath -w "$copy")" </dev/null > output.txt 2> stderr.txt
rc=$?
tr -d '\r' < output.txt > output.all
status=0
if [ "$(tail -n 1 output.all)" = "$end_marker" ]; then
  sed '$d' output.all > output.lf
else
  cp output.all output.lf
  [ $rc -eq 0 ] && { echo "client stopped before its end (a run-time error in the script?)" >&2; status=1; }
fi
cat output.lf
if [ $rc -ne 0 ]; then echo "client quit with code $rc" >&2; cat stderr.txt >&2; status=1; fi
if grep -q '^FAIL' output.lf; then status=1; fi
expected="${script%.*}.expected"
if [ -f "$expected" ] && ! diff -u "$expected" output.lf >&2; then status=1; fi
exit $status
