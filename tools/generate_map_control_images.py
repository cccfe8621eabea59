#!/usr/bin/python3
"""Draws the moving map's on-screen controls into media/: the compass rose with its two needles,
the lock button (locked and open), the zoom strip (idle and pressed) and the crosshair (plain and
green over an element), each in the plain skins' look and, where the skin Modern Dark has its own,
in that flat look too.

How the map places them fixes their geometry:
- The compass background and both needles are squares drawn over the same square. The needle
  turns about 0.4765625 of the side in the plain skins and about the centre in Modern Dark, so the
  rose's centre lies there as well. The track-up needle (compass_needle) points to true north and
  is turned by the map; the north-up needle (compass_needle2) is never turned and shows the map's
  north as the top.
- The zoom strip is stretched over a tall rectangle at the panel's right edge: a rounded column
  whose "+" and "-" the map writes into the top and bottom squares. It is white, tinted by the map.
- The crosshair is a square centred on the panel's centre.

Everything is drawn four times larger and scaled down, as the skin's images are.

Usage: generate_map_control_images.py [output directory]   (default: media/ beside tools/)
"""

import math
import os
import sys

# Importing the skin generator must not leave compiled files in the source tree.
sys.dont_write_bytecode = True
from PIL import Image  # noqa: E402
from generate_skin_images import RIM, SUPER, WHITE, Glyph, frame, scaled_down  # noqa: E402

SIZE = 256
PLAIN_PIVOT = 0.4765625
MODERN_PIVOT = 0.5

NORTH_RED = (214, 48, 40, 255)
DIAL = (30, 40, 52, 200)
DIAL_MODERN = (40, 44, 50, 220)
RING = (255, 255, 255, 235)
ACCENT_MODERN = (255, 138, 20, 255)


def layers(size, parts):
    """Paints each (colour, shape) in turn onto a clear square of size pixels."""
    img = Image.new("RGBA", (size * SUPER, size * SUPER), (255, 255, 255, 0))
    for colour, shape in parts:
        g = Glyph(size)
        shape(g)
        img.paste(Image.new("RGBA", img.size, colour), (0, 0), g.mask)
    return scaled_down(img, (size, size))


def rose_ticks(c, radius, long_len, short_len, width):
    """Tick marks every 30 degrees, the cardinal ones longer."""
    def draw(g):
        for k in range(12):
            a = math.radians(k * 30)
            length = long_len if k % 3 == 0 else short_len
            sx, sy = math.sin(a), -math.cos(a)
            g.line([(c + sx * radius, c + sy * radius),
                    (c + sx * (radius - length), c + sy * (radius - length))], width)
    return draw


def north_mark(c, tip, base, half):
    def draw(g):
        g.poly([(c, c - tip), (c + half, c - base), (c - half, c - base)])
    return draw


def compass_bg(pivot, modern):
    r = min(pivot, 1 - pivot) - 0.02
    body = DIAL_MODERN if modern else DIAL
    ring = ACCENT_MODERN if modern else RING
    parts = [(ring, lambda g: g.disc(pivot, pivot, r)),
             (body, lambda g: g.disc(pivot, pivot, r - (0.025 if modern else 0.04))),
             (WHITE, rose_ticks(pivot, r - 0.07, 0.1, 0.05, 0.025))]
    if not modern:
        parts.insert(0, (RIM, lambda g: g.disc(pivot, pivot, r + 0.015)))
    return layers(SIZE, parts)


def needle(c, length, half, north, south):
    """A two-coloured needle through the pivot: north half pointing up."""
    return [(north, lambda g: g.poly([(c, c - length), (c + half, c), (c - half, c)])),
            (south, lambda g: g.poly([(c, c + length), (c + half, c), (c - half, c)])),
            (RIM, lambda g: g.disc(c, c, half * 0.45))]


def north_needle(pivot, modern):
    """The track-up needle: shows where north is while the map turns with the track."""
    north = ACCENT_MODERN if modern else NORTH_RED
    return layers(SIZE, needle(pivot, min(pivot, 1 - pivot) - 0.11, 0.075, north, WHITE))


