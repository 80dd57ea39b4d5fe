#!/usr/bin/env bash
# Inside a wine session: register the DLL, run the VBScript example from a scratch folder.
# Usage: scripts/run-demo.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/wine-arch.sh"
build=$(realpath "$1")
src=$(cd "$(dirname "$0")/.." && pwd)
dll=$(winepath -w "$build/src/component/Torvane.dll")
if ! "$wine" regsvr32 /s "$dll" </dev/null; then
  echo "run-demo: registering $dll failed" >&2
  exit 1
fi
work="$build/demo"
rm -rf "$work" && mkdir -p "$work"
cd "$work"
"$src/scripts/cscript.sh" --last-line "All checks passed." "$src/examples/vbscript/tour.vbs"
