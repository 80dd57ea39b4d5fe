#!/usr/bin/env bash
# Usage (inside scripts/wine-session.sh): wine_run_restart.sh WINE_RUN_SH WORKDIR
# The emulator starts a program again only when it ended non-zero before printing anything,
# once, and says so on standard error and in TORVANE_RESTART_LOG.
set -uo pipefail
runner=$(realpath "$1") work=$(realpath -m "$2")
rm -rf "$work" && mkdir -p "$work" && cd "$work"
export TORVANE_RESTART_LOG=$work/restarts.log
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# name | command (words as the shell reads them) | exit code | times started again
cases=(
  "ends non-zero having printed nothing|cmd /c exit 5|5|1"
  "prints, then ends non-zero|cmd /c 'echo started& exit 3'|3|0"
  "prints and passes|cmd /c echo fine|0|0"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name command want restarts <<<"$row"
  rm -f "$TORVANE_RESTART_LOG"
  eval "words=($command)"
  bash "$runner" "${words[@]}" >out.txt 2>err.txt </dev/null
  rc=$?
  noted=$(grep -c "started again" err.txt)
  logged=$( [ -f "$TORVANE_RESTART_LOG" ] && wc -l <"$TORVANE_RESTART_LOG" || echo 0)
  if [ $rc -ne "$want" ]; then fail "$name: exit code $rc, not $want"
  elif [ "$noted" -ne "$restarts" ] || [ "$logged" -ne "$restarts" ]; then
    fail "$name: started again $noted times (logged $logged), not $restarts"; cat err.txt
  else echo "ok   $name"; fi
done
[ $failures -eq 0 ]
