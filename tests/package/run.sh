#!/usr/bin/env bash
# The release kit as a user gets it. Unpacks the zip into a fresh folder and, for each
# architecture in a fresh Wine prefix of its own (the 64-bit one also takes the x86 DLL):
# runs the examples that need no registration, registers the DLLs with the unpacked bin/ tool, runs
# every other example from the unpacked examples/ (scripts with the cscript of the DLL's
# architecture, C and C++ compiled with that architecture's MinGW compiler against the unpacked
# include/ only), unregisters, registers for the current user and unregisters again, and checks
# that no registry key of ours is left in either registry view and that nothing was written
# outside the test's folders. While registered, the kit's own check.cmd runs every example too.
# Usage: tests/package/run.sh [ZIP]      (default: the one zip in build/package)
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
source "$src/scripts/architectures.sh"
work=$src/build/package-test

# One row per example: name | when it runs (before: nothing registered yet; registered) |
# how to build it, a shell line run in the empty folder $out ("-": nothing to build) | the file
# to run (a script runs with cscript, anything else as a program; scripts/run-example.sh).
# The lines see $kit (the unpacked kit), $examples, $include, $arch (its kit folder: x86, x64), $cc and $cxx
# (MinGW-w64 C and C++ compilers of $arch) and $out; in the rows, write them as \$name.
rows=(
  "registration-free|before|\$cxx -std=c++11 -O2 -static -I\"\$include\" \"\$examples/registration-free/regfree.cpp\" -o regfree.exe -lole32 -loleaut32 -luuid && cp \"\$examples/registration-free/regfree.exe.manifest\" \"\$kit/bin/\$arch/Torvane.dll\" \"\$kit/manifests/\$arch/Torvane.X.manifest\" .|\$out/regfree.exe"
  "vbscript|registered|-|\$examples/vbscript/tour.vbs"
  "jscript|registered|-|\$examples/jscript/tour.js"
  "c|registered|\$cc -std=c99 -Wall -I\"\$include\" \"\$examples/c/example.c\" -o example.exe -lole32 -loleaut32 -luuid|\$out/example.exe"
  "cpp-early-bound|registered|\$cxx -std=c++11 -Wall -static -I\"\$include\" \"\$examples/cpp-early-bound/example.cpp\" -o example.exe -lole32 -loleaut32 -luuid|\$out/example.exe"
  "cpp-late-bound|registered|\$cxx -std=c++11 -Wall -static \"\$examples/cpp-late-bound/example.cpp\" -o example.exe -lole32 -loleaut32 -luuid|\$out/example.exe"
)

# Registers (or, with /u, unregisters) one architecture's DLL from the unpacked kit with the
# kit's registration tool of that architecture, for all users (/machine) or the current one (/user).
register() {  # ARCH /machine|/user [/u]
  local arch=$1 loader
  loader=$(arch_loader "$(arch_named kit "$arch")") || return
  "$loader" "$(winepath -w "$kit/bin/$arch/torvane-register.exe")" "$2" /s ${3:-} </dev/null
}

