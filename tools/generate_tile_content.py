#!/usr/bin/python3
"""Writes media/tileContent.bin: the map tiles of zoom 0 to 11 that show one kind of ground only
(open water 1, plain land 2, ice 3) and so need no image of their own; every other tile is 0.

The table is drawn by hand, conservatively: a few boxes of open ocean away from every island, the
interior of the Greenland ice sheet, the strip of Antarctica south of 79.17 S (the last row of zoom
3) and a patch of open sand in the Tenere; and, at zoom 2 only, the tile of the southern Pacific,
whose islands are less than a pixel there. A tile takes a box's value only when it lies wholly
inside the box and its zoom is at least the box's first zoom, so the children of a uniform tile are
uniform too. A tile whose value is 0 is fetched; one marked wrongly would hide land, so when in
doubt a box is left out.

Layout: level z starts at the byte offset sum of (4^k // 4 + 2) for k < z and holds floor(4^z / 4)
+ 2 bytes; tile n = y * 2^z + x has its value in bits (2n mod 8) and (2n mod 8) + 1 of the 16-bit
little-endian word at byte offset + floor(2n / 8). 1398125 bytes in all.

Usage: generate_tile_content.py [--output FILE] [--compare FILE]
  --compare  after writing, fail unless the output equals this file byte for byte
"""

import argparse
import filecmp
import math
import os
import sys

PI = 3.141592654
MAX_ZOOM = 11
TABLE_BYTES = 1398125
WATER, LAND, ICE = 1, 2, 3

# west, north, east, south (degrees), value, first zoom
BOXES = [
    (-58.0, 35.0, -30.0, 15.0, WATER, 0),  # central North Atlantic, between Bermuda, the Azores and the Antilles
    (-45.0, 55.0, -32.0, 41.0, WATER, 0),  # North Atlantic north-west of the Azores
    (-28.0, -10.0, -16.0, -35.0, WATER, 0),  # South Atlantic between Trindade and Tristan da Cunha
    (-125.0, -30.0, -85.0, -55.0, WATER, 0),  # South Pacific south-east of Easter Island
    (-175.0, -46.0, -130.0, -60.0, WATER, 0),  # South Pacific south-east of the Chatham Islands
    (-170.0, 48.0, -135.0, 30.0, WATER, 0),  # North Pacific north of Hawaii, south of the Aleutians
    (152.0, 42.0, 178.0, 30.0, WATER, 0),  # North Pacific east of Japan
    (66.0, -10.0, 92.0, -30.0, WATER, 0),  # Indian Ocean between Rodrigues and the Cocos Islands
    (20.0, -45.0, 35.0, -60.0, WATER, 0),  # Southern Ocean south of Africa
    (-45.0001, 76.0, -33.7499, 69.5, ICE, 0),  # Greenland ice sheet
    (-180.0, -79.1713, 180.0, -85.06, LAND, 3),  # Antarctica
    (10.0, 20.0, 11.5, 18.5, LAND, 10),  # Tenere sand sea
]

# zoom, x, y, value: single tiles whose land is below a pixel at their zoom (their children keep
# the values of the boxes)
TILES = [
    (2, 0, 2, WATER),  # southern Pacific
]


def level_offset(zoom):
    return sum(4 ** k // 4 + 2 for k in range(zoom))


def tile_x(lon, n):
    return (lon + 180.0) / 360.0 * n


def tile_y(lat, n):
    rad = lat * PI / 180.0
    return (1.0 - math.log(math.tan(rad) + 1.0 / math.cos(rad)) / PI) * n * 0.5


def set_value(table, zoom, x, y, value):
    n = y * (1 << zoom) + x
    byte = level_offset(zoom) + (2 * n) // 8
    shift = (2 * n) % 8
    table[byte] = (table[byte] & ~(3 << shift)) | (value << shift)


def mark_box(table, box):
    west, north, east, south, value, first = box
    for zoom in range(first, MAX_ZOOM + 1):
        n = 1 << zoom
        # Only tiles wholly inside: round the box's edges inwards.
        x0 = math.ceil(tile_x(west, n))
        x1 = math.floor(tile_x(east, n)) - 1
        y0 = max(0, math.ceil(tile_y(north, n)))
        y1 = min(n - 1, math.floor(tile_y(south, n)) - 1) if south > -85.05 else n - 1
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                set_value(table, zoom, x, y, value)


def build():
    table = bytearray(TABLE_BYTES)
    assert level_offset(MAX_ZOOM + 1) == TABLE_BYTES
    for box in BOXES:
        mark_box(table, box)
    for zoom, x, y, value in TILES:
        set_value(table, zoom, x, y, value)
    return table


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--output", default=os.path.join(here, "..", "media", "tileContent.bin"))
    parser.add_argument("--compare")
    args = parser.parse_args()
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "wb") as out:
        out.write(build())
    if args.compare and not filecmp.cmp(args.output, args.compare, shallow=False):
        print("%s differs from %s" % (args.output, args.compare), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
