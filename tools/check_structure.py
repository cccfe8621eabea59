#!/usr/bin/env python3
"""Runs the structure checks of tools/structure_checks/ on the source tree.

Usage: check_structure.py <source root> [--cases]

Each module there holds one rule of how the code is put together (who steps the frame, who owns a
subsystem, which interface a library takes) that the compiler cannot see. A module offers
errors(root) -> list of messages, and may offer cases() -> list of failures of its own test cases,
which --cases runs instead. A new rule is a new module; nothing here changes. Modules whose name
starts with "_" are not rules but helpers the rules import.
"""
import importlib.util
import os
import sys


def modules():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "structure_checks")
    sys.path.insert(0, folder)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py") or name.startswith("_"):
            continue
        found = importlib.util.spec_from_file_location(name[:-3], os.path.join(folder, name))
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        yield name[:-3], module


def main():
    root = sys.argv[1]
    cases = "--cases" in sys.argv[2:]
    failures = []
    for name, module in modules():
        if cases:
            found = module.cases() if hasattr(module, "cases") else []
        else:
            found = module.errors(root)
        failures += [f"{name}: {message}" for message in found]
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print("every structure rule holds" if not cases else "every structure rule's cases hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
