#!/usr/bin/env bash
# Formats the C and C++ sources with clang-format (.clang-format at the top); --check only reports.
# The client header is written by the type-table generator and left as it writes it.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
[ "${1:-}" = --check ] && mode=(--dry-run -Werror)
git ls-files '*.cpp' '*.h' '*.c' ':!src/component/Torvane.h' | xargs clang-format-14 "${mode[@]}"
