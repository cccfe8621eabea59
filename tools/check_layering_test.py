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
]

HEADERS = ["foundation/engine/IrrCompat.h", "foundation/engine/IrrCompat.cpp", "widgets/CMBox.h", "widgets/CMBox.cpp", "sensors/Hub.h", "sensors/ui/IScreenHost.h",
           "sensors/ui/Form.h", "sensors/drivers/Parser.h", "sensors/drivers/ui/Form2.h"]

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


def link_failures():
    failures = 0
    for libraries, expected in LINK_CASES:
        errors = check_layering.data_link_errors(libraries)
        if errors != expected:
            failures += 1
            print(f"{libraries}: expected {expected}, got {errors}")
    return failures


def main():
    failures = include_failures() + link_failures()
    total = len(INCLUDE_CASES) + len(LINK_CASES)
    print(f"{total - failures} of {total} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
