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

Data code must run without a window. Every folder that has a ui/ folder in the order is data, and so
is every other folder below it (sensors/drivers under sensors): it neither links nor includes the
drawing and GUI libraries (foundation/engine among them, even though they come before it), links no
engine library but its headers (Irrlicht::Headers, for the core types), and includes none of the
engine's video, scene or GUI headers but the plain colour and vertex values. Its screens and engine
work live in its ui/ library above it, and no sensor lives there: a sensor runs in the hub whether a
screen is open or not, so a class deriving from ISensor, directly or through a base, is data.

The folders follow the subsystem numbers: each top folder has its subsystem (a ui/ folder and any
sub-folder its top folder's), and the order of the folders never goes back to an earlier one, so
that a link down the folder order never reaches a later subsystem. No include, by quotes or angle
brackets, climbs out of a folder with "..".
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.MULTILINE)
INTERFACE = re.compile(r'^I[A-Z][A-Za-z0-9]*\.h$')
# The engine's helpers (images, textures, meshes, the frame gate) are drawing code too.
GUI_FOLDERS = {"foundation/engine", "gfx", "widgets", "dialogs", "app", "chartrender", "panels", "map2d", "map3d",
               "menu"}
# The engine itself; Irrlicht::Headers gives data code the core types without it.
ENGINE_LIBRARIES = {"Irrlicht::Irrlicht"}
# The engine's headers of its video, scene and GUI parts (drivers, textures, images, meshes, scene
# nodes, GUI elements, their enums and the device), by the engine's own naming. Its core maths,
# strings, containers, files and input events stay open to data code, and so do SColor.h and
# S3DVertex.h: plain colour and vertex values, which the worker threads fill for mesh buffers.
ENGINE_HEADER = re.compile(
    r"^(irrlicht|IrrlichtDevice|driverChoice|SceneParameters|IAttributes)\.h$"
    r"|^C\w*Buffer\.h$"
    r"|^E(Culling|DebugScene|Driver|GUI|HardwareBuffer|Material|MeshWriter|MessageBox|Primitive|SceneNode|Shader"
    r"|Terrain)\w*\.h$"
    r"|^I(AnimatedMesh|Billboard|Bone|Camera|Collada|CursorControl|DummyTransformation|DynamicMeshBuffer|FileSystem"
    r"|GPU|GUI|Geometry|Image|IndexBuffer|Light|Material|Mesh|MetaTriangle|Particle|Q3|Scene|Shader|Shadow|Skinned"
    r"|TerrainScene|TextScene|Texture|TriangleSelector|VertexBuffer|Video|VolumeLight)\w*\.h$"
    r"|^S(AnimatedMesh|ExposedVideoData|IrrCreationParameters|Light|Material|Mesh|Particle|SharedMeshBuffer"
    r"|SkinMeshBuffer|Vertex|ViewFrustum)\w*\.h$")
# Each top folder's subsystem; a sub-folder with a subsystem of its own is named too. A folder that
# holds two subsystems (navdb 7 and 8, panels 10 and 14, video with mission 24) has its first.
SUBSYSTEMS = {"foundation": 1, "gfx": 2, "widgets": 3, "dialogs": 4, "app": 5, "sensors": 6, "navdb": 7,
              "chartrender": 9, "panels": 10, "map2d": 11, "sensors/drivers": 12, "fusion": 13, "procedures": 15,
              "terrain": 16, "map3d": 17, "sensorunit": 18, "weather": 19, "aircraft": 20, "menu": 21,
              "logbook": 22, "updates": 23, "video": 24, "mission": 24}
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:(?!:)\s*([^{;()]*)\{")


def within(folder, top):
    return folder == top or folder.startswith(top + "/")


def is_data(folder, order):
    """A folder that has a ui/ folder in the order, or lies below one that has, but no ui/ folder."""
    if folder.split("/")[-1] == "ui":
        return False
    return any(within(folder, f[:-len("/ui")]) for f in order if f.endswith("/ui"))


def subsystem_of(folder):
    tops = [top for top in SUBSYSTEMS if within(folder, top)]
    return SUBSYSTEMS[max(tops, key=len)] if tops else None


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
        for link in dict.fromkeys(unwrap(l) for l in links):
            if link not in libraries or link == target:
                continue
            if rank[libraries[link][0]] >= rank[folder]:
                errors.append(f"link edge {target} -> {link} points up the subsystem order")
    return errors


def unwrap(link):
    return re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", link)


def linked_closure(target, libraries):
    """Every library the target reaches through its links."""
    seen, pending = set(), [target]
    while pending:
        for link in libraries[pending.pop()][1]:
            link = unwrap(link)
            if link in libraries and link not in seen:
                seen.add(link)
                pending.append(link)
    return seen


def data_link_errors(order, libraries):
    errors = []
    for target, (folder, _) in sorted(libraries.items()):
        if not is_data(folder, order):
            continue
        reached = linked_closure(target, libraries)
        for link in sorted(reached):
            if is_gui(libraries[link][0]):
                errors.append(f"data library {target} reaches the GUI library {link}")
        engines = {unwrap(l) for lib in reached | {target} for l in libraries[lib][1]} & ENGINE_LIBRARIES
        for engine in sorted(engines):
            errors.append(f"data library {target} reaches the engine {engine}; Irrlicht::Headers gives the core types")
    return errors


def order_errors(order):
    """The folders in the order of their subsystems, each folder with a known subsystem."""
    errors, highest, previous = [], 0, None
    for folder in order:
        subsystem = subsystem_of(folder)
        if subsystem is None:
            errors.append(f"folder {folder} belongs to no subsystem; give its top folder one in SUBSYSTEMS")
            continue
        if subsystem < highest:
            errors.append(f"folder {folder} of subsystem {subsystem} comes after {previous} of subsystem {highest}")
            continue
        highest, previous = subsystem, folder
    return errors


def class_bases(root, folders):
    """Maps each class declared in the folders to its bases, and to the folders declaring it."""
    bases, homes = {}, {}
    for folder in folders:
        for source in sources_of(root, folder):
            with open(os.path.join(root, source), encoding="utf-8") as f:
                text = f.read()
            for name, heads in CLASS_HEAD.findall(text):
                while re.search(r"<[^<>]*>", heads):
                    heads = re.sub(r"<[^<>]*>", "", heads)
                for base in heads.split(","):
                    words = base.replace("::", " ").split()
                    if words:
                        bases.setdefault(name, set()).add(words[-1])
                homes.setdefault(name, set()).add(folder)
    return bases, homes


def sensor_errors(root, folders):
    """No class deriving from ISensor, directly or through a base, in a ui/ library."""
    bases, homes = class_bases(root, folders)
    sensors, grown = {"ISensor"}, True
    while grown:
        found = {name for name, of in bases.items() if of & sensors}
        grown = not found <= sensors
        sensors |= found
    errors = []
    for name in sorted(sensors - {"ISensor"}):
        for folder in sorted(homes[name]):
            if folder.split("/")[-1] == "ui":
                errors.append(f"the sensor {name} lives in {folder}; sensors are data, their screens reach them from ui/")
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
                elif is_data(folder, order) and os.path.basename(included) not in owners \
                        and ENGINE_HEADER.match(os.path.basename(included)):
                    errors.append(f"{source} includes the engine's {included}; data code uses its core types only")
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
                if is_data(folder, order) and is_gui(owner):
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
    errors += order_errors(order)
    errors += link_errors(order, libraries)
    errors += data_link_errors(order, libraries)
    errors += include_errors(root, order, folders, owners)
    errors += sensor_errors(root, folders)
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
