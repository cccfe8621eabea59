#!/usr/bin/env python3
"""Checks that the top README's layout table and the library folders are in step.

Usage: check_readme_layout.py <source root>

Every folder of VANTREL_FOLDERS in the top CMakeLists.txt has a row in the table under "## Layout"
in README.md, every folder a row names exists, and every folder README a row points to
("details: `x/README.md`") exists: a library added or removed without its row, or a row left behind,
is reported.
"""
import os
import re
import sys

from check_layering import report

FOLDERS = re.compile(r"set\(VANTREL_FOLDERS\s+([^)]*)\)")
NAMED = re.compile(r"`([^`<>*]+)/`")
DETAILS = re.compile(r"details: `([^`]+/README\.md)`")


def library_folders(cmake_text):
    """The folders of VANTREL_FOLDERS, in order."""
    found = FOLDERS.search(cmake_text)
    return found.group(1).split() if found else []


def layout_rows(readme_text):
    """The first cells of the rows of the table under "## Layout", and the whole rows."""
    section = readme_text.split("\n## Layout\n", 1)
    if len(section) < 2:
        return []
    rows = []
    for line in section[1].split("\n## ", 1)[0].splitlines():
        cells = line.split("|")
        if len(cells) < 3 or set(cells[1].strip()) <= {"-", " "}:
            continue
        rows.append((cells[1], line))
    return rows


def check(cmake_text, readme_text, exists):
    """The mismatches between the library folders, the table and the tree; exists(path) tells
    whether a path of the tree exists."""
    errors = []
    rows = layout_rows(readme_text)
    if not rows:
        return ["README.md: no table under \"## Layout\""]
    named = set()
    for first, line in rows:
        for folder in NAMED.findall(first):
            named.add(folder)
            if not exists(folder):
                errors.append("README.md: the layout table names `%s/`, which does not exist" % folder)
        for details in DETAILS.findall(line):
            if not exists(details):
                errors.append("README.md: the layout table points to %s, which does not exist" % details)
    for folder in library_folders(cmake_text):
        if folder not in named:
            errors.append("README.md: the library folder `%s/` has no row in the layout table" % folder)
    return errors


def main():
    root = sys.argv[1]
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as cmake:
        cmake_text = cmake.read()
    with open(os.path.join(root, "README.md"), encoding="utf-8") as readme:
        readme_text = readme.read()
    errors = check(cmake_text, readme_text, lambda path: os.path.exists(os.path.join(root, path)))
    return report(errors, "The layout table names every library folder, and only folders that exist.")


if __name__ == "__main__":
    sys.exit(main())
