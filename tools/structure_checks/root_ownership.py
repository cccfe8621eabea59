"""The composition root owns every subsystem and tears them down in the reverse of the start-up.

The panel manager owns no subsystem (the main menu, the weather, the destination search and the
details page are the root's, handed to it); the root declares its members in the start-up's order,
so C++ destroys them in reverse, with the steps that are no plain destruction as members at their
place (TeardownStep), and its destructor body stays short. The pairs below are the teardown's order
that matters, read from the declarations.
"""
import os
import re
import tempfile

PANEL_MANAGER = "panels/PanelManager.h"
ROOT_HEADER = "app/program/ProgramRoot.h"
ROOT_SOURCE = "app/program/ProgramRoot.cpp"
MAX_DESTRUCTOR_LINES = 15

# A unique_ptr of a subsystem: a menu, the weather, a search, a details page, any manager or handler.
SUBSYSTEM_OWNER = re.compile(r"std::unique_ptr\s*<\s*(?:const\s+)?(\w*(?:Menu|FISData|Weather|Search|Details|Manager|"
                             r"Handler)\w*)\s*[,>]")
UNIQUE_MEMBER = re.compile(r"^\s+std::unique_ptr\s*<[^;()]*>\s+(\w+)\s*;", re.M)
STEP_MEMBER = re.compile(r"^\s+TeardownStep\s+(\w+)\s*\{", re.M)
DESTRUCTOR = re.compile(r"\bProgramRoot::~ProgramRoot\s*\(\s*\)\s*\{")

# (declared first, declared later, why): the later one is destroyed first.
TEARDOWN_ORDER = [
    ("cloudService", "usageTracker", "the usage tracker hands its last record to the service client"),
    ("panelManager", "chart", "the chart goes before the panel manager, which its terrain tells of its meshes"),
    ("chart", "panelsUnloaded", "the panels are unloaded while the chart they may reach exists"),
    ("panelsUnloaded", "sensorsUnloaded", "the sensors go while the panel manager and its notices exist"),
    ("panelNotices", "sensorHub", "the hub's sensors tell the panels' notices"),
    ("sensorsUnloaded", "logbookDetached", "the logbook completes a flight while the sensors still tell"),
]
# Made before the log, and so gone after it; every other owner goes while the log still writes.
BEFORE_LOG = {"fontManager", "drawer", "imageLoader", "userNotice", "systemManager", "commandRunner",
              "platformServices"}


def read(root, path):
    try:
        with open(os.path.join(root, path), encoding="utf-8") as file:
            return file.read()
    except OSError:
        return None


def panel_manager_errors(root):
    text = read(root, PANEL_MANAGER)
    if text is None:
        return [f"{PANEL_MANAGER} is missing"]
    return [f"{PANEL_MANAGER} owns the subsystem {match.group(1)}: the root owns it and hands it over"
            for match in SUBSYSTEM_OWNER.finditer(text)]


def destructor_body_lines(text):
    """The non-blank lines of the root's destructor body; None without one."""
    match = DESTRUCTOR.search(text)
    if not match:
        return None
    depth, position = 1, match.end()
    while depth and position < len(text):
        depth += {"{": 1, "}": -1}.get(text[position], 0)
        position += 1
    body = text[match.end():position - 1]
    return [line for line in body.splitlines() if line.strip()]


def destructor_errors(root):
    text = read(root, ROOT_SOURCE)
    lines = destructor_body_lines(text or "")
    if lines is None:
        return [f"{ROOT_SOURCE} has no ProgramRoot destructor"]
    if len(lines) > MAX_DESTRUCTOR_LINES:
        return [f"ProgramRoot's destructor body has {len(lines)} lines (at most {MAX_DESTRUCTOR_LINES}): declare the "
                f"members in the start-up's order and make each other step a TeardownStep member at its place"]
    return []


def order_errors(root):
    text = read(root, ROOT_HEADER)
    if text is None:
        return [f"{ROOT_HEADER} is missing"]
    owners = {match.group(1): match.start() for match in UNIQUE_MEMBER.finditer(text)}
    declared = dict(owners)
    declared.update({match.group(1): match.start() for match in STEP_MEMBER.finditer(text)})
    errors = []
    for first, later, why in TEARDOWN_ORDER:
        missing = [name for name in (first, later) if name not in declared]
        if missing:
            errors.append(f"ProgramRoot declares no member {', '.join(missing)} ({why})")
        elif declared[first] > declared[later]:
            errors.append(f"ProgramRoot declares {later} before {first}: {why}")
    if "logger" not in owners:
        return errors + ["ProgramRoot declares no logger"]
    for name, position in sorted(owners.items(), key=lambda item: item[1]):
        if position < owners["logger"] and name not in BEFORE_LOG:
            errors.append(f"ProgramRoot declares {name} before the logger: it would go after the log")
    return errors


