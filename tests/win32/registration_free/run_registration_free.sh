#!/usr/bin/env bash
# The registration-free example in a Wine prefix of its own where nothing is registered (its
# own session: scripts/wine-session.sh). First the check that nothing is: without its manifest
# the program cannot create a class (REGDB_E_CLASSNOTREG). Then the program beside Torvane.dll,
# the generated Torvane.X.manifest and the sample program manifest; then the script route, a
# copy of the prefix's cscript.exe with that manifest; and calls from another apartment.
# Usage: run_registration_free.sh EXAMPLE.exe CROSS_APARTMENT.exe Torvane.dll MANIFEST_DIR EXAMPLE_SOURCE_DIR WORK PREFIX
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != "--inside" ]; then
  [ $# -eq 7 ] || { echo "usage: $0 EXAMPLE.exe CROSS_APARTMENT.exe DLL MANIFEST_DIR EXAMPLE_SOURCE_DIR WORK PREFIX" >&2; exit 2; }
  exe=$1 cross=$2 dll=$3 manifests=$4 source=$5 work=$6 prefix=$7
  rm -rf "$work" && mkdir -p "$work/bare" "$work/program" "$work/script"
  for folder in bare program script; do
    cp "$dll" "$manifests/Torvane.X.manifest" "$work/$folder/" || exit 1
  done
  cp "$exe" "$work/bare/regfree.exe" && cp "$exe" "$work/program/regfree.exe" || exit 1
  cp "$manifests/YourProgram.exe.manifest" "$work/program/regfree.exe.manifest" || exit 1
  cp "$cross" "$work/program/cross_apartment.exe" || exit 1
  cp "$manifests/YourProgram.exe.manifest" "$work/program/cross_apartment.exe.manifest" || exit 1
  cp "$manifests/YourProgram.exe.manifest" "$work/script/cscript.exe.manifest" || exit 1
  cp "$source/regfree.vbs" "$work/script/" || exit 1
  # The session of the caller has the DLL registered in its prefix: this one must not.
  exec "$here/../../../scripts/wine-session.sh" "$prefix" bash "$0" --inside "$work"
fi

work=$2
source "$here/../../../scripts/wine-arch.sh"
status=0
fail() { echo "FAIL $*" >&2; status=1; }

# Runs a program in its folder: `run FOLDER PROGRAM ARGS...`; output (without CRs) in FOLDER/output.txt.
run() {
  local folder=$1; shift
  (cd "$work/$folder" && timeout 120 "$wine" "$@" </dev/null >output.raw 2>stderr.txt)
  local rc=$?
  tr -d '\r' <"$work/$folder/output.raw" >"$work/$folder/output.txt"
  echo "--- $folder: $* (exit code $rc)"
  cat "$work/$folder/output.txt"
  return $rc
}

# Nothing registered: every class fails by CLSID with REGDB_E_CLASSNOTREG.
run bare ./regfree.exe && fail "without its manifest the example ran: is Torvane registered in $WINEPREFIX?"
not_registered=$(grep -c '^FAIL created by CLSID: 0x80040154' "$work/bare/output.txt")
[ "$not_registered" -eq 3 ] || fail "without its manifest, $not_registered of 3 classes failed with 0x80040154"

# With the manifests: every class by ProgID and by CLSID, and the calls.
run program ./regfree.exe || fail "the example quit with a non-zero code"
[ "$(tail -n 1 "$work/program/output.txt")" = "all done" ] || fail "the example did not end with \"all done\""
grep -q '^FAIL' "$work/program/output.txt" && fail "the example reported a failure"
if [ -f "$work/program/regfree-trace.txt" ]; then
  tr -d '\r' <"$work/program/regfree-trace.txt" | grep -qx 'CT- main' || fail "no call line in regfree-trace.txt"
  tr -d '\r' <"$work/program/regfree-trace.txt" | grep -qx 'VT- registered = no' || fail "no variable line in regfree-trace.txt"
else
  fail "the example wrote no regfree-trace.txt"
fi

# Calls from another apartment need the manifest's interfaces and type library.
run program ./cross_apartment.exe || fail "calls from another apartment failed"

# The script route: a copy of the prefix's cscript.exe (of the session's architecture) with the
# manifest beside it. The prefix's own cscript, without one, cannot create the classes (a failed
# CreateObject ends the script early, with exit code 0: it never gets to "all done").
cp "$WINEPREFIX/drive_c/windows/system32/cscript.exe" "$work/script/" || fail "no cscript.exe in the prefix"
run script ./cscript.exe //nologo regfree.vbs || fail "the script quit with a non-zero code"
[ "$(tail -n 1 "$work/script/output.txt")" = "all done" ] || fail "the script did not end with \"all done\""
grep -q '^FAIL' "$work/script/output.txt" && fail "the script reported a failure"
run script 'C:\windows\system32\cscript.exe' //nologo regfree.vbs
grep -qx 'all done' "$work/script/output.txt" && fail "the prefix's own cscript.exe created the classes without a manifest"

exit $status
