#!/usr/bin/env python3
"""No source file calls into a file that calls it back, directly or round a
loop: the calls between the object files of the static libraries, read from
their symbols (each file's undefined symbols against the functions the
others define), form no cycle.

usage: call_cycles.py NM ARCHIVE...
"""
import re
import subprocess
import sys

from graph_groups import strongly_connected_groups

SYMBOL_LINE = re.compile(r"^([^:]+\.o):[0-9a-fA-F]*\s+(\S)\s+(\S+)$")


def symbols(nm, archive):
    """(file, kind, symbol) of every symbol of the archive's members."""
    listing = subprocess.run([nm, "-A", archive], capture_output=True, text=True, check=True).stdout
    name = archive.rsplit("/", 1)[-1]
    for line in listing.splitlines():
        # "ARCHIVE:MEMBER:ADDRESS KIND SYMBOL", the address blank when undefined
        found = SYMBOL_LINE.match(line[len(archive) + 1:] if line.startswith(archive + ":") else "")
        if found:
            member, kind, symbol = found.groups()
            yield f"{name}:{member}", kind, symbol


def call_graph(nm, archives):
    defined, used = {}, {}
    for archive in archives:
        for file, kind, symbol in symbols(nm, archive):
            used.setdefault(file, set())
            # Only a strong definition belongs to one file: an inline function
            # or a template is weak and made again in every file that uses it.
            if kind in "TDBR":
                defined[symbol] = file
            elif kind == "U":
                used[file].add(symbol)
    return {file: {defined[s] for s in calls if s in defined and defined[s] != file}
            for file, calls in used.items()}


def cycles(graph):
    """The strongly connected groups of more than one file."""
    return strongly_connected_groups(graph)


def main():
    nm, archives = sys.argv[1], sys.argv[2:]
    graph = call_graph(nm, archives)
    if not any(graph.values()):
        print("call cycles: no calls between files were found")
        return 1
    found = cycles(graph)
    for part in found:
        print("call cycle: these files call one another round a loop: " + ", ".join(part))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
