#!/usr/bin/python3
"""Draws the moving map's images into media/: the own aircraft's symbol, the traffic symbol, the
distance nose with its ticks, the frame of map labels and the preview picture of the map panel.

Symbols, the nose and the label frame are white so that the map tints them (the aircraft red or
yellow on a sensor warning, traffic in its blue, label boxes in their colour); symbols and the nose
carry the skin's dark rim so that they stand out on light and dark charts alike. Drawn four times
larger and scaled down, as the skin's images are.

Usage: generate_map_images.py [output directory]   (default: media/ beside tools/)
"""

import os
import sys

# Importing the skin generator must not leave compiled files in the source tree.
sys.dont_write_bytecode = True
from PIL import Image, ImageDraw  # noqa: E402
from generate_skin_images import RIM, SUPER, WHITE, frame, render, scaled_down  # noqa: E402


def plane(g):
    # Seen from above, nose up: fuselage, wings and tailplane.
    g.box(0.455, 0.08, 0.545, 0.86, radius=0.045)
    g.poly([(0.06, 0.44), (0.94, 0.44), (0.94, 0.52), (0.545, 0.56), (0.455, 0.56), (0.06, 0.52)])
    g.poly([(0.3, 0.8), (0.7, 0.8), (0.7, 0.86), (0.3, 0.86)])


def traffic(g):
    # An arrowhead pointing along the target's track.
    g.poly([(0.5, 0.08), (0.86, 0.88), (0.5, 0.7), (0.14, 0.88)])


def band(size, core, rim):
    """A horizontal band: a white core line with a dark rim on either side, transparent beyond."""
    w, h = size
    img = Image.new("RGBA", (w * SUPER, h * SUPER), (255, 255, 255, 0))
    draw = ImageDraw.Draw(img)
    mid = h * SUPER / 2
    draw.rectangle((0, mid - (core / 2 + rim) * SUPER, w * SUPER, mid + (core / 2 + rim) * SUPER), fill=RIM)
    draw.rectangle((0, mid - core / 2 * SUPER, w * SUPER, mid + core / 2 * SUPER), fill=WHITE)
    return scaled_down(img, size)


def tick(size):
    """A tick across the nose: an upright bar that the map turns across the nose's direction."""
    w, h = size
    img = Image.new("RGBA", (w * SUPER, h * SUPER), (255, 255, 255, 0))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle((0, 0, w * SUPER - 1, h * SUPER - 1), radius=w * SUPER / 3, fill=RIM)
    draw.rounded_rectangle((SUPER, SUPER, (w - 1) * SUPER - 1, (h - 1) * SUPER - 1), radius=w * SUPER / 4, fill=WHITE)
    return scaled_down(img, size)


def preview():
    """The map panel in small: the dark chart style's green with airports, an airspace, the
    aircraft with its nose and a label."""
    size = (256, 160)
    w, h = size[0] * SUPER, size[1] * SUPER
    img = Image.new("RGBA", (w, h), (0x51, 0x89, 0x49, 255))
    draw = ImageDraw.Draw(img)
    s = SUPER
    draw.rounded_rectangle((24 * s, 18 * s, 150 * s, 120 * s), radius=26 * s, outline=(40, 90, 200, 255),
                           width=3 * s)
    for x, y in ((62, 48), (188, 40), (206, 118), (96, 130)):
        draw.ellipse(((x - 6) * s, (y - 6) * s, (x + 6) * s, (y + 6) * s), outline=WHITE, width=2 * s)
    draw.rounded_rectangle((170 * s, 20 * s, 208 * s, 32 * s), radius=3 * s, fill=(48, 48, 48, 230))
    draw.rectangle((128 * s - s, 32 * s, 128 * s + s, 92 * s), fill=WHITE)
    aircraft = render(plane, 40, WHITE, RIM)
    img = scaled_down(img, size)
    img.alpha_composite(aircraft, (108, 84))
    return img


def images():
    return {
        "plane": render(plane, 128, WHITE, RIM),
        "traffic": render(traffic, 64, WHITE, RIM),
        "nose": band((64, 10), 2.5, 1.25),
        "nose_segment": tick((4, 14)),
        "nose_segment_big": tick((5, 24)),
        "label": frame((64, 64), 10, (255, 255, 255, 255), (255, 255, 255, 255)),
        "map_preview": preview(),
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
