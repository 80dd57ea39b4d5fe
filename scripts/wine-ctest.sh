#!/usr/bin/env bash
# Runs the tests of one Windows build once, inside scripts/wine-session.sh.
# Usage: scripts/wine-ctest.sh BUILD_DIR [CTEST ARGS...]
# A test that fails fails the run. The one exception: tests registered with WINE_RACE (label
# wine_race, the reason beside their registration) run a second time when every failed test
# carries that label, and the run names each one that passed only then.
# Programs that Wine failed to start and that were started again (scripts/wine-run.sh, RunChild
# in tests/support/win32) are listed at the end.
set -uo pipefail
build=$(realpath "$1"); shift
jobs=${TORVANE_WINE_JOBS:-4}
mkdir -p "$build/Testing"
export TORVANE_RESTART_LOG="$build/Testing/restarts.log"
rm -f "$TORVANE_RESTART_LOG"
failed_log="$build/Testing/Temporary/LastTestsFailed.log"
rm -f "$failed_log"

ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
rc=$?
if [ $rc -ne 0 ] && [ -s "$failed_log" ]; then
  failed=$(cut -d: -f2- "$failed_log" | sort)
  racy=$(ctest --test-dir "$build" -N -L '^wine_race$' "$@" | sed -n 's/^ *Test *#[0-9]*: //p' | sort)
  unlabelled=$(comm -23 <(echo "$failed") <(echo "$racy"))
  if [ -z "$unlabelled" ]; then
    echo "wine-ctest: failed, labelled wine_race, run again:"; sed 's/^/  /' <<<"$failed"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --rerun-failed
    rc=$?
    if [ $rc -eq 0 ]; then
      echo "wine-ctest: passed on the second run only (wine_race):"; sed 's/^/  /' <<<"$failed"
    fi
  fi
fi
if [ -s "$TORVANE_RESTART_LOG" ]; then
  echo "wine-ctest: programs Wine failed to start, started again:"
  sed 's/^/  /' "$TORVANE_RESTART_LOG"
fi
exit $rc
