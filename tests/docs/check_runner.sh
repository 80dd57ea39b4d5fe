#!/usr/bin/env bash
# The kit's check.cmd tells a failed example from a passed one: run from a folder whose path has
# blanks and parentheses, over stand-in examples (scripts that pass, quit with a code or stop at a
# run-time error with exit code 0; programs that exit with 0 or 7; programs missing), it prints
# the result of each, counts them in its summary, exits with 1, and leaves the rest of its
# output folder alone. Usage (inside scripts/wine-session.sh): check_runner.sh CHECK.cmd EXIT0.exe EXIT7.exe WORKDIR
set -uo pipefail
source "$(dirname "$0")/../../scripts/wine-arch.sh"
check=$1 exit0=$2 exit7=$3 work=$(realpath -m "$4")
rm -rf "$work" && mkdir -p "$work"
archs=(x86); [ "$WINEARCH" = win64 ] && archs=(x64 x86)
status=0
fail() { echo "FAIL $*" >&2; status=1; }

passes='WScript.Echo "All checks passed."'
quits='WScript.Echo "1 check(s) failed." : WScript.Quit 3'
stops='x = 1 / 0 : WScript.Echo "All checks passed."'
# One row per run: the VBScript tour | the JScript tour | the results expected of each.
rows=(
  "$passes|WScript.Echo(\"2 check(s) failed.\"); WScript.Quit(3);|passed|FAILED (exit code 3;"
  "$stops|WScript.Echo(\"All checks passed.\");|FAILED (stopped before its end;|passed"
)
run=0
for row in "${rows[@]}"; do
  IFS='|' read -r vbs js vbs_result js_result <<<"$row"
  run=$((run + 1))
  kit="$work/kit $run (x86)" out="$work/out $run"
  mkdir -p "$kit/examples/vbscript" "$kit/examples/jscript" "$out/x86" "$out/x64"
  cp "$check" "$kit/check.cmd"
  printf '%s\r\n' "$vbs" >"$kit/examples/vbscript/tour.vbs"
  printf '%s\r\n' "$js" >"$kit/examples/jscript/tour.js"
  for arch in x86 x64; do
    mkdir -p "$kit/examples/bin/$arch"
    cp "$exit7" "$kit/examples/bin/$arch/example_c.exe"
    cp "$exit0" "$kit/examples/bin/$arch/example_cpp_early_bound.exe"
  done
  echo kept >"$out/keep.txt" && echo stale >"$out/x86/stale.txt"
  (cd "$kit" && "$wine" cmd /c check.cmd "$(winepath -w "$out")" </dev/null >"$work/check-$run.txt" 2>&1)
  rc=$?
  tr -d '\r' <"$work/check-$run.txt" >"$work/check-$run.lf"
  cat "$work/check-$run.lf"
  [ $rc -eq 1 ] || fail "run $run: check.cmd exited with $rc, not 1"
  for arch in "${archs[@]}"; do
    while IFS='|' read -r name result; do
      grep -qE "^$name +$arch +$(sed 's/[().]/\\&/g' <<<"$result")" "$work/check-$run.lf" ||
        fail "run $run: no line \"$name $arch $result\""
    done <<EOT
vbscript|$vbs_result
jscript|$js_result
c|FAILED (exit code 7;
cpp-early-bound|passed
cpp-late-bound|FAILED (not in this kit:
registration-free|FAILED (not in this kit:
EOT
  done
  n=${#archs[@]}
  grep -qx "Torvane check: $((2 * n)) passed, $((4 * n)) failed, 1 skipped; .*" "$work/check-$run.lf" ||
    fail "run $run: the summary does not count $((2 * n)) passed, $((4 * n)) failed, 1 skipped"
  [ -f "$out/keep.txt" ] || fail "run $run: check.cmd removed a file of its output folder that is not its own"
  [ ! -e "$out/x86/stale.txt" ] || fail "run $run: check.cmd left the x86 folder of an earlier run"
done
[ $status -eq 0 ] && echo "check runner: failed examples reported as failed, passed ones as passed, the summary counts them"
exit $status
