#!/usr/bin/env bash
# Builds the two-file program (a C file and a C++ file that both include the client header)
# with the given compilers, links it with the MinGW-w64 driver and runs it under Wine.
# Usage: two-units.sh WORKDIR INCLUDEDIR LINKER "C COMPILER..." "C++ COMPILER..."   (inside
# scripts/wine-session.sh; the compilers as words, e.g. "clang-14 --target=i686-w64-mingw32")
set -euo pipefail
work=$1 include=$2 linker=$3
read -r -a cc <<<"$4"
read -r -a cxx <<<"$5"
here=$(dirname "$(realpath "$0")")
source "$here/../../../scripts/wine-arch.sh"
rm -rf "$work" && mkdir -p "$work"
strict=(-Wall -Wextra -Werror -pedantic -I"$include")
"${cc[@]}" -std=c99 "${strict[@]}" -c "$here/two_units_c.c" -o "$work/two_units_c.o"
"${cxx[@]}" -std=c++11 "${strict[@]}" -c "$here/two_units_main.cpp" -o "$work/two_units_main.o"
"$linker" -static "$work/two_units_main.o" "$work/two_units_c.o" -o "$work/two_units.exe" -lole32 -luuid
WINEDEBUG=-all "$wine" "$work/two_units.exe" </dev/null
