"""No two classes of one library include each other's header.

A class is its file pair (Name.h, Name.cpp); two pairs where each includes the other's header can
neither be read nor changed alone. One side then takes an interface or a forward declaration.
A library is a folder of VANTREL_FOLDERS with its sub-folders that are not libraries themselves.
The circles older than this rule are listed in KNOWN, to be taken apart when their code is next
worked on; no new one joins them, and an entry whose circle is gone fails until it is struck off,
so that the list stays the list of circles there are.
"""
import os
import re

from _trees import errors_in_tree

FOLDERS = re.compile(r"set\(VANTREL_FOLDERS\s+([^)]*)\)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)\.h"', re.MULTILINE)
SOURCE = re.compile(r"\.(h|cpp)$")
# By class: header names are unique across the libraries, so a circle keeps its entry when it moves.
KNOWN = {
    ("FileCopier", "fileTree"), ("HWInputManager", "NMEAEventParser"), ("Logger", "writeLog"),
    ("AirportDarkStyle", "AirportRenderer"), ("AirportDiagram", "AirportRenderer"),
    ("AirportLightICAOStyle", "AirportRenderer"), ("AirspaceRenderer", "airspaceStyles"),
    ("AMLGUIElement", "AMLParseCallback"), ("ItemSelectEditBoxCallback", "ItemSelectElement"),
    ("LoadSaveSettingsDialog", "NameEditCallback"), ("PoolRegistry", "PooledThread"),
    ("FlexibleFont", "FlexibleFontManager"), ("FlexibleFontManager", "SDFFCallback"),
    ("FlexibleFontManager", "SDFFWithShadowsCallback"), ("PreferenceDialog", "preferences"),
    ("AirportElement", "AirportSketch"), ("AirportElement", "airportDetails"),
    ("AirspaceElement", "airspaceDetails"), ("AreaTable", "DeferredLeafRecords"), ("AreaTable", "areaTree"),
    ("areaLevels", "areaTree"), ("WifiControl", "WifiSetupDialog"),
    ("USBSensor", "USBSensorFactory"), ("MMTerrainNode", "TerrainPreparation"), ("APackage", "packageTypes"),
    ("DownloadManagerScreen", "RegionDownloadPage"), ("ConcurrentImageLoader", "ConcurrentImageLoaderPrivate"),
    ("IScrollable", "ScrollBar"),
}


def library_folders(root):
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        found = FOLDERS.search(f.read())
    return found.group(1).split() if found else []


def library_files(root, folder, libraries):
    """The sources of one library, by path relative to the root."""
    top = os.path.join(root, folder)
    for path, dirs, files in os.walk(top):
        relative = os.path.relpath(path, root).replace(os.sep, "/")
        dirs[:] = sorted(d for d in dirs if f"{relative}/{d}" not in libraries)
        for name in sorted(files):
            if SOURCE.search(name):
                yield os.path.join(path, name)


def includes_by_class(paths):
    """The headers each class's files include, the class named by its file's stem."""
    found = {}
    for path in paths:
        stem = SOURCE.sub("", os.path.basename(path))
        with open(path, encoding="utf-8", errors="replace") as f:
            found.setdefault(stem, set()).update(INCLUDE.findall(f.read()))
    return found


def errors(root, known=KNOWN):
    libraries = set(library_folders(root))
    messages = []
    circles = set()
    for folder in sorted(libraries):
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        includes = includes_by_class(library_files(root, folder, libraries))
        for first in sorted(includes):
            for second in sorted(includes[first]):
                if not (first < second and second in includes and first in includes[second]):
                    continue
                circles.add((first, second))
                if (first, second) not in known:
                    messages.append(f"{folder}: {first} and {second} include each other's header; "
                                    "let one of them take an interface or a forward declaration")
    for first, second in sorted(known - circles):
        messages.append(f"{first} and {second} no longer include each other; strike them off the known circles")
    return messages


CMAKE = "set(VANTREL_FOLDERS\n    base widgets widgets/ui)\n"


def cases():
    table = [
        ("headers including each other", {"widgets/A.h": '#include "B.h"\n', "widgets/B.h": '#include "A.h"\n'}, 1),
        ("sources including each other's header",
         {"widgets/A.h": "", "widgets/A.cpp": '#include "B.h"\n', "widgets/B.h": "",
          "widgets/B.cpp": '#include "A.h"\n'}, 1),
        ("a circle through an internal folder",
         {"widgets/A.cpp": '#include "B.h"\n', "widgets/internal/B.cpp": '#include "A.h"\n'}, 1),
        ("one way, the other by forward declaration",
         {"widgets/A.cpp": '#include "B.h"\n', "widgets/B.h": "class A;\n"}, 0),
        ("an interface both include", {"widgets/A.h": '#include "IB.h"\n', "widgets/B.h": '#include "IB.h"\n'}, 0),
        ("classes of two libraries", {"widgets/A.cpp": '#include "B.h"\n', "widgets/ui/B.cpp": '#include "A.h"\n'}, 0),
        ("a class and its own header", {"widgets/A.cpp": '#include "A.h"\n'}, 0),
        ("a known circle", {"widgets/IScrollable.h": '#include "ScrollBar.h"\n',
                            "widgets/ScrollBar.h": '#include "IScrollable.h"\n'}, 0),
        ("a known circle taken apart", {"widgets/IScrollable.h": "class ScrollBar;\n",
                                        "widgets/ScrollBar.h": '#include "IScrollable.h"\n'}, 1),
        ("a known circle whose classes are gone", {"widgets/A.h": ""}, 1),
    ]
    failures = []
    for what, files, expected in table:
        known = {("IScrollable", "ScrollBar")} if what.startswith("a known circle") else set()
        found = errors_in_tree(errors, dict(files, **{"CMakeLists.txt": CMAKE}), known)
        if len(found) != expected:
            failures.append(f"{what}: {len(found)} circles found, {expected} expected: {found}")
    return failures
