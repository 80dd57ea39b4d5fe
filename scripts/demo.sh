#!/usr/bin/env bash
# Builds Torvane.dll, registers it in the project's own Wine prefix and runs the
# example VBScript client against it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh win32
cmake --preset win32 >/dev/null
cmake --build build/win32 --target Torvane -j "$(nproc)"  # the demo needs the DLL only
scripts/wine-session.sh build/win32/wineprefix scripts/run-demo.sh build/win32
