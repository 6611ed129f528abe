#!/usr/bin/env bash
# Whole-process time of the HTML page, side by side with the CSV of the same
# curve: kirnov-report writing --html of a 40-element mixed chain with a
# 200-point system curve (the page's tables, its profile and its curve),
# against kirnov-report writing --format csv --curve of the same file and
# points. The goal is a ratio within 2.
#
# usage: bench/report_html.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build of this tree (default: build)
#   RUNS       runs of each command (default 20); with hyperfine installed it
#              does the timing, otherwise the median of a plain loop is taken
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-20}
report=$build/kirnov-report
[[ -x $report ]] || { echo "report_html.sh: $report not found; build the tree first" >&2; exit 2; }

# shellcheck source=bench/report_common.sh
source "$here/report_common.sh"

prepare_chain

# A quarter to twice the chain's flow of 1 lbm/s: the page's own range.
curve=0.25:2:200
page=$work/page.html
"$report" --html "$page" --curve "$curve" "$chain" 2>/dev/null
"$report" --format csv --curve "$curve" "$chain" >"$work/curve.csv" 2>/dev/null
points=$(($(wc -l <"$work/curve.csv") - 1))
drawn=$(grep -o '<polyline class="curve" points="[^"]*"' "$page" | grep -o ',' | wc -l)
[[ $points -eq 200 && $drawn -eq 200 ]] ||
  { echo "report_html.sh: $points points in the CSV, $drawn drawn in the page" >&2; exit 1; }
echo "report_html.sh: a 40-element chain, 200 points in the CSV and in the page ($(wc -c <"$page") bytes)"

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 2 --runs "$runs" --export-json "$work/times.json" \
    "$report --html $page --curve $curve $chain" \
    "$report --format csv --curve $curve $chain"
  exit 0
fi

html_us=$(time_runs "$report" --html "$page" --curve "$curve" "$chain")
csv_us=$(time_runs "$report" --format csv --curve "$curve" "$chain")
echo "--html: median ${html_us} us; --format csv: median ${csv_us} us"
awk -v a="$html_us" -v b="$csv_us" 'BEGIN { printf "ratio %.2f (goal: within 2)\n", a / b }'
