#!/usr/bin/env python3
"""Checks that the libraries build on each other only downwards.

Usage: check_layering.py <layering.txt written by CMake> <source root>

The first line of layering.txt lists the library folders from the bottom up; every further line is
"<target>\t<folder>\t<linked targets separated by |>". A library may link only to libraries of
earlier folders. A source file may include a header of a later folder only when that header is an
interface: an I<Name>.h with no source file of its own. Headers in a folder's internal/ folder
belong to that library alone. Every header name is unique across the libraries, so that an include
names one header, and includes name library headers without a path: the compiler sees only what a
library links, but a path could reach a sub-folder of a linked library's folder (sensors/ui).

Data code (the sensor records and hub, the drivers' decoders and sensors, the navigation database,
the attitude fusion, the procedures' geometry and guidance, the terrain, the help pages, the logbook) must run without a window,
so its libraries neither link nor include the drawing and GUI libraries (foundation/engine among
them), even those before them in the order; their screens and engine work live in a library of their
own above them (sensors/ui, sensors/drivers/ui, navdb/ui, fusion/ui, procedures/ui, terrain/ui). Every folder of these subsystems but a ui/ one is data, so a
new sub-folder is held to it without being named here. No include, by quotes or angle brackets,
climbs out of a folder with "..".
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.MULTILINE)
INTERFACE = re.compile(r'^I[A-Z][A-Za-z0-9]*\.h$')
DATA_SUBSYSTEMS = {"sensors", "navdb", "fusion", "procedures", "terrain", "weather", "aircraft", "logbook"}
# Data folders of subsystems that are otherwise screens: the help pages' format and navigation.
DATA_FOLDERS = {"menu/help"}
# The engine's helpers (images, textures, meshes, the frame gate) are drawing code too.
GUI_FOLDERS = {"foundation/engine", "gfx", "widgets", "dialogs", "app", "chartrender", "panels", "map2d", "map3d"}


def is_data(folder):
    """A folder of a data subsystem (sensors/drivers too), but not its screens' ui/ folder."""
    parts = folder.split("/")
    in_data = parts[0] in DATA_SUBSYSTEMS or any(folder == f or folder.startswith(f + "/") for f in DATA_FOLDERS)
    return in_data and parts[-1] != "ui"


def is_gui(folder):
    return folder in GUI_FOLDERS or folder.split("/")[-1] == "ui"


def read_layering(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    order = lines[0].split()
    libraries = {}
    for line in lines[1:]:
        if not line.strip():
            continue
        target, folder, links = (line.split("\t") + ["", ""])[:3]
        libraries[target] = (folder, [l for l in links.split("|") if l])
    return order, libraries


def link_errors(order, libraries):
    rank = {folder: i for i, folder in enumerate(order)}
    errors = []
    for target, (folder, links) in sorted(libraries.items()):
        for link in links:
            link = re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", link)
            if link not in libraries or link == target:
                continue
            if rank[libraries[link][0]] >= rank[folder]:
                errors.append(f"link edge {target} -> {link} points up the subsystem order")
    return errors


def linked_closure(target, libraries):
    """Every library the target reaches through its links."""
    seen, pending = set(), [target]
    while pending:
        for link in libraries[pending.pop()][1]:
            link = re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", link)
            if link in libraries and link not in seen:
                seen.add(link)
                pending.append(link)
    return seen


def data_link_errors(libraries):
    errors = []
    for target, (folder, _) in sorted(libraries.items()):
        if not is_data(folder):
            continue
        for link in sorted(linked_closure(target, libraries)):
            if is_gui(libraries[link][0]):
                errors.append(f"data library {target} reaches the GUI library {link}")
    return errors


def headers_of(root, folders):
    """Maps a header's file name to (folder, is_internal, has_source)."""
    owners, errors = {}, []
    for folder in folders:
        for sub, internal in ((folder, False), (os.path.join(folder, "internal"), True)):
            directory = os.path.join(root, sub)
            if not os.path.isdir(directory):
                continue
            names = set(os.listdir(directory))
            for name in sorted(names):
                if not name.endswith(".h"):
                    continue
                if name in owners:
                    errors.append(f"header name {name} is used by both {owners[name][0]} and {folder}")
                    continue
                owners[name] = (folder, internal, name[:-2] + ".cpp" in names)
    return owners, errors


def sources_of(root, folder):
    for sub in (folder, os.path.join(folder, "internal")):
        directory = os.path.join(root, sub)
        if not os.path.isdir(directory):
            continue
        for name in sorted(os.listdir(directory)):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(sub, name)


def include_errors(root, order, folders, owners):
    rank = {folder: i for i, folder in enumerate(order)}
    errors = []
    for folder in folders:
        for source in sources_of(root, folder):
            with open(os.path.join(root, source), encoding="utf-8") as f:
                text = f.read()
            for included in ANY_INCLUDE.findall(text):
                if ".." in included.split("/"):
                    errors.append(f"{source} includes {included}, climbing out of a folder; include by name")
            for included in INCLUDE.findall(text):
                name = os.path.basename(included)
                if name not in owners or ".." in included.split("/"):
                    continue
                owner, internal, has_source = owners[name]
                if included != name:
                    # A library's folder holds the folders of other libraries (sensors/ui) and its
                    # internal/ folder, which a path would reach through the library's include path.
                    errors.append(f"{source} includes {included} by a path; library headers are included by name")
                    continue
                if owner == folder:
                    continue
                if is_data(folder) and is_gui(owner):
                    errors.append(f"{source} includes {included} of the GUI library {owner}")
                    continue
                if internal:
                    errors.append(f"{source} includes {included}, private to {owner}")
                elif rank[owner] > rank[folder] and (not INTERFACE.match(name) or has_source):
                    errors.append(f"{source} includes {included} of the later {owner}, which is not an interface")
    return errors


def main():
    layering, root = sys.argv[1], sys.argv[2]
    order, libraries = read_layering(layering)
    folders = [f for f in order if any(folder == f for folder, _ in libraries.values())]
    owners, errors = headers_of(root, folders)
    errors += link_errors(order, libraries)
    errors += data_link_errors(libraries)
    errors += include_errors(root, order, folders, owners)
    return report(errors, f"{len(libraries)} libraries and their includes go down the subsystem order")


def report(errors, success):
    """Prints the errors, or the line that says all is well; the exit code."""
    for error in errors:
        print(error)
    if errors:
        return 1
    print(success)
    return 0


if __name__ == "__main__":
    sys.exit(main())