def north_up_needle(pivot, modern):
    """The north-up needle: a fixed "N" pointer at the top of the rose."""
    north = ACCENT_MODERN if modern else NORTH_RED
    r = min(pivot, 1 - pivot) - 0.11
    return layers(SIZE, [(north, north_mark(pivot, r, r - 0.22, 0.09)),
                         (WHITE, lambda g: g.disc(pivot, pivot, 0.05)),
                         (RIM, lambda g: g.disc(pivot, pivot, 0.025))])


def padlock(closed):
    """A padlock: body and shackle; open, the shackle is lifted and swung to the right."""
    def draw(g):
        g.box(0.27, 0.46, 0.73, 0.8, radius=0.06)
        if closed:
            g.arc(0.5, 0.46, 0.15, 180, 360, 0.07)
            g.line([(0.35, 0.46), (0.35, 0.5)], 0.07)
            g.line([(0.65, 0.46), (0.65, 0.5)], 0.07)
        else:
            g.arc(0.64, 0.34, 0.15, 180, 360, 0.07)
            g.line([(0.79, 0.34), (0.79, 0.46)], 0.07)
    return draw


def keyhole(g):
    g.disc(0.5, 0.6, 0.045)
    g.poly([(0.48, 0.6), (0.52, 0.6), (0.535, 0.7), (0.465, 0.7)])


def lock_button(closed, modern):
    """A round control with a white padlock; flat: no ring, the skin's orange when locked."""
    size = 96
    if modern:
        body = ACCENT_MODERN if closed else DIAL_MODERN
        parts = [(body, lambda g: g.disc(0.5, 0.5, 0.46))]
    else:
        body = (150, 30, 24, 210) if closed else DIAL
        parts = [(RING, lambda g: g.disc(0.5, 0.5, 0.47)), (body, lambda g: g.disc(0.5, 0.5, 0.43))]
    parts += [(WHITE, padlock(closed)), (body, keyhole)]
    return layers(size, parts)


def zoom_strip(pressed):
    """The zoom strip's column: white so that the map tints it; pressed, its rim is stronger."""
    size = (48, 256)
    fill = (255, 255, 255, 150 if pressed else 90)
    border = (255, 255, 255, 255 if pressed else 200)
    return frame(size, 14, fill, fill, border=border, border_width=3 if pressed else 2, inset=1)


def crosshair(colour):
    """Four bars around an open centre and a dot, with the skin's dark rim."""
    def bars(g):
        for (x0, y0), (x1, y1) in (((0.5, 0.06), (0.5, 0.38)), ((0.5, 0.62), (0.5, 0.94)),
                                   ((0.06, 0.5), (0.38, 0.5)), ((0.62, 0.5), (0.94, 0.5))):
            g.line([(x0, y0), (x1, y1)], 0.06)
        g.disc(0.5, 0.5, 0.035)

    def rim(g):
        g.grow = 0.025
        bars(g)
    return layers(64, [(RIM, rim), (colour, bars)])


def images():
    return {
        "compass_bg": compass_bg(PLAIN_PIVOT, False),
        "compass_needle": north_needle(PLAIN_PIVOT, False),
        "compass_needle2": north_up_needle(PLAIN_PIVOT, False),
        "compass_bg_modern": compass_bg(MODERN_PIVOT, True),
        "compass_needle_modern": north_needle(MODERN_PIVOT, True),
        "compass_needle2_modern": north_up_needle(MODERN_PIVOT, True),
        "lockbutton_closed": lock_button(True, False),
        "lockbutton_open": lock_button(False, False),
        "lockbutton_closed_flat": lock_button(True, True),
        "lockbutton_open_flat": lock_button(False, True),
        "zoomwidget": zoom_strip(False),
        "zoomwidgetpressed": zoom_strip(True),
        "cross": crosshair(WHITE),
        "crossGreen": crosshair((60, 220, 80, 255)),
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
