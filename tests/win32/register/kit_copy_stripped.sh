#!/usr/bin/env bash
# Installs the kit's files of a build with --strip into a scratch folder and fails when the
# tool's copy there still has debug sections.
# Usage: kit_copy_stripped.sh CMAKE BUILD_DIR OBJDUMP RELATIVE_PATH_IN_THE_KIT
set -euo pipefail
cmake=$1 build=$2 objdump=$3 file=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --component kit --prefix "$prefix" --strip >/dev/null
[ -f "$prefix/$file" ] || { echo "the kit has no $file" >&2; exit 1; }
if "$objdump" -h "$prefix/$file" | grep -q '\.debug'; then
  echo "$file in the kit keeps its debug sections:" >&2
  "$objdump" -h "$prefix/$file" | grep '\.debug' >&2
  exit 1
fi
echo "$file in the kit: $(stat -c %s "$prefix/$file") bytes, no debug sections"
