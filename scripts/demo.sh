#!/usr/bin/env bash
# Builds Torvane.dll for x86 and x86-64, registers each in the project's own Wine prefix of
# its architecture and runs the VBScript example (examples/vbscript/tour.vbs) with that cscript.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/architectures.sh
scripts/install-deps.sh win32
for arch in $(architectures); do
  build_architecture "$arch" --target Torvane -j "$(nproc)"  # the demo needs the DLL only
  WINEARCH=$arch scripts/wine-session.sh "build/$arch/wineprefix" scripts/run-demo.sh "build/$arch"
done
