#!/usr/bin/python3
"""The Python module's timings, each beside its yardstick, as ratios:

- a 10,000-point system curve of the 40-element chain through System.curve,
  against the report library's curve loop in C++ (BM_ReportCurve40 of
  kirnov_bench, compute only); goal: within 1.2 times;
- one compute() of that chain from Python (its results with their warnings,
  issued through Python's warnings), against the same chain through the
  correlations of the Python library fluids (python3-fluids); goal: at
  least 10 times faster; the same in SI, and for 40 pipe sections, whose
  results carry no warning;
- four threads computing four such curves at once, against one thread and
  one curve; goal: within 1.5 times on a machine with 4 or more cores.

usage: PYTHONPATH=BUILD/python /usr/bin/python3 bench/python_bench.py [BUILD] [--runs N]
  BUILD  a build of this tree configured with -DKIRNOV_BENCH=ON (default: build)

Each ratio is the median of the ratios of runs of A and B in turn; nothing
is asserted.
"""
import argparse
import json
import math
import os
import statistics
import subprocess
import sys
import threading
import time
import warnings
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
CHAIN40 = HERE.parent / "tests" / "fixtures" / "CHAIN40.CFG"
CURVE = (0.05, 2.0, 10000)  # kirnov-report --curve 0.05:2:10000


