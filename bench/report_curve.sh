#!/usr/bin/env bash
# Whole-process time of a long system curve, side by side: kirnov-report
# writing a 10,000-point --curve of a 40-element mixed chain as CSV, and
# bench/curve_baseline.cpp, a bare loop of the same element formulas printing
# the same CSV. Both outputs are compared first, so that the two do the same
# work. The goal is a ratio within 1.5.
#
# usage: bench/report_curve.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build of this tree configured with -DKIRNOV_BENCH=ON
#              (default: build)
#   RUNS       runs of each program (default 20); with hyperfine installed it
#              does the timing, otherwise the median of a plain loop is taken
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-20}
report=$build/kirnov-report
baseline=$build/curve_baseline

# shellcheck source=bench/report_common.sh
source "$here/report_common.sh"
require_programs report_curve.sh "$report" "$baseline"
prepare_chain

from=0.05 to=2 points=10000
"$report" --format csv --curve "$from:$to:$points" "$chain" >"$work/report.csv" 2>/dev/null
"$baseline" "$chain" "$from" "$to" "$points" >"$work/baseline.csv"
cmp -s "$work/report.csv" "$work/baseline.csv" ||
  { echo "report_curve.sh: the two programs print different CSV" >&2; exit 1; }
echo "report_curve.sh: $(($(wc -l <"$work/report.csv") - 1)) points of a 40-element chain, same CSV"

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 2 --runs "$runs" --export-json "$work/times.json" \
    "$report --format csv --curve $from:$to:$points $chain" \
    "$baseline $chain $from $to $points"
  exit 0
fi

report_us=$(time_runs "$report" --format csv --curve "$from:$to:$points" "$chain")
baseline_us=$(time_runs "$baseline" "$chain" "$from" "$to" "$points")
echo "kirnov-report: median ${report_us} us; bare loop: median ${baseline_us} us"
awk -v a="$report_us" -v b="$baseline_us" 'BEGIN { printf "ratio %.2f (goal: within 1.5)\n", a / b }'
