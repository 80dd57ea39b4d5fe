#!/usr/bin/env bash
# Runs one libFuzzer program for a bounded time over its corpus folder, which the target's
# standalone driver seeds (and which keeps what earlier runs found). A crash, a leak, a slow
# input or running out of memory fails the run; the input is kept and its path printed.
#   run_libfuzzer.sh FUZZER DRIVER DIR [SECONDS]
# SECONDS defaults to $TORVANE_FUZZ_SECONDS, else 20.
set -uo pipefail
fuzzer=$1 driver=$2 dir=$3 seconds=${4:-${TORVANE_FUZZ_SECONDS:-20}}
name=$(basename "$fuzzer")

mkdir -p "$dir/artifacts" || exit 2
"$driver" -export="$dir" || exit 2
log=$dir/last-run.log

# -timeout is per input; the outer timeout only catches a run that stops answering altogether.
timeout -k 10 $((seconds + 120)) "$fuzzer" "$dir/corpus" \
  -dict="$dir/dictionary" -max_len="$(<"$dir/max_len")" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$dir/artifacts/" -print_final_stats=1 >"$log" 2>&1
status=$?

# The last status line: "#N DONE cov: C ft: F corp: K/SIZE exec/s: E rss: R".
summary=$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -n 1)
if [ $status -eq 0 ]; then
  echo "$name: ${seconds} s, ${summary:-no status line}"
  echo "corpus: $dir/corpus ($(find "$dir/corpus" -type f | wc -l) inputs), log: $log"
  exit 0
fi

# Everything but the progress lines: the sanitizer's or the property's report.
grep -vE '^#[0-9]+[[:space:]]' "$log"
echo "$name: failed (status $status) after ${summary:-no status line}"
kept=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log")
if [ -n "$kept" ]; then
  for input in $kept; do
    echo "input kept: $input"
    echo "replay: $fuzzer $input   (or: $driver $input)"
  done
else
  echo "no input kept (see $log)"
fi
exit 1
