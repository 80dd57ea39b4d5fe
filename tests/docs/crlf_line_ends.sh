#!/usr/bin/env bash
# Files that Windows tools read line by line must end every line with CR LF: the VBA editor's
# import and cmd.exe (whose labels and jumps misbehave with bare LF). Fails on a bare LF or CR,
# or on a last line without its line end. Usage: crlf_line_ends.sh FILE...
set -uo pipefail
status=0
for file in "$@"; do
  if [ ! -s "$file" ]; then echo "FAIL $file is missing or empty" >&2; status=1; continue; fi
  # Line numbers of lines that are not ended by CR LF (the last one included).
  bad=$(LC_ALL=C awk 'BEGIN { RS = "\n" } { if (substr($0, length($0)) != "\r" || index(substr($0, 1, length($0) - 1), "\r")) print NR }' "$file" | head -5 | tr '\n' ' ')
  [ "$(tail -c 1 "$file" | od -An -c | tr -d ' ')" = '\n' ] || bad="$bad(the last line has no line end)"
  if [ -n "$bad" ]; then echo "FAIL $file: lines without CR LF: $bad" >&2; status=1; fi
done
[ $status -eq 0 ] && echo "line ends: every line of $# file(s) ends with CR LF"
exit $status
