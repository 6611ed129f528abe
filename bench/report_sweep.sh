#!/usr/bin/env bash
# Whole-process time of kirnov-report's sweep and size search, side by side
# with bench/sweep_baseline.cpp, a bare loop of the same element formulas
# answering the same question: a 1,000-value sweep of one pipe's diameter in
# a 40-element mixed chain (CSV), and the size of that diameter for a total
# drop. Both answers are compared first, so that the two do the same work.
# The goal is a ratio within 1.5 for each.
#
# usage: bench/report_sweep.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build of this tree configured with -DKIRNOV_BENCH=ON
#              (default: build)
#   RUNS       runs of each program (default 20)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-20}
report=$build/kirnov-report
baseline=$build/sweep_baseline

# shellcheck source=bench/report_common.sh
source "$here/report_common.sh"
require_programs report_sweep.sh "$report" "$baseline"
prepare_chain

# Element 2 of the chain is a pipe section.
element=2 field=diameter from=1 to=3 count=1000 drop=5
"$report" --format csv --sweep "$element.$field=$from:$to:$count" "$chain" >"$work/report.csv" 2>/dev/null
"$baseline" sweep "$chain" "$element" "$field" "$from" "$to" "$count" >"$work/baseline.csv"
cmp -s "$work/report.csv" "$work/baseline.csv" ||
  { echo "report_sweep.sh: the two programs print different sweeps" >&2; exit 1; }
found=$("$report" --format csv --size "$element.$field" --for-drop "$drop" "$chain" 2>/dev/null |
  awk -F, 'NR == 2 { sub(/\r$/, ""); print $NF }')
bare=$("$baseline" size "$chain" "$element" "$field" "$drop")
[[ $found == "$bare" ]] ||
  { echo "report_sweep.sh: the two programs find different sizes ($found, $bare)" >&2; exit 1; }
echo "report_sweep.sh: $count values of a 40-element chain, same CSV; size $found in both"

ratio() {
  awk -v a="$1" -v b="$2" -v what="$3" \
    'BEGIN { printf "%s: kirnov-report median %d us; bare loop median %d us; ratio %.2f (goal: within 1.5)\n", what, a, b, a / b }'
}
report_us=$(time_runs "$report" --format csv --sweep "$element.$field=$from:$to:$count" "$chain")
baseline_us=$(time_runs "$baseline" sweep "$chain" "$element" "$field" "$from" "$to" "$count")
ratio "$report_us" "$baseline_us" "sweep of $count values"
report_us=$(time_runs "$report" --format csv --size "$element.$field" --for-drop "$drop" "$chain")
baseline_us=$(time_runs "$baseline" size "$chain" "$element" "$field" "$drop")
ratio "$report_us" "$baseline_us" "size search"
