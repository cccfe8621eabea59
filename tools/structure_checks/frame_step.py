"""One frame step, owned by the root.

The sensor hub, the flight plan, terrain and weather advance once in every pass of whatever loop holds
the screen: ProgramRoot::stepFrame steps them, called by the main loop and by the modal loops' system
step. A screen that steps one of them itself steps it twice in its passes, and a step inside drawing
runs only in passes that draw, so a reply that arrives while the screen is still waits for input.
Only the root (app/program), the hub's own file and the tests may step them.

A step is found by the type being stepped, not by what its variable is called: the names declared with
one of the stepped types (a variable, a parameter or a member, held by pointer, reference or smart
pointer, and the functions that return one) are collected, and a call of the type's step method on
such a name is a step. A bare name counts when the file or its header pair declares it; a member
reached through `.` or `->`, or a function's result, when any file of the tree declares it.
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from check_homes import without_comments_and_strings  # noqa: E402

# Each stepped type with the name of its step method.
STEPPED = {
    "SensorManager": "Update",
    "IProcedureManager": "Update",
    "ProcedureManager": "Update",
    "ITerrainManager": "Update",
    "TerrainManager": "Update",
    "IFISDataManager": "update",
    "FISDataManager": "update",
}
TYPES = "|".join(sorted(STEPPED, key=len, reverse=True))
# `Type* name`, `Type& name`, `const Type* const name`, `std::unique_ptr<Type> name`, `Type* name(`.
DECLARATION = re.compile(r"\b(?P<type>" + TYPES + r")\b\s*(?:const\s*)?(?:[*&]+|>|(?=\s))\s*(?:const\s+)?"
                         r"(?P<name>[A-Za-z_]\w*)\s*(?P<call>\()?")
NOT_NAMES = {"final", "override", "const", "public", "private", "protected"}
# `auto* name = something(...)` or `= something->getter()`: the name takes the type of what it is given.
AUTO = re.compile(r"\bauto\s*[*&]*\s*(?P<name>[A-Za-z_]\w*)\s*=\s*(?:[\w.]+\s*(?:->|\.)\s*)*"
                  r"(?P<source>[A-Za-z_]\w*)\s*\(")
STEP = re.compile(r"(?P<access>->|\.)?\s*\b(?P<name>[A-Za-z_]\w*)\s*(?P<call>\(\s*\))?\s*(?:->|\.)\s*"
                  r"(?P<method>Update|update)\s*\(")
SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".inl")
ALLOWED_FOLDERS = ("app/program/", "tests/", "fuzz/", "bench/", "tools/")
ALLOWED_FILES = {"sensors/SensorManager.cpp"}
# Trees that are not sources when the root is no git tree: build outputs and hidden folders.
SKIPPED_FOLDERS = {"build", "node_modules"}


def _is_git_tree(root):
    try:
        answer = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                                check=False)
    except OSError:
        return False
    return answer.returncode == 0 and os.path.realpath(answer.stdout.strip()) == os.path.realpath(root)


def _walked_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders if not s.startswith(".") and s not in SKIPPED_FOLDERS)
        for name in sorted(files):
            yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def source_files(root):
    """The tracked files when root is a git tree, else every file under it; paths relative, with /."""
    if _is_git_tree(root):
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True).stdout
        files = [name for name in listed.decode("utf-8").split("\0") if name]
    else:
        files = list(_walked_files(root))
    return [name for name in files if name.endswith(SOURCE_SUFFIXES)]


def may_step(path):
    return path.startswith(ALLOWED_FOLDERS) or path in ALLOWED_FILES


def _code(root, path):
    full = os.path.join(root, path)
    if not os.path.isfile(full):
        return ""
    with open(full, encoding="utf-8", errors="replace") as f:
        return without_comments_and_strings(f.read())


def declarations(code):
    """{name: step method} of the names the code declares with a stepped type; functions under
    (name, "()")."""
    found = {}
    for match in DECLARATION.finditer(code):
        if match["name"] in NOT_NAMES or re.search(r"\b(?:class|struct|new|friend)\s*$", code[:match.start()]):
            continue
        # `SensorManager hub(services);` reads like a function declaration: take both.
        found[match["name"]] = STEPPED[match["type"]]
        if match["call"]:
            found[(match["name"], "()")] = STEPPED[match["type"]]
    return found


def _with_autos(code, names, functions):
    """The names with the file's auto variables added that take a known function's result."""
    names = dict(names)
    for match in AUTO.finditer(code):
        method = functions.get((match["source"], "()"))
        if method:
            names[match["name"]] = method
    return names


def _pair(path):
    stem, suffix = os.path.splitext(path)
    return stem + (".cpp" if suffix == ".h" else ".h")


def _step_method(match, local, everywhere):
    """The step method of the type the call's object has, or None when it has no stepped type."""
    if match["call"]:
        return everywhere.get((match["name"], "()"))
    if match["access"]:
        return everywhere.get(match["name"])
    return local.get(match["name"])


