#!/usr/bin/python3
"""Draws the symbols of the point renderers into media/: the airport symbols of the dark and the
ICAO chart styles with their category marks, the runway stroke, the extended centre line, the
traffic-pattern arrow and the north symbol of the diagram, the selection halo, the VOR, NDB,
waypoint and reporting-point symbols, the mark's flag, the point-of-interest and peak icons, the
obstacle icons, and runway00 to runway35, the runway surfaces with their numbers that the 3D view
lays on the ground.

Symbols that the renderers tint are white glyphs with the skin's dark rim, so that the tint gives
them their colour and the rim keeps them apart from any map; symbols drawn untinted carry their own
colours. Drawn four times larger and scaled down, as the skin's images are. Digits are stroked,
not taken from a font, so that every machine draws the same bytes.

Usage: generate_chart_symbols.py [output directory]   (default: media/ beside tools/)
"""

import math
import os
import sys

# Importing the other generators must not leave compiled files in the source tree.
sys.dont_write_bytecode = True
from PIL import Image  # noqa: E402
from generate_chart_textures import Band  # noqa: E402
from generate_skin_images import RIM, SUPER, WHITE, Glyph, scaled_down  # noqa: E402

TOWERED = (47, 110, 200, 255)
UNTOWERED = (176, 48, 112, 255)
ICAO_BLUE = (0, 25, 180, 255)
NDB_PINK = (232, 120, 238, 255)
REPORTING_CYAN = (51, 248, 255, 255)
FLAG_MAGENTA = (201, 0, 208, 255)
CLOSED_RED = (214, 40, 40, 255)
HALO = (255, 236, 110)
ASPHALT = (64, 66, 70, 255)
PAINT = (236, 236, 230, 255)
RIM_WIDTH = 0.035


class Picture:
    """An image of w x h pixels painted in layers: each layer a shape of unit coordinates (of the
    larger side, the smaller one centred) in one colour, optionally on a rim grown around it."""

    def __init__(self, w, h=None):
        self.w, self.h = w, h if h else w
        self.n = max(self.w, self.h)
        self.img = Image.new("RGBA", (self.n * SUPER, self.n * SUPER), (255, 255, 255, 0))

    def paint(self, shape, colour, rim=None, rim_width=RIM_WIDTH):
        if rim:
            outer = Glyph(self.n, rim_width)
            shape(outer)
            self.img.paste(Image.new("RGBA", self.img.size, rim), (0, 0), outer.mask)
        inner = Glyph(self.n)
        shape(inner)
        self.img.paste(Image.new("RGBA", self.img.size, colour), (0, 0), inner.mask)
        return self

    def done(self):
        x = (self.n - self.w) * SUPER // 2
        y = (self.n - self.h) * SUPER // 2
        box = self.img.crop((x, y, x + self.w * SUPER, y + self.h * SUPER))
        return scaled_down(box, (self.w, self.h))


def glyph(shape, size=128, fill=WHITE, rim=RIM):
    return Picture(size).paint(shape, fill, rim).done()


# ---------------------------------------------------------------------------------------------
# Letters and digits as strokes in a box (x0, y0) to (x1, y1).

LETTERS = {
    "P": [[(0, 1), (0, 0), (0.75, 0), (1, 0.25), (0.75, 0.5), (0, 0.5)]],
    "H": [[(0, 0), (0, 1)], [(1, 0), (1, 1)], [(0, 0.5), (1, 0.5)]],
    "N": [[(0, 1), (0, 0), (1, 1), (1, 0)]],
    "0": [[(0, 0), (1, 0), (1, 1), (0, 1), (0, 0)]],
    "1": [[(0.2, 0.2), (0.55, 0), (0.55, 1)]],
    "2": [[(0, 0), (1, 0), (1, 0.5), (0, 0.5), (0, 1), (1, 1)]],
    "3": [[(0, 0), (1, 0), (1, 1), (0, 1)], [(0.25, 0.5), (1, 0.5)]],
    "4": [[(0.75, 1), (0.75, 0), (0, 0.65), (1, 0.65)]],
    "5": [[(1, 0), (0, 0), (0, 0.5), (1, 0.5), (1, 1), (0, 1)]],
    "6": [[(1, 0), (0, 0), (0, 1), (1, 1), (1, 0.5), (0, 0.5)]],
    "7": [[(0, 0), (1, 0), (0.35, 1)]],
    "8": [[(0, 0), (1, 0), (1, 1), (0, 1), (0, 0)], [(0, 0.5), (1, 0.5)]],
    "9": [[(0, 1), (1, 1), (1, 0), (0, 0), (0, 0.5), (1, 0.5)]],
}


