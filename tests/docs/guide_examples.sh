#!/usr/bin/env bash
# The user guide shows a trace file and an error log block as real output: this runs the calls
# the guide names (guide_examples.vbs) and compares the files with the guide's first two text
# blocks, line by line. The date-time and the DLL's folder differ from run to run and are
# compared by form. Usage (inside scripts/wine-session.sh): guide_examples.sh GUIDE WORKDIR
set -euo pipefail
here=$(dirname "$0")
guide=$(realpath "$1")
work=$(realpath -m "$2")
bash "$here/../../scripts/run-client.sh" "$here/guide_examples.vbs" "$work"

# The n-th ```text block of the guide.
block() { awk -v n="$1" '/^```text$/ { k++; inside = (k == n); next } /^```$/ { inside = 0 } inside' "$guide"; }
# The parts of a line that change between runs, as one mark each.
normalize() {
  sed -E -e 's#^(Torvane - |Date/Time: )[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}( [0-9]{1,2}:[0-9]{2}:[0-9]{2} [AP]M)?$#\1<date-time>#' \
         -e 's#^Executable: .*\\Torvane$#Executable: <folder>\\Torvane#'
}
status=0
compare() {
  local n=$1 file=$2
  if ! diff -u <(block "$n" | normalize) <(tr -d '\r' < "$work/$file" | normalize) >"$work/$file.diff"; then
    echo "FAIL the guide's example of $file is not what the library writes (guide: -, library: +):" >&2
    cat "$work/$file.diff" >&2
    status=1
  fi
}
compare 1 Import-Trace.txt
compare 2 Import-Errors.log
[ $status -eq 0 ] && echo "guide examples: the trace file and the error log are what the library writes"
exit $status
