"""The sensor hub is reached through its small interfaces, not as the whole SensorManager.

SensorManager has many methods; whoever holds it can reach every other sensor's settings, the
replay, the forwarders and the hub's own steps. Only the hub's set-up names it: the files directly
in sensors/ (the hub and its own parts) and sensors/ui/ (its set-up and screens), the program's root
(app/program/), and the trees that build the real hub to test or measure it. Everyone else takes
the interfaces they need (ISensorList, IActiveRadio, ISensorPlayback, ...), the drivers and their
factories SensorDriverServices, which the hub fills. Three rules:

- no file outside the set-up names SensorManager;
- no sensor or factory names it wherever it lives: a class deriving, through any chain of bases
  defined anywhere in the tree, from ISensor, ISensorFactory, ISensorForwarder or
  ISensorForwarderFactory, whose file pair (Name.h, Name.cpp) mentions the hub;
- no services struct (`struct <Name>Services` outside the tests, or a class's own `Services`) holds it.
"""
import os
import re

from _trees import case_failures
from check_homes import argument_text, line_of, sources, without_comments, without_comments_and_strings

HUB = re.compile(r"\bSensorManager\b")
HUB_HEADER = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"SensorManager\.h"', re.MULTILINE)
SERVICES_STRUCT = re.compile(r"\bstruct\s+(\w*Services)\s*(?::[^{;]*)?\{")
# The folders whose files directly (not their sub-folders) are the hub's set-up.
SET_UP_FOLDERS = ("sensors", "sensors/ui", "app/program")
# Trees that build the real hub to test, fuzz or measure it.
SET_UP_TREES = ("tests/", "fuzz/", "bench/", "tools/")
ROOTS = {"ISensor", "ISensorFactory", "ISensorForwarder", "ISensorForwarderFactory"}
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^;{]*)\{")
ACCESS = re.compile(r"\b(?:public|protected|private|virtual)\b")


def in_set_up(relative):
    return relative.startswith(SET_UP_TREES) or os.path.dirname(relative) in SET_UP_FOLDERS


def base_names(base_list):
    """The class names of a base list, their template arguments and namespaces left out."""
    depth, names, current = 0, [], ""
    for character in base_list + ",":
        if character == "<":
            depth += 1
        elif character == ">":
            depth -= 1
        elif character == "," and depth == 0:
            names.append(current)
            current = ""
        elif depth == 0:
            current += character
    found = []
    for name in names:
        words = ACCESS.sub(" ", name).split()
        if words:
            found.append(words[-1].split("::")[-1])
    return found


def sensor_classes(codes):
    """The names of the classes that derive from one of ROOTS, given {relative: code}."""
    bases = {}
    for code in codes.values():
        for match in CLASS_HEAD.finditer(code):
            bases.setdefault(match.group(1), set()).update(base_names(match.group(2)))
    found = set(ROOTS)
    grown = True
    while grown:
        grown = False
        for name, parents in bases.items():
            if name not in found and parents & found:
                found.add(name)
                grown = True
    return found - ROOTS


def classes_defined(code):
    return {match.group(1) for match in CLASS_HEAD.finditer(code)}


def services_holding_hub(relative, code):
    found = []
    for match in SERVICES_STRUCT.finditer(code):
        if HUB.search(argument_text(code, match.end() - 1)):
            found.append(f"{relative}:{line_of(code, match.start())}: struct {match.group(1)} holds a SensorManager; "
                         "give it the small interface of the hub its users need (sensors/I*.h)")
    return found


def errors(root):
    codes, headers = {}, {}
    for relative, path in sources(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            text = source.read()
        codes[relative] = without_comments_and_strings(text)
        headers[relative] = HUB_HEADER.search(without_comments(text))
    sensors = sensor_classes({r: c for r, c in codes.items() if not r.startswith(SET_UP_TREES)})
    found = []
    for relative, code in codes.items():
        if not relative.startswith("tests/"):
            found += services_holding_hub(relative, code)
        naming = headers[relative] or HUB.search(code)
        if not naming or relative.startswith(SET_UP_TREES):
            continue
        where = f"{relative}:{line_of(code, naming.start())}"
        stem = os.path.splitext(relative)[0]
        pair = [codes.get(stem + suffix, "") for suffix in (".h", ".cpp")]
        made = sorted(set().union(*(classes_defined(c) for c in pair)) & sensors)
        if made:
            found.append(f"{where}: the sensor or factory {made[0]} names SensorManager; take SensorDriverServices "
                         "or the hub's small interfaces (sensors/I*.h)")
        elif not in_set_up(relative):
            found.append(f"{where}: names SensorManager outside the hub's set-up; take the hub's small interfaces "
                         "(sensors/I*.h) or SensorDriverServices")
    return found


SENSOR = "class ISensor {};\n"
# (what the case shows, files of the tree, how many errors it must give)
CASES = [
    ("a services struct holding the hub",
     {"menu/MenuServices.h": "struct MenuServices {\n  SensorManager* sensors;\n};\n"}, 2),
    ("the hub behind a function in the set-up",
     {"sensors/ui/W.h": "struct WeatherServices {\n  std::function<SensorManager*()> s;\n};\n"}, 1),
    ("a nested services struct", {"app/program/A.h": "class A {\n  struct Services {\n    const SensorManager& hub;\n  };\n};\n"}, 1),
    ("a services struct with an interface of the hub",
     {"panels/PanelServices.h": "struct PanelServices {\n  const ISensorList* sensors;\n  IBatteryStatus* b;\n};\n"}, 0),
    ("a comment and a string naming the hub", {"menu/M.h": "// not the SensorManager itself\nauto s = \"SensorManager\";\n"}, 0),
    ("a test's services struct", {"tests/menu/MenuScreen.h": "struct MenuServices {\n  SensorManager* s;\n};\n"}, 0),
    ("a driver naming the hub", {"sensors/drivers/UDPSensor.h": "class SensorManager;\n"}, 1),
    ("a driver's form", {"sensors/drivers/ui/Form.cpp": "void f(SensorManager& hub);\n"}, 1),
    ("a folder of another library", {"fusion/ui/CalibrationScreen.cpp": "#include \"SensorManager.h\"\n"}, 1),
    ("the set-up folders",
     {"sensors/SensorManager.h": "class SensorManager {};\n", "sensors/ui/SensorHubSetUp.h": "SensorManager* hub;\n",
      "app/program/ProgramRoot.cpp": "SensorManager* hub;\n", "fuzz/F.cpp": "SensorManager hub;\n",
      "bench/B.cpp": "SensorManager hub;\n"}, 0),
    ("a sensor in the hub's own folder",
     {"sensors/ISensor.h": SENSOR, "sensors/NullSensor.h": "class NullSensor : public ISensor {\n};\n",
      "sensors/NullSensor.cpp": "#include \"SensorManager.h\"\n"}, 1),
    ("a factory through a base defined in another file",
     {"sensors/ISensorFactory.h": "class ISensorFactory {};\n",
      "sensors/drivers/ASetupFactory.h": "class ASetupFactory : public ISensorFactory {};\n",
      "sensors/ui/LogFileSensorFactory.h": "class LogFileSensorFactory final : public ASetupFactory {\n  SensorManager* hub;\n};\n"},
     1),
    ("a templated base list",
     {"sensors/ISensorForwarder.h": "class ISensorForwarder {};\n",
      "sensors/ui/Forwarder.h": "class Forwarder : private Holder<A, B>, public ns::ISensorForwarder {\n};\n",
      "sensors/ui/Forwarder.cpp": "Forwarder::Forwarder(SensorManager* hub) {}\n"}, 1),
    ("a set-up class that is no sensor",
     {"sensors/ISensor.h": SENSOR, "sensors/ui/SensorSetupScreen.h": "class SensorSetupScreen : public AScreen {\n  SensorManager* hub;\n};\n"},
     0),
    ("a longer name", {"sensors/drivers/A.h": "class SensorManagerFake;\n"}, 0),
]


def cases():
    return case_failures(errors, CASES)
