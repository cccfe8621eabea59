"""The panel manager's parts keep their own state and reach the rest through interfaces.

A part split from the panel manager holds no reference into the manager's members: every member
it keeps by reference is an interface (`I…`) or another part, and none keeps the manager's page
layout, its services or a plain value of it by pointer or reference; the layout, the current page
and the main menu have one owner, which the parts ask through `IPanelPages`. Neither the parts nor
the layout editor (`PanelSettingsConfigurator`, which takes `LayoutEditorServices`) name the manager.
"""
import os
import re

from _trees import case_failures
from check_homes import without_comments_and_strings

PARTS = ("MessageArea", "RenderTargetPool", "SharedPanelSettings", "PanelBroadcast", "PanelLayoutStore",
         "PanelForms", "InstrumentOverlays")
EDITOR = "PanelSettingsConfigurator"
MANAGER = re.compile(r"\bPanelManager\b")
# A data member kept by reference: "const Type& name;"; or "Type* const& name;", a way into a pointer
# that another object holds, whatever it points to.
REFERENCE_MEMBER = re.compile(r"^\s*(?:const\s+)?(?P<type>[\w:]+)(?:<[^;()]*>)?\s*"
                              r"(?P<pointer>\*\s*const\s*)?&\s*\w+\s*;", re.MULTILINE)
# The manager's own state, which no part keeps a way into.
MANAGER_STATE = re.compile(r"^\s*(?:const\s+)?(?:PageLayout|PanelServices|PanelManagerServices|int|bool|double)"
                           r"\s*(?:\*|&)[^;()]*;", re.MULTILINE)
INTERFACE = re.compile(r"^I[A-Z]")


def file_errors(relative, code, part):
    errors = []
    for match in REFERENCE_MEMBER.finditer(code):
        kept = match["type"]
        if match["pointer"] or (not INTERFACE.match(kept) and kept not in PARTS):
            line = code.count("\n", 0, match.start()) + 1
            errors.append(f"{relative}:{line}: {part} keeps a {kept} by reference; keep the state or ask its owner "
                          "through an interface")
    for match in MANAGER_STATE.finditer(code):
        line = code.count("\n", 0, match.start()) + 1
        errors.append(f"{relative}:{line}: {part} keeps a way into the panel manager's state; ask IPanelPages")
    return errors


def errors(root):
    found = []
    for name in PARTS + (EDITOR,):
        for suffix in (".h", ".cpp"):
            relative = f"panels/{name}{suffix}"
            path = os.path.join(root, relative)
            if not os.path.isfile(path):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                code = without_comments_and_strings(f.read())
            if MANAGER.search(code):
                found.append(f"{relative}: names PanelManager; take the narrow interfaces it uses")
            if suffix == ".h" and name in PARTS:
                found += file_errors(relative, code, name)
    return found


def header(members):
    return "class PanelBroadcast {\n private:\n" + "".join(f"  {member}\n" for member in members) + "};\n"


CASES = [
    # (what it shows, files, expected number of errors)
    ("interfaces and parts by reference",
     {"panels/PanelBroadcast.h": header(["IPanelPages& pages;", "MessageArea& messages;", "const IModalForms& f;"])}, 0),
    ("the manager's layout, page and menu by reference",
     {"panels/PanelBroadcast.h": header(["const PageLayout& layout;", "const int& currentPage;",
                                         "IMainMenuPanel* const& menu;"])}, 5),
    ("the manager's services by pointer", {"panels/PanelBroadcast.h": header(["const PanelServices* services;"])}, 1),
    ("the manager named", {"panels/PanelForms.cpp": "PanelForms::PanelForms(PanelManager* m) {}\n"}, 1),
    ("the editor on the manager", {"panels/PanelSettingsConfigurator.h": "class PanelManager;\n"}, 1),
    ("pointers of its own and values", {"panels/PanelForms.h": header(["irr::gui::IGUIWindow* window = nullptr;",
                                                                       "int count = 0;", "Context* context;"])}, 0),
]


def cases():
    return case_failures(errors, CASES)
