#!/usr/bin/env bash
# Whole-process start-up, side by side: kirnov and bench/minimal_screen.cpp
# (the least a C++ program does to show one 80x25 screen), each started on a
# fresh 80x25 pseudo-terminal. For every run it takes the time from the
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
#   RUNS       runs of each program (default 30)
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

def measure(name, program, ending_key):
    times, peaks, codes = [], [], set()
    for _ in range(runs):
        first, peak, code = run_once(program, ending_key)
        times.append(first * 1000)
        peaks.append(peak)
        codes.add(code)
    return (name, statistics.median(times), min(times), max(times), statistics.median(peaks),
            max(peaks), sorted(codes))

rows = [measure("minimal_screen", minimal, b"\r"), measure("kirnov", kirnov, b"\x03")]
print(f"{runs} runs each on an 80x25 pseudo-terminal")
print(f"{'program':<16}{'first screen ms: median':>24}{'min':>8}{'max':>8}"
      f"{'peak RSS KiB: median':>22}{'max':>8}  exit")
for name, med, lo, hi, rss, rss_max, codes in rows:
    print(f"{name:<16}{med:>24.2f}{lo:>8.2f}{hi:>8.2f}{rss:>22.0f}{rss_max:>8}  {codes}")
PY
