#!/usr/bin/env python3
"""Cases of check_layering.py on a small source tree: what it must report, and what it must let pass."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402

ORDER = ["foundation/base", "foundation/engine", "widgets", "sensors", "sensors/ui", "sensors/drivers", "sensors/drivers/ui"]

# (file, its text, the start of the one report expected; None for none)
INCLUDE_CASES = [
    ("sensors/drivers/Parser.cpp", '#include "CMBox.h"\n', "sensors/drivers/Parser.cpp includes CMBox.h of the GUI"),
    ("sensors/drivers/Parser.cpp", '#include "IScreenHost.h"\n', "sensors/drivers/Parser.cpp includes IScreenHost.h of the GUI"),
    ("sensors/Hub.cpp", "#include <../widgets/CMBox.h>\n", "sensors/Hub.cpp includes ../widgets/CMBox.h, climbing"),
    ("sensors/Hub.cpp", '#include "../Hub.h"\n', "sensors/Hub.cpp includes ../Hub.h, climbing"),
    ("sensors/Hub.cpp", '#include "ui/Form.h"\n', "sensors/Hub.cpp includes ui/Form.h by a path"),
    # The engine's helpers are drawing code, though they lie below every data library.
    ("sensors/Hub.cpp", '#include "IrrCompat.h"\n', "sensors/Hub.cpp includes IrrCompat.h of the GUI"),
    # A screen above its data library, and the data library's own and lower headers, pass.
    ("sensors/drivers/ui/Form.cpp", '#include "CMBox.h"\n#include "Parser.h"\n#include "IScreenHost.h"\n', None),
    ("sensors/drivers/Parser.cpp", '#include "Parser.h"\n#include "Hub.h"\n#include <vector>\n', None),
    # The engine's video, scene and GUI headers stay out of data code, by either kind of include.
    ("sensors/Hub.cpp", "#include <IVideoDriver.h>\n", "sensors/Hub.cpp includes the engine's IVideoDriver.h"),
    ("sensors/drivers/Parser.cpp", "#include <ITexture.h>\n", "sensors/drivers/Parser.cpp includes the engine's ITexture.h"),
    ("sensors/Hub.h", '#include "irrlicht.h"\n', "sensors/Hub.h includes the engine's irrlicht.h"),
    ("sensors/Hub.cpp", "#include <IGUIElement.h>\n", "sensors/Hub.cpp includes the engine's IGUIElement.h"),
    ("sensors/Hub.cpp", "#include <ISceneNode.h>\n", "sensors/Hub.cpp includes the engine's ISceneNode.h"),
    ("sensors/Hub.cpp", "#include <IImage.h>\n", "sensors/Hub.cpp includes the engine's IImage.h"),
    ("sensors/Hub.cpp", "#include <SMaterial.h>\n", "sensors/Hub.cpp includes the engine's SMaterial.h"),
    ("sensors/Hub.cpp", "#include <EDriverTypes.h>\n", "sensors/Hub.cpp includes the engine's EDriverTypes.h"),
    # Its core types, colour and vertex values and input events are data code's too; a project
    # header with an engine-like name is the project's; a screen takes any engine header.
    ("sensors/Hub.cpp", "#include <vector3d.h>\n#include <rect.h>\n#include <SColor.h>\n#include <S3DVertex.h>\n"
     "#include <irrString.h>\n#include <IEventReceiver.h>\n#include <IReadFile.h>\n", None),
    ("sensors/drivers/Parser.cpp", '#include "IMeshSource.h"\n', None),
    ("sensors/ui/Form.cpp", "#include <IVideoDriver.h>\n#include <IGUIElement.h>\n", None),
]

HEADERS = ["foundation/engine/IrrCompat.h", "foundation/engine/IrrCompat.cpp", "widgets/CMBox.h", "widgets/CMBox.cpp", "sensors/Hub.h", "sensors/ui/IScreenHost.h",
           "sensors/ui/Form.h", "sensors/drivers/Parser.h", "sensors/drivers/ui/Form2.h", "sensors/IMeshSource.h"]

# The folder order of the link cases: a folder with a ui/ folder here is data, and so is every other
# folder below it; one without (menu, radar without radar/ui) is not.
LINK_ORDER = ["foundation/base", "foundation/engine", "widgets", "sensors", "sensors/ui", "navdb", "navdb/ui", "menu",
              "sensors/drivers", "sensorunit", "sensorunit/ui", "menu/help", "menu/help/ui", "video", "video/ui",
              "radar", "weather", "weather/ui"]

# (target: (folder, links), the reports expected)
LINK_CASES = [
    ({"sensors_drivers": ("sensors/drivers", ["sensors"]), "sensors": ("sensors", ["widgets"]),
      "widgets": ("widgets", [])},
     ["data library sensors reaches the GUI library widgets",
      "data library sensors_drivers reaches the GUI library widgets"]),
    ({"sensors_drivers": ("sensors/drivers", ["sensors_ui"]), "sensors_ui": ("sensors/ui", [])},
     ["data library sensors_drivers reaches the GUI library sensors_ui"]),
    ({"sensors_drivers_ui": ("sensors/drivers/ui", ["sensors_drivers", "widgets"]),
      "sensors_drivers": ("sensors/drivers", []), "widgets": ("widgets", [])}, []),
    # The navigation database's textures and background job live above it, where the engine may be linked.
    ({"navdb": ("navdb", ["foundation_engine"]), "navdb_ui": ("navdb/ui", ["navdb", "foundation_engine"]),
      "foundation_engine": ("foundation/engine", [])},
     ["data library navdb reaches the GUI library foundation_engine"]),
    # The help pages' data folder is held to it too; its viewer above it is not.
    ({"menu_help": ("menu/help", ["widgets"]), "menu_help_ui": ("menu/help/ui", ["menu_help", "widgets"]),
      "widgets": ("widgets", [])},
     ["data library menu_help reaches the GUI library widgets"]),
    # Every folder with a ui/ folder is data without being named anywhere: the sensor unit, the video.
    ({"sensorunit": ("sensorunit", ["sensors", "widgets"]), "sensors": ("sensors", []), "widgets": ("widgets", [])},
     ["data library sensorunit reaches the GUI library widgets"]),
    ({"video": ("video", ["foundation_engine"]), "foundation_engine": ("foundation/engine", ["Irrlicht::Irrlicht"])},
     ["data library video reaches the GUI library foundation_engine",
      "data library video reaches the engine Irrlicht::Irrlicht; Irrlicht::Headers gives the core types"]),
    # The engine library counts through any link; its headers alone pass.
    ({"weather": ("weather", ["foundation_base", "Irrlicht::Headers"]),
      "foundation_base": ("foundation/base", ["$<LINK_ONLY:Irrlicht::Irrlicht>"])},
     ["data library weather reaches the engine Irrlicht::Irrlicht; Irrlicht::Headers gives the core types"]),
    ({"video": ("video", ["foundation_base", "Irrlicht::Headers"]), "foundation_base": ("foundation/base", [])}, []),
    # A folder without a ui/ folder is not data; its screens may link what they need.
    ({"radar": ("radar", ["widgets"]), "menu": ("menu", ["widgets"]), "video_ui": ("video/ui", ["widgets"]),
      "widgets": ("widgets", [])}, []),
]

# (folder order, the reports expected): the folders follow the subsystems, each ui/ folder and
# sub-folder in its top folder's.
ORDER_CASES = [
    (["foundation/base", "foundation/engine", "sensors", "sensors/ui", "navdb", "panels", "sensors/drivers",
      "sensors/drivers/ui", "fusion", "sensorunit", "sensorunit/ui", "sensorunit/usb", "aircraft", "menu/help", "menu",
      "video", "video/ui", "mission", "mission/ui"], []),
    (["sensorunit", "aircraft", "aircraft/ui", "sensorunit/ui"],
     ["folder sensorunit/ui of subsystem 18 comes after aircraft/ui of subsystem 20"]),
    (["sensors", "sensors/drivers", "navdb"], ["folder navdb of subsystem 7 comes after sensors/drivers of subsystem 12"]),
    (["sensors", "radar"], ["folder radar belongs to no subsystem; give its top folder one in SUBSYSTEMS"]),
]

# (target: (folder, links), the reports expected) in the order of the subsystems: a link to a later
# subsystem is an upward link.
UPWARD_CASES = [
    ({"sensorunit_ui": ("sensorunit/ui", ["sensorunit", "aircraft"]), "sensorunit": ("sensorunit", []),
      "aircraft": ("aircraft", [])},
     ["link edge sensorunit_ui -> aircraft points up the subsystem order"]),
    ({"mission": ("mission", ["video", "$<LINK_ONLY:sensors>"]), "video": ("video", []), "sensors": ("sensors", [])}, []),
]
UPWARD_ORDER = ["sensors", "sensorunit", "sensorunit/ui", "aircraft", "video", "mission"]

# (file, its text, the reports expected): no sensor, directly or through a base, in a ui/ library.
SENSOR_BASE = ("sensors/ASensorWithAutopilot.h", "class ASensorWithAutopilot : public ISensor {\n};\n")
SENSOR_CASES = [
    ("fusion/ui/Imu.h", "class Imu final : public ASensorWithAutopilot {\n};\n",
     ["the sensor Imu lives in fusion/ui; sensors are data, their screens reach them from ui/"]),
    # Through a base of its own, among other bases over several lines, and with a template base.
    ("sensorunit/ui/Usb.h", "class ACalibrated : public ASensorWithAutopilot {};\n"
     "class Usb : public IListener,\n            public std::enable_shared_from_this<Usb>, public ACalibrated {\n};\n",
     ["the sensor ACalibrated lives in sensorunit/ui; sensors are data, their screens reach them from ui/",
      "the sensor Usb lives in sensorunit/ui; sensors are data, their screens reach them from ui/"]),
    # A sensor in its data library, and a screen that only knows sensors, pass.
    ("fusion/Imu.h", "class Imu : public ASensorWithAutopilot {\n};\n", []),
    ("fusion/ui/Screen.h", "class Screen : public IModalContent {\n  ISensor* sensor;\n};\nclass ISensor;\n", []),
]


def write(root, path, text=""):
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "w", encoding="utf-8") as f:
        f.write(text)


def include_failures():
    failures = 0
    for path, text, expected in INCLUDE_CASES:
        with tempfile.TemporaryDirectory() as root:
            for header in HEADERS:
                write(root, header)
            write(root, path, text)
            owners, _ = check_layering.headers_of(root, ORDER)
            errors = check_layering.include_errors(root, ORDER, ORDER, owners)
        ok = not errors if expected is None else len(errors) == 1 and errors[0].startswith(expected)
        if not ok:
            failures += 1
            print(f"{path}: {text!r}: expected {expected}, got {errors}")
    return failures


def failures_of(cases, check):
    """Runs check on each case's inputs (all but its last item, the reports expected)."""
    failures = 0
    for *inputs, expected in cases:
        errors = check(*inputs)
        if errors != expected:
            failures += 1
            print(f"{inputs}: expected {expected}, got {errors}")
    return failures


def sensor_errors_in_tree(path, text):
    with tempfile.TemporaryDirectory() as root:
        write(root, *SENSOR_BASE)
        write(root, path, text)
        return check_layering.sensor_errors(root, ["sensors", "fusion", "fusion/ui", "sensorunit", "sensorunit/ui"])


def main():
    failures = include_failures()
    failures += failures_of(LINK_CASES, lambda libraries: check_layering.data_link_errors(LINK_ORDER, libraries))
    failures += failures_of(ORDER_CASES, check_layering.order_errors)
    failures += failures_of(UPWARD_CASES, lambda libraries: check_layering.order_errors(UPWARD_ORDER)
                            + check_layering.link_errors(UPWARD_ORDER, libraries))
    failures += failures_of(SENSOR_CASES, sensor_errors_in_tree)
    total = len(INCLUDE_CASES) + len(LINK_CASES) + len(ORDER_CASES) + len(UPWARD_CASES) + len(SENSOR_CASES)
    print(f"{total - failures} of {total} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
