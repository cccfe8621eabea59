#!/usr/bin/python3
"""Writes the models of the chart-element renderers into media/ as Blitz3D (.b3d) files, which the
engine reads but cannot write:

- airport.b3d: the runway slab of the 3D view, a flat quad one unit wide (x from -0.5 to 0.5) and
  one unit long behind its origin (z from -1 to 0), facing up; the renderer scales it to the runway,
  turns its +z along the runway from end 0 to end 1 and puts its origin on end 1. Its texture is a
  runway surface (runway00.png, which the renderer replaces by the runway's number): end 0 at the
  bottom of the image, end 1 at the top.
- obstruction.b3d: an obstacle one unit wide, one deep and one high, standing on its origin: a
  tapered mast with a cap, each face showing the whole of texture layer 0 (the renderer sets it)
  upright.

Usage: generate_chart_meshes.py [output directory]   (default: media/ beside tools/)
"""

import os
import struct
import sys

# The vertex flags: normals present.
NORMALS = 1
# Brush effects: full-bright and both faces drawn.
FULL_BRIGHT = 1
BOTH_SIDES = 16


def chunk(tag, body):
    return tag + struct.pack("<i", len(body)) + body


def text(s):
    return s.encode("ascii") + b"\0"


def floats(*values):
    return struct.pack("<%df" % len(values), *values)


def ints(*values):
    return struct.pack("<%di" % len(values), *values)


def mesh_file(vertices, triangles, texture=None, fx=0):
    """vertices: (position, normal, uv) tuples; triangles: index triples, clockwise seen from the
    side they face."""
    body = ints(1)
    brush = -1
    if texture:
        body += chunk(b"TEXS", text(texture) + ints(1, 2) + floats(0, 0, 1, 1, 0))
        body += chunk(b"BRUS", ints(1) + text("surface") + floats(1, 1, 1, 1, 0) + ints(1, fx) + ints(0))
        brush = 0
    vrts = ints(NORMALS, 1, 2)
    for position, normal, uv in vertices:
        vrts += floats(*position) + floats(*normal) + floats(*uv)
    tris = ints(brush)
    for triangle in triangles:
        tris += ints(*triangle)
    mesh = chunk(b"MESH", ints(brush) + chunk(b"VRTS", vrts) + chunk(b"TRIS", tris))
    node = chunk(b"NODE", text("model") + floats(0, 0, 0) + floats(1, 1, 1) + floats(1, 0, 0, 0) + mesh)
    return chunk(b"BB3D", body + node)


def runway_slab():
    up = (0, 1, 0)
    vertices = [
        ((-0.5, 0, -1), up, (0, 1)),
        ((0.5, 0, -1), up, (1, 1)),
        ((0.5, 0, 0), up, (1, 0)),
        ((-0.5, 0, 0), up, (0, 0)),
    ]
    return mesh_file(vertices, [(0, 3, 2), (0, 2, 1)], "runway00.png", FULL_BRIGHT | BOTH_SIDES)


def normalised(v):
    length = sum(c * c for c in v) ** 0.5
    return tuple(c / length for c in v)


def obstacle_mast():
    base, top, cap = 0.5, 0.15, 0.95
    vertices, triangles = [], []
    # The four faces, each as its own quad so that it carries its own normal and the whole image.
    corners = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
    for k in range(4):
        (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
        outward = ((ax + bx) / 2, 0, (az + bz) / 2)
        normal = normalised((outward[0], (base - top) / cap, outward[2]))
        first = len(vertices)
        vertices += [
            ((ax * base, 0, az * base), normal, (0, 1)),
            ((bx * base, 0, bz * base), normal, (1, 1)),
            ((bx * top, cap, bz * top), normal, (1, 0)),
            ((ax * top, cap, az * top), normal, (0, 0)),
        ]
        triangles += [(first, first + 3, first + 2), (first, first + 2, first + 1)]
    # The cap: a low pyramid up to a height of one.
    tip = len(vertices)
    vertices.append(((0, 1, 0), (0, 1, 0), (0.5, 0)))
    for k in range(4):
        (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
        normal = normalised(((ax + bx) / 2, 1, (az + bz) / 2))
        first = len(vertices)
        vertices += [((ax * top, cap, az * top), normal, (0, 1)), ((bx * top, cap, bz * top), normal, (1, 1))]
        triangles.append((tip, first + 1, first))
    return mesh_file(vertices, triangles)


def meshes():
    return {"airport.b3d": runway_slab(), "obstruction.b3d": obstacle_mast()}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(target, exist_ok=True)
    files = meshes()
    for name, data in sorted(files.items()):
        with open(os.path.join(target, name), "wb") as out:
            out.write(data)
    print(f"{len(files)} models written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
