#!/usr/bin/env bash
# Builds the release kit: both Windows builds, then one zip holding the x86 and the x64 part,
# build/package/Torvane-<version>.zip (cmake/packaging.cmake says what goes into it).
# Prints the zip's path, its size and its file list.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh win32
for arch in win32 win64; do
  cmake --preset "$arch" >/dev/null
  cmake --build "build/$arch" -j "$(nproc)"
done
out=build/package
rm -rf "$out" && mkdir -p "$out"
cpack --config build/win64/CPackConfig.cmake -B "$out" >"$out/cpack.log" || { cat "$out/cpack.log" >&2; exit 1; }
zips=("$out"/*.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "package: expected one zip in $out" >&2; exit 1; }
zip=$(realpath "${zips[0]}")
echo "$zip ($(stat -c %s "$zip") bytes)"
cmake -E tar tf "$zip" | sort
# --- The Windows Installer packages beside the zip: Torvane-<version>-{x86,x64}{,-user}.msi
scripts/installer.sh --out "$out"
# --- end of the Windows Installer packages
