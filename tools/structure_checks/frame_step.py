"""One frame step, owned by the root.

The sensor hub, the flight plan, terrain and weather advance once in every pass of whatever loop holds
the screen: ProgramRoot::stepFrame steps them, called by the main loop and by the modal loops' system
step. A screen that steps one of them itself steps it twice in its passes, and a step inside drawing
runs only in passes that draw, so a reply that arrives while the screen is still waits for input.
Only the root (app/program), the hub's own file and the tests may step them.
"""
import os
import re
import subprocess
import tempfile

STEP = re.compile(r"(hub|sensors|getHub\(\))\s*->\s*Update\(\)|->Update\((true|false)\)|weather\w*\s*->\s*update\(\)|"
                  r"terrain->Update\(\)")
SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".inl")
ALLOWED_FOLDERS = ("app/program/", "tests/")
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


def errors(root):
    found = []
    for path in source_files(root):
        if may_step(path):
            continue
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if STEP.search(line):
                    found.append(f"{path}:{number}: steps the frame itself ({line.strip()}); "
                                 "ProgramRoot::stepFrame steps it once per pass of every loop")
    return found


def _write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


# (file, line, whether the rule reports it); "→" stands for "->", so that a grep of the tree for the
# rule's pattern finds code only, not these cases.
CASES = [
    ("panels/PanelManager.cpp", "if (panelServices.sensors) panelServices.sensors→Update();", True),
    ("fusion/ui/CalibrationRun.cpp", "  if (hosts.hub) hosts.hub → Update();", True),
    ("menu/FlightPlanWindow.cpp", "manager→Update(false);", True),
    ("procedures/ui/Loop.h", "plan→Update(true);", True),
    ("sensors/ui/Screen.cpp", "chart→getHub()→Update();", True),
    ("panels/Render.cpp", "if (weatherData) weatherData→update();", True),
    ("panels/Render.cpp", "if (panelServices.weather) panelServices.weather→update();", True),
    ("panels/Render.cpp", "if (terrain) terrain→Update();", True),
    ("app/program/ProgramRoot.cpp", "if (hub) hub→Update();", False),
    ("tests/panels/FakeHub.h", "hub→Update();", False),
    ("sensors/SensorManager.cpp", "sensors→Update();", False),
    ("sensors/drivers/Driver.cpp", "sensors→Update();", True),
    ("updates/ui/Screen.cpp", "manager.Update();", False),
    ("sensors/Hub.cpp", "hub→UpdateSettings();", False),
    ("panels/Notes.md", "hub→Update();", False),
]


def cases():
    failures = []
    for path, line, reported in CASES:
        with tempfile.TemporaryDirectory() as root:
            _write(root, path, "// before\n" + line.replace("→", "->") + "\n")
            found = errors(root)
        expected = [f"{path}:2:"] if reported else []
        if [message.split(" ")[0] for message in found] != expected:
            failures.append(f"{path} with {line!r}: expected {expected}, found {found}")
    failures += _git_case()
    return failures


def _git_case():
    """In a git tree only the tracked files count: a stray copy outside the index is no source."""
    with tempfile.TemporaryDirectory() as root:
        for name in ("Tracked", "Stray"):
            _write(root, f"panels/{name}.cpp", "hub" + "->Update();\n")
        environment = dict(os.environ, GIT_CONFIG_GLOBAL=os.devnull, GIT_CONFIG_NOSYSTEM="1")
        for command in (["init", "-q"], ["add", "panels/Tracked.cpp"]):
            subprocess.run(["git", "-C", root] + command, capture_output=True, check=True, env=environment)
        found = errors(root)
    if [message.split(" ")[0] for message in found] != ["panels/Tracked.cpp:1:"]:
        return [f"a git tree: expected only the tracked file, found {found}"]
    return []
