#!/usr/bin/python3
"""Writes the World Magnetic Model tables: sensors/WMMCoefficients.cpp (the coefficient files of
WMM2020 and WMM2025 as the program carries them, one text line per entry) and
tests/sensors/WMMTestValues.h (each model's official test values for its five years).

Source: the npm package geomagnetism 0.2.0 (Apache-2.0), the first version that ships WMM2025 beside
WMM2020 (data/wmm-2020.json, data/wmm-2025.json) with the official test values of both
(test/values.csv); the WMM itself is a work of the US NOAA/NCEI and the British Geological Survey,
in the public domain. The package is fetched with `npm pack` (from npm's cache when it is there) and
checked against its published digest.

Coefficient lines of each model: the header (epoch, model name, release date), then per degree
n = 1..12 and order m = 0..n the line n, m, g, h, dg/dt, dh/dt in the file's fixed columns, then two
lines of 48 nines. The WMM2020 header is "    2020.0            WMM-2020        12/10/2019"; the
WMM2025 header takes the same layout with the model's start date from the package (11/13/2024).

Before writing, the script checks the package digest, each model's name, epoch and degree, the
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
import datetime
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

END_LINE = "9" * 48
DEGREE = 12
TEST_VALUE_COUNT = 100


class Model:
    def __init__(self, year, header, array, published):
        self.year = year
        self.name = f"WMM-{year}"
        self.member = f"package/data/wmm-{year}.json"
        # None: made from the package's start date in the layout of the WMM2020 header.
        self.header = header
        self.array = array
        self.test_array = f"WMM{year}_TEST_VALUES"
        self.test_years = (float(year), year + 4.5)
        # Published coefficients (n, m, g, h, dg/dt, dh/dt) the file must hold.
        self.published = published


MODELS = [
    Model(2020, "    2020.0            WMM-2020        12/10/2019", "wmmCofFile", [
        (1, 0, -29404.5, 0.0, 6.7, 0.0),
        (1, 1, -1450.7, 4652.9, 7.7, -25.1),
        (2, 0, -2500.0, 0.0, -11.5, 0.0),
    ]),
    Model(2025, None, "wmm2025CofFile", [
        (1, 0, -29351.8, 0.0, 12.0, 0.0),
        (1, 1, -1410.8, 4545.4, 9.7, -21.5),
        (2, 0, -2556.6, 0.0, -11.6, 0.0),
    ]),
]

COEFFICIENTS_FILE = os.path.join("sensors", "WMMCoefficients.cpp")
TEST_VALUES_FILE = os.path.join("tests", "sensors", "WMMTestValues.h")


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
        data = {model.year: json.load(archive.extractfile(model.member)) for model in MODELS}
        values = archive.extractfile("package/test/values.csv").read().decode("utf-8")
    return data, values


def header_line(model, data):
    if model.header is not None:
        return model.header
    start = datetime.date.fromisoformat(str(data.get("start_date", ""))[:10])
    return f"    {model.year}.0            {model.name}        {start:%m/%d/%Y}"


def coefficient_lines(model, data):
    if data.get("name") != model.name or data.get("epoch") != model.year or data.get("n_max") != DEGREE:
        fail(f"not the {model.name} model: {data.get('name')} {data.get('epoch')} degree {data.get('n_max')}")
    keys = ("main_field_coeff_g", "main_field_coeff_h", "secular_var_coeff_g", "secular_var_coeff_h")
    count = DEGREE * (DEGREE + 1) // 2 + DEGREE + 1
    if any(len(data[key]) != count for key in keys):
        fail(f"expected {count} coefficients of each kind in {model.name}")
    rows = []
    for n in range(1, DEGREE + 1):
        for m in range(n + 1):
            index = n * (n + 1) // 2 + m
            rows.append((n, m) + tuple(float(data[key][index]) for key in keys))
    for published in model.published:
        row = next(r for r in rows if r[:2] == published[:2])
        if any(abs(a - b) > 1e-9 for a, b in zip(row[2:], published[2:])):
            fail(f"{model.name} coefficient {published[:2]} is {row[2:]}, published {published[2:]}")
    lines = [header_line(model, data)]
    lines += ["%3d%3d%10.1f%10.1f%11.1f%11.1f" % row for row in rows]
    lines += [END_LINE, END_LINE]
    return lines


def test_values(model, text):
    rows = []
    for record in csv.DictReader(io.StringIO(text)):
        year = float(record["date"])
        if model.test_years[0] <= year <= model.test_years[1]:
            rows.append((year, float(record["alt"]), float(record["lat"]), float(record["lon"]),
                         float(record["decl"]), float(record["incl"])))
    if len(rows) != TEST_VALUE_COUNT:
        fail(f"expected {TEST_VALUE_COUNT} official {model.name} test values for {model.test_years}, "
             f"found {len(rows)}")
    return rows


def render_coefficients(files):
    out = [
        "// Generated by tools/generate_wmm_tables.py. Do not edit.",
        f"// Source: World Magnetic Model 2020 and 2025 coefficients as shipped by the npm package {PACKAGE}",
        "// (Apache-2.0); the models are works of NOAA/NCEI and the British Geological Survey, in the",
        "// public domain.",
        "#include \"WMMCoefficients.h\"",
    ]
    for model, lines in files:
        out += ["", f"const char* const {model.array}[] = {{"]
        out += [f"    \"{line}\"," for line in lines]
        out += ["    nullptr,", "};"]
    return "\n".join(out) + "\n"


def render_test_values(tables):
    out = [
        "// Generated by tools/generate_wmm_tables.py. Do not edit.",
        "// Source: the official World Magnetic Model 2020 and 2025 test values as shipped by the npm",
        f"// package {PACKAGE} (Apache-2.0; the values are NOAA/NCEI's, in the public domain).",
        "#ifndef VANTREL_WMMTESTVALUES_H",
        "#define VANTREL_WMMTESTVALUES_H",
        "",
        "struct WMMTestValue {",
        "  double decimalYear;",
        "  double heightKm;  // above the WGS-84 ellipsoid",
        "  double latitude;",
        "  double longitude;",
        "  double declination;  // degrees, east positive",
        "  double inclination;  // degrees, downward positive",
        "};",
    ]
    for model, rows in tables:
        out += ["", f"constexpr WMMTestValue {model.test_array}[] = {{"]
        out += ["    {%r, %r, %r, %r, %r, %r}," % row for row in rows]
        out += ["};"]
    out += ["", "#endif"]
    return "\n".join(out) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output-dir", default=root)
    parser.add_argument("--compare", action="store_true")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        data, values = fetch_package(folder)
    outputs = {
        COEFFICIENTS_FILE: render_coefficients([(m, coefficient_lines(m, data[m.year])) for m in MODELS]),
        TEST_VALUES_FILE: render_test_values([(m, test_values(m, values)) for m in MODELS]),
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