def strokes(g, text, x0, y0, x1, y1, width, turned=False):
    """The characters side by side in the box, each as wide as the box allows with a gap of a
    third; turned draws them upside down (read from the box's other side)."""
    count = len(text)
    cell = (x1 - x0) / (count + (count - 1) / 3)
    for k, ch in enumerate(text):
        cx0 = x0 + k * cell * 4 / 3
        for path in LETTERS[ch]:
            pts = [(cx0 + px * cell, y0 + py * (y1 - y0)) for px, py in path]
            if turned:
                pts = [(x0 + x1 - x, y0 + y1 - y) for x, y in pts]
            g.line(pts, width)


# ---------------------------------------------------------------------------------------------
# Airports in the dark style.

def surface(hard, towered):
    colour = TOWERED if towered else UNTOWERED
    translucent = colour[:3] + (110,)
    p = Picture(128)
    p.paint(lambda g: g.disc(0.5, 0.5, 0.44), WHITE, RIM)
    if hard:
        p.paint(lambda g: g.disc(0.5, 0.5, 0.38), colour)
    else:
        p.paint(lambda g: g.disc(0.5, 0.5, 0.38), translucent)
        p.paint(lambda g: g.ring(0.5, 0.5, 0.33, 0.1), colour)
    return p.done()


def letter(ch):
    return glyph(lambda g: strokes(g, ch, 0.3, 0.2, 0.7, 0.8, 0.12))


def glider_shape(g):
    g.line([(0.06, 0.5), (0.5, 0.44), (0.94, 0.5)], 0.07)
    g.line([(0.5, 0.3), (0.5, 0.84)], 0.08)
    g.line([(0.38, 0.84), (0.62, 0.84)], 0.06)


def sea_shape(g):
    for y in (0.7, 0.82):
        pts = [(0.2 + 0.6 * k / 24, y + 0.035 * math.sin(k / 24 * 4 * math.pi)) for k in range(25)]
        g.line(pts, 0.05)


def closed_shape(g):
    g.line([(0.2, 0.2), (0.8, 0.8)], 0.12)
    g.line([(0.8, 0.2), (0.2, 0.8)], 0.12)


def halo():
    # A soft ring of light around the selected symbol.
    size = 128
    img = Image.new("RGBA", (size * SUPER, size * SUPER), HALO + (0,))
    n = size * SUPER
    px = img.load()
    for y in range(n):
        for x in range(n):
            r = math.hypot((x + 0.5) / n - 0.5, (y + 0.5) / n - 0.5)
            a = 235 * math.exp(-((r - 0.36) / 0.07) ** 2) + 70 * max(0.0, 1 - r / 0.36)
            px[x, y] = HALO + (min(255, round(a)),)
    return scaled_down(img, (size, size))


def runway_stroke():
    # Opaque across most of the band, its edges fading out; tinted by surface.
    b = Band()
    b.profile(lambda v: 255 * min(1.0, max(0.0, (0.5 - abs(v - 0.5)) / 0.12)))
    return b.done()


def centre_line_dashes():
    b = Band((64, 16))
    b.rect(0, 0.15, 0.6, 0.85)
    return b.done()


