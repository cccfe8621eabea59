"""The program test stays split by area (tests/app/README.md): its shared start-up and the helpers
more than one area uses live in the harness (ProgramRunHarness.h/.cpp); every other program-test
file (tests/app/ProgramRun*) is an area file ProgramRun<Area>GLTest.cpp whose cases all run on the
area's own fixture ProgramRun<Area>, derived from the shared ProgramRun, so that a failing case names
its area. No program-test file is longer than 1,200 lines, and no area file holds start-up code: the
installation, the start as make run does it, the suite's set-up and the first start."""
import os
import re

from _trees import errors_in_tree

FOLDER = os.path.join("tests", "app")
HARNESS = {"ProgramRunHarness.h", "ProgramRunHarness.cpp"}
AREA_FILE = re.compile(r"^ProgramRun([A-Z][A-Za-z0-9]*)GLTest\.cpp$")
MAX_LINES = 1200
CASE = re.compile(r"\bTEST_F\s*\(\s*(\w+)\s*,")
START_UP = [
    (re.compile(r"\b(class|struct)\s+(MakeRun|Installation|SharedInstallation)\b"), "defines the start-up's \\2"),
    (re.compile(r"\b(SetUpTestSuite|TearDownTestSuite)\b"), "sets up the suite (\\1)"),
    (re.compile(r"run-program\.sh"), "starts the run script"),
    (re.compile(r"\bfirstStart\s*\([^)]*\)\s*(const\s*)?\{"), "defines the first start"),
]


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def program_test_files(root):
    folder = os.path.join(root, FOLDER)
    if not os.path.isdir(folder):
        return []
    return sorted(name for name in os.listdir(folder) if name.startswith("ProgramRun") and name.endswith((".cpp", ".h")))


def area_errors(name, code):
    area = AREA_FILE.match(name)
    if not area:
        return [f"{name} is neither the harness nor an area file ProgramRun<Area>GLTest.cpp"]
    fixture = "ProgramRun" + area.group(1)
    found = []
    if not re.search(r"\b(class|struct)\s+%s\s*(final\s*)?:\s*(public\s+)?(\w+::)?ProgramRun\b" % fixture, code):
        found.append(f"{name} does not define its fixture {fixture} on the shared ProgramRun")
    cases = CASE.findall(code)
    if not cases:
        found.append(f"{name} holds no case on its fixture {fixture}")
    for other in sorted(set(cases) - {fixture}):
        found.append(f"{name} has cases on {other}, not on its area's fixture {fixture}")
    for pattern, what in START_UP:
        match = pattern.search(code)
        if match:
            found.append(f"{name} {match.expand(what)}: start-up code belongs in the harness")
    return found


def errors(root):
    found = []
    for name in program_test_files(root):
        with open(os.path.join(root, FOLDER, name), encoding="utf-8") as f:
            text = f.read()
        lines = text.count("\n")
        if lines > MAX_LINES:
            found.append(f"{name} has {lines} lines, more than {MAX_LINES}: split its area")
        if name not in HARNESS:
            found += area_errors(name, without_comments(text))
    return found


HARNESS_TEXT = """class MakeRun {};
struct SharedInstallation {};
class ProgramRun : public ::testing::Test {
  static void SetUpTestSuite();
};
"""


def area(name, body):
    return "class %s : public ProgramRun {};\n%s" % (name, body)


def cases():
    map_cases = "TEST_F(ProgramRunMap, ADraggedMapKeepsItsShift) {}\n"
    harness = {"tests/app/ProgramRunHarness.h": HARNESS_TEXT, "tests/app/ProgramRunHarness.cpp": "void ProgramRun::SetUpTestSuite() {}\n"}
    table = [
        # (what, files besides the harness, how many errors)
        ("the harness and an area file on its fixture pass", {"tests/app/ProgramRunMapGLTest.cpp": area("ProgramRunMap", map_cases)}, 0),
        ("a fixture in a namespace and a plain test of the area pass",
         {"tests/app/ProgramRunAtStartGLTest.cpp": "class ProgramRunAtStart : public programrun::ProgramRun {};\n"
                                                   "TEST_F(ProgramRunAtStart, AFirstStart) {}\nTEST(ProgramCommandLine, IsAnswered) {}\n"}, 0),
        ("comments may name the start-up",
         {"tests/app/ProgramRunMapGLTest.cpp": area("ProgramRunMap", "// as class MakeRun starts it, with run-program.sh\n" + map_cases)}, 0),
        ("the single program test of old fails",
         {"tests/app/ProgramRunGLTest.cpp": "class ProgramRun : public ::testing::Test {};\nTEST_F(ProgramRun, AFirstStart) {}\n"}, 1),
        ("a case on the shared fixture fails",
         {"tests/app/ProgramRunMapGLTest.cpp": area("ProgramRunMap", map_cases + "TEST_F(ProgramRun, APan) {}\n")}, 1),
        ("a case on another area's fixture fails",
         {"tests/app/ProgramRunMapGLTest.cpp": area("ProgramRunMap", map_cases + "TEST_F(ProgramRunMenu, AKey) {}\n")}, 1),
        ("an area file without its fixture fails", {"tests/app/ProgramRunMapGLTest.cpp": map_cases}, 1),
        ("an area file without cases fails", {"tests/app/ProgramRunMapGLTest.cpp": area("ProgramRunMap", "")}, 1),
        ("another program-test file fails", {"tests/app/ProgramRunPictures.h": "bool showsTheMap();\n"}, 1),
        ("an area file over 1,200 lines fails",
         {"tests/app/ProgramRunMapGLTest.cpp": area("ProgramRunMap", map_cases + "\n" * 1200)}, 1),
        ("the harness over 1,200 lines fails", {"tests/app/ProgramRunHarness.cpp": "\n" * 1201}, 1),
        ("a start of its own in an area file fails",
         {"tests/app/ProgramRunMapGLTest.cpp": area("ProgramRunMap", "class MakeRun {};\n" + map_cases)}, 1),
        ("a suite set-up in an area file fails",
         {"tests/app/ProgramRunMapGLTest.cpp": "class ProgramRunMap : public ProgramRun {\n  static void SetUpTestSuite() {}\n};\n" + map_cases}, 1),
        ("the run script in an area file fails",
         {"tests/app/ProgramRunMapGLTest.cpp": area("ProgramRunMap", 'const char* script = "scripts/run-program.sh";\n' + map_cases)}, 1),
        ("the first start in an area file fails",
         {"tests/app/ProgramRunMapGLTest.cpp": area("ProgramRunMap", "void ProgramRunMap::firstStart() {}\n" + map_cases)}, 1),
    ]
    failures = []
    for what, files, expected in table:
        tree = dict(harness)
        tree.update(files)
        found = errors_in_tree(errors, tree)
        if len(found) != expected:
            failures.append(f"{what}: expected {expected} errors, got {found}")
    return failures
