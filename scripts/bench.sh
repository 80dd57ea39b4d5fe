#!/usr/bin/env bash
# The speed figures of the tracer, each a ratio to (or a difference from) a baseline measured in
# the same process in the same run, over RUNS runs (5 by default), as min / median / max beside
# its target:
#   bench/win32/tracker_calltrace.cpp  early-bound CallTrace and late-bound calls by name (Wine)
#   bench/win32/tracker_latebound.cpp  VBScript loops run in-process by the script engine (Wine)
#   bench/win32/viewport_lines.cpp     a line into the shown viewport against a bare edit (Wine)
#   bench/native/tracker_bench.cpp     the native core against spdlog (BM_Tracker_Ratios)
# Usage: bash scripts/bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
lines=${TORVANE_BENCH_LINES:-200000}
scripts/install-deps.sh all
jobs=$(nproc)

cmake --preset native >/dev/null
cmake --build build/native -j "$jobs" --target native_bench >/dev/null
cmake --preset win32 >/dev/null
cmake --build build/win32 -j "$jobs" >/dev/null

# Each timing program runs on one processor of its own choosing (the last): a process that the
# scheduler moves between processors, or that shares one with other work, shows run-to-run
# steps of several percent in one phase (measured: the VBScript trace loop at 1.97-2.00 us a call
# pinned, 1.97-2.10 unpinned), which no ratio inside the run can cancel.
cpu=$((jobs - 1))

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One figure per line of $out/NAME, one line per run.
for ((i = 1; i <= runs; ++i)); do
  taskset -c "$cpu" build/native/bench/native_bench --benchmark_filter='^BM_Tracker_Ratios' >"$out/native.$i" 2>&1
  grep -o 'x_spdlog=[0-9.]*' "$out/native.$i" | cut -d= -f2 >>"$out/spdlog"
done
scripts/wine-session.sh build/win32/wineprefix bash -c '
  for ((i = 1; i <= $1; ++i)); do
    taskset -c "$4" wine build/win32/bench/tracker_calltrace.exe "$2" >"$3/calltrace.$i" 2>&1
    taskset -c "$4" wine build/win32/bench/tracker_latebound.exe "$2" >"$3/latebound.$i" 2>&1
    taskset -c "$4" wine build/win32/bench/viewport_lines.exe >"$3/viewport_lines.$i" 2>&1
  done' bench "$runs" "$lines" "$out" "$cpu"
for f in "$out"/calltrace.* "$out"/latebound.* "$out"/viewport_lines.*; do
  tr -d '\r' <"$f" | awk -v dir="$out" '$1 == "figure" { print $3 >> (dir "/" $2) }'
  tr -d '\r' <"$f" | awk -v dir="$out" '$1 == "viewport" { print $4 >> (dir "/viewport_us") }'
done

# NAME TEXT TARGET: TARGET is "<= X", ">= X" or "-" (shown for reference).
row() {
  local file="$out/$1"
  if [ ! -s "$file" ]; then printf '%-62s %s\n' "$2" "no figures (see the benchmark's output)"; return; fi
  sort -g "$file" | awk -v text="$2" -v target="$3" '
    { v[NR] = $1 }
    END {
      n = NR; med = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      met = ""
      if (target != "-") {
        split(target, t, " "); ok = 0
        for (i = 1; i <= n; ++i) ok += (t[1] == "<=") ? (v[i] <= t[2]) : (v[i] >= t[2])
        met = sprintf("%d of %d runs", ok, n)
      }
      printf "%-62s %7.3f %7.3f %7.3f   %-8s %s\n", text, v[1], med, v[n], target, met
    }'
}

printf '\n%-62s %7s %7s %7s   %-8s %s\n' "figure ($runs runs)" min median max target met
row vtable 'early-bound CallTrace / WriteFile, same open flags' '<= 1.10'
row writefile2 'WriteFile on a second handle / WriteFile (the noise)' '-'
row floor 'floor: narrow once into a reused buffer, WriteFile / WriteFile' '-'
row core 'CallTrace of the core in-process / WriteFile' '-'
row spdlog 'spdlog basic_logger_st flush_on(trace) / native core' '>= 1.05'
row latebound 'late-bound (CallTrace - ConvertBin2Dec("")) / WriteFile, VBS' '<= 1.30'
row bin2dec_us 'GetIDsOfNames + Invoke above the member, ConvertBin2Dec (us)' '<= 0.60'
row byname_us 'GetIDsOfNames + Invoke above the member, CallTrace (us)' '<= 0.60'
row viewport_us 'viewport shown, us per line (messages pumped between batches)' '-'
row viewport_paint 'viewport CallTrace / SetWindowTextW + UpdateWindow, no pumping' '<= 1.10'