def pattern_arrow(g):
    # Climbs from the runway's end (bottom left), turns right and comes back down on the right.
    x0, x1, top = 0.109375, 0.890625, 0.22
    r = (x1 - x0) / 2
    g.line([(x0, 1.0), (x0, top + r * 0.6)], 0.07)
    g.arc(0.5, top + r * 0.6, r, 180, 360, 0.07)
    g.line([(x1, top + r * 0.6), (x1, 0.62)], 0.07)
    g.arrow_head((x1, 0.8), 90, 0.2, 0.2)


def north(g):
    g.poly([(0.5, 0.06), (0.66, 0.46), (0.5, 0.38), (0.34, 0.46)])
    strokes(g, "N", 0.38, 0.56, 0.62, 0.9, 0.07)


# ---------------------------------------------------------------------------------------------
# Airports in the ICAO style: blue chart symbols drawn untinted.

def icao(*shapes):
    p = Picture(128)
    for shape, colour in shapes:
        p.paint(shape, colour, WHITE, 0.02)
    return p.done()


def ring(g):
    g.ring(0.5, 0.5, 0.28, 0.07)


def ring_with(shape):
    def draw(g):
        ring(g)
        shape(g)
    return draw


def icao_vfr():
    return icao((lambda g: g.disc(0.5, 0.5, 0.25), (255, 255, 255, 200)), (ring, ICAO_BLUE))


def icao_ifr():
    def ticks(g):
        ring(g)
        for a in (0, 90, 180, 270):
            c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
            g.line([(0.5 + 0.32 * c, 0.5 + 0.32 * s), (0.5 + 0.44 * c, 0.5 + 0.44 * s)], 0.06)
    return icao((lambda g: g.disc(0.5, 0.5, 0.25), (255, 255, 255, 200)), (ticks, ICAO_BLUE))


def icao_military():
    return icao((lambda g: g.ring(0.5, 0.5, 0.375, 0.04), ICAO_BLUE))


def runway_bar(filled, y0=0.2, y1=0.8, half=0.06):
    def draw(g):
        if filled:
            g.box(0.5 - half, y0, 0.5 + half, y1, radius=0.02)
        else:
            g.line([(0.5 - half, y0), (0.5 + half, y0), (0.5 + half, y1), (0.5 - half, y1), (0.5 - half, y0)], 0.03)
    return draw


def light_star(g):
    cx, cy = 0.78, 0.22
    for a in range(0, 180, 45):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        g.line([(cx - 0.13 * c, cy - 0.13 * s), (cx + 0.13 * c, cy + 0.13 * s)], 0.04)


def icao_heliport(g):
    ring(g)
    strokes(g, "H", 0.4, 0.36, 0.6, 0.64, 0.06)


def icao_water(g):
    ring(g)
    for y in (0.46, 0.56):
        pts = [(0.36 + 0.28 * k / 16, y + 0.025 * math.sin(k / 16 * 4 * math.pi)) for k in range(17)]
        g.line(pts, 0.035)


def icao_glider(g):
    def scaled(x, y):
        return (0.5 + (x - 0.5) * 0.55, 0.5 + (y - 0.5) * 0.55)
    g.line([scaled(0.06, 0.5), scaled(0.5, 0.44), scaled(0.94, 0.5)], 0.045)
    g.line([scaled(0.5, 0.3), scaled(0.5, 0.84)], 0.05)
    g.line([scaled(0.38, 0.84), scaled(0.62, 0.84)], 0.04)
    ring(g)


def icao_closed(g):
    ring(g)
    g.line([(0.3, 0.3), (0.7, 0.7)], 0.07)
    g.line([(0.7, 0.3), (0.3, 0.7)], 0.07)


# ---------------------------------------------------------------------------------------------
# Navaids, waypoints, marks and points.

def hexagon(r, cx=0.5, cy=0.5):
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(0, 360, 60)]


def vor(g):
    pts = hexagon(0.26)
    g.line(pts + [pts[0]], 0.055)
    g.disc(0.5, 0.5, 0.045)


