#!/usr/bin/env bash
# Writes the release kit's two zips from the build trees of the architectures (cmake/architectures.txt):
#   OUT/Torvane-<version>.zip          the kit, its DLLs and tools stripped
#   OUT/Torvane-<version>-symbols.zip  their debug information, bin/<arch>/<file>.debug, which
#                                      each stripped file names (its .gnu_debuglink)
# Both are the same bytes for the same files: entries in byte order of their paths, every one
# dated SOURCE_DATE_EPOCH (default: the time of the last commit), mode 0644, no extra fields.
# strip and objcopy write SOURCE_DATE_EPOCH as the PE header's time stamp, and the checksum anew.
# Usage: scripts/kit-zips.sh TREE... OUT   (one tree per architecture, as build/win32 build/win64)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/scripts/architectures.sh"
count=$(architectures | wc -l)
[ $# -eq $((count + 1)) ] || { echo "usage: $0 TREE... OUT   ($count trees: $(architectures | paste -sd ' '))" >&2; exit 2; }
trees=("${@:1:count}") out=${!#}
name=$(cat "${trees[0]}/kit/name")
for tree in "${trees[@]}"; do
  [ "$(cat "$tree/kit/name")" = "$name" ] || { echo "kit-zips: the trees build different versions" >&2; exit 1; }
done
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct) ||
    { echo "kit-zips: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
kit=$stage/$name symbols=$stage/$name-symbols
for tree in "${trees[@]}"; do
  cmake --install "$tree" --component kit --prefix "$kit" >/dev/null
done

# Each DLL and program: its debug sections into the symbols tree, then stripped, naming that file,
# with the tools of the architecture whose kit folder holds it.
for file in "$kit"/bin/*/*.dll "$kit"/bin/*/*.exe; do
  folder=${file%/*}
  tools=$(arch_field "$(arch_named kit "${folder##*/}")" mingw)-w64-mingw32
  relative=${file#"$kit"/}
  debug=$symbols/$relative.debug
  mkdir -p "$(dirname "$debug")"
  "$tools-objcopy" --only-keep-debug "$file" "$debug"
  "$tools-strip" "$file"
  (cd "$(dirname "$debug")" && "$tools-objcopy" --add-gnu-debuglink="$(basename "$debug")" "$file")
done

# Zips TOP (a folder in the stage) into ZIP.
zip_tree() {  # TOP ZIP
  local list=$stage/$1.list
  (cd "$stage" && find "$1" -type f | LC_ALL=C sort >"$list")
  (cd "$stage" && xargs -d '\n' chmod 0644 <"$list" && xargs -d '\n' touch -d "@$SOURCE_DATE_EPOCH" <"$list")
  rm -f "$2"
  (cd "$stage" && TZ=UTC zip -X -D -q -9 "$2" -@ <"$list")
}
mkdir -p "$out"
out=$(cd "$out" && pwd)
zip_tree "$name" "$out/$name.zip"
zip_tree "$name-symbols" "$out/$name-symbols.zip"
