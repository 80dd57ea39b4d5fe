#!/usr/bin/env bash
# relative_includes.sh SOURCE_DIR WORK_DIR
# An include spelled relative to the including file ("../tracing/x.h") or by an absolute path is
# found without any include root, past the layer rule: none may be in the library (src/) or in
# what builds on it (tests/, bench/, examples/). The scan is shown a file with such includes
# first, so a scan that matches nothing cannot pass.
set -euo pipefail
sources=$1 work=$2
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*\.\.[/\\]|/)'
mkdir -p "$work/fixture"
printf '#include "../tracing/ctracker.h"\n#include <../common/failure.h>\n# include "/usr/include/x.h"\n#include "platform/services.h"\n' \
  >"$work/fixture/probe.cpp"
if [[ $(grep -cE "$pattern" "$work/fixture/probe.cpp") != 3 ]]; then
  echo "the scan does not find the fixture's three climbing includes" >&2
  exit 1
fi
if grep -rnE "$pattern" "$sources"/{src,tests,bench,examples}; then
  echo "includes above climb out of their folder: spell them from a layer's root (\"tracing/ctracker.h\")" >&2
  exit 1
fi
echo "no include in src/, tests/, bench/ or examples/ climbs out of its folder"
