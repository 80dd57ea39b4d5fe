#!/usr/bin/env bash
# Runs one Windows program under Wine. CTest's emulator for the Windows builds.
# The prefix comes from WINEPREFIX (set by wine-session.sh) or --prefix DIR; its architecture
# from WINEARCH (win32 unless set).
set -euo pipefail
source "$(dirname "$0")/wine-arch.sh"
if [ "${1:-}" = "--prefix" ]; then
  export WINEPREFIX=$(realpath -m "$2"); shift 2
  "$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX"
fi
: "${WINEPREFIX:?wine-run.sh needs WINEPREFIX or --prefix}"
export WINEDEBUG=${WINEDEBUG:--all}
exec "$wine" "$@"