def errors(root):
    return panel_manager_errors(root) + destructor_errors(root) + order_errors(root)


GOOD_PANEL_MANAGER = """class PanelManager {
  IMainMenuPanel* menu = nullptr;
  std::unique_ptr<StdProgressCallback> standardCallback;
};
"""
GOOD_HEADER = """class ProgramRoot {
  Context context;
  std::unique_ptr<Drawer2D> drawer;
  std::unique_ptr<Logger> logger;
  std::unique_ptr<CloudServiceClient> cloudService;
  std::unique_ptr<VantrelAppTracker> usageTracker;
  std::unique_ptr<PanelManager> panelManager;
  std::unique_ptr<PanelManagerNotices> panelNotices;
  std::unique_ptr<SensorHubSetUp> sensorHub;
  std::unique_ptr<InputSystem> makeInputSystem();
  std::unique_ptr<IChart> chart;
  TeardownStep panelsUnloaded{[this] { unloadPanels(); }};
  TeardownStep sensorsUnloaded{[this] {
    unloadSensors();
  }};
  TeardownStep logbookDetached{[this] { detachLogbook(); }};
};
"""
GOOD_SOURCE = """ProgramRoot::~ProgramRoot() {
  context.managers = nullptr;
  if (device) {
    device->setEventReceiver(nullptr);
  }
}
"""


def swapped(text, first, second):
    return text.replace(first, "\0").replace(second, first).replace("\0", second)


def cases():
    long_body = "ProgramRoot::~ProgramRoot() {\n" + "  step();\n" * (MAX_DESTRUCTOR_LINES + 1) + "}\n"
    table = [
        ("the program's shape", {}, []),
        ("a menu the panel manager owns",
         {PANEL_MANAGER: GOOD_PANEL_MANAGER.replace("IMainMenuPanel* menu = nullptr;",
                                                    "std::unique_ptr<IMainMenuPanel> menu;")},
         ["owns the subsystem IMainMenuPanel"]),
        ("the weather it owns", {PANEL_MANAGER: "  std::unique_ptr<IFISDataManager> weatherData;\n"},
         ["owns the subsystem IFISDataManager"]),
        ("a destructor of hand-ordered steps", {ROOT_SOURCE: long_body}, ["destructor body has 16 lines"]),
        ("the chart declared before the panel manager",
         {ROOT_HEADER: swapped(GOOD_HEADER, "std::unique_ptr<PanelManager> panelManager;",
                               "std::unique_ptr<IChart> chart;")},
         ["declares chart before panelManager"]),
        ("the sensors unloaded after the panels",
         {ROOT_HEADER: swapped(GOOD_HEADER, "panelsUnloaded", "sensorsUnloaded")},
         ["declares sensorsUnloaded before panelsUnloaded"]),
        ("the usage tracker outliving the service client",
         {ROOT_HEADER: swapped(GOOD_HEADER, "std::unique_ptr<CloudServiceClient> cloudService;",
                               "std::unique_ptr<VantrelAppTracker> usageTracker;")},
         ["declares usageTracker before cloudService"]),
        ("a manager made before the log",
         {ROOT_HEADER: swapped(GOOD_HEADER, "std::unique_ptr<Logger> logger;",
                               "std::unique_ptr<CloudServiceClient> cloudService;")},
         ["declares cloudService before the logger"]),
        ("a step gone from the order",
         {ROOT_HEADER: GOOD_HEADER.replace("TeardownStep logbookDetached", "int logbookDetached")},
         ["no member logbookDetached"]),
    ]
    failures = []
    for name, changed, expected in table:
        files = {PANEL_MANAGER: GOOD_PANEL_MANAGER, ROOT_HEADER: GOOD_HEADER, ROOT_SOURCE: GOOD_SOURCE}
        files.update(changed)
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            found = errors(root)
        missed = [part for part in expected if not any(part in message for message in found)]
        if missed or (not expected and found) or len(found) != len(expected):
            failures.append(f"case '{name}': expected {expected}, got {found}")
    return failures
