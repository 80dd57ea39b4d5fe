#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
# Usage: scripts/install-deps.sh [native|win32|all]
set -euo pipefail
source "$(dirname "$0")/architectures.sh"
want=${1:-all}

native_pkgs=(cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev libspdlog-dev)
# The user guide as HTML (tables and all) for the kit.
native_pkgs+=(cmark-gfm)
# The Windows builds: the compilers of each architecture (cmake/architectures.txt), and Wine for
# both (wine32 and wine64). The DLL links the win32 thread model's runtime (the -win32 packages),
# everything else the posix one's.
win32_pkgs=(mingw-w64-tools)
for arch in $(architectures); do
  mingw=$(arch_field "$arch" mingw)
  mingw=${mingw//_/-}  # Debian's package names write x86_64 as x86-64
  win32_pkgs+=({g++,gcc}-mingw-w64-"$mingw"-{posix,win32} mingw-w64-"$mingw"-dev)
done
win32_pkgs+=(libwine-dev wine wine32:i386 wine64 fonts-wine xvfb xauth x11-utils imagemagick
             libxml2-utils zip)
# The Windows Installer packages: wixl builds them, msitools' msiinfo and msiextract read them.
win32_pkgs+=(wixl msitools)
# The packages' summary (package code, times) set after the build: libmsi through Python.
win32_pkgs+=(python3 python3-gi gir1.2-libmsi-1.0)
# libFuzzer runs of the fuzz targets: clang and its runtime (which clang only recommends).
native_pkgs+=(clang-14 libclang-rt-14-dev)

pkgs=()
case "$want" in
  native) pkgs=("${native_pkgs[@]}") ;;
  win32)  pkgs=("${native_pkgs[@]}" "${win32_pkgs[@]}") ;;
  all)    pkgs=("${native_pkgs[@]}" "${win32_pkgs[@]}") ;;
  *) echo "usage: $0 [native|win32|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

needs_i386=0
for p in "${missing[@]}"; do [[ "$p" == *:i386 ]] && needs_i386=1; done

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root:" >&2
  [ $needs_i386 -eq 1 ] && echo "  dpkg --add-architecture i386 && apt-get update" >&2
  echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
if [ $needs_i386 -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
