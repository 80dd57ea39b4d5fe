#!/usr/bin/env bash
# Runs every test tier: native unit tests, the same under ASan/UBSan, the Windows tests
# (COM, windows, real clients) under Wine for the x86 and the x86-64 DLL, and the release kit
# (unpacked and used, and built a second time to compare).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/architectures.sh
scripts/install-deps.sh all
jobs=$(nproc)

cmake --preset native >/dev/null
cmake --build build/native -j "$jobs"
ctest --test-dir build/native --output-on-failure -j "$jobs"

cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/asan --output-on-failure -j "$jobs"

# libFuzzer (clang, ASan/UBSan): every fuzz target for a bounded time, all at once.
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure -j "$jobs"

# Both Windows builds first (cmake/architectures.txt): the 64-bit tests register the x86 DLL
# beside their own.
build_architectures -j "$jobs"
# Each in a prefix of its architecture: 32-bit (WINEARCH=win32) and 64-bit (win64). Each test
# runs once; scripts/wine-ctest.sh says what alone is run again and prints it.
for arch in $(architectures); do
  WINEARCH=$arch scripts/wine-session.sh "build/$arch/wineprefix" scripts/wine-ctest.sh "build/$arch"
done

# The release kit: the zip of both builds, unpacked and used as a user would (tests/package/run.sh).
scripts/package.sh >/dev/null
tests/package/run.sh
# Reproducible: a second build of the kit, in trees at another path, gives the same bytes.
tests/package/reproducible.sh
# The Windows Installer packages under Wine's msiexec.
tests/package/installer.sh
