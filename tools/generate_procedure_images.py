#!/usr/bin/python3
"""Draws the images of the flight plan on the moving map into media/: the bands its courses are
drawn with (the course of the active procedure in magenta, its way into the procedure in cyan, the
courses of the procedures that follow in a paler, half see-through magenta), the knob at a
procedure's location, the handle under the finger while it is dragged, the bin of the delete
area, and the arrow an approach's preview draws at the threshold it lands on. The knob, handle and bin are white with the skin's dark rim, so that the map tints them.

Each is a horizontal band that the map stretches along a course (across its height) and repeats
along it: a coloured core with the skin's dark rim on either side, transparent beyond, so that it
stands out on light and dark charts alike. Drawn four times larger and scaled down, as the skin's
images are.

Usage: generate_procedure_images.py [output directory]   (default: media/ beside tools/)
"""

import os
import sys

# Importing the skin generator must not leave compiled files in the source tree.
sys.dont_write_bytecode = True
from PIL import Image, ImageDraw  # noqa: E402
from generate_skin_images import RIM, SUPER, WHITE, render, scaled_down  # noqa: E402

SIZE = (16, 32)
MAGENTA = (214, 0, 220, 255)
CYAN = (0, 190, 230, 255)
PALE_MAGENTA = (230, 120, 235, 170)


def course_band(core):
    """A band across the image's height: the rim, the coloured core over three fifths, the rim."""
    w, h = SIZE
    img = Image.new("RGBA", (w * SUPER, h * SUPER), (255, 255, 255, 0))
    draw = ImageDraw.Draw(img)
    edge = 0.08 * h * SUPER
    rim = 0.12 * h * SUPER
    draw.rectangle((0, edge, w * SUPER, h * SUPER - edge), fill=RIM)
    draw.rectangle((0, edge + rim, w * SUPER, h * SUPER - edge - rim), fill=core)
    return scaled_down(img, SIZE)


def knob(g):
    g.ring(0.5, 0.5, 0.36, 0.16)
    g.disc(0.5, 0.5, 0.1)


def handle(g):
    # Four arrowheads around a ring: it moves every way.
    g.ring(0.5, 0.5, 0.18, 0.07)
    for (x, y), (dx, dy) in (((0.5, 0.06), (0, 1)), ((0.5, 0.94), (0, -1)), ((0.06, 0.5), (1, 0)),
                             ((0.94, 0.5), (-1, 0))):
        g.poly([(x, y), (x + 0.12 * dx + 0.1 * dy, y + 0.12 * dy + 0.1 * dx),
                (x + 0.12 * dx - 0.1 * dy, y + 0.12 * dy - 0.1 * dx)])


def bin(g):
    g.box(0.2, 0.2, 0.8, 0.28, radius=0.03)
    g.box(0.4, 0.12, 0.6, 0.22, radius=0.03)
    g.poly([(0.26, 0.32), (0.74, 0.32), (0.69, 0.88), (0.31, 0.88)])
    for x in (0.4, 0.5, 0.6):
        g.box(x - 0.02, 0.42, x + 0.02, 0.8, cut=True)


def run_arrow(g):
    # Points along the landing direction (up); the approach's preview draws it at the threshold.
    g.poly([(0.5, 0.06), (0.86, 0.5), (0.62, 0.5), (0.62, 0.94), (0.38, 0.94), (0.38, 0.5), (0.14, 0.5)])


def images():
    return {
        "course": course_band(MAGENTA),
        "entry": course_band(CYAN),
        "proceeding": course_band(PALE_MAGENTA),
        "procnob": render(knob, 64, WHITE, RIM),
        "drag": render(handle, 96, WHITE, RIM),
        "garbage": render(bin, 96, WHITE, RIM),
        "runArrow": render(run_arrow, 64, MAGENTA, RIM),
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
