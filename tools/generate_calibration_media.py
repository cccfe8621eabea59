#!/usr/bin/python3
"""Writes the media of the attitude calibration screen into media/:

- tablet.b3d: the device whose installation is calibrated, a tablet lying in its natural (landscape)
  orientation: x along its long side, y up its short side, the screen facing -z (towards a camera
  at -z). One unit is 1/6 of the screen's view (the screen scales the model by 6): 5.2 wide, 3.4
  high, 0.36 thick, centred on the origin. Its screen shows an artificial horizon, so that pitch,
  roll and yaw read at a glance. Coloured by vertex, full-bright (the calibration screen has no
  lights), the faces shaded by their direction.
- cockpit.jpg: the cockpit behind the model: sky and hills through the windscreen, the glare shield
  and an instrument panel with round gauges and switches.

Usage: generate_calibration_media.py [output directory]   (default: media/ beside tools/)
"""

import math
import os
import sys

sys.dont_write_bytecode = True
from PIL import Image, ImageDraw, ImageFilter  # noqa: E402
from generate_chart_meshes import chunk, floats, ints, text  # noqa: E402
from generate_map3d_media import box  # noqa: E402

# Vertex flags: normals and colours present. Brush effects: full-bright, vertex colours, both faces.
NORMALS = 1
COLOURS = 2
FULL_BRIGHT = 1
VERTEX_COLOURS = 2
BOTH_SIDES = 16

HALF_WIDTH, HALF_HEIGHT, HALF_DEPTH = 2.6, 1.7, 0.18
BEZEL = 0.22
# The screen's parts lie this far in front of the case's front face.
LIFT = 0.01

CASE = (58, 60, 66)
BEZEL_BLACK = (18, 18, 20)
SKY = (64, 132, 214)
EARTH = (150, 98, 52)
WHITE = (240, 240, 240)
SYMBOL = (255, 196, 0)

# Brightness by the face's outward normal: the front lit fully, the bottom darkest.
SHADE = {(0, 0, -1): 1.0, (0, 0, 1): 0.7, (1, 0, 0): 0.78, (-1, 0, 0): 0.78, (0, 1, 0): 0.9, (0, -1, 0): 0.6}


def shaded(colour, normal):
    return tuple(min(255, round(c * SHADE[normal])) for c in colour)


def quad(x0, y0, x1, y1, colour):
    """A face of the screen side, in front of the case, wound like the box's -z face."""
    z = -HALF_DEPTH - LIFT
    return ([(x1, y0, z), (x0, y0, z), (x0, y1, z), (x1, y1, z)], (0, 0, -1), colour)


def tablet_faces():
    faces = [(corners, normal, shaded(CASE, normal))
             for corners, normal in box(-HALF_WIDTH, -HALF_HEIGHT, -HALF_DEPTH, HALF_WIDTH, HALF_HEIGHT, HALF_DEPTH)]
    sx, sy = HALF_WIDTH - BEZEL, HALF_HEIGHT - BEZEL
    faces += [
        # The bezel around the screen, then the horizon picture on the screen.
        quad(-HALF_WIDTH + 0.04, -HALF_HEIGHT + 0.04, HALF_WIDTH - 0.04, HALF_HEIGHT - 0.04, BEZEL_BLACK),
    ]
    # The picture lies a little further out than the bezel, each layer above the last.
    layers = [
        [(-sx, 0, sx, sy, SKY), (-sx, -sy, sx, 0, EARTH)],
        [(-sx, -0.03, sx, 0.03, WHITE)],
        # The fixed aircraft symbol: two wings and the centre dot.
        [(-1.1, -0.05, -0.35, 0.05, SYMBOL), (0.35, -0.05, 1.1, 0.05, SYMBOL), (-0.1, -0.1, 0.1, 0.1, SYMBOL)],
    ]
    for depth, layer in enumerate(layers, start=1):
        for x0, y0, x1, y1, colour in layer:
            corners, normal, _ = quad(x0, y0, x1, y1, colour)
            faces.append(([(x, y, z - LIFT * depth) for x, y, z in corners], normal, colour))
    return faces


