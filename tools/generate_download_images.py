#!/usr/bin/python3
"""Draws the marks of the download manager's package list into media/: lbox_checked.png (a box
with the skin's blue tick) and lbox_unchecked.png (the empty box), in the glyph style of the skin's
images (tools/generate_skin_images.py): white frames with a dark rim, drawn four times larger and
scaled down.

Usage: generate_download_images.py [output directory]   (default: media/ beside tools/)
"""

import os
import sys

from generate_skin_images import CHOOSER_ICON_SIZE, RIM, WHITE, render, tick

TICK_BLUE = (0, 146, 209, 255)


def empty_box(g):
    g.box(0.08, 0.08, 0.92, 0.92, radius=0.14)
    g.box(0.17, 0.17, 0.83, 0.83, radius=0.08, cut=True)


def ticked_box(g):
    empty_box(g)
    g.line([(0.27, 0.52), (0.44, 0.7), (0.74, 0.3)], 0.12)


def images():
    return {
        "lbox_unchecked": render(empty_box, CHOOSER_ICON_SIZE, WHITE, RIM, 0.035),
        "lbox_checked": render(ticked_box, CHOOSER_ICON_SIZE, TICK_BLUE, WHITE, 0.035),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(target, exist_ok=True)
    for name, img in sorted(images().items()):
        img.save(os.path.join(target, name + ".png"), optimize=True)
    print(f"{len(images())} images written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
