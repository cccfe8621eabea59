#!/usr/bin/python3
"""Draws the bands the moving map draws the flight plan's courses with into media/: the course of
the active procedure in magenta, its way into the procedure in cyan, and the courses of the
procedures that follow in a paler, half see-through magenta.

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
from generate_skin_images import RIM, SUPER, scaled_down  # noqa: E402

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


def images():
    return {
        "course": course_band(MAGENTA),
        "entry": course_band(CYAN),
        "proceeding": course_band(PALE_MAGENTA),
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
