"""C++ source files are named after their class in CamelCase, without underscores.

One class per file pair, named after it: a file `GPS_Filter.h` hides which class it holds and breaks
the name a reader searches for. The one family that keeps an underscore is the sensor records,
`<Kind>_Data` (GPS_Data, Attitude_Data, ...), named as one family after the kind they hold.
Every source of the tree counts, tests, fuzz targets and benchmarks too; build trees do not.
"""
import os
import re

from _trees import case_failures

SOURCE = re.compile(r"\.(?:h|hh|hpp|c|cc|cpp|cxx|inl)$")
RECORD = re.compile(r"^[A-Za-z0-9]+_Data\.\w+$")
SKIPPED = {"build", "node_modules"}


def source_names(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders if not s.startswith((".", "build")) and s not in SKIPPED)
        for name in sorted(files):
            if SOURCE.search(name):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"), name


def errors(root):
    return [f"{relative}: a source file name with an underscore; name it after its class in CamelCase "
            "(only the records' <Kind>_Data keep one)"
            for relative, name in source_names(root) if "_" in name and not RECORD.match(name)]


CASES = [
    # (what it shows, files, how many errors)
    ("a class file with an underscore", {"fusion/GPS_Filter.h": "", "fusion/GPS_Filter.cpp": ""}, 2),
    ("a lower-case file with underscores", {"fusion/mag_cal.cpp": ""}, 1),
    ("a test file with an underscore", {"tests/fusion/GPS_FilterTest.cpp": ""}, 1),
    ("a record", {"sensors/GPS_Data.h": "", "sensors/CAN_Data.cpp": ""}, 0),
    ("a record's name with a second underscore", {"sensors/Extended_GPS_Data.h": ""}, 1),
    ("a name ending like a record", {"sensors/Raw_DataReader.h": ""}, 1),
    ("CamelCase names", {"fusion/GPSFilter.h": "", "fusion/MagCal.cpp": ""}, 0),
    ("files that are no C++ source", {"tools/check_homes.py": "", "fusion/read_me.md": ""}, 0),
    ("a build tree", {"build/test/unity_0_cxx.cpp": "", "build-release/moc_x.cpp": ""}, 0),
]


def cases():
    return case_failures(errors, CASES)
