#!/usr/bin/env bash
# The Windows Installer packages as a user gets them, under Wine's msiexec: for each architecture
# in a fresh Wine prefix of its own (x86 in a 32-bit prefix, x64 in a 64-bit one):
#  - installs the package for all users silently, checks the installed files against the package's
#    own, the registry against what the DLL's own registration writes at the same place, the entry
#    in the list of installed programs; runs the VBScript and a C++ example from the installed
#    files, and the installed check.cmd (every example of the package's architecture, the other
#    one not in the folder); removes it: no file, no key, no entry left;
#  - installs an older version of the package (built here, with a marked DLL), then the current
#    one: one installed version, the current DLL installed and registered; removes it;
#  - installs the package for the current user: in the user's local programs folder, every key in
#    the user's classes (the same values), none in the machine's, its own entry; removes it; in the
#    64-bit prefix, installs both architectures' for the user and removes one, then the other.
# Beforehand, without Wine: for all users the package sets ALLUSERS and asks for administrator
# rights, for the current user neither; each package, the older version's too, has a package
# code of its own (the code comes from the package's bytes, so that builds repeat).
# Usage: tests/package/installer.sh      (the packages in build/package, from scripts/installer.sh)
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
source "$src/scripts/architectures.sh"
work=$src/build/installer-test
# The older version's: one below in the fourth number, which Windows Installer's comparisons leave
# out (the package's upgrade must take it in all the same), else 0.0.1.
old_version() {  # VERSION
  local IFS=. parts
  read -r -a parts <<<"$1"
  if [ "${parts[3]:-0}" -gt 0 ]; then echo "${parts[0]}.${parts[1]}.${parts[2]}.$((parts[3] - 1))"; else echo 0.0.1; fi
}

fail() { echo "FAIL ($arch): $*" >&2; failures=$((failures + 1)); }