def median_seconds(work, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def seconds_per_call(call, loops, runs):
    def work():
        for _ in range(loops):
            call()

    return median_seconds(work, runs) / loops


def curve_flows():
    first, last, points = CURVE
    return np.array([first + (last - first) * i / (points - 1) for i in range(points)])


def report_curve_seconds(build):
    """The C++ loop's time per curve: kirnov_bench's mean over a few curves."""
    done = subprocess.run(
        [str(build / "kirnov_bench"), "--benchmark_filter=^BM_ReportCurve40$",
         "--benchmark_format=json", "--benchmark_min_time=0.1"],
        capture_output=True, text=True, check=True)
    for row in json.loads(done.stdout)["benchmarks"]:
        if row.get("error_occurred"):
            sys.exit(f"python_bench: BM_ReportCurve40: {row.get('error_message')}")
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[row["time_unit"]]
        return row["real_time"] * scale
    sys.exit("python_bench: kirnov_bench gave no time for BM_ReportCurve40")


def paired(a, b, runs):
    """A and B timed in turn, runs times: the medians of each and of the
    ratios A/B pair by pair, so that a drift of the machine's speed moves
    both sides of a pair alike."""
    times = [(a(), b()) for _ in range(runs)]
    return (statistics.median(t[0] for t in times), statistics.median(t[1] for t in times),
            statistics.median(t[0] / t[1] for t in times))


# The same chain through fluids: each element's loss coefficient from the
# library's correlation for its kind, in SI units.
IN = 0.0254  # m
LBM = 0.45359237  # kg
PSI = 6894.757293168361  # Pa


def fluids_chain(system):
    import fluids

    fittings = fluids.fittings
    rho = system.density * LBM / IN**3
    mu = system.viscosity * LBM / IN
    m = system.mass_flow * LBM

    def velocity(d):
        return m / rho / (math.pi / 4 * d * d)

    def reynolds(d):
        return rho * velocity(d) * d / mu

    def pipe(e):
        d = e.diameter * IN
        fd = fluids.friction.friction_factor(reynolds(d), eD=e.roughness / e.diameter)
        return fluids.core.dP_from_K(fd * e.length / e.diameter, rho, velocity(d))

    def miter(e):
        d = e.diameter * IN
        k = fittings.bend_miter(e.bend_angle, Di=d, Re=reynolds(d), roughness=e.roughness * IN)
        return fluids.core.dP_from_K(k, rho, velocity(d))

    def smooth(e):
        d = e.diameter * IN
        k = fittings.bend_rounded(d, 90, rc=e.bend_radius * IN, Re=reynolds(d),
                                  roughness=e.roughness * IN)
        return fluids.core.dP_from_K(k, rho, velocity(d))

    def expansion(e):
        d = e.diameter * IN
        return fluids.core.dP_from_K(fittings.diffuser_sharp(d, d / e.expansion_ratio), rho,
                                     velocity(d))

    def contraction(e):
        d = e.diameter * IN
        small = d * e.contraction_ratio
        return fluids.core.dP_from_K(fittings.contraction_sharp(d, small), rho, velocity(small))

    def entrance(e):
        d = e.diameter * IN
        return fluids.core.dP_from_K(fittings.entrance_rounded(d, e.edge_ratio * d), rho,
                                     velocity(d))

    def coefficient(e):
        # Cv on a 2 in line, or CdA as the flow area of a unit discharge.
        d = 2 * IN
        if e.equation.upper() == "B":
            k = fittings.Cv_to_K(e.cv, d)
        else:
            k = (math.pi / 4 * d * d / (e.cda * IN * IN)) ** 2
        return fluids.core.dP_from_K(k, rho, velocity(d))

    def orifice(e):
        d, do = e.pipe_diameter * IN, e.orifice_diameter * IN
        c = fluids.flow_meter.C_Reader_Harris_Gallagher(d, do, rho, mu, m, taps="flange")
        k = fluids.flow_meter.discharge_coefficient_to_K(d, do, c)
        return fluids.core.dP_from_K(k, rho, velocity(d))

    def gradual(e):
        d1, d2 = e.diameter * IN, e.exit_diameter * IN
        k = fittings.diffuser_conical(d1, d2, l=e.cone_length * IN, Re=reynolds(d1))
        return fluids.core.dP_from_K(k, rho, velocity(d1))

    def user(e):
        return fluids.core.dP_from_K(e.user_k, rho, velocity(e.diameter * IN))

    losses = {"A": pipe, "B": miter, "C": smooth, "D": expansion, "E": contraction,
              "F": entrance, "G": coefficient, "H": coefficient, "I": orifice, "J": gradual,
              "K": user}
    elements = system.elements

    def compute():
        return sum(losses[e.kind](e) for e in elements) / PSI

    return compute


def threads_seconds(system, flows, threads, runs):
    def work():
        workers = [threading.Thread(target=system.curve, args=(flows,)) for _ in range(threads)]
        for worker in workers:
            worker.start()
        for worker in workers:
            worker.join()

    return median_seconds(work, runs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=str(HERE.parent / "build"))
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()
    build = Path(args.build).resolve()

    import kirnov

    system = kirnov.read_configuration(CHAIN40)
    flows = curve_flows()
    rows = []

    system.curve(flows)  # warm
    rows.append(("10,000-point curve: System.curve / report library in C++",
                 *paired(lambda: median_seconds(lambda: system.curve(flows), 3),
                         lambda: report_curve_seconds(build), args.runs), "<= 1.2"))

    theirs_compute = fluids_chain(system)
    theirs_compute()  # warm
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        rows.append(("one compute(): kirnov / fluids' correlations",
                     *paired(lambda: seconds_per_call(system.compute, 500, 1),
                             lambda: seconds_per_call(theirs_compute, 50, 1), args.runs),
                     "<= 0.1"))
        rows.append(("one compute(units='si'): kirnov / fluids' correlations",
                     *paired(lambda: seconds_per_call(lambda: system.compute(units="si"), 500, 1),
                             lambda: seconds_per_call(theirs_compute, 50, 1), args.runs),
                     "<= 0.1"))

    # 40 pipe sections of 1 in and 100 in (the chain of BM_PassPipes40): a
    # chain whose results carry no warning.
    pipes = kirnov.System(
        viscosity=5.6e-5, density=0.0361, mass_flow=1, inlet_pressure=1000,
        elements=[kirnov.Pipe(roughness=0.0018, perimeter=3.141592654, length=100, diameter=1)] * 40)
    their_pipes = fluids_chain(pipes)
    rows.append(("one compute() of 40 pipes: kirnov / fluids' correlations",
                 *paired(lambda: seconds_per_call(pipes.compute, 500, 1),
                         lambda: seconds_per_call(their_pipes, 50, 1), args.runs), "<= 0.1"))

    rows.append(("four threads, four curves / one thread, one curve",
                 *paired(lambda: threads_seconds(system, flows, 4, 1),
                         lambda: threads_seconds(system, flows, 1, 1), args.runs), "<= 1.5"))

    cores = len(os.sched_getaffinity(0))
    print(f"python_bench: 40-element chain {CHAIN40.name}, medians of {args.runs} pairs, "
          f"{cores} cores usable")
    print(f"{'comparison':56} {'A (us)':>11} {'B (us)':>11} {'A/B':>7}  goal")
    for name, a, b, ratio, goal in rows:
        print(f"{name:56} {a * 1e6:11.1f} {b * 1e6:11.1f} {ratio:7.3f}  {goal}")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        print(f"python_bench: total drop {system.compute().total_drop:.4f} psid by kirnov, "
              f"{theirs_compute():.4f} psid through fluids' correlations")
    if cores < 4:
        print("python_bench: fewer than 4 cores: the threads' goal does not apply")


if __name__ == "__main__":
    main()