def vordme(g):
    vor(g)
    g.line([(0.22, 0.25), (0.78, 0.25), (0.78, 0.75), (0.22, 0.75), (0.22, 0.25)], 0.05)


def tacan_lobes(g):
    # Blocks on three alternate sides of the hexagon.
    for a in (90, 210, 330):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        t = (-s, c)
        mid = (0.5 + 0.3 * c, 0.5 + 0.3 * s)
        pts = [(mid[0] + t[0] * 0.13 + c * d, mid[1] + t[1] * 0.13 + s * d) for d in (-0.03, 0.1)]
        pts += [(mid[0] - t[0] * 0.13 + c * d, mid[1] - t[1] * 0.13 + s * d) for d in (0.1, -0.03)]
        g.poly(pts)


def vortac(g):
    vor(g)
    tacan_lobes(g)


def tacan(g):
    pts = hexagon(0.2)
    g.poly(pts)
    g.disc(0.5, 0.5, 0.06, cut=True)
    tacan_lobes(g)


def navaid(shape):
    # 74 by 64, the aspect the map draws them with.
    return Picture(148, 128).paint(shape, WHITE, RIM).done()


def ndb_dots(g):
    g.disc(0.5, 0.5, 0.07)
    for r, count in ((0.2, 10), (0.32, 16), (0.43, 22)):
        for k in range(count):
            a = 2 * math.pi * k / count
            g.disc(0.5 + r * math.cos(a), 0.5 + r * math.sin(a), 0.03)


def triangle(g):
    g.poly([(0.5, 0.14), (0.86, 0.78), (0.14, 0.78)])


def waypoint(g):
    pts = [(0.5, 0.14), (0.86, 0.78), (0.14, 0.78)]
    g.line(pts + [pts[0]], 0.07)
    g.disc(0.5, 0.57, 0.06)


def flag():
    p = Picture(142, 128)
    p.paint(lambda g: g.line([(0.32, 0.1), (0.32, 0.9)], 0.05), WHITE, RIM)

    def cloth(g):
        top = [(0.34 + 0.42 * k / 12, 0.14 + 0.04 * math.sin(k / 12 * 2 * math.pi)) for k in range(13)]
        bottom = [(x, y + 0.34) for x, y in reversed(top)]
        g.poly(top + bottom)
    p.paint(cloth, FLAG_MAGENTA, RIM)
    return p.done()


def town(g):
    g.disc(0.5, 0.5, 0.3)


def icao_town():
    p = Picture(64)
    p.paint(lambda g: g.disc(0.5, 0.5, 0.36), (0, 0, 0, 255))
    p.paint(lambda g: g.disc(0.5, 0.5, 0.24), WHITE)
    return p.done()


def peak(g):
    g.poly([(0.5, 0.16), (0.86, 0.8), (0.14, 0.8)])


def obstacle(high):
    # Stands on the bottom middle of the image: the mast over its base, a dot at the foot;
    # high ones doubled and lit.
    def draw(g):
        apex = 0.2 if high else 0.34
        spread = 0.3 if high else 0.22
        g.line([(0.5 - spread, 0.95), (0.5, apex), (0.5 + spread, 0.95)], 0.1 if high else 0.085)
        g.disc(0.5, 0.8, 0.07)
        if high:
            for a in (-160, -125, -90, -55, -20):
                c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
                g.line([(0.5 + 0.09 * c, apex - 0.02 + 0.09 * s), (0.5 + 0.17 * c, apex - 0.02 + 0.17 * s)], 0.04)
    return glyph(draw, 96)


# ---------------------------------------------------------------------------------------------
# Runway surfaces for the 3D view: end 0 at the bottom, its number readable from there, the other
# end's number at the top, readable from the other side.

def designator(n):
    return "%02d" % (n if n else 36)


