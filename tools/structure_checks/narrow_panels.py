"""Users of the panel framework take the small interfaces they need, not the panel manager.

No services struct (a `struct <Name>Services` outside tests/) holds a `PanelManager` in any form,
and no source file outside the framework's own folder, the program's root and the test, fuzz,
benchmark and tool trees names one (not even to declare it): they take the manager's role
interfaces (IPanelMessages, IPageControl, IModalForms, ...). Comments and strings do not count.
"""
import re

from _trees import case_failures
from check_homes import argument_text, line_of, sources, without_comments_and_strings

# Where the panel manager may be named freely: its own library, the composition root, and the trees
# that build the real thing to test or measure it.
OWN_FOLDERS = ("panels/", "app/program/", "tests/", "fuzz/", "bench/", "tools/")

NAMES_PANEL_MANAGER = re.compile(r"\bPanelManager\b")
SERVICES_STRUCT = re.compile(r"\bstruct\s+(\w+Services)\s*(?::[^{;]*)?\{")


def services_holding_panel_manager(relative, code):
    errors = []
    for match in SERVICES_STRUCT.finditer(code):
        if NAMES_PANEL_MANAGER.search(argument_text(code, match.end() - 1)):
            line = code.count("\n", 0, match.start()) + 1
            errors.append(f"{relative}:{line}: {match.group(1)} holds a PanelManager; give it the panel "
                          "interfaces its users call (IPanelMessages, IPageControl, IModalForms, ...)")
    return errors


def errors(root):
    found = []
    for relative, path in sources(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            code = without_comments_and_strings(f.read())
        if not relative.startswith("tests/"):
            found += services_holding_panel_manager(relative, code)
        naming = NAMES_PANEL_MANAGER.search(code)
        if naming and not relative.startswith(OWN_FOLDERS):
            found.append(f"{relative}:{line_of(code, naming.start())}: names PanelManager outside the panel "
                         "framework and the root; take the manager's role interfaces (panels/README.md)")
    return found


CASES = [
    # (what it shows, files, expected number of errors)
    # The services structs in the framework's folders, where naming the manager is allowed.
    ("a services struct holding the manager", {"panels/MapServices.h": "struct MapServices {\n  PanelManager* panels;\n};\n"}, 1),
    ("a services struct asking for the manager",
     {"app/program/WeatherServices.h": "struct WeatherServices {\n  std::function<PanelManager*()> panels;\n};\n"}, 1),
    ("a services struct holding the manager by value",
     {"panels/MenuServices.h": "struct MenuServices : Base {\n  int a;\n  struct Inner { int b; } inner;\n  PanelManager panels;\n};\n"}, 1),
    ("a services struct with interfaces",
     {"map2d/MapServices.h": "struct MapServices {\n  IPanelMessages* messages;  // not a PanelManager*\n};\n"}, 0),
    ("the manager after the struct", {"panels/MapServices.h": "struct MapServices {\n  int a;\n};\nPanelManager* other;\n"}, 0),
    ("a declaration only", {"panels/Map.h": "struct MapServices;\nclass Map { PanelManager* panels; };\n"}, 0),
    ("a test's services struct", {"tests/map2d/FakeServices.h": "struct FakeServices {\n  PanelManager* panels;\n};\n"}, 0),
    ("one user", {"menu/MainMenu.cpp": "void MainMenu::open(PanelManager& panels) {}\n"}, 1),
    ("a forward declaration", {"map2d/Map.h": "class PanelManager;\n"}, 1),
    ("a comment and a string", {"map2d/Map.h": "// not the PanelManager\nconst char* n = \"PanelManager\";\n"}, 0),
    ("a longer name", {"map2d/Map.h": "class PanelManagerView;\nIPanelManagerLike* p;\n"}, 0),
    ("users inside the framework, the root and the trees that build it",
     {"panels/A.h": "PanelManager* p;\n", "app/program/R.h": "PanelManager* p;\n", "fuzz/F.cpp": "PanelManager p;\n",
      "bench/B.cpp": "PanelManager p;\n", "tools/T.cpp": "PanelManager p;\n", "tests/menu/M.h": "PanelManager* p;\n"},
     0),
]


def cases():
    return case_failures(errors, CASES)
