# Shared by the whole-process timings of kirnov-report (bench/report_*.sh):
# the 40-element chain they compute and a median timer. Sourced, not run.

# A 40-element chain: the 12 of the mixed water line three times, then its
# first four. Written to the file $1.
write_mixed40() {
  local mixed records
  mixed=$(dirname "${BASH_SOURCE[0]}")/../examples/MIXED.CFG
  {
    head -n 4 "$mixed"
    printf '          40               NUMBER OF ELEMENTS\r\n\r\n'
    records=$(tail -n +7 "$mixed")
    for _ in 1 2 3; do printf '%s\n' "$records"; done
    printf '%s\n' "$records" | awk 'BEGIN { RS = "\r\n\r\n"; ORS = "\r\n\r\n" } NR <= 4'
  } >"$1"
}

# Ends the script with status 2 when a program it times is not built.
# usage: require_programs SCRIPT PROGRAM...
require_programs() {
  local script=$1 program
  shift
  for program in "$@"; do
    [[ -x $program ]] || { echo "$script: $program not found; build with -DKIRNOV_BENCH=ON" >&2; exit 2; }
  done
}

# A scratch directory $work, removed when the script ends, holding the
# 40-element chain as $chain.
prepare_chain() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  chain=$work/MIXED40.CFG
  write_mixed40 "$chain"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# The median wall time in microseconds of $runs runs of the command, its
# output discarded.
time_runs() {
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
  done | median
}
