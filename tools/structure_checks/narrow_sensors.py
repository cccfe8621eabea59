"""The sensor hub is reached through its small interfaces, not as the whole SensorManager.

SensorManager has over a hundred methods; a struct of services that carries it hands every user all
of them, and a driver that names it can reach every other sensor's settings. So no services struct
(`struct <Name>Services` outside the tests) holds a SensorManager: it holds the interfaces its users
need (ISensorList, IBatteryStatus, IPushedSensorValues, ...). And no file of the drivers
(sensors/drivers and its ui library) names SensorManager: they make records through
ISensorRecordFactory and reach the rest through SensorDriverServices.
"""
import re

from _trees import errors_in_tree
from check_homes import argument_text, line_of, sources, without_comments_and_strings

DRIVERS = "sensors/drivers"
HUB = re.compile(r"\bSensorManager\b")
SERVICES_STRUCT = re.compile(r"\bstruct\s+(\w*Services)\s*(?::[^{;]*)?\{")



def services_holding_hub(relative, text):
    code = without_comments_and_strings(text)
    found = []
    for match in SERVICES_STRUCT.finditer(code):
        if HUB.search(argument_text(code, match.end() - 1)):
            found.append(f"{relative}:{line_of(code, match.start())}: struct {match.group(1)} holds a SensorManager; "
                         "give it the small interface of the hub its users need (sensors/I*.h)")
    return found


def drivers_naming_hub(relative, text):
    if not (relative + "/").startswith(DRIVERS + "/"):
        return []
    return [f"{relative}:{line_of(text, match.start())}: a driver names SensorManager; make records through "
            "ISensorRecordFactory and reach the hub through SensorDriverServices"
            for match in HUB.finditer(text)]


def errors(root):
    found = []
    for relative, path in sources(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            text = source.read()
        found += services_holding_hub(relative, text) + drivers_naming_hub(relative, text)
    return found


# (what the case shows, files of the tree, how many errors it must give)
CASES = [
    ("a services struct holding the hub",
     {"menu/MenuServices.h": "struct MenuServices {\n  SensorManager* sensors;\n};\n"}, 1),
    ("the hub behind a function",
     {"weather/ui/W.h": "struct WeatherServices {\n  std::function<SensorManager*()> s;\n};\n"}, 1),
    ("a nested services struct",
     {"updates/A.h": "class A {\n  struct Services {\n    const SensorManager& hub;\n  };\n};\n"}, 1),
    ("a services struct with an interface of the hub",
     {"panels/PanelServices.h": "struct PanelServices {\n  const ISensorList* sensors;\n  IBatteryStatus* b;\n};\n"}, 0),
    ("a comment naming the hub",
     {"menu/M.h": "struct MenuServices {\n  // not the SensorManager itself\n  int a;\n};\n"}, 0),
    ("the hub after the struct", {"app/R.h": "struct RootServices {\n  int a;\n};\nSensorManager* hub;\n"}, 0),
    ("another struct holding the hub", {"app/Setup.h": "struct HubSetUp {\n  SensorManager* hub;\n};\n"}, 0),
    ("a test's services struct", {"tests/menu/MenuScreen.h": "struct MenuServices {\n  SensorManager* s;\n};\n"}, 0),
    ("a driver naming the hub", {"sensors/drivers/UDPSensor.h": "class SensorManager;\n"}, 1),
    ("a driver's form naming the hub in a comment", {"sensors/drivers/ui/Form.cpp": "// the SensorManager steps\n"}, 1),
    ("the hub's own folder", {"sensors/SensorManager.h": "class SensorManager {};\n"}, 0),
    ("a longer name", {"sensors/drivers/A.h": "class SensorManagerFake;\n"}, 0),
]


def cases():
    failures = []
    for name, files, expected in CASES:
        found = errors_in_tree(errors, files)
        if len(found) != expected:
            failures.append(f"{name}: {len(found)} errors instead of {expected}: {found}")
    return failures