# The keys and values of the classes root, as the hives (HKLM and HKCU unless named) hold it in both views.
registry_keys() {  # OUT [HIVE...]
  local out=$1 hive view reg=$work/export.reg
  shift
  [ $# -gt 0 ] || set -- HKLM HKCU
  : >"$out"
  for hive in "$@"; do
    for view in 32 64; do
      rm -f "$reg"
      "$wine" reg export "$hive\\Software\\Classes" "$(winepath -w "$reg")" /reg:$view /y </dev/null >/dev/null 2>&1 || continue
      iconv -f UTF-16 -t UTF-8 "$reg" | tr -d '\r' >>"$out"
    done
  done
}

# Prints the keys of the list (one a line, under the classes root) that the registry_keys output holds.
keys_found() {  # LIST DUMP
  local key
  while IFS= read -r key; do
    [ -n "$key" ] && grep -qiF "\\$key]" "$2" && echo "$key"
  done <"$1"
  return 0
}

run_rows() {  # WHEN ARCH
  local when=$1 row name row_when build file
  arch=$2
  for row in "${rows[@]}"; do
    IFS='|' read -r name row_when build file <<<"$row"
    [ "$row_when" = "$when" ] || continue
    out=$work/runs/$WINEARCH/$arch/$name
    rm -rf "$out" && mkdir -p "$out"
    local mingw
    mingw=$(arch_field "$(arch_named kit "$arch")" mingw)
    cc=$mingw-w64-mingw32-gcc-posix cxx=$mingw-w64-mingw32-g++-posix
    echo "== $name ($arch DLL, $WINEARCH prefix)"
    if [ "$build" != "-" ] && ! (cd "$out" && eval "$build"); then
      echo "FAIL $name ($arch): the build failed: $build" >&2; failures=$((failures + 1)); continue
    fi
    local x86=()
    [ "$arch" = x86 ] && x86=(--x86)
    local run_file
    eval "run_file=\"$file\""
    if ! "$src/scripts/run-example.sh" "${x86[@]}" "$run_file" "$out/run"; then
      echo "FAIL $name ($arch)" >&2; failures=$((failures + 1))
    fi
  done
}

# The kit's own runner, check.cmd, as a user runs it from the kit's folder: every example
# against each registered architecture, one line each and a summary with the counts.
run_check() {  # ARCHITECTURES
  local out=$work/check-$WINEARCH expected=$((6 * $1)) summary
  rm -rf "$out"
  echo "== check.cmd ($WINEARCH prefix)"
  (cd "$kit" && "$wine" cmd /c check.cmd "$(winepath -w "$out")" </dev/null >"$work/check-$WINEARCH.txt" 2>&1)
  local rc=$?
  tr -d '\r' <"$work/check-$WINEARCH.txt" | tee "$work/check-$WINEARCH.lf"
  summary=$(grep '^Torvane check: ' "$work/check-$WINEARCH.lf" || true)
  if [ $rc -ne 0 ] || [[ "$summary" != "Torvane check: $expected passed, 0 failed, "* ]]; then
    echo "FAIL check.cmd: exit code $rc, summary '$summary' (expected $expected passed, 0 failed)" >&2; return 1
  fi
  [ "$(grep -c ' passed$' "$work/check-$WINEARCH.lf")" -eq $expected ] ||
    { echo "FAIL check.cmd: not one line \"passed\" per example and architecture" >&2; return 1; }
}

inside() {  # PREFIX_ARCH KIT   (inside scripts/wine-session.sh)
  source "$src/scripts/wine-arch.sh"
  kit=$2 examples=$2/examples include=$2/include failures=0
  # The prefix's own DLL, and the peer's that its architecture registers beside it.
  local archs arch peer list=$work/keys-$WINEARCH.txt dump=$work/registry-$WINEARCH.txt
  archs=("$(arch_field "$1" kit)")
  peer=$(arch_field "$1" peer)
  [ "$peer" = - ] || archs+=("$(arch_field "$peer" kit)")
  touch "$work/started-$WINEARCH"
  # The keys registration makes, from the list each build writes.
  architectures | sed "s|.*|$src/build/&/src/component/generated/registry-keys.txt|" | xargs -d '\n' sort -u >"$list"
  registry_keys "$dump"
  if [ -n "$(keys_found "$list" "$dump")" ]; then echo "FAIL: keys of ours before registering" >&2; return 1; fi

  for arch in "${archs[@]}"; do run_rows before "$arch"; done
  for arch in "${archs[@]}"; do
    register "$arch" /machine || { echo "FAIL: registering the $arch DLL from the kit" >&2; return 1; }
  done
  registry_keys "$dump"
  local missing left
  missing=$(comm -23 "$list" <(keys_found "$list" "$dump" | sort -u))
  [ -z "$missing" ] || { echo "FAIL: after registering, missing: $missing" >&2; failures=$((failures + 1)); }
  for arch in "${archs[@]}"; do run_rows registered "$arch"; done
  run_check "${#archs[@]}" || failures=$((failures + 1))
  for arch in "${archs[@]}"; do
    register "$arch" /machine /u || { echo "FAIL: unregistering the $arch DLL" >&2; failures=$((failures + 1)); }
  done

  # For the current user: every key in the user's classes, none in the machine's. (Wine lets no
  # program use such a registration: it does not merge the user's classes into the classes root.)
  for arch in "${archs[@]}"; do
    register "$arch" /user || { echo "FAIL: registering the $arch DLL for the user" >&2; failures=$((failures + 1)); }
  done
  registry_keys "$dump" HKCU
  missing=$(comm -23 "$list" <(keys_found "$list" "$dump" | sort -u))
  [ -z "$missing" ] || { echo "FAIL: after /user, missing for the user: $missing" >&2; failures=$((failures + 1)); }
  registry_keys "$dump" HKLM
  left=$(keys_found "$list" "$dump")
  [ -z "$left" ] || { echo "FAIL: /user wrote into the machine's classes: $left" >&2; failures=$((failures + 1)); }
  for arch in "${archs[@]}"; do
    register "$arch" /user /u || { echo "FAIL: unregistering the $arch DLL for the user" >&2; failures=$((failures + 1)); }
  done

  registry_keys "$dump"
  left=$(keys_found "$list" "$dump")
  [ -z "$left" ] || { echo "FAIL: left in the registry after unregistering: $left" >&2; failures=$((failures + 1)); }
  # Nor any other key or value that names the library (a value's data included).
  left=$(grep -i torvane "$dump" || true)
  [ -z "$left" ] || { echo "FAIL: left in the registry after unregistering: $left" >&2; failures=$((failures + 1)); }
  local written
  written=$(find "$WINEPREFIX/drive_c" -newer "$work/started-$WINEARCH" -type f)
  [ -z "$written" ] || { echo "FAIL: written into the prefix's drive C: $written" >&2; failures=$((failures + 1)); }
  [ $failures -eq 0 ]
}

if [ "${1:-}" = "--inside" ]; then inside "$2" "$3"; exit; fi

zip=${1:-}
if [ -z "$zip" ]; then
  zips=("$src"/build/package/*[0-9].zip)  # the kit, not its -symbols.zip
  [ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "package test: expected one kit zip in build/package" >&2; exit 1; }
  zip=${zips[0]}
fi
zip=$(realpath "$zip")
rm -rf "$work" && mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
top=$(basename "$zip" .zip)
kit=$work/unpacked/$top
[ -d "$kit" ] && [ "$(ls "$work/unpacked")" = "$top" ] || { echo "FAIL: the zip's one top folder is not $top/" >&2; exit 1; }
# The kit's own files, each once: both architectures' DLLs (stripped) and type libraries, one
# header; the developers' notes stay out.
status=0
files=(LICENSE README.md THIRD-PARTY-NOTICES CHANGELOG.md include/Torvane.h docs/user-guide.md docs/user-guide.html check.cmd
       examples/registration-free/regfree.exe.manifest)
for arch in $(arch_column kit); do
  files+=(bin/"$arch"/{Torvane.dll,torvane-register.exe} lib/"$arch"/Torvane.tlb manifests/"$arch"/{Torvane.X,YourProgram.exe}.manifest
          examples/bin/"$arch"/{example_c,example_cpp_early_bound,example_cpp_late_bound,regfree}.exe)
done
for file in "${files[@]}"; do
  [ -f "$kit/$file" ] || { echo "FAIL: the kit has no $file" >&2; status=1; }
done
for tlb in "$kit"/lib/*/Torvane.tlb; do
  [ "$(head -c 4 "$tlb")" = MSFT ] || { echo "FAIL: $tlb is no type library" >&2; status=1; }
done
for dll in "$kit"/bin/*/Torvane.dll "$kit"/bin/*/torvane-register.exe; do
  x86_64-w64-mingw32-objdump -h "$dll" | grep -q '\.debug_' && { echo "FAIL: $dll is not stripped" >&2; status=1; }
done
[ ! -e "$kit/docs/wine-notes.md" ] || { echo "FAIL: the developers' notes are in the kit" >&2; status=1; }
grep -q -e '^## For developers' -e '^## Build it from the sources' -e 'scripts/' "$kit/README.md" &&
  { echo "FAIL: the kit's README speaks of building from the sources" >&2; status=1; }
grep -q '^## A taste' "$kit/README.md" || { echo "FAIL: the kit's README lacks its taste" >&2; status=1; }
bash "$src/tests/docs/crlf_line_ends.sh" "$kit/examples/vba/Torvane.bas" "$kit/check.cmd" || status=1
bash "$src/tests/docs/check-html-links.sh" "$kit/docs/user-guide.html" || status=1

touch "$work/started"
tree_before=$(git -C "$src" status --porcelain --untracked-files=all)

for arch in $(architectures); do
  WINEARCH=$arch "$src/scripts/wine-session.sh" "$work/prefix-$arch" bash "$0" --inside "$arch" "$kit" || status=1
done

changed=$(find "$kit" -newer "$work/started")
[ -z "$changed" ] || { echo "FAIL: written into the unpacked kit: $changed" >&2; status=1; }
[ "$(git -C "$src" status --porcelain --untracked-files=all)" = "$tree_before" ] ||
  { echo "FAIL: files written into the source tree" >&2; status=1; }
[ $status -eq 0 ] && echo "package test: passed ($top)"
exit $status
