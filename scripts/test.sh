#!/usr/bin/env bash
# Runs every test tier: native unit tests, the same under ASan/UBSan, and the
# Windows tests (COM, windows, real clients) under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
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

cmake --preset win32 >/dev/null
cmake --build build/win32 -j "$jobs"
scripts/wine-session.sh build/win32/wineprefix \
  ctest --test-dir build/win32 --output-on-failure -j "${TORVANE_WINE_JOBS:-4}"
