#!/usr/bin/env bash
# Writes the release kit's two zips from an x86 and an x64 build tree:
#   OUT/Torvane-<version>.zip          the kit, its DLLs and tools stripped
#   OUT/Torvane-<version>-symbols.zip  their debug information, bin/<arch>/<file>.debug, which
#                                      each stripped file names (its .gnu_debuglink)
# Both are the same bytes for the same files: entries in byte order of their paths, every one
# dated SOURCE_DATE_EPOCH (default: the time of the last commit), mode 0644, no extra fields.
# strip and objcopy write SOURCE_DATE_EPOCH as the PE header's time stamp, and the checksum anew.
# Usage: scripts/kit-zips.sh X86_TREE X64_TREE OUT
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 X86_TREE X64_TREE OUT" >&2; exit 2; }
src=$(cd "$(dirname "$0")/.." && pwd)
x86_tree=$1 x64_tree=$2 out=$3
name=$(cat "$x64_tree/kit/name")
[ "$(cat "$x86_tree/kit/name")" = "$name" ] || { echo "kit-zips: the two trees build different versions" >&2; exit 1; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct) ||
    { echo "kit-zips: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
kit=$stage/$name symbols=$stage/$name-symbols
for tree in "$x86_tree" "$x64_tree"; do
  cmake --install "$tree" --component kit --prefix "$kit" >/dev/null
done

# Each DLL and program: its debug sections into the symbols tree, then stripped, naming that file.
for file in "$kit"/bin/*/*.dll "$kit"/bin/*/*.exe; do
  case $file in
    */bin/x86/*) tools=i686-w64-mingw32 ;;
    */bin/x64/*) tools=x86_64-w64-mingw32 ;;
  esac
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
