"""The fittings' loss coefficients against the fluids library's functions
of the same method, over the grid fitting_table prints (schedule 40 pipe,
NPS 1/2 to 24, Re 1e3 to 1e7): within 0.5 % for darby_3k and hooper_2k,
within 1.5 % for crane, whose fT here is Colebrook's fully rough value and
fluids' its own fit of it. Every pair that both have is compared; each
method's largest deviation is printed. Exit 77 (skipped) without fluids.

usage: fittings_fluids_test.py PATH-TO-fitting_table
"""
import csv
import io
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
try:
    from fitting_references import (CRANE, DARBY, HOOPER, KNOWN_DIFFERENCES, NOT_IN_FLUIDS,
                                    fluids_k)
except ImportError:
    print("fittings: skipped: the fluids library is not installed for", sys.executable)
    sys.exit(77)

TOLERANCE = {"crane": 0.015, "darby_3k": 0.005, "hooper_2k": 0.005}


def main():
    table = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    worst = {}
    failures = []
    compared = set()
    for row in csv.DictReader(io.StringIO(table)):
        method, name = row["method"], row["name"]
        nps, bore, re, k = (float(row[x]) for x in ("nps", "bore", "re", "k"))
        if (method, name) in NOT_IN_FLUIDS or (method, name, nps) in KNOWN_DIFFERENCES:
            continue
        mapping = {"darby_3k": DARBY, "hooper_2k": HOOPER, "crane": CRANE}[method]
        if name not in mapping:
            failures.append(f"{method} {name}: no fluids counterpart named in this check")
            continue
        compared.add((method, name))
        expected = fluids_k(method, name, nps, bore, re)
        deviation = abs(k / expected - 1)
        if deviation > worst.get(method, (0, ""))[0]:
            worst[method] = (deviation, f"{name} NPS {nps:g} Re {re:.0e}")
        if deviation > TOLERANCE[method]:
            failures.append(f"{method} {name} NPS {nps:g} Re {re:.0e}: "
                            f"kirnov {k:.6g}, fluids {expected:.6g} ({deviation:.2%})")
    for method in TOLERANCE:
        names = sum(1 for m, _ in compared if m == method)
        deviation, where = worst.get(method, (0, "-"))
        print(f"{method}: {names} names, largest deviation {deviation * 100:.3g} % ({where})")
    if not compared:
        failures.append("fitting_table printed no coefficients")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