def errors(root):
    paths = source_files(root)
    codes = {path: _code(root, path) for path in paths}
    declared = {path: declarations(code) for path, code in codes.items()}
    everywhere = {}
    for names in declared.values():
        everywhere.update(names)
    found = []
    for path in paths:
        if may_step(path):
            continue
        local = {**declared.get(_pair(path), {}), **declared[path]}
        local = _with_autos(codes[path], local, {**everywhere, **local})
        for match in STEP.finditer(codes[path]):
            if _step_method(match, local, everywhere) != match["method"]:
                continue
            number = codes[path].count("\n", 0, match.start("name")) + 1
            found.append(f"{path}:{number}: steps the frame itself ({_line(root, path, number)}); "
                         "ProgramRoot::stepFrame steps it once per pass of every loop")
    return found


def _line(root, path, number):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for index, line in enumerate(f, 1):
            if index == number:
                return line.strip()
    return ""


def _write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


# (what it shows, {file: text}, the places reported as "path:line"); "→" stands for "->", so that a
# grep of the tree for a step finds code only, not these cases.
CASES = [
    ("a panel steps the hub under a name of its own",
     {"panels/Gauge.h": "class SensorManager;\nclass Gauge {\n  SensorManager* sensorHub = nullptr;\n};\n",
      "panels/Gauge.cpp": "void Gauge::draw() {\n  if (sensorHub) sensorHub→Update();\n}\n"}, ["panels/Gauge.cpp:2"]),
    ("a services struct's member, reached through a dot",
     {"panels/PanelServices.h": "struct PanelServices {\n  SensorManager* sensors;\n};\n",
      "panels/PanelManager.cpp": "// before\nif (panelServices.sensors) panelServices.sensors→Update();\n"},
     ["panels/PanelManager.cpp:2"]),
    ("the plan by reference, stepped with its argument",
     {"menu/FlightPlanWindow.h": "struct FlightPlanWindow {\n  IProcedureManager& manager;\n};\n",
      "menu/FlightPlanWindow.cpp": "void f() {\n  manager.Update(false);\n}\n"}, ["menu/FlightPlanWindow.cpp:2"]),
    ("the weather in a smart pointer",
     {"panels/Render.cpp": "std::unique_ptr<FISDataManager> weatherData;\nvoid f() { weatherData→update(); }\n"},
     ["panels/Render.cpp:2"]),
    ("a getter's result, called in place and kept in an auto",
     {"navdb/Chart.h": "class Chart {\n  SensorManager* getHub() const;\n  ITerrainManager* terrain();\n};\n",
      "sensors/ui/Screen.cpp": "void f() {\n  chart→getHub()→Update();\n  auto* ground = chart→terrain();\n"
                               "  ground→Update();\n}\n"}, ["sensors/ui/Screen.cpp:2", "sensors/ui/Screen.cpp:4"]),
    ("a hub held by value in a driver",
     {"sensors/drivers/Driver.cpp": "void f() {\n  SensorManager hub(services);\n  hub.Update();\n}\n"},
     ["sensors/drivers/Driver.cpp:3"]),
    ("the root, the hub itself, the tests and the fuzz targets may step",
     {"app/program/ProgramRoot.cpp": "SensorManager* hub;\nvoid f() { hub→Update(); }\n",
      "sensors/SensorManager.cpp": "SensorManager* sensors;\nvoid f() { sensors→Update(); }\n",
      "tests/panels/FakeHub.h": "SensorManager* hub;\nvoid f() { hub→Update(); }\n",
      "fuzz/HubFuzz.cpp": "SensorManager sensors(s);\nvoid f() { sensors.Update(); }\n"}, []),
    ("a name that steps another type is no step, whatever it is called",
     {"sensorunit/Radio.cpp": "IRadioManager* hub;\nvoid f() { hub→Update(); }\n",
      "menu/FlightPlanWindow.h": "struct W {\n  IProcedureManager& manager;\n};\n",
      "updates/ui/Screen.cpp": "UpdateManager manager;\nvoid f() { manager.Update(); }\n"}, []),
    ("another method of a stepped type, and text that is no code",
     {"sensors/Hub.cpp": "SensorManager* hub;\nvoid f() { hub→UpdateSettings(); }\n// hub→Update();\n",
      "panels/Notes.md": "SensorManager* hub;\nhub→Update();\n"}, []),
]


def cases():
    failures = []
    for name, files, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                _write(root, path, text.replace("→", "->"))
            found = [message.split(": ")[0] for message in errors(root)]
        if sorted(found) != sorted(expected):
            failures.append(f"{name}: expected {expected}, found {found}")
    failures += _git_case()
    return failures


def _git_case():
    """In a git tree only the tracked files count: a stray copy outside the index is no source."""
    with tempfile.TemporaryDirectory() as root:
        for name in ("Tracked", "Stray"):
            _write(root, f"panels/{name}.cpp", "SensorManager* hub;\nvoid f() { hub" + "->Update(); }\n")
        environment = dict(os.environ, GIT_CONFIG_GLOBAL=os.devnull, GIT_CONFIG_NOSYSTEM="1")
        for command in (["init", "-q"], ["add", "panels/Tracked.cpp"]):
            subprocess.run(["git", "-C", root] + command, capture_output=True, check=True, env=environment)
        found = errors(root)
    if [message.split(": ")[0] for message in found] != ["panels/Tracked.cpp:2"]:
        return [f"a git tree: expected only the tracked file, found {found}"]
    return []
