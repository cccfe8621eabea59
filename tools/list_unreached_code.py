#!/usr/bin/env python3
"""Lists the product functions that the program `vantrel` never reaches.

Builds `vantrel` unoptimised with every function in a section of its own (build/unreached/), links it
with the linker's garbage collection, and prints every function that one of the project's static
libraries defines but the program does not contain, grouped by class. Whole classes and free
functions come first; a folder's README lists those it keeps, with the reason, under "Not reached
by the program". Getters that only the tests call are seams of the tests and are left as they are.

    python3 tools/list_unreached_code.py [--jobs N]
"""

import argparse
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "unreached")
FLAGS = "-O0 -g0 -ffunction-sections -fdata-sections"
SKIPPED_PREFIXES = ("std::", "__gnu_cxx::", "irr::", "vtable for", "typeinfo", "VTT for", "guard variable",
                    "construction vtable", "non-virtual thunk", "virtual thunk", "_")


def run(command, **kwargs):
    return subprocess.run(command, check=True, text=True, capture_output=True, **kwargs).stdout


def build(jobs):
    run(["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug", "-DVANTREL_TESTS=OFF",
         "-DVANTREL_BENCH=OFF", f"-DCMAKE_CXX_FLAGS={FLAGS}", f"-DCMAKE_C_FLAGS={FLAGS}",
         "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections"])
    run(["ninja", "-C", BUILD, "-j", str(jobs), "vantrel"])


def defined_functions(path):
    """The mangled names of the functions an object file, archive or program defines."""
    names = set()
    for line in run(["nm", "--defined-only", path]).splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in ("T", "t", "W", "w"):
            names.add(fields[2])
    return names


def demangled(names):
    if not names:
        return []
    return run(["c++filt"], input="\n".join(sorted(names))).splitlines()


def qualified_name(signature):
    """'Class::method' or 'function' of a demangled signature, without parameters or return type."""
    name = re.sub(r"\[abi:cxx11\]", "", signature.split("(")[0]).split(" ")[-1]
    return name


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    build(args.jobs)

    libraries = []
    for folder, _, files in os.walk(BUILD):
        libraries += [os.path.join(folder, f) for f in files if f.endswith(".a") and "_deps" not in folder]
    in_libraries = set()
    for library in libraries:
        in_libraries |= defined_functions(library)
    in_program = defined_functions(os.path.join(BUILD, "vantrel"))

    reached = {qualified_name(s) for s in demangled(in_program)}
    reached_classes = {name.split("::")[0] for name in reached if "::" in name}
    by_class = collections.defaultdict(set)
    for signature in demangled(in_libraries - in_program):
        if signature.startswith(SKIPPED_PREFIXES):
            continue
        name = qualified_name(signature)
        if not re.match(r"^[A-Za-z_~][\w:~<>, ]*$", name) or "::" not in name and name.endswith(">"):
            continue  # a piece of a template's arguments, not a function of ours
        if name in reached:
            continue  # another constructor or destructor variant of a reached one
        owner = name.split("::")[0] if "::" in name else ""
        by_class[owner].add(name)

    whole = sorted(c for c in by_class if c and c not in reached_classes)
    print("Classes the program never reaches:")
    for owner in whole:
        print(f"  {owner}")
    print("Free functions the program never reaches:")
    for name in sorted(by_class.get("", ())):
        print(f"  {name}")
    print("Single functions of reached classes:")
    for owner in sorted(c for c in by_class if c and c in reached_classes):
        for name in sorted(by_class[owner]):
            print(f"  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
