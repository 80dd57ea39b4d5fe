#!/usr/bin/env bash
# The kit's check.cmd tells a failed example from a passed one: run from a folder whose path has
# blanks and parentheses, over stand-in examples (scripts that pass, quit with a code or stop at a
# run-time error with exit code 0; programs that exit with 0 or 7; programs missing), it prints
# the result of each, counts them in its summary, exits with 1, and leaves the rest of its
# output folder alone. From an installed package's folder (one architecture's programs, its DLL
# beside check.cmd) it runs that architecture, reports the other as not in the folder, and copies
# the DLL beside check.cmd for the registration-free example. Usage (inside scripts/wine-session.sh): check_runner.sh CHECK.cmd EXIT0.exe EXIT7.exe WORKDIR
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
cpp-late-bound|FAILED (not in this folder:
registration-free|FAILED (not in this folder:
EOT
  done
  n=${#archs[@]}
  grep -qx "Torvane check: $((2 * n)) passed, $((4 * n)) failed, 1 skipped; .*" "$work/check-$run.lf" ||
    fail "run $run: the summary does not count $((2 * n)) passed, $((4 * n)) failed, 1 skipped"
  [ -f "$out/keep.txt" ] || fail "run $run: check.cmd removed a file of its output folder that is not its own"
  [ ! -e "$out/x86/stale.txt" ] || fail "run $run: check.cmd left the x86 folder of an earlier run"
done
# An installed x86 package: Program Files (x86)\Torvane, every example a stand-in that passes.
installed="$work/Program Files (x86)/Torvane" out="$work/out installed"
mkdir -p "$installed/examples/vbscript" "$installed/examples/jscript" "$installed/examples/registration-free" \
  "$installed/examples/bin/x86" "$installed/manifests/x86" "$out"
cp "$check" "$installed/check.cmd"
printf '%s\r\n' "$passes" >"$installed/examples/vbscript/tour.vbs"
printf '%s\r\n' 'WScript.Echo("All checks passed.");' >"$installed/examples/jscript/tour.js"
for exe in example_c example_cpp_early_bound example_cpp_late_bound regfree; do cp "$exit0" "$installed/examples/bin/x86/$exe.exe"; done
echo 'the installed DLL' >"$installed/Torvane.dll"
echo manifest >"$installed/manifests/x86/Torvane.X.manifest"
echo manifest >"$installed/examples/registration-free/regfree.exe.manifest"
(cd "$installed" && "$wine" cmd /c check.cmd "$(winepath -w "$out")" </dev/null >"$work/check-installed.txt" 2>&1)
rc=$?
tr -d '\r' <"$work/check-installed.txt" >"$work/check-installed.lf"
cat "$work/check-installed.lf"
[ $rc -eq 0 ] || fail "installed: check.cmd exited with $rc, not 0"
for name in vbscript jscript c cpp-early-bound cpp-late-bound registration-free; do
  grep -qE "^$name +x86 +passed\$" "$work/check-installed.lf" || fail "installed: no line \"$name x86 passed\""
done
cmp -s "$installed/Torvane.dll" "$out/x86/registration-free/Torvane.dll" ||
  fail "installed: the registration-free example did not get the DLL beside check.cmd"
if [ "$WINEARCH" = win64 ]; then
  grep -qE '^all examples +x64 +skipped \(not in this folder\)$' "$work/check-installed.lf" ||
    fail "installed: no line \"all examples x64 skipped (not in this folder)\""
  summary='6 passed, 0 failed, 2 skipped; ran: x86; not in this folder: x64'
else
  summary='6 passed, 0 failed, 1 skipped; ran: x86'
fi
grep -qx "Torvane check: $summary; .*" "$work/check-installed.lf" || fail "installed: the summary is not \"$summary; ...\""
[ ! -e "$out/x64" ] || fail "installed: check.cmd made a folder for the architecture it skipped"

[ $status -eq 0 ] && echo "check runner: failed examples reported as failed, passed ones as passed, the summary counts them"
exit $status
