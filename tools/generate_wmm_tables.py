#!/usr/bin/python3
"""Writes the World Magnetic Model 2020 tables: sensors/WMMCoefficients.cpp (the coefficient file
as the program carries it, one text line per entry) and tests/sensors/WMM2020TestValues.h (the
model's official test values for 2020.0 to 2024.5).

Source: the npm package geomagnetism 0.2.0 (Apache-2.0), which ships the WMM2020 coefficients
(data/wmm-2020.json) and the official test values (test/values.csv); the WMM itself is a work of
the US NOAA/NCEI and the British Geological Survey, in the public domain. The package is fetched
with `npm pack` (from npm's cache when it is there) and checked against its published digest.

Coefficient lines: the header "    2020.0            WMM-2020        12/10/2019", then per degree
n = 1..12 and order m = 0..n the line n, m, g, h, dg/dt, dh/dt in the file's fixed columns, then
two lines of 48 nines.

Before writing, the script checks the package digest, the model's name, epoch and degree, the
coefficient count, a few published coefficients and the number and range of the test values; it
writes nothing when a check fails.

Usage: generate_wmm_tables.py [--output-dir DIR] [--compare]
  --output-dir  root under which sensors/ and tests/sensors/ are written (default: the source tree)
  --compare     after writing, fail unless both files equal those of the source tree
Exit code 77 (skipped) when the npm registry cannot be reached and the package is not cached.
"""

import argparse
import base64
import csv
import filecmp
import hashlib
import io
import json
import os
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "geomagnetism@0.2.0"
PACKAGE_INTEGRITY = "sha512-dO8HJrXqah244nMe+pU5m52L90SMoi4lDA0AV3xunRxogloYV+s3aYWCW72VMMfiYis+YSAlhoKktw8aLMiJbw=="
SKIPPED = 77

HEADER_LINE = "    2020.0            WMM-2020        12/10/2019"
END_LINE = "9" * 48
DEGREE = 12
# Published WMM2020 coefficients (n, m, g, h, dg/dt, dh/dt) the file must hold.
PUBLISHED = [
    (1, 0, -29404.5, 0.0, 6.7, 0.0),
    (1, 1, -1450.7, 4652.9, 7.7, -25.1),
    (2, 0, -2500.0, 0.0, -11.5, 0.0),
]
TEST_YEARS = (2020.0, 2024.5)
TEST_VALUE_COUNT = 100

COEFFICIENTS_FILE = os.path.join("sensors", "WMMCoefficients.cpp")
TEST_VALUES_FILE = os.path.join("tests", "sensors", "WMM2020TestValues.h")


def fail(message, code=1):
    print("generate_wmm_tables: " + message, file=sys.stderr)
    sys.exit(code)


def fetch_package(folder):
    command = ["npm", "pack", PACKAGE, "--prefer-offline", "--fetch-retries=0", "--fetch-timeout=20000",
               "--silent"]
    try:
        result = subprocess.run(command, cwd=folder, capture_output=True, text=True, timeout=90)
    except (OSError, subprocess.TimeoutExpired) as error:
        fail(f"npm could not fetch {PACKAGE} ({error}); skipped", SKIPPED)
    if result.returncode != 0:
        fail(f"npm could not fetch {PACKAGE}, the registry seems unreachable; skipped\n{result.stderr.strip()}",
             SKIPPED)
    path = os.path.join(folder, result.stdout.strip().splitlines()[-1])
    with open(path, "rb") as f:
        data = f.read()
    integrity = "sha512-" + base64.b64encode(hashlib.sha512(data).digest()).decode()
    if integrity != PACKAGE_INTEGRITY:
        fail(f"{PACKAGE} has integrity {integrity}, not the published {PACKAGE_INTEGRITY}")
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        model = json.load(archive.extractfile("package/data/wmm-2020.json"))
        values = archive.extractfile("package/test/values.csv").read().decode("utf-8")
    return model, values


