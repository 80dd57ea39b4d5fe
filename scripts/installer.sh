#!/usr/bin/env bash
# Builds the Windows Installer packages with wixl from the two Windows build trees: for each
# architecture one for all users (Program Files) and one for the current user (the user's local
# programs folder). Each installs the DLL, registered through the package's registry table
# (written by the build from the same table as the DLL's own registration), with the header,
# the registration-free manifests, the examples, the guide, LICENSE and README.md beside it.
# Two builds of the same files give the same bytes: the files' times in the cabinet, the package's
# times and its package code come from SOURCE_DATE_EPOCH (by default the last commit's time) and
# the package's contents (scripts/msi-summary.py).
# Prints each package's path and size.
# Usage: scripts/installer.sh [--out DIR] [--arch x86|x64] [--scope machine|user]
#                             [--version X.Y.Z[.W]] [--dll FILE] [--build DIR]
#   default: both scopes' packages of every architecture (cmake/architectures.txt, its kit
#   column names them) of the project's version into build/package;
#   --build takes the Windows build trees from DIR/win32 and DIR/win64 (default: build);
#   --dll puts FILE in the package in place of the built DLL (the upgrade test's older build).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
source "$src/scripts/architectures.sh"
out=$src/build/package scopes=(machine user) version= dll= build=$src/build
mapfile -t archs < <(arch_column kit)
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$(realpath -m "$2"); shift 2 ;;
    --arch) archs=("$2"); shift 2 ;;
    --scope) scopes=("$2"); shift 2 ;;
    --version) version=$2; shift 2 ;;
    --dll) dll=$(realpath "$2"); shift 2 ;;
    --build) build=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--out DIR] [--arch $(arch_column kit | paste -sd '|')] [--scope machine|user] [--version V] [--dll FILE] [--build DIR]" >&2; exit 2 ;;
  esac
done
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct)}
command -v wixl >/dev/null || { echo "installer: wixl is missing (scripts/install-deps.sh win32)" >&2; exit 1; }
[ -n "$version" ] || version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/$(architectures | head -n 1)/CMakeCache.txt")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+(\.[0-9]+)?$ ]] || { echo "installer: no version X.Y.Z[.W]: '$version'" >&2; exit 1; }

# One upgrade code per architecture and scope (the table's upgrade_machine and upgrade_user):
# each package replaces older versions of itself only, so the two architectures (and the two
# scopes) install side by side.
# A product code of its own for each version of each package, the same in every build of it.
product_code() {  # UPGRADE_CODE VERSION
  local h
  h=$(printf '%s %s' "$1" "$2" | sha1sum | tr a-f A-F)
  echo "${h:0:8}-${h:8:4}-5${h:13:3}-A${h:17:3}-${h:20:12}"
}

# wixl-heat gives each folder a random Id: this names it after its path instead ("dir_" and the
# path's names joined with "_", other characters as "_"), the same in every build.
stable_directory_ids() {
  awk '
    /<Directory Id="[^"]*" Name="[^"]*">$/ {
      match($0, /Name="[^"]*"/)
      depth++
      path[depth] = (depth > 1 ? path[depth - 1] "_" : "") substr($0, RSTART + 6, RLENGTH - 7)
      id = "dir_" path[depth]
      gsub(/[^A-Za-z0-9_.]/, "_", id)
      if (seen[id]++ || length(id) > 72) { print "installer: no folder Id of its own for " path[depth] > "/dev/stderr"; exit 1 }
      sub(/Id="[^"]*"/, "Id=\"" id "\"")
    }
    /<\/Directory>/ { depth-- }
    { print }'
}

work=$src/build/installer/$(basename "$out")  # the staged kit and the file list, per output folder
mkdir -p "$out" "$work"
for arch in "${archs[@]}"; do
  tree=$(arch_named kit "$arch" 2>/dev/null) || { echo "installer: no architecture $arch" >&2; exit 2; }
  stage=$work/stage-$arch
  rm -rf "$stage"
  cmake --install "$build/$tree" --component kit --strip --prefix "$stage" >/dev/null
  [ -z "$dll" ] || cp "$dll" "$stage/bin/$arch/Torvane.dll"
  # The cabinet keeps each file's time: the build's own would differ from one build to the next.
  find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  # The kit's files other than the DLL: header, registration-free manifests, examples, guide,
  # LICENSE, THIRD-PARTY-NOTICES, CHANGELOG.md, README.md, and check.cmd, which runs the examples.
  win64=() is_win64=no
  [ "$(arch_field "$tree" bits)" = 64 ] && win64=(--win64) is_win64=yes
  (cd "$stage" && find CHANGELOG.md LICENSE README.md THIRD-PARTY-NOTICES check.cmd docs examples include manifests -type f | LC_ALL=C sort |
     wixl-heat -p "" --directory-ref=INSTALLDIR --component-group=KitFiles --var var.Stage "${win64[@]}") |
    stable_directory_ids >"$work/files-$arch.wxs"
  for scope in "${scopes[@]}"; do
    case $scope in
      machine) msi_scope=perMachine suffix= ;;
      user) msi_scope=perUser suffix=-user ;;
      *) echo "installer: no scope $scope" >&2; exit 2 ;;
    esac
    code=$(arch_field "$tree" "upgrade_$scope")
    msi=$out/Torvane-$version-$arch$suffix.msi
    # wixl takes the files' sources relative to the folder it runs in; the kit's folder name is
    # also wixl's name of the platform.
    (cd "$stage" && wixl -a "$arch" -o "$msi" -D Arch="$arch" -D Win64=$is_win64 -D Scope="$msi_scope" -D Version="$version" \
       -D ProductCode="$(product_code "$code" "$version")" -D UpgradeCode="$code" -D Stage=. \
       -I "$build/$tree/src/component/generated" \
       "$src/installer/Torvane.wxs" "$work/files-$arch.wxs")
    # Windows Installer compares only the first three numbers of versions, so that 1.0.0.11 would
    # not replace 1.0.0.10: the upgrade takes in the package's own version too (the maximum
    # inclusive, 0x200), which wixl's MajorUpgrade cannot say.
    msiinfo export "$msi" Upgrade | tr -d '\r' |
      awk -F'\t' 'BEGIN { OFS = "\t" } $7 == "WIX_UPGRADE_DETECTED" && int($5 / 512) % 2 == 0 { $5 += 512 } { print }' >"$work/Upgrade.idt"
    msibuild "$msi" -i "$work/Upgrade.idt"
    "$src/scripts/msi-summary.py" "$msi"
    echo "$msi ($(stat -c %s "$msi") bytes)"
  done
done
