#!/usr/bin/python3
"""Draws the textures of the chart-element renderers into media/: the patterns of airspace
outlines, the glows under selected elements, the airway line with its one-way arrow, the
railway and border band and the helipad marking.

Band textures run along the band in x (they repeat there) and across it in y. They are white,
so that the renderers tint them in the colour of the class or kind; where an outline has a
shaded side, the shade lies towards the bottom of the image. Drawn four times larger and scaled
down, as the skin's images are.

Usage: generate_chart_textures.py [output directory]   (default: media/ beside tools/)
"""

import math
import os
import sys

# Importing the skin generator must not leave compiled files in the source tree.
sys.dont_write_bytecode = True
from PIL import Image, ImageDraw  # noqa: E402
from generate_skin_images import RIM, SUPER, WHITE, Glyph, render, scaled_down  # noqa: E402

BAND = (64, 32)


class Band:
    """A white band image drawn in unit coordinates: u along the band, v across it."""

    def __init__(self, size=BAND):
        self.size = size
        self.w, self.h = size[0] * SUPER, size[1] * SUPER
        self.img = Image.new("RGBA", (self.w, self.h), (255, 255, 255, 0))
        self.draw = ImageDraw.Draw(self.img)

    def rect(self, u0, v0, u1, v1, alpha=255):
        self.draw.rectangle((round(u0 * self.w), round(v0 * self.h),
                             round(u1 * self.w) - 1, round(v1 * self.h) - 1), fill=(255, 255, 255, alpha))

    def shade(self, v0, v1, alpha0, alpha1, u0=0.0, u1=1.0):
        """Alpha running linearly across the band from v0 to v1."""
        rows = round((v1 - v0) * self.h)
        for k in range(rows):
            a = round(alpha0 + (alpha1 - alpha0) * k / max(1, rows - 1))
            y = round(v0 * self.h) + k
            self.draw.line((round(u0 * self.w), y, round(u1 * self.w) - 1, y), fill=(255, 255, 255, a))

    def profile(self, alpha_of_v):
        """Alpha as a function of the place across the band (0 to 1), the same all along it."""
        for y in range(self.h):
            a = round(alpha_of_v((y + 0.5) / self.h))
            self.draw.line((0, y, self.w - 1, y), fill=(255, 255, 255, a))

    def done(self):
        return scaled_down(self.img, self.size)


def solid_line_with_shade():
    b = Band()
    b.rect(0, 0, 1, 0.3)
    b.shade(0.3, 1, 120, 0)
    return b.done()


def line_with_dashed_shade():
    b = Band()
    b.rect(0, 0, 1, 0.25)
    b.shade(0.25, 1, 130, 20, 0, 0.5)
    return b.done()


def dashed(strong):
    b = Band()
    b.rect(0, 0, 0.7 if strong else 0.6, 0.6 if strong else 0.42)
    b.shade(0.6 if strong else 0.42, 1, 110 if strong else 80, 0)
    return b.done()


def dashes_without_shade():
    b = Band()
    b.rect(0, 0.1, 0.55, 0.9)
    return b.done()


def line_with_band():
    # The line of controlled airspace with a translucent band along its inner side.
    b = Band()
    b.rect(0, 0, 1, 0.22)
    b.shade(0.22, 1, 150, 60)
    return b.done()


def line_with_hatching():
    # The line of restricted areas with short strokes at right angles on its inner side.
    b = Band()
    b.rect(0, 0, 1, 0.22)
    b.rect(0.4, 0.22, 0.6, 1, 230)
    return b.done()


def dash_dot():
    b = Band()
    b.rect(0, 0.3, 0.45, 0.7)
    b.rect(0.6, 0.3, 0.75, 0.7)
    return b.done()


def glow():
    # Brightest along the middle of the band, fading to nothing at its edges.
    b = Band()
    b.profile(lambda v: 255 * math.exp(-((v - 0.5) / 0.22) ** 2) * min(1.0, (0.5 - abs(v - 0.5)) * 12))
    return b.done()


def airway_line():
    # Opaque in the middle three fifths, its edges fading out.
    b = Band()
    b.profile(lambda v: 255 * min(1.0, max(0.0, (0.5 - abs(v - 0.5)) / 0.2)))
    return b.done()


def rail():
    # Black and white in turn, edged in black; tinted, the white parts take the kind's colour.
    size = (64, 16)
    img = Image.new("RGBA", (size[0] * SUPER, size[1] * SUPER), (0, 0, 0, 255))
    d = ImageDraw.Draw(img)
    w, h = img.size
    d.rectangle((w // 2, round(0.2 * h), w - 1, round(0.8 * h) - 1), fill=(255, 255, 255, 255))
    return scaled_down(img, size)


def one_way_arrow():
    # Points to the right: the renderers turn it from the segment's start to its end.
    size = (96, 80)

    def arrow(g):
        g.poly([(0.1, 0.3), (0.55, 0.3), (0.55, 0.1), (0.92, 0.5), (0.55, 0.9), (0.55, 0.7), (0.1, 0.7)])

    square = render(arrow, 96, WHITE, RIM, 0.05)
    return square.resize(size, Image.LANCZOS)


def helipad():
    size = 128
    img = Image.new("RGBA", (size * SUPER, size * SUPER), (110, 116, 122, 255))
    g = Glyph(size)
    g.ring(0.5, 0.5, 0.4, 0.06)
    g.line([(0.34, 0.28), (0.34, 0.72)], 0.09)
    g.line([(0.66, 0.28), (0.66, 0.72)], 0.09)
    g.line([(0.34, 0.5), (0.66, 0.5)], 0.09)
    img.paste(Image.new("RGBA", img.size, WHITE), (0, 0), g.mask)
    return scaled_down(img, (size, size))


def textures():
    return {
        "airspaceLine": solid_line_with_shade(),
        "airspaceLineDashed": line_with_dashed_shade(),
        "dashed": dashed(False),
        "dashedStrong": dashed(True),
        "noShadeDashed": dashes_without_shade(),
        "icao_CD": line_with_band(),
        "icaoRA": line_with_hatching(),
        "icaoTMZ": dash_dot(),
        "airspace_glow": glow(),
        "glow": glow(),
        "airway": airway_line(),
        "onedir": one_way_arrow(),
        "rail": rail(),
        "helipad": helipad(),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(target, exist_ok=True)
    images = textures()
    for name, img in sorted(images.items()):
        img.save(os.path.join(target, name + ".png"), optimize=True)
    print(f"{len(images)} images written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
