#!/usr/bin/env bash
# Inside a wine session: register the DLL, run the example client from a scratch folder.
set -euo pipefail
build=$(realpath "$1")
src=$(cd "$(dirname "$0")/.." && pwd)
dll=$(winepath -w "$build/src/component/Torvane.dll")
wine regsvr32 /s "$dll"
work="$build/demo"
rm -rf "$work" && mkdir -p "$work"
cd "$work"
wine cscript //nologo "$(winepath -w "$src/examples/demo.vbs")"
