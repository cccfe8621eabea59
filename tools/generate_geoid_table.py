#!/usr/bin/python3
"""Writes sensors/GeoidUndulations.cpp: the EGM96 geoid undulations every half degree as the
program's constant table.

Source: the EGM96 15-minute grid that Debian's proj-data package installs as
/usr/share/proj/egm96_15.gtx (GTX: a 40-byte big-endian header of four doubles, the south-west
latitude and longitude and the two spacings, and two ints, the row and column counts, then float32
rows from south to north, each row from the west).

Table: 361 rows from 90 N to 90 S, 721 columns from 0 E to 360 E (the last repeats the first),
entry = round((undulation + 500) * 64) as an unsigned 16-bit number.

Before writing, the script checks the source's digest and header, the encoding, and the table
against published EGM96 values (the six test points the model's own interpolation program ships
with, and the value at 0 N 0 E); it writes nothing when a check fails.

Usage: generate_geoid_table.py [--source GTX] [--output FILE] [--compare FILE]
  --output  where to write (default: sensors/GeoidUndulations.cpp beside tools/)
  --compare after writing, fail unless FILE holds the same bytes (the test that the table in the
            source tree is what this script makes)
"""

import argparse
import filecmp
import hashlib
import math
import os
import struct
import sys

SOURCE = "/usr/share/proj/egm96_15.gtx"
SOURCE_PACKAGE = "Debian proj-data 9.1.1-1"
SOURCE_SHA256 = "c02a6eb70a7a78efebe5adf3ade626eb75390e170bb8b3f36136a2c28f5326a0"
SOURCE_HEADER = (-90.0, -180.0, 0.25, 0.25, 721, 1440)

ROWS, COLUMNS = 361, 721
OFFSET, SCALE = 500.0, 64.0

# Published EGM96 undulations (latitude, longitude east, metres): the test points of the model's
# interpolation program, and the value at 0 N 0 E.
PUBLISHED = [
    (38.6281550, 269.7791550, -31.628),
    (-14.6212170, 305.0211140, -2.969),
    (46.8743190, 102.4487290, -43.575),
    (-23.6174460, 133.8747120, 15.871),
    (38.6254730, 359.9995000, 50.066),
    (-0.4667440, 0.0023000, 17.329),
    (0.0, 0.0, 17.16),
]
# Half-degree bilinear interpolation smooths the 15-minute model by up to this much there.
PUBLISHED_TOLERANCE = 0.3
# The model's extremes are about -107.0 m (south of India) and +85.4 m (New Guinea); on the
# half-degree nodes they must stay close to that.
EXPECTED_MINIMUM = (-107.5, -106.0)
EXPECTED_MAXIMUM = (84.0, 86.0)


def fail(message):
    print("generate_geoid_table: " + message, file=sys.stderr)
    sys.exit(1)


def read_source(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as error:
        fail(f"cannot read {path} ({error}); install proj-data (scripts/install-deps.sh)")
    digest = hashlib.sha256(data).hexdigest()
    if digest != SOURCE_SHA256:
        fail(f"{path} has SHA-256 {digest}, not the {SOURCE_PACKAGE} file this table was made from")
    header = struct.unpack(">4d2i", data[:40])
    if header != SOURCE_HEADER:
        fail(f"unexpected grid header {header}")
    rows, columns = header[4], header[5]
    values = struct.unpack(f">{rows * columns}f", data[40:40 + 4 * rows * columns])
    return values, columns


def resample(values, columns):
    """Half-degree nodes are every second quarter-degree node; longitudes 180..360 wrap to the
    western half of the source."""
    grid = []
    for row in range(ROWS):
        source_row = 720 - 2 * row  # latitude 90 - row/2, counted from -90 in quarter degrees
        for column in range(COLUMNS):
            source_column = (2 * column + 720) % columns  # longitude column/2, counted from -180
            grid.append(values[source_row * columns + source_column])
    return grid


def encode(grid):
    table = [int(round((value + OFFSET) * SCALE)) for value in grid]
    for value, entry in zip(grid, table):
        if not 0 <= entry <= 0xFFFF:
            fail(f"undulation {value} does not fit the encoding")
        if abs(entry / SCALE - OFFSET - value) > 0.5 / SCALE + 1e-9:
            fail(f"undulation {value} encodes as {entry}")
    return table


def undulation(table, longitude, latitude):
    """The program's lookup, for the checks."""
    c0 = math.floor(2 * longitude)
    r_south = int(round(2 * (90 - math.floor(2 * latitude) / 2)))
    r_north = max(r_south - 1, 0)
    fx = 2 * longitude - c0
    fy = 2 * latitude - math.floor(2 * latitude)
    at = lambda r, c: table[r * COLUMNS + c] / SCALE - OFFSET
    south = (1 - fx) * at(r_south, c0) + fx * at(r_south, c0 + 1)
    north = (1 - fx) * at(r_north, c0) + fx * at(r_north, c0 + 1)
    return fy * north + (1 - fy) * south


def check(table):
    for row in range(ROWS):
        if table[row * COLUMNS] != table[row * COLUMNS + COLUMNS - 1]:
            fail(f"row {row}: column 720 does not repeat column 0")
    for latitude, longitude, expected in PUBLISHED:
        got = undulation(table, longitude, latitude)
        if abs(got - expected) > PUBLISHED_TOLERANCE:
            fail(f"{latitude} N {longitude} E gives {got:.3f} m, published {expected} m")
    metres = [entry / SCALE - OFFSET for entry in table]
    low, high = min(metres), max(metres)
    if not (EXPECTED_MINIMUM[0] <= low <= EXPECTED_MINIMUM[1] and EXPECTED_MAXIMUM[0] <= high <= EXPECTED_MAXIMUM[1]):
        fail(f"extremes {low} m and {high} m are not those of EGM96")
    return low, high


def render(table, low, high):
    lines = [
        "// Generated by tools/generate_geoid_table.py. Do not edit.",
        f"// Source: EGM96 geoid undulations, 15-minute grid egm96_15.gtx of {SOURCE_PACKAGE}",
        f"// (SHA-256 {SOURCE_SHA256}).",
        "// EGM96 is a work of the US National Geospatial-Intelligence Agency and NASA, in the public",
        "// domain; proj-data distributes the grid under its MIT-style licence.",
        f"// Half-degree nodes from {low:.6f} m to {high:.6f} m.",
        "#include \"GeoidUndulations.h\"",
        "",
        "// Row r at latitude 90 - r/2, column c at longitude c/2 east; entry e = (undulation + 500) * 64.",
        "const uint16_t undulations[GEOID_ROWS * GEOID_COLUMNS] = {",
    ]
    for row in range(ROWS):
        lines.append(f"    // {90 - row / 2:g}")
        entries = table[row * COLUMNS:(row + 1) * COLUMNS]
        for start in range(0, COLUMNS, 16):
            lines.append("    " + ", ".join(str(e) for e in entries[start:start + 16]) + ",")
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=SOURCE)
    parser.add_argument("--output", default=os.path.join(root, "sensors", "GeoidUndulations.cpp"))
    parser.add_argument("--compare")
    args = parser.parse_args()

    values, columns = read_source(args.source)
    table = encode(resample(values, columns))
    low, high = check(table)
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(render(table, low, high))
    if args.compare and not filecmp.cmp(args.output, args.compare, shallow=False):
        fail(f"{args.compare} differs from the table made from the source; run tools/generate_geoid_table.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
