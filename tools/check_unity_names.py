#!/usr/bin/env python3
"""Compiles each library and test program of a configured build tree as one unit (syntax only).

The unity build puts sixteen sources in a unit, and which sixteen shifts whenever a file is added. A
file-local name that two sources of one target share compiles today and breaks the build once the
two land in one unit. Compiling all of a target's sources together finds every such pair now.

Usage: tools/check_unity_names.py [build folder, default build/test] [target regex] [-j jobs]
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

UNITY_SOURCE = re.compile(r"(.*/CMakeFiles/([^/]+)\.dir)/Unity/unity_(\d+)_cxx\.cxx$")
# Flags that cost time without changing what compiles, and those naming outputs.
DROPPED = re.compile(r"^(-c|-MD|-g|-O.*|.*sanitize.*)$")
WITH_VALUE = {"-o", "-MF", "-MT"}


def unity_targets(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    targets = {}
    for entry in commands:
        match = UNITY_SOURCE.match(entry["file"])
        if match:
            targets.setdefault(match.group(2), []).append((int(match.group(3)), entry))
    return {name: [entry for _, entry in sorted(units, key=lambda u: u[0])] for name, units in targets.items()}


def check(name, units, folder):
    whole = os.path.join(folder, name + ".cxx")
    with open(whole, "w") as out:
        for entry in units:
            with open(entry["file"]) as unit:
                out.write(unit.read())
    first = units[0]
    args = first["arguments"] if "arguments" in first else shlex.split(first["command"])
    if os.path.basename(args[0]) == "ccache":
        args = args[1:]
    command, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in WITH_VALUE:
            skip = True
        elif not DROPPED.match(arg):
            command.append(whole if arg == first["file"] else arg)
    result = subprocess.run(command + ["-fsyntax-only"], cwd=first["directory"], capture_output=True, text=True)
    return name, result.returncode, [line for line in result.stderr.splitlines() if ": error:" in line]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build/test")
    parser.add_argument("targets", nargs="?", default=".")
    parser.add_argument("-j", "--jobs", type=int, default=3)
    options = parser.parse_args()
    targets = {name: units for name, units in unity_targets(options.build).items()
               if re.search(options.targets, name) and not name.endswith("_probe")}
    failed = []
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(options.jobs) as pool:
        for name, status, errors in pool.map(lambda item: check(item[0], item[1], folder), targets.items()):
            if status != 0:
                failed.append(name)
                print(f"{name}: file-local names collide")
                for line in errors or ["(no error line; run the compiler by hand)"]:
                    print("  " + line)
    print(f"{len(targets) - len(failed)} of {len(targets)} targets compile as one unit")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
