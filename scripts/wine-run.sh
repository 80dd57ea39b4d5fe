#!/usr/bin/env bash
# Runs one Windows program under Wine. CTest's emulator for the Windows builds.
# The prefix comes from WINEPREFIX (set by wine-session.sh) or --prefix DIR; its architecture
# from WINEARCH (unless set, the first of cmake/architectures.txt: win32).
#
# A program that Wine fails to start is started once more. Every program run here prints before
# it does anything else (GoogleTest's main does), so one that ends non-zero with nothing on its
# standard output never reached its main. The restart is told on standard error and, when
# TORVANE_RESTART_LOG names a file, appended to it. A program that printed anything is never
# started again: its failure is the test's.
set -uo pipefail
source "$(dirname "$0")/wine-arch.sh"
if [ "${1:-}" = "--prefix" ]; then
  export WINEPREFIX=$(realpath -m "$2"); shift 2
  "$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX" || exit 1
fi
: "${WINEPREFIX:?wine-run.sh needs WINEPREFIX or --prefix}"
export WINEDEBUG=${WINEDEBUG:--all}

# The output goes to files first: a program Wine left running after a time-out then holds no
# pipe of CTest's open.
out=$(mktemp) err=$(mktemp)
child=
trap 'rm -f "$out" "$err"' EXIT
trap '[ -n "$child" ] && kill "$child" 2>/dev/null; exit 143' TERM INT
run() {
  "$wine" "$@" >"$out" 2>"$err" &
  child=$!
  wait "$child"
  rc=$?
  child=
  cat "$out"
  cat "$err" >&2
}

run "$@"
if [ $rc -ne 0 ] && [ ! -s "$out" ]; then
  note="wine-run: ${1##*/} ${*:2} ended with $rc before printing anything (not started by Wine): started again"
  echo "$note" >&2
  [ -n "${TORVANE_RESTART_LOG:-}" ] && echo "$note" >>"$TORVANE_RESTART_LOG"
  run "$@"
fi
# Wine itself crashing as a program ends: its process killed by SIGSEGV (a crash in the program
# would be a Windows exception, which ends it with code 5) after GoogleTest reported every test
# passed. The test still fails here; it is noted in TORVANE_WINE_FAULT_LOG, where
# scripts/wine-ctest.sh finds it.
if [ $rc -eq 139 ] && grep -q '^\[  PASSED  \]' "$out" && ! grep -q '^\[  FAILED  \]' "$out"; then
  note="wine-run: Wine crashed (SIGSEGV) after ${1##*/} ${*:2} passed"
  echo "$note" >&2
  [ -n "${TORVANE_WINE_FAULT_LOG:-}" ] && echo "$note" >>"$TORVANE_WINE_FAULT_LOG"
fi
exit $rc
