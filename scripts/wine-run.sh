#!/usr/bin/env bash
# Runs one Windows program under Wine. CTest's emulator for the win32 build.
# The prefix comes from WINEPREFIX (set by wine-session.sh) or --prefix DIR.
set -euo pipefail
if [ "${1:-}" = "--prefix" ]; then
  export WINEPREFIX=$(realpath -m "$2"); shift 2
  "$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX"
fi
: "${WINEPREFIX:?wine-run.sh needs WINEPREFIX or --prefix}"
export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
