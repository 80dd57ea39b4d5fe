#!/usr/bin/env bash
# Checks that the third-party notices name, for each binary, the runtime parts its linker's map
# shows linked in, and carry the licence of each.
# Usage: tests/package/notices.sh NOTICES KIT_PATH=MAP...   (KIT_PATH as bin/x86/Torvane.dll)
set -euo pipefail
notices=$1
shift
status=0
for pair in "$@"; do
  binary=${pair%%=*} map=${pair#*=}
  [ -f "$map" ] || { echo "FAIL: no linker map $map" >&2; status=1; continue; }
  # The archives and start-up objects members were taken from, by file name.
  inputs=$(grep -oE '[^ /(]+\.a\(|[^ /(]*crt2\.o' "$map" | sed 's/($//' | sort -u)
  parts=()
  grep -qx 'libstdc++\.a' <<<"$inputs" && parts+=(libstdc++)
  grep -qxE 'libgcc(_eh)?\.a' <<<"$inputs" && parts+=(libgcc)
  grep -qxE 'libmingw(32|ex)\.a|(dll)?crt2\.o' <<<"$inputs" && parts+=(mingw-w64-crt)
  grep -qxE 'lib(win)?pthread\.a' <<<"$inputs" && parts+=(winpthreads)
  line="    $binary: ${parts[*]}"
  if ! grep -qxF "$line" "$notices"; then
    echo "FAIL: the notices do not say what $binary holds; its map shows:" >&2
    echo "$line" >&2
    status=1
  fi
  for part in "${parts[@]}"; do
    grep -qE "^Licence of (.* )?${part//+/\\+}( |$)" "$notices" ||
      { echo "FAIL: the notices have no licence of $part ($binary holds it)" >&2; status=1; }
  done
  echo "$binary: ${parts[*]}"
done
exit $status
