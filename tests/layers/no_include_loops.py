#!/usr/bin/python3
"""No units of src/ include each other in a loop, within a folder or across
folders: a unit is a .h and its .cpp, and the loop is followed through every
"folder/file.h" include. Prints each loop found; fails when there is one.
Usage: no_include_loops.py SOURCE_DIR"""
import collections
import os
import re
import sys


def unit_of(path, source_dir):
    return os.path.splitext(os.path.relpath(path, source_dir))[0]


def includes(source_dir):
    edges = collections.defaultdict(set)
    for folder, _, files in os.walk(source_dir):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            unit = unit_of(path, source_dir)
            with open(path, encoding="utf-8") as text:
                for included in re.findall(r'^\s*#\s*include "([^"]+)"', text.read(), re.M):
                    target = os.path.splitext(included)[0]
                    if target != unit:
                        edges[unit].add(target)
    return edges


def loops(edges):
    found, state = [], {}

    def visit(unit, path):
        state[unit] = "open"
        path.append(unit)
        for target in sorted(edges.get(unit, ())):
            if state.get(target) == "open":
                found.append(path[path.index(target):] + [target])
            elif target not in state:
                visit(target, path)
        path.pop()
        state[unit] = "done"

    for unit in sorted(edges):
        if unit not in state:
            visit(unit, [])
    return found


def main():
    found = loops(includes(sys.argv[1]))
    for loop in found:
        print("units that include each other in a loop: " + " -> ".join(loop))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