def runway(number):
    w, h = 64, 512
    img = Image.new("RGBA", (w * SUPER, h * SUPER), ASPHALT)
    g = Glyph(h)

    def x(u):
        return (h - w) / 2 / h + u * w / h

    def y(v):
        return v

    for u in (0.06, 0.94):
        g.line([(x(u), y(0.0)), (x(u), y(1.0))], 0.006)
    for k in range(4):
        for side in (-1, 1):
            u = 0.5 + side * (0.16 + 0.09 * k)
            g.line([(x(u), y(0.005)), (x(u), y(0.07))], 0.008)
            g.line([(x(u), y(0.93)), (x(u), y(0.995))], 0.008)
    for k in range(9):
        v0 = 0.22 + k * 0.064
        g.line([(x(0.5), y(v0)), (x(0.5), y(v0 + 0.032))], 0.004)
    strokes(g, designator(number), x(0.14), y(0.8), x(0.86), y(0.91), 0.009)
    strokes(g, designator((number + 18) % 36), x(0.14), y(0.09), x(0.86), y(0.2), 0.009, turned=True)
    full = Image.new("RGBA", (h * SUPER, h * SUPER), (0, 0, 0, 0))
    full.paste(Image.new("RGBA", full.size, PAINT), (0, 0), g.mask)
    paint = full.crop(((h - w) * SUPER // 2, 0, (h + w) * SUPER // 2, h * SUPER))
    img.alpha_composite(paint)
    return scaled_down(img, (w, h))


def symbols():
    images = {
        "hardSurface": surface(True, False),
        "softSurface": surface(False, False),
        "hardSurfaceTowered": surface(True, True),
        "softSurfaceTowered": surface(False, True),
        "privateLabel": letter("P"),
        "heliportLabel": letter("H"),
        "gliderLabel": glyph(glider_shape),
        "seaLabel": glyph(sea_shape),
        "closedLabel": glyph(closed_shape, fill=CLOSED_RED, rim=WHITE),
        "selected": halo(),
        "line": runway_stroke(),
        "finalLine": centre_line_dashes(),
        "patternArrow": glyph(pattern_arrow),
        "georef": glyph(north),
        "icaoVfr": icao_vfr(),
        "icaoIfr": icao_ifr(),
        "icaoMilitary": icao_military(),
        "icaoSolid": icao((runway_bar(True), ICAO_BLUE)),
        "icaoSoft": icao((runway_bar(False), ICAO_BLUE)),
        "icaoSoft2": icao((runway_bar(False, 0.1, 0.9, 0.05), ICAO_BLUE)),
        "icaoLight": icao((light_star, ICAO_BLUE)),
        "icaoClosed": icao((icao_closed, ICAO_BLUE)),
        "icaoGlider": icao((icao_glider, ICAO_BLUE)),
        "icaoHeli": icao((icao_heliport, ICAO_BLUE)),
        "icaoWater": icao((icao_water, ICAO_BLUE)),
        "vor": navaid(vor),
        "vordme": navaid(vordme),
        "vortac": navaid(vortac),
        "tacan": navaid(tacan),
        "ndb": glyph(ndb_dots, fill=NDB_PINK),
        "icaoNDB": Picture(128).paint(ndb_dots, ICAO_BLUE, WHITE, 0.015).done(),
        "waypoint": glyph(waypoint, 96),
        "reppoint": glyph(triangle, 96, REPORTING_CYAN),
        "icaoRP": Picture(96).paint(triangle, ICAO_BLUE, WHITE, 0.03).done(),
        "flag": flag(),
        "poi": glyph(town, 64),
        "icaoPOI": icao_town(),
        "peak": glyph(peak, 64),
        "high_obstruction_white_border": obstacle(True),
        "low_obstruction_white_border": obstacle(False),
    }
    for number in range(36):
        images["runway%02d" % number] = runway(number)
    return images


def write_images(images):
    """Saves the named images into the folder the command line gives (media/ by default)."""
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(target, exist_ok=True)
    for name, img in sorted(images.items()):
        img.save(os.path.join(target, name + ".png"), optimize=True)
    print(f"{len(images)} images written to {os.path.normpath(target)}")


def main():
    write_images(symbols())


if __name__ == "__main__":
    main()
