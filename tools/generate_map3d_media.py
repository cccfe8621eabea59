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
- The flight display's images, white where the view tints them: whiteAA.png (the line band, its
  edges fading), fpshorizon.png (the fixed aircraft symbol), pfd_ptr.png (a value pointer, tip at
  the right edge's middle), pfdSpeedBar.png (a speed band), pfdBankBg.png (the bank scale, 2:1,
  turning about the middle of its lower edge: ticks at 10, 20, 30, 45 and 60 degrees each side),
  pfdBankArrow.png (the fixed bank index under the scale's top), pfdBankArrow2.png (the slip bar
  under the index), aoa0.png ... aoa6.png (the angle-of-attack column with 0 to 6 segments lit,
  green, then yellow, then red). The pointer beside the column is the glide instruments' aoaPointer.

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
from generate_skin_images import SUPER, scaled_down  # noqa: E402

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


def drawn(size, shapes, colour=(255, 255, 255, 255)):
    """An image of the size whose shapes are drawn SUPER times larger, in pixels of the final size."""
    w, h = size
    mask = Image.new("L", (w * SUPER, h * SUPER), 0)
    shapes(ImageDraw.Draw(mask), lambda v: v * SUPER)
    img = Image.new("RGBA", mask.size, colour[:3] + (0,))
    img.paste(Image.new("RGBA", mask.size, colour), (0, 0), mask)
    return scaled_down(img, size)


def line_band():
    """4 x 32, white; across the band (down the image) the alpha rises over the outer sixths."""
    img = Image.new("RGBA", (4, 32), (255, 255, 255, 0))
    for y in range(32):
        alpha = round(255 * min(1.0, min(y + 0.5, 31.5 - y) / 6))
        for x in range(4):
            img.putpixel((x, y), (255, 255, 255, alpha))
    return img


def aircraft_symbol(d, s):
    # Two wing bars with their inner ends bent down and a centre dot, on a 128 square.
    width = s(9)
    d.line([(s(4), s(64)), (s(44), s(64)), (s(52), s(78))], fill=255, width=width, joint="curve")
    d.line([(s(124), s(64)), (s(84), s(64)), (s(76), s(78))], fill=255, width=width, joint="curve")
    d.ellipse([s(58), s(58), s(70), s(70)], fill=255)


def value_pointer(d, s):
    d.polygon([(s(0), s(0)), (s(64), s(32)), (s(0), s(64))], fill=255)


def bank_scale(d, s):
    # 256 x 128; the pivot is (128, 128), the arc's radius 112.
    cx, cy, r = 128, 128, 112
    box = [s(cx - r), s(cy - r), s(cx + r), s(cy + r)]
    d.arc(box, -150, -30, fill=255, width=s(4))
    for degrees, length, width in ((0, 0, 0), (10, 8, 3), (20, 8, 3), (30, 16, 4), (45, 8, 3), (60, 16, 4)):
        for side in ((1, -1) if degrees else ()):
            a = math.radians(degrees * side)
            x0, y0 = cx + r * math.sin(a), cy - r * math.cos(a)
            x1, y1 = cx + (r + length) * math.sin(a), cy - (r + length) * math.cos(a)
            d.line([(s(x0), s(y0)), (s(x1), s(y1))], fill=255, width=s(width))
    # The zero mark: a triangle pointing down onto the arc.
    d.polygon([(s(cx - 9), s(cy - r - 16)), (s(cx + 9), s(cy - r - 16)), (s(cx), s(cy - r - 2))], fill=255)


def bank_index(d, s):
    # 16 x 128 (a sixteenth of the scale's width): a triangle pointing up just inside the arc.
    d.polygon([(s(8), s(18)), (s(16), s(32)), (s(0), s(32))], fill=255)


def slip_bar(d, s):
    d.rectangle([s(1), s(35), s(15), s(40)], fill=255)


AOA_COLOURS = [(0, 200, 0, 255)] * 3 + [(255, 220, 0, 255)] * 2 + [(230, 20, 20, 255)] * 2


def aoa_column(lit):
    """32 x 96: seven chevrons from the bottom; the lowest lit ones in their colours, the others dim."""
    w, h = 32, 96
    img = Image.new("RGBA", (w * SUPER, h * SUPER), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for k in range(7):
        top = h - 4 - (k + 1) * 13
        colour = AOA_COLOURS[k] if k <= lit else (90, 90, 90, 160)
        d.polygon([(4 * SUPER, (top + 11) * SUPER), (16 * SUPER, (top + 3) * SUPER), (28 * SUPER, (top + 11) * SUPER),
                   (28 * SUPER, (top + 7) * SUPER), (16 * SUPER, (top - 1) * SUPER), (4 * SUPER, (top + 7) * SUPER)],
                  fill=colour)
    return scaled_down(img, (w, h))


def flight_display_images():
    images = {
        "whiteAA.png": line_band(),
        "fpshorizon.png": drawn((128, 128), aircraft_symbol),
        "pfd_ptr.png": drawn((64, 64), value_pointer),
        "pfdSpeedBar.png": Image.new("RGBA", (8, 8), (255, 255, 255, 255)),
        "pfdBankBg.png": drawn((256, 128), bank_scale),
        "pfdBankArrow.png": drawn((16, 128), bank_index),
        "pfdBankArrow2.png": drawn((16, 128), slip_bar),
    }
    for lit in range(7):
        images["aoa%d.png" % lit] = aoa_column(lit)
    return images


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
    for name, img in flight_display_images().items():
        img.save(os.path.join(out, name))


if __name__ == "__main__":
    main()