# Our sections of the classes root (the keys of the list and everything below them) in the
# given hive, both views, each view under a line of its own; the hive's classes path is cut off,
# key names are lower-cased, each value follows its key on its line, the DLL's path, when given, reads <dll>, so that dumps of either
# hive and either place compare.
registry_dump() {  # OUT HIVE [DLL]
  local out=$1 hive=$2 dll=${3:+$(winepath -w "$3")} view reg=$work/export.reg
  : >"$out"
  for view in 32 64; do
    echo "## view $view" >>"$out"
    rm -f "$reg"
    "$wine" reg export "$hive\\Software\\Classes" "$(winepath -w "$reg")" /reg:$view /y </dev/null >/dev/null 2>&1 || continue
    iconv -f UTF-16 -t UTF-8 "$reg" | tr -d '\r' | dll=$dll awk -v list="$list" '
      BEGIN {
        while ((getline k < list) > 0) if (k != "") keys[tolower(k)] = 1
        dll = ENVIRON["dll"]  # (not -v, which reads escapes)
        gsub(/\\/, "\\\\\\\\", dll)  # as a .reg file writes it
        dll = tolower(dll)
      }
      /^\[/ {
        key = tolower(substr($0, 2, length($0) - 2))
        sub(/^hkey_[a-z_]*\\software\\classes\\/, "", key)
        sub(/^wow6432node\\/, "", key)
        keep = 0
        for (k in keys) if (key == k || index(key, k "\\") == 1) keep = 1
        if (keep) print "[" key "]"
        next
      }
      keep && NF {
        at = dll == "" ? 0 : index(tolower($0), dll)
        if (at) $0 = substr($0, 1, at - 1) "<dll>" substr($0, at + length(dll))
        print "[" key "] " $0
      }' | LC_ALL=C sort >>"$out"
  done
}

# Everything of the library in the registry, in either hive and view: our keys, and any value
# that names the library. Empty when nothing is left.
registry_leftovers() {
  local hive view reg=$work/export.reg dump=$work/leftover-dump.txt
  for hive in HKLM HKCU; do
    registry_dump "$dump" "$hive"
    grep -v '^## ' "$dump" | sed "s/^/$hive: /" || true
    for view in 32 64; do
      rm -f "$reg"
      "$wine" reg export "$hive\\Software" "$(winepath -w "$reg")" /reg:$view /y </dev/null >/dev/null 2>&1 || continue
      iconv -f UTF-16 -t UTF-8 "$reg" | tr -d '\r' | grep -i torvane | sed "s/^/$hive (view $view): /" || true
    done
  done
}

# The installed programs whose name starts with "Torvane (ARCH", one a line (Wine's list of them).
installed_programs() {
  "$wine" uninstaller --list </dev/null 2>/dev/null | tr -d '\r' | grep -F "|||Torvane ($arch" || true
}

msiexec() {  # /i|/x MSI
  "$wine" msiexec "$1" "$(winepath -w "$2")" /qn </dev/null
}

# The installed folder holds exactly the package's files, byte for byte.
check_files() {  # WHAT INSTALLED_DIR EXTRACTED_DIR
  diff -r "$2" "$3" >/dev/null || fail "$1: the installed files differ from the package's: $(diff -rq "$2" "$3" | head -5)"
}

check_nothing_left() {  # WHAT
  local left
  [ ! -e "$machine_dir" ] || fail "$1: left in Program Files: $(find "$machine_dir" | head -5)"
  [ -z "$user_dir" ] || [ ! -e "${user_dir%/*}" ] || fail "$1: left in the user's programs: $(find "${user_dir%/*}" | head -5)"
  # Nor a file of ours elsewhere: none named after the library, no package in msiexec's cache.
  left=$(find "$WINEPREFIX/drive_c" -iname '*torvane*'; find "$WINEPREFIX/drive_c/windows/Installer" -iname '*.msi' 2>/dev/null || true)
  [ -z "$left" ] || fail "$1: files left: $(head -5 <<<"$left")"
  left=$(registry_leftovers)
  [ -z "$left" ] || fail "$1: left in the registry: $(head -5 <<<"$left")"
  left=$(installed_programs)
  [ -z "$left" ] || fail "$1: still in the installed programs: $left"
}

run_examples() {  # WHAT DIR
  local out=$work/runs/$arch/$1 cxx
  cxx=$(arch_field "$tree" mingw)-w64-mingw32-g++-posix
  "$src/scripts/run-example.sh" "$2/examples/vbscript/tour.vbs" "$out/vbscript" >/dev/null ||
    fail "$1: the VBScript example from the installed files"
  mkdir -p "$out/cpp"
  if $cxx -std=c++11 -Wall -static -I"$2/include" "$2/examples/cpp-early-bound/example.cpp" -o "$out/cpp/example.exe" \
      -lole32 -loleaut32 -luuid; then
    "$src/scripts/run-example.sh" "$out/cpp/example.exe" "$out/cpp/run" >/dev/null ||
      fail "$1: the C++ example built against the installed header"
  else
    fail "$1: the C++ example does not build against the installed header"
  fi
}

# The installed check.cmd, as a user runs it from the installed folder: every example of this
# architecture passes; on 64-bit Windows the other architecture (the peer) is reported as not in
# the folder.
run_installed_check() {  # DIR
  local out=$work/runs/$arch/check log=$work/check-$arch.txt rc=0 summary expected peer
  expected="Torvane check: 6 passed, 0 failed, 1 skipped; ran: $arch;"
  peer=$(arch_field "$WINEARCH" peer)
  [ "$peer" = - ] ||
    expected="Torvane check: 6 passed, 0 failed, 2 skipped; ran: $arch; not in this folder: $(arch_field "$peer" kit);"
  (cd "$1" && "$wine" cmd /c check.cmd "$(winepath -w "$out")" </dev/null >"$log" 2>&1) || rc=$?
  tr -d '\r' <"$log" | tee "$log.lf"
  summary=$(grep '^Torvane check: ' "$log.lf" || true)
  [ $rc -eq 0 ] && [[ "$summary" == "$expected "* ]] ||
    fail "the installed check.cmd: exit code $rc, summary '$summary' (expected '$expected ...')"
}

inside() {  # ARCH   (inside scripts/wine-session.sh)
  source "$src/scripts/wine-arch.sh"
  set -E
  trap 'echo "FAIL ($arch): stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
  arch=$1 failures=0 list=$work/keys-$1.txt
  local msi=$src/build/package/Torvane-$version-$arch.msi user_msi=$src/build/package/Torvane-$version-$arch-user.msi
  local old_msi=$work/old/Torvane-$old_version-$arch.msi extracted=$work/extracted/$arch
  cp "$src/build/$tree/src/component/generated/registry-keys.txt" "$list"
  machine_dir="$WINEPREFIX/drive_c/Program Files/Torvane" user_dir=
  local dll=$machine_dir/Torvane.dll
  check_nothing_left "before installing"

  # What the DLL's own registration writes when it lies where the package puts it.
  mkdir -p "$machine_dir" && cp "$extracted/machine/Torvane.dll" "$dll"
  "$wine" regsvr32 /s "$(winepath -w "$dll")" </dev/null || fail "regsvr32 of the DLL"
  registry_dump "$work/self-registered-$arch.txt" HKLM "$dll"
  "$wine" regsvr32 /u /s "$(winepath -w "$dll")" </dev/null || fail "regsvr32 /u of the DLL"
  rm -rf "$machine_dir"
  check_nothing_left "after regsvr32 /u"

  echo "== $arch: for all users"
  msiexec /i "$msi" || fail "msiexec /i $(basename "$msi") exited with $?"
  check_files "for all users" "$machine_dir" "$extracted/machine"
  registry_dump "$work/installed-$arch.txt" HKLM "$dll"
  diff "$work/self-registered-$arch.txt" "$work/installed-$arch.txt" >&2 ||
    fail "the package's registry differs from the DLL's own registration (above: < regsvr32, > package)"
  local programs
  programs=$(installed_programs)
  [ "$programs" = "$product_code|||Torvane ($arch)" ] || fail "the installed programs list: '$programs'"
  local uninstall="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
  "$wine" reg query "$uninstall" /v DisplayVersion </dev/null 2>/dev/null | tr -d '\r' | grep -q "REG_SZ *$version\$" ||
    fail "no DisplayVersion $version under $uninstall"
  run_examples machine "$machine_dir"
  run_installed_check "$machine_dir"
  msiexec /x "$msi" || fail "msiexec /x $(basename "$msi") exited with $?"
  check_nothing_left "after removing"

  echo "== $arch: an older version, then this one"
  msiexec /i "$old_msi" || fail "msiexec /i of the older version exited with $?"
  cmp -s "$dll" "$work/old/Torvane-$arch.dll" || fail "the older version's DLL is not installed"
  msiexec /i "$msi" || fail "msiexec /i over the older version exited with $?"
  programs=$(installed_programs)
  [ "$programs" = "$product_code|||Torvane ($arch)" ] || fail "after the upgrade, the installed programs: '$programs'"
  check_files "after the upgrade" "$machine_dir" "$extracted/machine"
  registry_dump "$work/upgraded-$arch.txt" HKLM "$dll"
  diff "$work/self-registered-$arch.txt" "$work/upgraded-$arch.txt" >&2 || fail "after the upgrade, the registry differs"
  "$src/scripts/run-example.sh" "$machine_dir/examples/vbscript/tour.vbs" "$work/runs/$arch/upgraded" >/dev/null ||
    fail "the VBScript example after the upgrade"
  msiexec /x "$msi" || fail "msiexec /x after the upgrade exited with $?"
  check_nothing_left "after removing the upgrade"

  # For the current user: the user's classes only. (Wine does not merge them into the classes
  # root, so no program here can use that registration.)
  echo "== $arch: for the current user"
  msiexec /i "$user_msi" || fail "msiexec /i $(basename "$user_msi") exited with $?"
  user_dir=$(find "$WINEPREFIX/drive_c/users" -path "*/AppData/Local/Programs/Torvane/$arch" -type d | head -1)
  if [ -z "$user_dir" ]; then
    fail "no Torvane\\$arch in the user's local programs folder"
  else
    check_files "for the current user" "$user_dir" "$extracted/user"
  fi
  # The same values as the machine's registration, with the user's copy of the DLL. The views are
  # left out: Wine keeps one view of the user's classes, where both show everything.
  registry_dump "$work/user-$arch.txt" HKCU "${user_dir:-/nowhere}/Torvane.dll"
  diff <(grep -v '^## ' "$work/self-registered-$arch.txt" | sort -u) <(grep -v '^## ' "$work/user-$arch.txt" | sort -u) >&2 ||
    fail "for the current user, the registry differs from the DLL's own registration (above: < regsvr32, > package)"
  programs=$(installed_programs)
  [ "$programs" = "$user_code|||Torvane ($arch, current user)" ] || fail "for the current user, the installed programs: '$programs'"
  registry_dump "$work/user-machine-$arch.txt" HKLM
  grep -q '^\[' "$work/user-machine-$arch.txt" && fail "for the current user, keys in the machine's classes"
  msiexec /x "$user_msi" || fail "msiexec /x $(basename "$user_msi") exited with $?"
  check_nothing_left "after removing the user's package"

  # Both architectures for the current user share the user's Torvane folder: it goes with the last.
  local peer
  peer=$(arch_field "$tree" peer)
  if [ "$peer" != - ] && [ -n "$user_dir" ]; then
    peer=$(arch_field "$peer" kit)
    echo "== $peer and $arch for the current user"
    local peer_user_msi=$src/build/package/Torvane-$version-$peer-user.msi
    msiexec /i "$peer_user_msi" && msiexec /i "$user_msi" || fail "installing both packages for the user"
    msiexec /x "$user_msi" || fail "removing the $arch package for the user"
    [ -f "${user_dir%/*}/$peer/Torvane.dll" ] && [ ! -e "$user_dir" ] ||
      fail "after removing the $arch package for the user, the $peer one is not left alone"
    msiexec /x "$peer_user_msi" || fail "removing the $peer package for the user"
    check_nothing_left "after removing both packages for the user"
  fi
  trap - ERR
  [ $failures -eq 0 ]
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$src/build/$(architectures | head -n 1)/CMakeCache.txt")
old_version=$(old_version "$version")
if [ "${1:-}" = "--inside" ]; then
  arch=$2 tree=$3 product_code=$4 user_code=$5
  inside "$arch"
  exit
fi

rm -rf "$work" && mkdir -p "$work/old"
status=0
package_codes=()
for arch in $(arch_column kit); do
  for scope in machine user; do
    suffix=
    [ $scope = user ] && suffix=-user
    msi=$src/build/package/Torvane-$version-$arch$suffix.msi
    [ -f "$msi" ] || { echo "FAIL: no $msi (scripts/installer.sh)" >&2; exit 1; }
    # For all users: ALLUSERS=1, administrator rights asked for; for the current user: neither
    # (the summary's word count: 2 compressed, +8 no elevation).
    allusers=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ALLUSERS\t//p')
    words=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
    case $scope-$allusers-$words in
      machine-1-2|user--10) ;;
      *) echo "FAIL: $(basename "$msi"): ALLUSERS '$allusers', word count '$words'" >&2; status=1 ;;
    esac
    # The upgrade takes in every version up to its own, inclusive (0x200).
    msiinfo export "$msi" Upgrade | tr -d '\r' |
      awk -F'\t' -v v="$version" '$7 == "WIX_UPGRADE_DETECTED" && $3 == v && int($5 / 512) % 2 == 1 { found = 1 } END { exit !found }' ||
      { echo "FAIL: $(basename "$msi"): the upgrade does not take in its own version" >&2; status=1; }
    # The package's files, in extracted/ARCH/SCOPE (the folder that holds Torvane.dll).
    mkdir -p "$work/unpacked/$arch/$scope" "$work/extracted/$arch"
    msiextract -C "$work/unpacked/$arch/$scope" "$msi" >/dev/null
    dll=$(find "$work/unpacked/$arch/$scope" -name Torvane.dll)
    [ -n "$dll" ] || { echo "FAIL: no Torvane.dll in $msi" >&2; exit 1; }
    mv "$(dirname "$dll")" "$work/extracted/$arch/$scope"
  done
  # The older version: the same package with the DLL marked, so that the test sees which one is installed.
  cp "$work/extracted/$arch/machine/Torvane.dll" "$work/old/Torvane-$arch.dll"
  printf 'an older build' >>"$work/old/Torvane-$arch.dll"
  "$src/scripts/installer.sh" --out "$work/old" --arch $arch --scope machine --version $old_version \
    --dll "$work/old/Torvane-$arch.dll" >/dev/null
  for msi in "$src/build/package/Torvane-$version-$arch.msi" "$src/build/package/Torvane-$version-$arch-user.msi" \
             "$work/old/Torvane-$old_version-$arch.msi"; do
    code=$(msiinfo suminfo "$msi" | sed -n 's/^Revision number (UUID): //p')
    [[ $code =~ ^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$ ]] ||
      { echo "FAIL: $(basename "$msi"): no package code: '$code'" >&2; status=1; }
    package_codes+=("$code $(basename "$msi")")
  done
done
shared=$(printf '%s\n' "${package_codes[@]}" | sort | awk '$1 == last { print } { last = $1 }')
[ -z "$shared" ] || { echo "FAIL: packages with the package code of another: $shared" >&2; status=1; }

for arch in $(arch_column kit); do
  tree=$(arch_named kit "$arch")
  codes=()
  for suffix in "" -user; do
    codes+=("$(msiinfo export "$src/build/package/Torvane-$version-$arch$suffix.msi" Property | tr -d '\r' |
               sed -n 's/^ProductCode\t//p')")
  done
  WINEARCH=$tree "$src/scripts/wine-session.sh" "$work/prefix-$tree" bash "$0" --inside $arch $tree "${codes[@]}" || status=1
done
# The prefixes take about 2 GB: kept only when something failed, to look into.
[ $status -eq 0 ] && rm -rf "$work"/prefix-* && echo "installer test: passed (Torvane-$version-{$(arch_column kit | paste -sd ,)}{,-user}.msi)"
exit $status
