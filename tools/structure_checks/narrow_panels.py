"""Users of the panel framework take the small interfaces they need, not the panel manager.

No services struct (a `struct <Name>Services` outside tests/) holds a `PanelManager` in any form,
and at most MAX_TAKERS source files outside the framework's own folders, the program's root and the
test, fuzz, benchmark and tool trees take a `PanelManager` pointer or reference.
"""
import re

from _trees import errors_in_tree
from check_homes import argument_text, sources, without_comments_and_strings

MAX_TAKERS = 10
# Where the panel manager may be named freely: its own library, the composition root, and the trees
# that build the real thing to test or measure it.
OWN_FOLDERS = ("panels/", "app/program/", "tests/", "fuzz/", "bench/", "tools/")

TAKES_PANEL_MANAGER = re.compile(r"\bPanelManager\s*[*&]")
NAMES_PANEL_MANAGER = re.compile(r"\bPanelManager\b")
SERVICES_STRUCT = re.compile(r"\bstruct\s+(\w+Services)\s*(?::[^{;]*)?\{")


def services_holding_panel_manager(relative, text):
    code = without_comments_and_strings(text)
    errors = []
    for match in SERVICES_STRUCT.finditer(code):
        if NAMES_PANEL_MANAGER.search(argument_text(code, match.end() - 1)):
            line = code.count("\n", 0, match.start()) + 1
            errors.append(f"{relative}:{line}: {match.group(1)} holds a PanelManager; give it the panel "
                          "interfaces its users call (IPanelMessages, IPageControl, IModalForms, ...)")
    return errors


def errors(root):
    found = []
    takers = []
    for relative, path in sources(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if not relative.startswith("tests/"):
            found += services_holding_panel_manager(relative, text)
        if not relative.startswith(OWN_FOLDERS) and TAKES_PANEL_MANAGER.search(text):
            takers.append(relative)
    if len(takers) > MAX_TAKERS:
        found.append(f"{len(takers)} files outside the panel framework take a PanelManager (at most {MAX_TAKERS}): "
                     + ", ".join(takers))
    return found


def takers_tree(count, folder):
    return {f"{folder}/User{i}.h": f"class PanelManager;\nvoid use{i}(PanelManager* panels);\n" for i in range(count)}


CASES = [
    # (what it shows, files, expected number of errors)
    ("a services struct holding the manager", {"map2d/MapServices.h": "struct MapServices {\n  PanelManager* panels;\n};\n"}, 1),
    ("a services struct asking for the manager",
     {"weather/ui/WeatherServices.h": "struct WeatherServices {\n  std::function<PanelManager*()> panels;\n};\n"}, 1),
    ("a services struct holding the manager by value",
     {"menu/MenuServices.h": "struct MenuServices : Base {\n  int a;\n  struct Inner { int b; } inner;\n  PanelManager panels;\n};\n"}, 1),
    ("a services struct with interfaces",
     {"map2d/MapServices.h": "struct MapServices {\n  IPanelMessages* messages;  // not a PanelManager*\n};\n"}, 0),
    ("the manager after the struct", {"map2d/MapServices.h": "struct MapServices {\n  int a;\n};\nPanelManager* other;\n"}, 0),
    ("a declaration only", {"map2d/Map.h": "struct MapServices;\nclass Map { PanelManager* panels; };\n"}, 0),
    ("a test's services struct", {"tests/map2d/FakeServices.h": "struct FakeServices {\n  PanelManager* panels;\n};\n"}, 0),
    ("ten takers", takers_tree(10, "menu"), 0),
    ("eleven takers", takers_tree(11, "menu"), 1),
    ("takers inside the framework and the root",
     {**takers_tree(6, "panels"), **takers_tree(6, "app/program"), **takers_tree(6, "tests/menu")}, 0),
]


def cases():
    failures = []
    for name, files, expected in CASES:
        got = errors_in_tree(errors, files)
        if len(got) != expected:
            failures.append(f"case '{name}': expected {expected} errors, got {len(got)}: {got}")
    return failures
