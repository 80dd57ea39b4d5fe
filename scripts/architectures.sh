# Sourced by the scripts: the Windows architectures of cmake/architectures.txt (its columns are
# described there), in the table's order.
#   architectures               the names (win32 win64), one a line
#   arch_field NAME COLUMN      one field of NAME's row (arch_field win64 kit: x64)
#   arch_named COLUMN VALUE     the name of the row whose COLUMN holds VALUE (arch_named kit x86: win32)
#   arch_column COLUMN          the column's fields, one a line (arch_column kit: x86 x64)
#   arch_loader NAME            the path of NAME's Wine loader (its wine column)
#   build_architecture NAME ARGS...  NAME's preset configured and its tree built with
#                               `cmake --build build/NAME ARGS...` (from the source tree's top)
#   build_architectures ARGS... the same for each architecture, in order
# A name, column or value that the table does not have: a message, and the status 2.
torvane_architecture_table=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/architectures.txt

# The table's rows without comments and blank lines, the column names first.
_arch_rows() {
  sed -e '/^[[:space:]]*#/d' -e '/^[[:space:]]*$/d' "$torvane_architecture_table"
}

_arch_column() {  # COLUMN: its number, from 1
  local n
  n=$(_arch_rows | head -n 1 | tr -s ' \t' '\n\n' | grep -nxF -- "$1" | cut -d: -f1)
  [ -n "$n" ] || { echo "${0##*/}: no column '$1' in $torvane_architecture_table" >&2; return 2; }
  echo "$n"
}

architectures() {
  arch_column name
}

arch_column() {  # COLUMN
  local n
  n=$(_arch_column "$1") || return 2
  _arch_rows | tail -n +2 | awk -v n="$n" '{ print $n }'
}

arch_field() {  # NAME COLUMN
  local n value
  n=$(_arch_column "$2") || return 2
  value=$(_arch_rows | tail -n +2 | awk -v name="$1" -v n="$n" '$1 == name { print $n }')
  [ -n "$value" ] || { echo "${0##*/}: no architecture '$1' in $torvane_architecture_table" >&2; return 2; }
  echo "$value"
}

arch_named() {  # COLUMN VALUE
  local n name
  n=$(_arch_column "$1") || return 2
  name=$(_arch_rows | tail -n +2 | awk -v value="$2" -v n="$n" '$n == value { print $1; exit }')
  [ -n "$name" ] || { echo "${0##*/}: no architecture whose $1 is '$2' in $torvane_architecture_table" >&2; return 2; }
  echo "$name"
}

# A tree whose configuration includes a toolchain file that is gone (one from before the Windows
# presets shared cmake/toolchain-mingw.cmake) is configured afresh: nothing else replaces it.
build_architecture() {  # NAME ARGS... for cmake --build   (from the source tree's top)
  local system fresh=()
  for system in build/"$1"/CMakeFiles/*/CMakeSystem.cmake; do
    [ -f "$system" ] || continue
    sed -n 's/^include("\(.*\)")$/\1/p' "$system" | while IFS= read -r file; do [ -f "$file" ] || echo gone; done |
      grep -q gone && fresh=(--fresh)
  done
  cmake --preset "$1" "${fresh[@]}" >/dev/null || return
  cmake --build "build/$1" "${@:2}" || return
}

# Debian puts wine64 outside the PATH.
arch_loader() {  # NAME
  local loader
  loader=$(arch_field "$1" wine) || return 2
  command -v "$loader" || echo "/usr/lib/wine/$loader"
}

build_architectures() {  # ARGS... for cmake --build
  local arch
  for arch in $(architectures); do build_architecture "$arch" "$@" || return; done
}
