"""The parts split from the panel manager and the sensor hub are tested on their own.

A part with logic of its own has a test file `tests/<folder>/<Part>Test.cpp` that builds neither
whole manager (it names neither `PanelManager` nor `SensorManager`); a part split off later comes
with its own.
"""
import os
import re

from _trees import case_failures
from check_homes import without_comments_and_strings

PARTS = {
    "MessageArea": "panels",
    "RenderTargetPool": "panels",
    "SharedPanelSettings": "panels",
    "PanelBroadcast": "panels",
    "PanelLayoutStore": "panels",
    "PanelForms": "panels",
    "InstrumentOverlays": "panels",
    "SensorDataFactories": "sensors",
    "SensorForwarders": "sensors",
    "FlightValueDeriver": "sensors",
    "SensorPlayback": "sensors",
    "PushedSensorValues": "sensors",
    "SensorAutopilotSource": "sensors",
    "SensorConfigOverrides": "sensors",
}
MANAGER = re.compile(r"\b(?:PanelManager|SensorManager)\b")


def tested_alone(root, part, folder):
    path = os.path.join(root, "tests", folder, f"{part}Test.cpp")
    if not os.path.isfile(path):
        return False
    with open(path, encoding="utf-8", errors="replace") as f:
        return not MANAGER.search(without_comments_and_strings(f.read()))


def errors(root, parts=None):
    parts = PARTS if parts is None else parts
    return [f"{part} has no test of its own: tests/{folder}/{part}Test.cpp, building no whole manager"
            for part, folder in sorted(parts.items()) if not tested_alone(root, part, folder)]


ALONE = "#include \"Deriver.h\"\nTEST(Deriver, Derives) { Deriver d; }\n"
WITH_HUB = "#include \"SensorManager.h\"\nTEST(Deriver, Derives) { SensorManager hub; }\n"

CASES = [
    # (what it shows, files, expected number of errors)
    ("a part with its own test", {"tests/sensors/DeriverTest.cpp": ALONE}, 0),
    ("a part without a test", {"tests/sensors/OtherTest.cpp": ALONE}, 1),
    ("a part whose test builds the hub", {"tests/sensors/DeriverTest.cpp": WITH_HUB}, 1),
    ("the hub named in a comment only", {"tests/sensors/DeriverTest.cpp": "// unlike SensorManager\n" + ALONE}, 0),
]


def cases():
    return case_failures(errors, CASES, {"Deriver": "sensors"})