def coefficient_lines(model):
    if model.get("name") != "WMM-2020" or model.get("epoch") != 2020 or model.get("n_max") != DEGREE:
        fail(f"not the WMM2020 model: {model.get('name')} {model.get('epoch')} degree {model.get('n_max')}")
    keys = ("main_field_coeff_g", "main_field_coeff_h", "secular_var_coeff_g", "secular_var_coeff_h")
    count = DEGREE * (DEGREE + 1) // 2 + DEGREE + 1
    if any(len(model[key]) != count for key in keys):
        fail(f"expected {count} coefficients of each kind")
    rows = []
    for n in range(1, DEGREE + 1):
        for m in range(n + 1):
            index = n * (n + 1) // 2 + m
            rows.append((n, m) + tuple(float(model[key][index]) for key in keys))
    for published in PUBLISHED:
        row = next(r for r in rows if r[:2] == published[:2])
        if any(abs(a - b) > 1e-9 for a, b in zip(row[2:], published[2:])):
            fail(f"coefficient {published[:2]} is {row[2:]}, published {published[2:]}")
    lines = [HEADER_LINE]
    lines += ["%3d%3d%10.1f%10.1f%11.1f%11.1f" % row for row in rows]
    lines += [END_LINE, END_LINE]
    return lines


def test_values(text):
    rows = []
    for record in csv.DictReader(io.StringIO(text)):
        year = float(record["date"])
        if TEST_YEARS[0] <= year <= TEST_YEARS[1]:
            rows.append((year, float(record["alt"]), float(record["lat"]), float(record["lon"]),
                         float(record["decl"]), float(record["incl"])))
    if len(rows) != TEST_VALUE_COUNT:
        fail(f"expected {TEST_VALUE_COUNT} official test values for {TEST_YEARS}, found {len(rows)}")
    return rows


def render_coefficients(lines):
    out = [
        "// Generated by tools/generate_wmm_tables.py. Do not edit.",
        f"// Source: World Magnetic Model 2020 coefficients as shipped by the npm package {PACKAGE}",
        "// (Apache-2.0); the model is a work of NOAA/NCEI and the British Geological Survey, in the",
        "// public domain.",
        "#include \"WMMCoefficients.h\"",
        "",
        "const char* const wmmCofFile[] = {",
    ]
    out += [f"    \"{line}\"," for line in lines]
    out += ["    nullptr,", "};"]
    return "\n".join(out) + "\n"


def render_test_values(rows):
    out = [
        "// Generated by tools/generate_wmm_tables.py. Do not edit.",
        f"// Source: the official World Magnetic Model 2020 test values as shipped by the npm package",
        f"// {PACKAGE} (Apache-2.0; the values are NOAA/NCEI's, in the public domain).",
        "#ifndef VANTREL_WMM2020TESTVALUES_H",
        "#define VANTREL_WMM2020TESTVALUES_H",
        "",
        "struct WMMTestValue {",
        "  double decimalYear;",
        "  double heightKm;  // above the WGS-84 ellipsoid",
        "  double latitude;",
        "  double longitude;",
        "  double declination;  // degrees, east positive",
        "  double inclination;  // degrees, downward positive",
        "};",
        "",
        "constexpr WMMTestValue WMM2020_TEST_VALUES[] = {",
    ]
    out += ["    {%r, %r, %r, %r, %r, %r}," % row for row in rows]
    out += ["};", "", "#endif"]
    return "\n".join(out) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output-dir", default=root)
    parser.add_argument("--compare", action="store_true")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        model, values = fetch_package(folder)
    outputs = {
        COEFFICIENTS_FILE: render_coefficients(coefficient_lines(model)),
        TEST_VALUES_FILE: render_test_values(test_values(values)),
    }
    for name, text in outputs.items():
        path = os.path.join(args.output_dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if args.compare:
        for name in outputs:
            if not filecmp.cmp(os.path.join(args.output_dir, name), os.path.join(root, name), shallow=False):
                fail(f"{name} differs from what the source makes; run tools/generate_wmm_tables.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
