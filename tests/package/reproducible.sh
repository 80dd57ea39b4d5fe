#!/usr/bin/env bash
# Two builds of one commit give the same kit, byte for byte: the presets' trees (build/win32,
# build/win64) and fresh trees at another path, each zipped by scripts/kit-zips.sh and packaged
# by scripts/installer.sh (the four .msi packages). Also checks
# that no binary or symbol file names the source folder, and that every PE checksum is right.
# Usage: tests/package/reproducible.sh
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
source "$src/scripts/architectures.sh"
work=$src/build/reproducible
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct)}
jobs=${TORVANE_BUILD_JOBS:-4}
rm -rf "$work" && mkdir -p "$work"

# Runs a configure or build step into the log, which it shows when the step fails.
step() {
  "$@" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; echo "FAIL: $*" >&2; exit 1; }
}
# The second tree: another path (deeper, another name), only what the kit needs.
other=$work/another/path/to/the/build
first_trees=() second_trees=()
for arch in $(architectures); do
  step build_architecture "$arch" -j "$jobs"
  step cmake --preset "$arch" -B "$other/$arch" -DBUILD_TESTING=OFF -DTORVANE_BENCH=OFF
  step cmake --build "$other/$arch" -j "$jobs"
  first_trees+=("$src/build/$arch") second_trees+=("$other/$arch")
done
"$src/scripts/kit-zips.sh" "${first_trees[@]}" "$work/first"
"$src/scripts/kit-zips.sh" "${second_trees[@]}" "$work/second"
"$src/scripts/installer.sh" --out "$work/first" >/dev/null
"$src/scripts/installer.sh" --build "$other" --out "$work/second" >/dev/null

# Where two packages differ: the summary, each table, each stream (the summary's own stream is
# no stream msiinfo extracts: its suminfo shows it).
msi_differences() {  # FIRST SECOND
  local table stream
  diff <(msiinfo suminfo "$1") <(msiinfo suminfo "$2") >&2 || true
  for table in $(msiinfo tables "$1"); do
    cmp -s <(msiinfo export "$1" "$table") <(msiinfo export "$2" "$table") || echo "  table $table differs" >&2
  done
  for stream in $(msiinfo streams "$1" | grep -v "SummaryInformation$"); do
    cmp -s <(msiinfo extract "$1" "$stream") <(msiinfo extract "$2" "$stream") || echo "  stream $stream differs" >&2
  done
}

status=0
for file in "$work"/first/*.zip "$work"/first/*.msi; do
  name=$(basename "$file")
  if cmp -s "$file" "$work/second/$name"; then
    echo "same bytes: $name ($(stat -c %s "$file") bytes)"
    continue
  fi
  echo "FAIL: $name differs between the two builds" >&2
  status=1
  if [[ $name == *.msi ]]; then msi_differences "$file" "$work/second/$name"; continue; fi
  for side in first second; do mkdir -p "$work/unpacked-$side" && (cd "$work/unpacked-$side" && cmake -E tar xf "$work/$side/$name"); done
  diff -rq "$work/unpacked-first" "$work/unpacked-second" >&2 || true
done

# The unpacked kit and symbols: no absolute path of the sources, and PE checksums that hold.
mkdir -p "$work/unpacked"
for zip in "$work"/first/*.zip; do (cd "$work/unpacked" && cmake -E tar xf "$zip"); done
leaks=$(grep -rlF "$src" "$work/unpacked" || true)
[ -z "$leaks" ] || { echo "FAIL: these files name the source folder $src:" >&2; echo "$leaks" >&2; status=1; }

# The PE checksum: the file's 16-bit words summed with end-around carry (the checksum field
# itself as zeros), plus the file's length.
pe_checksum_holds() {  # FILE
  local file=$1 at stored
  at=$(( $(od -An -tu4 -j 60 -N 4 "$file") + 24 + 64 ))
  stored=$(od -An -tu4 -j "$at" -N 4 "$file" | tr -d ' ')
  local computed
  computed=$(od -An -tu2 -v -w2 "$file" | awk -v skip=$((at / 2)) -v size="$(stat -c %s "$file")" '
    NR - 1 == skip || NR - 1 == skip + 1 { next }
    { sum += $1; if (sum > 65535) sum = sum % 65536 + int(sum / 65536) }
    END { print sum + size }')
  [ "$stored" = "$computed" ]
}
for file in "$work"/unpacked/*/bin/*/*.dll "$work"/unpacked/*/bin/*/*.exe; do
  pe_checksum_holds "$file" || { echo "FAIL: ${file#"$work"/unpacked/} has a wrong PE checksum" >&2; status=1; }
done
[ $status -eq 0 ] && echo "reproducible: passed (two builds of $(git -C "$src" rev-parse --short HEAD), byte-identical)"
exit $status
