#!/usr/bin/env bash
# Whole-process start-up, side by side: kirnov and bench/minimal_screen.cpp
# (the least a C++ program does to show one 80x25 screen), each started on a
# fresh 80x25 pseudo-terminal. The two are run in turn, run by run (which of
# them goes first alternates), so that a slow spell of the machine weighs on
# both alike; the figures to follow are the medians of the ratios of each
# pair, kirnov to the yardstick. For every run it takes the time from the
# spawn to the moment the terminal has received the title screen's
# "PRESS ENTER TO CONTINUE", reads the program's peak resident memory so far
# (VmHWM of /proc/PID/status), then ends it (Ctrl-C for kirnov, Enter for
# the yardstick). The peak is read from /proc rather than from the rusage of
# wait4 (what getrusage and /usr/bin/time -v report): a child's ru_maxrss
# keeps the high-water mark of the process it was forked from, here the
# Python driver's, which hides a program of a few MiB.
#
# usage: bench/startup.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build of this tree (default: build); minimal_screen is taken
#              from it when it was configured with -DKIRNOV_BENCH=ON, and
#              compiled with -O2 otherwise
#   RUNS       runs of each program, that is pairs (default 30)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-30}
kirnov=$build/kirnov
[[ -x $kirnov ]] || { echo "startup.sh: $kirnov not found; build the tree first" >&2; exit 2; }
command -v python3 >/dev/null || { echo "startup.sh: python3 is needed to drive the pseudo-terminal" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
minimal=$build/minimal_screen
if [[ ! -x $minimal ]]; then
  minimal=$work/minimal_screen
  "${CXX:-c++}" -std=c++20 -O2 -g -o "$minimal" "$here/minimal_screen.cpp"
fi

python3 - "$kirnov" "$minimal" "$runs" "$work" <<'PY'
import fcntl, os, select, statistics, struct, sys, termios, time

kirnov, minimal, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
MARK = b"PRESS ENTER TO CONTINUE"

def run_once(program, ending_key):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    actions = [(os.POSIX_SPAWN_DUP2, slave, fd) for fd in (0, 1, 2)]
    actions += [(os.POSIX_SPAWN_CLOSE, master), (os.POSIX_SPAWN_CLOSE, slave)]
    os.chdir(work)
    start = time.perf_counter()
    pid = os.posix_spawn(program, [program], {"TERM": "xterm", "PATH": "/usr/bin:/bin"},
                         file_actions=actions, setsid=True)
    os.close(slave)
    seen = b""
    first = None
    deadline = start + 10
    while first is None:
        ready, _, _ = select.select([master], [], [], max(0.0, deadline - time.perf_counter()))
        if not ready:
            os.kill(pid, 9)
            raise SystemExit(f"{program}: no screen within 10 s")
        seen += os.read(master, 65536)
        if MARK in seen:
            first = time.perf_counter() - start
    with open(f"/proc/{pid}/status") as status_file:
        peak = next(int(line.split()[1]) for line in status_file if line.startswith("VmHWM:"))
    os.write(master, ending_key)
    # Keep reading so that the program's last writes never block.
    while True:
        ready, _, _ = select.select([master], [], [], 5)
        if not ready:
            break
        try:
            if not os.read(master, 65536):
                break
        except OSError:
            break
    _, status = os.waitpid(pid, 0)
    os.close(master)
    return first, peak, os.waitstatus_to_exitcode(status)

def summary(name, times, peaks, codes):
    return (f"{name:<16}{statistics.median(times):>24.2f}{min(times):>8.2f}{max(times):>8.2f}"
            f"{statistics.median(peaks):>22.0f}{max(peaks):>8}  {sorted(codes)}")

programs = [("minimal_screen", minimal, b"\r"), ("kirnov", kirnov, b"\x03")]
times = {name: [] for name, _, _ in programs}
peaks = {name: [] for name, _, _ in programs}
codes = {name: set() for name, _, _ in programs}
time_ratios, peak_ratios = [], []
for run in range(runs):
    order = programs if run % 2 == 0 else programs[::-1]
    pair = {}
    for name, program, ending_key in order:
        first, peak, code = run_once(program, ending_key)
        pair[name] = (first * 1000, peak)
        times[name].append(first * 1000)
        peaks[name].append(peak)
        codes[name].add(code)
    time_ratios.append(pair["kirnov"][0] / pair["minimal_screen"][0])
    peak_ratios.append(pair["kirnov"][1] / pair["minimal_screen"][1])

print(f"{runs} runs of each, in turn, on an 80x25 pseudo-terminal")
print(f"{'program':<16}{'first screen ms: median':>24}{'min':>8}{'max':>8}"
      f"{'peak RSS KiB: median':>22}{'max':>8}  exit")
for name, _, _ in programs:
    print(summary(name, times[name], peaks[name], codes[name]))
print(f"kirnov / minimal_screen, median of the {runs} pairs: first screen "
      f"{statistics.median(time_ratios):.2f}, peak RSS {statistics.median(peak_ratios):.2f}")
PY