def tablet_model(faces):
    vrts = ints(NORMALS | COLOURS, 1, 2)
    tris = ints(0)
    count = 0
    for corners, normal, colour in faces:
        rgba = [c / 255 for c in colour] + [1]
        for corner in corners:
            vrts += floats(*corner) + floats(*normal) + floats(*rgba) + floats(0, 0)
        tris += ints(count, count + 1, count + 2) + ints(count, count + 2, count + 3)
        count += 4
    fx = FULL_BRIGHT | VERTEX_COLOURS | BOTH_SIDES
    brush = chunk(b"BRUS", ints(0) + text("tablet") + floats(1, 1, 1, 1, 0) + ints(1, fx))
    mesh = chunk(b"MESH", ints(0) + chunk(b"VRTS", vrts) + chunk(b"TRIS", tris))
    node = chunk(b"NODE", text("tablet") + floats(0, 0, 0) + floats(1, 1, 1) + floats(1, 0, 0, 0) + mesh)
    return chunk(b"BB3D", ints(1) + brush + node)


def blend(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def windscreen_view(g, w, h, horizon):
    for y in range(horizon):
        g.line([(0, y), (w, y)], fill=blend((58, 104, 170), (186, 208, 228), (y / horizon) ** 1.5))
    hills = [(0, h)] + [(x, horizon - 18 - int(14 * math.sin(x / 61.0) + 9 * math.sin(x / 23.0 + 0.7)))
                        for x in range(0, w + 8, 8)] + [(w, h)]
    g.polygon(hills, fill=(92, 116, 84))
    for y in range(horizon, h):
        g.line([(0, y), (w, y)], fill=blend((104, 128, 90), (132, 124, 96), (y - horizon) / max(1, h - horizon)))


def gauge(g, cx, cy, r):
    g.ellipse([cx - r - 6, cy - r - 6, cx + r + 6, cy + r + 6], fill=(30, 31, 34))
    g.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(12, 12, 14))
    for k in range(12):
        a = k * math.pi / 6
        inner = r * (0.78 if k % 3 else 0.68)
        g.line([(cx + inner * math.cos(a), cy + inner * math.sin(a)),
                (cx + r * 0.92 * math.cos(a), cy + r * 0.92 * math.sin(a))], fill=(225, 225, 225), width=3)
    a = -math.pi / 3 + (cx + cy) % 5
    g.line([(cx, cy), (cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a))], fill=(240, 240, 240), width=4)
    g.ellipse([cx - 5, cy - 5, cx + 5, cy + 5], fill=(70, 70, 70))


def cockpit():
    w, h = 1280, 800
    img = Image.new("RGB", (w, h))
    g = ImageDraw.Draw(img)
    windscreen_view(g, w, h, int(h * 0.42))
    # Windscreen posts and the top frame.
    for x0, x1 in ((-40, 40), (w - 40, w + 40)):
        g.polygon([(x0, 0), (x1 + 60, 0), (x1, int(h * 0.5)), (x0 - 60, int(h * 0.5))], fill=(34, 35, 38))
    g.polygon([(w // 2 - 10, 0), (w // 2 + 10, 0), (w // 2 + 6, int(h * 0.46)), (w // 2 - 6, int(h * 0.46))],
              fill=(34, 35, 38))
    g.rectangle([0, 0, w, 26], fill=(40, 41, 44))
    # The panel below the glare shield's curved edge.
    g.rectangle([0, int(h * 0.5), w, h], fill=(52, 54, 58))
    g.chord([-w * 0.1, h * 0.41, w * 1.1, h * 0.59], 180, 360, fill=(24, 24, 26))
    g.rectangle([0, int(h * 0.5), w, int(h * 0.52)], fill=(24, 24, 26))
    for row, cy in enumerate((int(h * 0.65), int(h * 0.84))):
        for col, cx in enumerate((int(w * 0.09), int(w * 0.21), int(w * 0.79), int(w * 0.91))):
            gauge(g, cx + 4 * row, cy, 58 - 4 * ((row + col) % 2))
    # Switches under the gauges and a placard band.
    for k in range(14):
        x = int(w * 0.05) + k * 86
        g.rectangle([x, h - 46, x + 26, h - 18], fill=(24, 24, 26))
        g.rectangle([x + 9, h - 60, x + 17, h - 32], fill=(200, 200, 204))
    # The mount in the middle of the panel where the device sits.
    g.rounded_rectangle([int(w * 0.3), int(h * 0.54), int(w * 0.7), int(h * 0.93)], 18, fill=(40, 42, 46))
    return img.filter(ImageFilter.GaussianBlur(0.8))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, "tablet.b3d"), "wb") as out:
        out.write(tablet_model(tablet_faces()))
    cockpit().save(os.path.join(target, "cockpit.jpg"), quality=88)
    print(f"tablet.b3d and cockpit.jpg written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
