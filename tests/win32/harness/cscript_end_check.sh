#!/usr/bin/env bash
# Usage (inside scripts/wine-session.sh): cscript_end_check.sh CSCRIPT_SH WORKDIR
# Each case: a script, the runner's options, whether it must pass, and a line its output must hold.
set -uo pipefail
runner=$(realpath "$1") work=$(realpath -m "$2")
rm -rf "$work" && mkdir -p "$work" && cd "$work"
failures=0

printf 'WScript.Echo "one"\r\nWScript.Echo "two"\r\n' >ends.vbs
printf 'WScript.Echo "before"\r\nDim o\r\no.Missing\r\nWScript.Echo "after"\r\n' >stops.vbs
printf 'WScript.Echo "quitting"\r\nWScript.Quit 3\r\n' >quits.vbs
printf 'WScript.Echo "checked"\r\nWScript.Echo "All done."\r\nWScript.Quit 0\r\n' >own_end.vbs
printf 'WScript.Echo("one");\r\nvar o = null;\r\no.missing();\r\nWScript.Echo("after");\r\n' >stops.js
printf 'WScript.Echo("one");\r\nWScript.Echo("two");' >ends_without_newline.js

# name | script | options | pass (1) or fail (0) | text the output (stdout and stderr) must hold
cases=(
  "runs to its end|ends.vbs||1|two"
  "stops at a run-time error|stops.vbs||0|stopped before its end"
  "quits with a code|quits.vbs||0|quit with code 3"
  "prints its own last line|own_end.vbs|--last-line|1|All done."
  "its own last line missing|stops.vbs|--last-line|0|stopped before its end"
  "JScript stops at a run-time error|stops.js||0|stopped before its end"
  "JScript without a last newline|ends_without_newline.js||1|two"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name script options pass text <<<"$row"
  args=()
  [ "$options" = "--last-line" ] && args=(--last-line "All done.")
  bash "$runner" "${args[@]}" "$script" >"$script.out" 2>&1
  rc=$?
  if { [ "$pass" = 1 ] && [ $rc -ne 0 ]; } || { [ "$pass" = 0 ] && [ $rc -eq 0 ]; }; then
    echo "FAIL $name: exit code $rc"; cat "$script.out"; failures=$((failures + 1))
  elif ! grep -qF "$text" "$script.out"; then
    echo "FAIL $name: no \"$text\" in:"; cat "$script.out"; failures=$((failures + 1))
  elif grep -q "end of script" "$script.out"; then
    echo "FAIL $name: the runner's own last line was printed"; cat "$script.out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
[ $failures -eq 0 ]
