#!/usr/bin/python3
"""Draws the images of the side view and the glide instruments into media/:

- plane_side, heli_side: the own aircraft seen from the side, nose to the right, white with the
  skin's dark rim (the side view shades them by the distance from the route);
- aoaPointer: a pointer whose tip is the image's left edge, for the interesting point's mark;
- sidePanel, glider_preview: the previews of the layout editor (a sky, terrain and a route; a
  small table of glide figures).

The one-value background and the grid ticks' band are the instrument images' own.
Drawn four times larger and scaled down, as the skin's images are.

Usage: generate_glide_and_side_images.py [output directory]   (default: media/ beside tools/)
"""

import os
import sys

sys.dont_write_bytecode = True
from PIL import Image, ImageDraw  # noqa: E402
from generate_skin_images import RIM, SUPER, WHITE, render, scaled_down, vertical_gradient  # noqa: E402


def plane(g):
    # Fuselage, fin at the tail (left), wing stub and a tailplane.
    g.poly([(0.04, 0.52), (0.12, 0.42), (0.7, 0.4), (0.9, 0.44), (0.98, 0.52), (0.9, 0.6), (0.12, 0.62)])
    g.poly([(0.04, 0.5), (0.08, 0.12), (0.18, 0.12), (0.26, 0.44)])
    g.poly([(0.4, 0.5), (0.66, 0.5), (0.62, 0.58), (0.42, 0.58)], cut=True)
    g.box(0.42, 0.52, 0.62, 0.56)


def heli(g):
    # Cabin to the right, tail boom to the left, rotor mast and blades, skids.
    g.poly([(0.45, 0.42), (0.8, 0.4), (0.95, 0.55), (0.86, 0.72), (0.5, 0.72), (0.42, 0.58)])
    g.box(0.04, 0.5, 0.46, 0.57)
    g.poly([(0.02, 0.3), (0.08, 0.3), (0.1, 0.56), (0.04, 0.56)])
    g.box(0.62, 0.2, 0.66, 0.42)
    g.box(0.2, 0.16, 0.98, 0.22, radius=0.02)
    g.box(0.46, 0.84, 0.9, 0.88, radius=0.02)
    for x in (0.55, 0.8):
        g.box(x, 0.7, x + 0.03, 0.86)


def pointer(g):
    g.poly([(0.02, 0.5), (0.98, 0.1), (0.8, 0.5), (0.98, 0.9)])


def side_preview():
    w, h = 128, 64
    img = vertical_gradient((w, h), (25, 50, 128, 255), (80, 80, 110, 255))
    draw = ImageDraw.Draw(img)
    s = SUPER
    ground = [(0, 54), (20, 46), (38, 50), (60, 34), (78, 40), (100, 28), (128, 36), (128, 64), (0, 64)]
    draw.polygon([(x * s, y * s) for x, y in ground], fill=(96, 128, 64, 255))
    draw.rectangle((70 * s, 4 * s, 104 * s, 30 * s), fill=(120, 120, 255, 110))
    draw.line([(0, 20 * s), (40 * s, 20 * s), (90 * s, 12 * s), (128 * s, 12 * s)], fill=(214, 0, 220, 255),
              width=3 * s)
    draw.polygon([(12 * s, 16 * s), (26 * s, 19 * s), (12 * s, 23 * s)], fill=WHITE)
    return scaled_down(img, (w, h))


def glider_preview():
    w, h = 128, 96
    img = Image.new("RGBA", (w * SUPER, h * SUPER), (0, 0, 0, 255))
    draw = ImageDraw.Draw(img)
    for r in range(9):
        for c in range(4):
            blue = (384 - 128 * c) // 3
            x0, x1 = c * w * SUPER // 4, (c + 1) * w * SUPER // 4
            y0, y1 = r * h * SUPER // 9, (r + 1) * h * SUPER // 9
            draw.rectangle((x0, y0, x1 - 1, y1 - 1), fill=(0, 16 * r, blue, 255))
            draw.rectangle((x0 + 6 * SUPER, y0 + 4 * SUPER, x1 - 6 * SUPER, y0 + 7 * SUPER),
                           fill=(255, 255 - 16 * r, 255 - blue, 255))
    return scaled_down(img, (w, h))


def images():
    return {
        "plane_side": render(plane, 128, WHITE, RIM),
        "heli_side": render(heli, 128, WHITE, RIM),
        "aoaPointer": render(pointer, 64, WHITE, RIM),
        "sidePanel": side_preview(),
        "glider_preview": glider_preview(),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(target, exist_ok=True)
    made = images()
    for name, img in sorted(made.items()):
        img.save(os.path.join(target, name + ".png"), optimize=True)
    print(f"{len(made)} images written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
