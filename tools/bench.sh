#!/usr/bin/env bash
# Runs the benchmarks on generated data and prints their figures. Sizes can be
# given as BENCH_SCALE=full for the goals' sizes; the default is a quicker run
# that still shows the ratios (CI uses it).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
export QT_QPA_PLATFORM=offscreen
. "$ROOT/tools/firebird-lock.sh"

if [ "${BENCH_SCALE:-quick}" = full ]; then
  runs=("fb/bench_fb 1000000" "data/bench_data 100000" "report/bench_report 100000" "startup/bench_startup" "sagres/bench_sagres 500000" "despesa/bench_despesa 100000" "annexes/bench_anexos 85000" "look/bench_look 25" "month/bench_month 500000")
else
  runs=("fb/bench_fb 200000" "data/bench_data 100000" "report/bench_report 20000" "startup/bench_startup" "sagres/bench_sagres 50000" "despesa/bench_despesa 10000" "annexes/bench_anexos 85000" "look/bench_look" "month/bench_month 20000")
fi

for run in "${runs[@]}"; do
  read -r binary size <<<"$run"
  path="$BUILD_DIR/bench/$binary"
  [ -x "$path" ] || continue
  echo "== $(basename "$binary") ${size:-}"
  rc=0
  timeout -k 10 900 "$path" ${size:-} || rc=$?
  [ "$rc" -eq 0 ] || echo "   (exit code $rc: a goal missed or the run failed)"
done
