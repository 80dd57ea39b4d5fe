#!/usr/bin/env bash
# upward_include.sh WORK_DIR SOURCE_DIR OWN_HEADER UPWARD_HEADER COMPILER [FLAGS...]
# Compiles a one-line source with a layer's include roots and definitions: one including a header
# of the layer itself must compile, one including UPWARD_HEADER (a header of a layer above or
# beside, which exists in the sources) must fail because the header is not found.
set -euo pipefail
work=$1 sources=$2 own=$3 upward=$4
shift 4
compiler=("$@")
if [[ ! -f $sources/src/$upward ]]; then
  echo "src/$upward does not exist: the case proves nothing" >&2
  exit 1
fi
mkdir -p "$work"
compiles() {
  printf '#include "%s"\n' "$1" >"$work/probe.cpp"
  "${compiler[@]}" -std=c++20 -fsyntax-only -x c++ "$work/probe.cpp" >"$work/out.txt" 2>&1
}
if ! compiles "$own"; then
  echo "the layer's own header $own does not compile with its flags:" >&2
  cat "$work/out.txt" >&2
  exit 1
fi
if compiles "$upward"; then
  echo "$upward compiles with the flags of a layer below it: its include path reaches above it" >&2
  exit 1
fi
# GCC: "x.h: No such file or directory"; clang: "'x.h' file not found".
if ! grep -qF -e "$upward: No such file or directory" -e "'$upward' file not found" "$work/out.txt"; then
  echo "$upward fails to compile, but not because it is out of reach:" >&2
  cat "$work/out.txt" >&2
  exit 1
fi
echo "$own compiles; $upward is out of reach"
