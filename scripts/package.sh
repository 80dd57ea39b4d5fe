#!/usr/bin/env bash
# Builds the release kit into build/package: both Windows builds, then
#   Torvane-<version>.zip          the kit: the x86 and the x64 part (cmake/packaging.cmake)
#   Torvane-<version>-symbols.zip  the debug symbols of its DLLs and tools
#   Torvane-<version>-{x86,x64}{,-user}.msi  the Windows Installer packages (scripts/installer.sh)
#   SHA256SUMS                     the checksum of every zip and package there (sha256sum -c)
# Prints each file's path and size, and the kit's file list.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/architectures.sh
scripts/install-deps.sh win32
# Anything that would write the time of the build writes the time of the last commit instead.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

# The builds, one per architecture of cmake/architectures.txt.
build_architectures -j "$(nproc)"
out=build/package
rm -rf "$out" && mkdir -p "$out"

# The kit and its symbols.
scripts/kit-zips.sh $(architectures | sed 's|^|build/|') "$out"
zips=("$out"/*[0-9].zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "package: expected one kit zip in $out" >&2; exit 1; }

# The Windows Installer packages beside the zip: Torvane-<version>-{x86,x64}{,-user}.msi
scripts/installer.sh --out "$out" >/dev/null

# The checksums, last: every zip and package in the folder.
(cd "$out" && export LC_ALL=C && shopt -s nullglob && files=(*.zip *.msi) && sha256sum -- "${files[@]}" >SHA256SUMS)

for file in "$out"/*.zip "$out"/*.msi "$out"/SHA256SUMS; do
  [ -f "$file" ] && echo "$(realpath "$file") ($(stat -c %s "$file") bytes)"
done
cmake -E tar tf "${zips[0]}" | sort
