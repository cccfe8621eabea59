#!/usr/bin/python3
"""Writes the media of the 3D view into media/:

- plane.b3d: the own aeroplane, nose along +z, span one unit along x (the view scales the span to
  its plane size), white so that the view tints it with the sensors' state; both faces drawn.
- traffic.b3d: the traffic aircraft, the same shape, standing on its own height for the scaling.
- Heli.zip: Lowpoly_Helicopter.obj, a helicopter with its nose along -x in the file, which the
  engine reads mirrored in x (as +x; the view turns it to +z): cabin, tail boom, fin and the rotor
  disc.
- sky_front.png, sky_top.png, sky_bottom.png: the sky box: haze at the horizon to blue above, blue
  overhead, dark ground below.
- detailmap3.jpg: the grey grain the terrain shader lays over every grid cell.
- traffic3d.png: the traffic symbol, a white ring with a centre dot the view tints.
- map3d_preview.png: the kind's preview in the panel layout editor.

Usage: generate_map3d_media.py [output directory]   (default: media/ beside tools/)
"""

import io
import math
import os
import random
import sys
import zipfile

sys.dont_write_bytecode = True
from PIL import Image, ImageDraw  # noqa: E402
from generate_chart_meshes import chunk, floats, ints, text  # noqa: E402

# Brush effect: both faces drawn.
BOTH_SIDES = 16
NORMALS = 1


def box(x0, y0, z0, x1, y1, z1):
    """The six faces of an axis-aligned box as (corners, outward normal)."""
    return [
        ([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1)),
        ([(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)], (0, 0, -1)),
        ([(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)], (1, 0, 0)),
        ([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0)),
        ([(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)], (0, 1, 0)),
        ([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0)),
    ]


def aeroplane():
    """Fuselage, wings, tailplane and fin; nose at +z."""
    return (box(-0.05, -0.05, -0.4, 0.05, 0.05, 0.4) + box(-0.5, -0.01, 0.0, 0.5, 0.01, 0.15) +
            box(-0.18, -0.01, -0.4, 0.18, 0.01, -0.3) + box(-0.01, 0.0, -0.4, 0.01, 0.15, -0.3))


def b3d_model(faces):
    vrts = ints(NORMALS, 1, 2)
    tris = ints(0)
    count = 0
    for corners, normal in faces:
        for corner in corners:
            vrts += floats(*corner) + floats(*normal) + floats(0, 0)
        tris += ints(count, count + 1, count + 2) + ints(count, count + 2, count + 3)
        count += 4
    brush = chunk(b"BRUS", ints(0) + text("white") + floats(1, 1, 1, 1, 0) + ints(1, BOTH_SIDES))
    mesh = chunk(b"MESH", ints(0) + chunk(b"VRTS", vrts) + chunk(b"TRIS", tris))
    node = chunk(b"NODE", text("model") + floats(0, 0, 0) + floats(1, 1, 1) + floats(1, 0, 0, 0) + mesh)
    return chunk(b"BB3D", ints(1) + brush + node)


def helicopter_obj():
    faces = (box(-0.3, 0.0, -0.15, 0.25, 0.3, 0.15) + box(-0.9, 0.12, -0.04, -0.3, 0.2, 0.04) +
             box(-0.95, 0.12, -0.01, -0.85, 0.35, 0.01) + box(-0.02, 0.3, -0.02, 0.02, 0.36, 0.02))
    lines = ["# A helicopter, nose along -x."]
    normals = []
    for corners, normal in faces:
        lines += ["v %g %g %g" % (-x, y, z) for x, y, z in corners]
        normals.append((-normal[0], normal[1], normal[2]))
    # The rotor disc as an octagon.
    for k in range(8):
        a = k * math.pi / 4
        lines.append("v %g 0.37 %g" % (0.7 * math.cos(a), 0.7 * math.sin(a)))
    lines += ["vn %g %g %g" % n for n in normals] + ["vn 0 1 0"]
    for f, _ in enumerate(faces):
        a = 4 * f + 1
        lines.append("f %d//%d %d//%d %d//%d %d//%d" % (a, f + 1, a + 1, f + 1, a + 2, f + 1, a + 3, f + 1))
    disc = 4 * len(faces) + 1
    up = len(faces) + 1
    lines.append("f " + " ".join("%d//%d" % (disc + k, up) for k in range(8)))
    return ("\n".join(lines) + "\n").encode("ascii")


def heli_zip():
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        entry = zipfile.ZipInfo("Lowpoly_Helicopter.obj", date_time=(2020, 1, 1, 0, 0, 0))
        entry.compress_type = zipfile.ZIP_DEFLATED
        archive.writestr(entry, helicopter_obj())
    return out.getvalue()


def vertical_gradient(size, stops):
    """stops: (share from the top, RGB) in order."""
    img = Image.new("RGB", (size, size))
    for y in range(size):
        t = y / (size - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                k = (t - t0) / (t1 - t0) if t1 > t0 else 0
                colour = tuple(round(a + (b - a) * k) for a, b in zip(c0, c1))
                break
        ImageDraw.Draw(img).line([(0, y), (size - 1, y)], fill=colour)
    return img


SKY_HIGH = (62, 110, 178)
SKY_HAZE = (190, 210, 228)
GROUND = (70, 64, 52)


def detail_grain():
    rng = random.Random(3)
    img = Image.new("L", (64, 64))
    img.putdata([rng.randint(150, 255) for _ in range(64 * 64)])
    return img


def traffic_symbol():
    img = Image.new("RGBA", (64, 64), (255, 255, 255, 0))
    d = ImageDraw.Draw(img)
    d.ellipse([4, 4, 59, 59], outline=(255, 255, 255, 255), width=7)
    d.ellipse([25, 25, 38, 38], fill=(255, 255, 255, 255))
    return img


def preview():
    img = vertical_gradient(128, [(0, SKY_HIGH), (0.55, SKY_HAZE), (0.551, (96, 120, 70)), (1, (60, 80, 44))])
    d = ImageDraw.Draw(img)
    d.polygon([(0, 72), (30, 52), (55, 66), (90, 45), (128, 70), (128, 128), (0, 128)], fill=(122, 104, 72))
    for k, s in enumerate([44, 30, 20, 13]):
        cx, cy = 64, 58 - k * 3
        d.rectangle([cx - s, cy - s * 0.7, cx + s, cy + s * 0.7], outline=(255, 0, 255), width=2)
    return img


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(out, exist_ok=True)
    files = {
        "plane.b3d": b3d_model(aeroplane()),
        "traffic.b3d": b3d_model(aeroplane()),
        "Heli.zip": heli_zip(),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    vertical_gradient(256, [(0, SKY_HIGH), (0.5, SKY_HAZE), (0.5, SKY_HAZE), (1, GROUND)]).save(
        os.path.join(out, "sky_front.png"))
    Image.new("RGB", (64, 64), SKY_HIGH).save(os.path.join(out, "sky_top.png"))
    Image.new("RGB", (64, 64), GROUND).save(os.path.join(out, "sky_bottom.png"))
    detail_grain().save(os.path.join(out, "detailmap3.jpg"), quality=90)
    traffic_symbol().save(os.path.join(out, "traffic3d.png"))
    preview().save(os.path.join(out, "map3d_preview.png"))


if __name__ == "__main__":
    main()
