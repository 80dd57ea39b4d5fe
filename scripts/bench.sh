#!/usr/bin/env bash
# The speed figures of the tracer, each a ratio to (or a difference from) a baseline measured in
# the same process in the same run, over RUNS runs (5 by default), as min / median / max beside
# its target, for the x86 DLL (build/win32, in a 32-bit prefix) and the x86-64 one (build/win64,
# in a 64-bit prefix) side by side:
#   bench/win32/tracker_calltrace.cpp  early-bound CallTrace and late-bound calls by name (Wine)
#   bench/win32/tracker_latebound.cpp  VBScript loops run in-process by the script engine (Wine)
#   bench/win32/viewport_lines.cpp     a line into the shown viewport against a bare edit (Wine)
#   bench/native/tracker_bench.cpp     the native core against spdlog (BM_Tracker_Ratios)
# Usage: bash scripts/bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
lines=${TORVANE_BENCH_LINES:-200000}
source scripts/architectures.sh
scripts/install-deps.sh all
jobs=$(nproc)

cmake --preset native >/dev/null
cmake --build build/native -j "$jobs" --target native_bench >/dev/null

# Both Windows builds: each DLL is measured in a prefix of its own architecture.
build_architectures -j "$jobs" >/dev/null

# Each timing program runs on one processor of its own choosing (the last): a process that the
# scheduler moves between processors, or that shares one with other work, shows run-to-run
# steps of several percent in one phase (measured: the VBScript trace loop at 1.97-2.00 us a call
# pinned, 1.97-2.10 unpinned), which no ratio inside the run can cancel.
cpu=$((jobs - 1))

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One figure per line of $out/GROUP/NAME, one line per run; GROUP is native, win32 or win64.
mkdir -p "$out/native"
for ((i = 1; i <= runs; ++i)); do
  taskset -c "$cpu" build/native/bench/native_bench --benchmark_filter='^BM_Tracker_Ratios' >"$out/native.$i" 2>&1
  grep -o 'x_spdlog=[0-9.]*' "$out/native.$i" | cut -d= -f2 >>"$out/native/spdlog"
done
for arch in $(architectures); do
  mkdir -p "$out/$arch"
  WINEARCH=$arch scripts/wine-session.sh "build/$arch/wineprefix" bash -c '
    for ((i = 1; i <= $1; ++i)); do
      taskset -c "$4" scripts/wine-run.sh "$5/tracker_calltrace.exe" "$2" >"$3/calltrace.$i" 2>&1
      taskset -c "$4" scripts/wine-run.sh "$5/tracker_latebound.exe" "$2" >"$3/latebound.$i" 2>&1
      taskset -c "$4" scripts/wine-run.sh "$5/viewport_lines.exe" >"$3/viewport_lines.$i" 2>&1
    done' bench "$runs" "$lines" "$out/$arch" "$cpu" "build/$arch/bench"
  for f in "$out/$arch"/calltrace.* "$out/$arch"/latebound.* "$out/$arch"/viewport_lines.*; do
    tr -d '\r' <"$f" | awk -v dir="$out/$arch" '$1 == "figure" { print $3 >> (dir "/" $2) }'
    tr -d '\r' <"$f" | awk -v dir="$out/$arch" '$1 == "viewport" { print $4 >> (dir "/viewport_us") }'
  done
done

# The columns of the table: the Windows figures for x86 and x64 side by side; the native ones alone.
groups=$(architectures | paste -sd ' ')
declare -A label=([native]=native)
for g in $groups; do label[$g]=$(arch_field "$g" kit); done
header() {
  printf '\n%-62s' "$1"
  for g in $groups; do printf ' | %-7s %8s %8s %8s' "${label[$g]}:" min median max; done
  printf ' | %-8s %s\n' target met
}

# NAME TEXT TARGET: TARGET is "<= X", ">= X" or "-" (shown for reference).
row() {
  local g file stats met=""
  printf '%-62s' "$2"
  for g in $groups; do
    file="$out/$g/$1"
    if [ ! -s "$file" ]; then printf ' | %-34s' "no figures"; met+=" ${label[$g]} -"; continue; fi
    stats=$(sort -g "$file" | awk -v target="$3" '
      { v[NR] = $1 }
      END {
        n = NR; med = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        ok = 0; split(target, t, " ")
        for (i = 1; i <= n; ++i) ok += (t[1] == "<=") ? (v[i] <= t[2]) : (v[i] >= t[2])
        printf "%8.3f %8.3f %8.3f %d/%d", v[1], med, v[n], ok, n
      }')
    printf ' | %7s %s' "" "${stats% *}"
    met+=" ${label[$g]} ${stats##* }"
  done
  if [ "$3" = - ]; then met=""; fi
  printf ' | %-8s%s\n' "$3" "$met"
}

header "figure ($runs runs), Windows under Wine"
row vtable 'early-bound CallTrace / WriteFile, same open flags' '<= 1.10'
row writefile2 'WriteFile on a second handle / WriteFile (the noise)' '-'
row floor 'floor: narrow once into a reused buffer, WriteFile / WriteFile' '-'
row core 'CallTrace of the core in-process / WriteFile' '-'
row latebound 'late-bound (CallTrace - ConvertBin2Dec) / WriteFile, a literal' '<= 1.20'
row latebound_var 'late-bound, the same with a variable (passed by reference)' '<= 1.25'
row bin2dec_us 'GetIDsOfNames + Invoke above the member, ConvertBin2Dec (us)' '<= 0.60'
row byname_us 'GetIDsOfNames + Invoke above the member, CallTrace (us)' '<= 0.60'
row viewport_us 'viewport shown, us per line (messages pumped between batches)' '-'
row viewport_paint 'viewport CallTrace / SetWindowTextW + UpdateWindow, no pumping' '<= 1.10'
groups=native
header "figure ($runs runs), native"
row spdlog 'spdlog basic_logger_st flush_on(trace) / native core' '>= 1.05'
