#!/usr/bin/env bash
# Runs the tests of one Windows build once, inside scripts/wine-session.sh.
# Usage: scripts/wine-ctest.sh BUILD_DIR [CTEST ARGS...]
# A test that fails fails the run, except when every failed test is one of these, which then run
# a second time, the run naming each with its reason:
#   - registered with WINE_RACE (label wine_race; the reason stands beside its registration);
#   - one whose Wine process crashed after its tests passed (scripts/wine-run.sh notes it).
# Programs that Wine failed to start and that were started again (scripts/wine-run.sh, RunChild
# in tests/support/win32) are listed at the end.
set -uo pipefail
build=$(realpath "$1"); shift
jobs=${TORVANE_WINE_JOBS:-4}
mkdir -p "$build/Testing"
export TORVANE_RESTART_LOG="$build/Testing/restarts.log"
export TORVANE_WINE_FAULT_LOG="$build/Testing/wine-faults.log"
rm -f "$TORVANE_RESTART_LOG" "$TORVANE_WINE_FAULT_LOG"
failed_log="$build/Testing/Temporary/LastTestsFailed.log"
rm -f "$failed_log"

ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
rc=$?
if [ $rc -ne 0 ] && [ -s "$failed_log" ]; then
  # -FA: not the fixtures' set-up tests, which a listing by label adds.
  racy=$(ctest --test-dir "$build" -N -L '^wine_race$' -FA '.*' "$@" | sed -n 's/^ *Test *#[0-9]*: //p')
  again=() uncovered=0
  while IFS= read -r name; do
    if grep -qxF "$name" <<<"$racy"; then
      again+=("$name (label wine_race)")
    elif [ -s "$TORVANE_WINE_FAULT_LOG" ] && grep -qE -- "--gtest_filter=$(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"${name#*.}")( |$)" "$TORVANE_WINE_FAULT_LOG"; then
      again+=("$name (Wine crashed after it passed)")
    else
      uncovered=1
    fi
  done < <(cut -d: -f2- "$failed_log")
  if [ $uncovered -eq 0 ]; then
    echo "wine-ctest: run again:"; printf '  %s\n' "${again[@]}"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --rerun-failed
    rc=$?
    if [ $rc -eq 0 ]; then echo "wine-ctest: passed on the second run only:"; printf '  %s\n' "${again[@]}"; fi
  fi
fi
if [ -s "$TORVANE_RESTART_LOG" ]; then
  echo "wine-ctest: programs Wine failed to start, started again:"
  sed 's/^/  /' "$TORVANE_RESTART_LOG"
fi
exit $rc
