#!/usr/bin/python3
"""Draws the pictures of the instruments into media/: the bezel and its shading that every
round instrument shares, the layers of the attitude indicator, the compass card with its marker
and aircraft, the altimeter dial with its three pointers, the battery symbols of the skins and the
previews of the details and checklist panels.

How the instruments place the pictures fixes their geometry; all round pictures are squares:
- The bezel (gauge_back_back) covers the instrument's square and leaves a round window of 0.415 of
  the side open; it is white so that the instrument tints it. Its shading (gauge_back_alpha) is a
  ring around that window and clear elsewhere, since the altimeter draws it over everything.
- Faces (horizonbg_back, horizon_back, comp_*, alt_*) are drawn at 512/610 of the square, so their
  edge meets the window's edge. The attitude indicator's pitch scale (horizon) is drawn at 0.76 of
  the face and slides by its full side for 90 degrees of pitch: a pitch of k degrees lies k/90 of
  its height from its middle. The turning bank ring (horizon_back) hides everything outside 0.3 of
  the square, which the pitch scale always covers at level flight.
- Pointers and markers point to the top when not turned: the turned pictures meet 0 at the top.
- The flight instruments follow their pointers' scales: the g-meter's dial (acc) has 0 g at 9
  o'clock and 27 degrees per g clockwise up to 5 g either way, compressed beyond; the vertical speed
  dials (vsi_bg in ft/min, vsi_bg_m in m/s) have level flight at 9 o'clock, climbs clockwise, a
  quarter turn at 1500 ft/min; the turn coordinator's dial (turn_bg) marks the wings' level and the
  standard rate (20 degrees of bank) and carries the tube that the ball picture (turn_ball, drawn
  at the dial's size) rests in the middle of; its aircraft (turn_plane) is seen from behind. The
  speed indicator draws its own face; roundline is the texture of its ticks (a band along the
  picture's middle, rounded at both ends).
- The slip indicator's tube (slip_bg) is drawn as a square of the instrument's width from 0.261 of
  its height down: only the picture's top 14 % shows, the upper part behind the ball (slip_top),
  the lower part with the turn-rate marks at 0, 3 and 6 deg/s (84 and 168 of 747 each side) that
  the marker (slip_bot, white, tinted black) moves along.
- The warning lamps (lamp_bg, circle, logo_plane and the procedure symbols lamp_alt, lamp_course,
  lamp_speed) and the one-value tile (onesegment) are white where their colour shows; the lamp's
  frame (lamp) is drawn untinted over the sensor lamp.
- The battery pictures of the skins Dark and Light are 512 by 238 and share one layout; the
  colour picture is white where the charge colour shows, filled from its left edge. The Modern Dark
  outline is 512 by 256 with its inner area from 92 to 388 across and 55 to 192 down.

Everything is drawn four times larger and scaled down, which gives clean anti-aliased edges.

Usage: generate_instrument_images.py [output directory]   (default: media/ beside tools/)
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SUPER = 4
SIZE = 512
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

WHITE = (255, 255, 255, 255)
SKY = (38, 118, 204, 255)
GROUND = (138, 88, 44, 255)
FACE = (28, 30, 34, 255)
RIM = (24, 32, 42, 255)
AIRCRAFT = (255, 196, 0, 255)

# The window of the bezel, as a share of the instrument's side; faces reach it at 512/610.
WINDOW = 0.415
FACE_SHARE = 512 / 610


class Canvas:
    """An RGBA picture drawn in coordinates of its final pixels, each layer a shape in one colour."""

    def __init__(self, width, height=None):
        self.w = width
        self.h = height if height is not None else width
        self.img = Image.new("RGBA", (self.w * SUPER, self.h * SUPER), (255, 255, 255, 0))

    def mask(self):
        m = Image.new("L", self.img.size, 0)
        return m, ImageDraw.Draw(m)

    def paint(self, colour, mask):
        # Only the box the mask covers changes: outside it the layer is clear, which leaves every
        # pixel as it was. Working on the box alone keeps the many small marks of a dial cheap.
        box = mask.getbbox()
        if box is None:
            return
        region = mask.crop(box)
        layer = Image.new("RGBA", region.size, colour)
        self.img.alpha_composite(Image.composite(layer, Image.new("RGBA", region.size, (0, 0, 0, 0)), region), box[:2])

    def shape(self, colour, draw):
        m, d = self.mask()
        draw(d, SUPER)
        self.paint(colour, m)

    def disc(self, colour, cx, cy, r):
        self.shape(colour, lambda d, s: d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=255))

    def ring(self, colour, cx, cy, r0, r1):
        def draw(d, s):
            d.ellipse(((cx - r1) * s, (cy - r1) * s, (cx + r1) * s, (cy + r1) * s), fill=255)
            d.ellipse(((cx - r0) * s, (cy - r0) * s, (cx + r0) * s, (cy + r0) * s), fill=0)
        self.shape(colour, draw)

    def poly(self, colour, points):
        self.shape(colour, lambda d, s: d.polygon([(x * s, y * s) for x, y in points], fill=255))

    def line(self, colour, points, width):
        def draw(d, s):
            pts = [(x * s, y * s) for x, y in points]
            d.line(pts, fill=255, width=max(1, round(width * s)))
            for x, y in (pts[0], pts[-1]):
                r = width * s / 2
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
        self.shape(colour, draw)

    def box(self, colour, x0, y0, x1, y1, radius=0.0):
        self.shape(colour, lambda d, s: d.rounded_rectangle((x0 * s, y0 * s, x1 * s, y1 * s), radius=radius * s, fill=255))

    def text(self, colour, cx, cy, label, size, angle=0.0):
        """A label centred on (cx, cy), turned clockwise by angle degrees."""
        font = ImageFont.truetype(FONT, round(size * SUPER))
        left, top, right, bottom = font.getbbox(label)
        tw, th = right - left, bottom - top
        pad = max(tw, th)
        m = Image.new("L", (tw + 2 * pad, th + 2 * pad), 0)
        ImageDraw.Draw(m).text((pad - left, pad - top), label, font=font, fill=255)
        m = m.rotate(-angle, resample=Image.BICUBIC)
        full = Image.new("L", self.img.size, 0)
        full.paste(m, (round(cx * SUPER - m.width / 2), round(cy * SUPER - m.height / 2)))
        self.paint(colour, full)

    def clip_outside(self, cx, cy, r):
        """Clears everything outside the circle."""
        m, d = self.mask()
        s = SUPER
        d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=255)
        alpha = Image.composite(self.img.getchannel("A"), Image.new("L", self.img.size, 0), m)
        self.img.putalpha(alpha)

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def polar(cx, cy, r, degrees):
    """The point at r from the centre, degrees clockwise from the top."""
    a = math.radians(degrees)
    return (cx + r * math.sin(a), cy - r * math.cos(a))


def half_sky_ground(c, cx, cy, r):
    c.disc(GROUND, cx, cy, r)
    c.shape(SKY, lambda d, s: d.pieslice(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), 180, 360, fill=255))


# ---------------------------------------------------------------------------------------------
# The bezel every round instrument shares.

def gauge_back_back():
    c = Canvas(SIZE)
    m, d = c.mask()
    s = SUPER
    d.rectangle((0, 0, SIZE * s, SIZE * s), fill=255)
    r = WINDOW * SIZE
    d.ellipse(((SIZE / 2 - r) * s, (SIZE / 2 - r) * s, (SIZE / 2 + r) * s, (SIZE / 2 + r) * s), fill=0)
    c.paint(WHITE, m)
    return c.result()


def gauge_back_alpha():
    c = Canvas(SIZE)
    mid = SIZE / 2
    r0 = WINDOW * SIZE
    # Light from above: the rim is bright at its top and dark at its bottom.
    steps = 48
    for k in range(steps):
        t = k / (steps - 1)
        grey = round(235 - 185 * t)
        y0 = t * SIZE
        m, d = c.mask()
        s = SUPER
        d.ellipse(((mid - r0 - 18) * s, (mid - r0 - 18) * s, (mid + r0 + 18) * s, (mid + r0 + 18) * s), fill=255)
        d.ellipse(((mid - r0) * s, (mid - r0) * s, (mid + r0) * s, (mid + r0) * s), fill=0)
        band = Image.new("L", c.img.size, 0)
        ImageDraw.Draw(band).rectangle((0, y0 * s, SIZE * s, (y0 + SIZE / steps + 1) * s), fill=150)
        c.paint((grey, grey, grey, 255), Image.composite(band, Image.new("L", c.img.size, 0), m))
    c.ring(RIM, mid, mid, r0 - 1.5, r0 + 2.5)
    return c.result()


# ---------------------------------------------------------------------------------------------
# Attitude indicator.

def horizonbg_back():
    c = Canvas(SIZE)
    half_sky_ground(c, SIZE / 2, SIZE / 2, SIZE / 2)
    return c.result()


def horizon():
    """The pitch scale: sky over ground with the horizon line and the ladder."""
    c = Canvas(SIZE)
    mid = SIZE / 2
    c.box(SKY, 0, 0, SIZE, mid)
    c.box(GROUND, 0, mid, SIZE, SIZE)
    c.line(WHITE, [(0, mid), (SIZE, mid)], 4)
    for pitch in (5, 10, 15, 20, 25, 30, 35, 40):
        for sign in (1, -1):
            y = mid - sign * pitch / 90 * SIZE
            half = 64 if pitch % 10 == 0 else 30
            c.line(WHITE, [(mid - half, y), (mid + half, y)], 4)
            if pitch % 10 == 0:
                for x in (mid - half - 30, mid + half + 30):
                    c.text(WHITE, x, y, str(pitch), 24)
    return c.result()


def horizon_back():
    """The bank ring that turns with the horizon: sky and ground halves with the bank marks."""
    c = Canvas(SIZE)
    mid = SIZE / 2
    inner = 0.3 / FACE_SHARE * SIZE
    half_sky_ground(c, mid, mid, mid)
    c.ring(RIM, mid, mid, inner - 3, inner)
    m, d = c.mask()
    d.ellipse(((mid - inner + 3) * SUPER,) * 2 + ((mid + inner - 3) * SUPER,) * 2, fill=255)
    # The window inside the ring stays clear for the pitch scale.
    alpha = c.img.getchannel("A")
    c.img.putalpha(Image.composite(Image.new("L", c.img.size, 0), alpha, m))
    for bank in (10, 20, 30, 45, 60):
        length = 30 if bank in (30, 60) else 18
        for sign in (1, -1):
            c.line(WHITE, [polar(mid, mid, inner + 2, sign * bank), polar(mid, mid, inner + 2 + length, sign * bank)], 5)
    tip = polar(mid, mid, inner + 2, 0)
    c.poly(WHITE, [tip, (tip[0] - 14, tip[1] - 24), (tip[0] + 14, tip[1] - 24)])
    return c.result()


def horizon_top():
    """The fixed aircraft symbol and the bank index, over the whole square."""
    c = Canvas(SIZE)
    mid = SIZE / 2
    for sign in (-1, 1):
        outer, inner = mid + sign * 0.22 * SIZE, mid + sign * 0.08 * SIZE
        c.line(RIM, [(outer, mid), (inner, mid), (inner, mid + 22)], 14)
        c.line(AIRCRAFT, [(outer, mid), (inner, mid), (inner, mid + 22)], 8)
    c.disc(RIM, mid, mid, 10)
    c.disc(AIRCRAFT, mid, mid, 7)
    tip_y = mid - 0.3 * SIZE + 4
    c.poly(RIM, [(mid, tip_y - 4), (mid - 20, tip_y + 30), (mid + 20, tip_y + 30)])
    c.poly(AIRCRAFT, [(mid, tip_y), (mid - 14, tip_y + 26), (mid + 14, tip_y + 26)])
    return c.result()


# ---------------------------------------------------------------------------------------------
# Compass.

def comp_bg():
    """The card, north at the top and the headings clockwise."""
    c = Canvas(SIZE)
    mid = SIZE / 2
    c.disc(FACE, mid, mid, mid)
    for heading in range(0, 360, 5):
        length = 34 if heading % 10 == 0 else 18
        width = 5 if heading % 30 == 0 else 3
        c.line(WHITE, [polar(mid, mid, mid - 6, heading), polar(mid, mid, mid - 6 - length, heading)], width)
    names = {0: "N", 90: "E", 180: "S", 270: "W"}
    for heading in range(0, 360, 30):
        label = names.get(heading, str(heading // 10))
        x, y = polar(mid, mid, mid - 82, heading)
        c.text(WHITE, x, y, label, 52 if heading in names else 40, heading)
    return c.result()


def comp_bug():
    """The heading marker at the card's rim, pointing at the card."""
    c = Canvas(SIZE)
    mid = SIZE / 2
    c.poly(WHITE, [(mid - 30, 2), (mid + 30, 2), (mid + 30, 20), (mid + 8, 20), (mid, 44), (mid - 8, 20), (mid - 30, 20)])
    return c.result()


def comp_plane():
    """The fixed aircraft seen from above, nose up, and the lubber mark at the top."""
    c = Canvas(SIZE)
    mid = SIZE / 2
    body = [(mid, 150), (mid + 14, 190), (mid + 14, 232), (mid + 118, 262), (mid + 118, 282), (mid + 14, 274),
            (mid + 10, 336), (mid + 46, 352), (mid + 46, 368), (mid, 360)]
    outline = body + [(2 * mid - x, y) for x, y in reversed(body[1:-1])]
    c.line(RIM, outline + [outline[0]], 8)
    c.poly(WHITE, outline)
    c.poly(AIRCRAFT, [(mid, 92), (mid - 16, 118), (mid + 16, 118)])
    return c.result()


# ---------------------------------------------------------------------------------------------
# Altimeter.

def alt_bg():
    """The dial: 0 to 9 clockwise from the top, a mark every 20 units of the 100 pointer's turn."""
    c = Canvas(SIZE)
    mid = SIZE / 2
    c.disc(FACE, mid, mid, mid)
    for k in range(50):
        degrees = k * 7.2
        major = k % 5 == 0
        c.line(WHITE, [polar(mid, mid, mid - 6, degrees), polar(mid, mid, mid - (40 if major else 22), degrees)],
               6 if major else 3)
    for digit in range(10):
        x, y = polar(mid, mid, mid - 78, digit * 36)
        c.text(WHITE, x, y, str(digit), 50)
    c.text(WHITE, mid, mid - 72, "ALT", 28)
    return c.result()


def needle(tip, width, tail, point):
    """A pointer from below the hub up to the tip; point: the length of its pointed end."""
    c = Canvas(SIZE)
    mid = SIZE / 2
    shape = [(mid - width / 2, tail), (mid - width / 2, tip + point), (mid, tip), (mid + width / 2, tip + point),
             (mid + width / 2, tail)]
    c.line(RIM, shape + [shape[0]], 6)
    c.poly(WHITE, shape)
    return c


def alt_100():
    c = needle(38, 12, SIZE / 2 + 40, 22)
    c.disc(RIM, SIZE / 2, SIZE / 2, 20)
    c.disc(WHITE, SIZE / 2, SIZE / 2, 15)
    return c.result()


def alt_1000():
    return needle(120, 30, SIZE / 2 + 20, 44).result()


def alt_10000():
    c = needle(30, 5, SIZE / 2, 0)
    c.poly(WHITE, [(SIZE / 2, 6), (SIZE / 2 - 16, 40), (SIZE / 2 + 16, 40)])
    return c.result()


# ---------------------------------------------------------------------------------------------
# Battery symbols.

BAT_W, BAT_H = 512, 238
BODY = (12, 16, 462, 222)
NUB = (462, 80, 496, 158)


def battery_body(c, colour, inset=0.0):
    x0, y0, x1, y1 = BODY
    c.box(colour, x0 + inset, y0 + inset, x1 - inset, y1 - inset, 26 - inset * 0.6)


def battery2Shadow():
    c = Canvas(BAT_W, BAT_H)
    x0, y0, x1, y1 = BODY
    c.box((0, 0, 0, 150), x0 + 6, y0 + 8, x1 + 6, y1 + 6, 26)
    c.box((0, 0, 0, 150), NUB[0] + 6, NUB[1] + 8, NUB[2] + 6, NUB[3] + 6, 8)
    c.img = c.img.filter(ImageFilter.GaussianBlur(6 * SUPER))
    return c.result()


def battery2Color():
    c = Canvas(BAT_W, BAT_H)
    battery_body(c, (255, 255, 255, 235), 12)
    return c.result()


def battery2Light():
    c = Canvas(BAT_W, BAT_H)
    x0, y0, x1, y1 = BODY
    outline = Canvas(BAT_W, BAT_H)
    battery_body(outline, (70, 74, 80, 255))
    m, d = outline.mask()
    d.rounded_rectangle(((x0 + 12) * SUPER, (y0 + 12) * SUPER, (x1 - 12) * SUPER, (y1 - 12) * SUPER),
                        radius=19 * SUPER, fill=255)
    outline.img.putalpha(Image.composite(Image.new("L", outline.img.size, 0), outline.img.getchannel("A"), m))
    c.img = Image.alpha_composite(c.img, outline.img)
    c.box((70, 74, 80, 255), NUB[0] - 2, NUB[1], NUB[2], NUB[3], 8)
    c.box((255, 255, 255, 70), x0 + 20, y0 + 20, x1 - 20, y0 + 64, 16)
    return c.result()


def bolt(c, cx, cy, scale, colour, rim):
    points = [(0.1, -1.0), (-0.5, 0.12), (-0.02, 0.12), (-0.18, 1.0), (0.5, -0.2), (0.02, -0.2), (0.26, -1.0)]
    pts = [(cx + x * scale, cy + y * scale) for x, y in points]
    c.line(rim, pts + [pts[0]], 10)
    c.poly(colour, pts)


def battery2Charging():
    c = Canvas(BAT_W, BAT_H)
    bolt(c, 237, 119, 84, (255, 236, 80, 255), RIM)
    return c.result()


def battery_empty():
    c = Canvas(512, 256)
    m, d = c.mask()
    s = SUPER
    d.rounded_rectangle((70 * s, 33 * s, 410 * s, 214 * s), radius=28 * s, fill=255)
    d.rounded_rectangle((84 * s, 47 * s, 396 * s, 200 * s), radius=16 * s, fill=0)
    d.rounded_rectangle((414 * s, 90 * s, 444 * s, 157 * s), radius=8 * s, fill=255)
    c.paint(WHITE, m)
    return c.result()


def battery_lightning():
    c = Canvas(512, 256)
    bolt(c, 240, 123, 90, WHITE, RIM)
    return c.result()


# ---------------------------------------------------------------------------------------------
# Panel previews.

def detailsPreview():
    c = Canvas(256)
    c.box((40, 44, 52, 255), 0, 0, 256, 256, 10)
    c.box((235, 238, 242, 255), 10, 10, 160, 40, 6)
    for x in (168, 212):
        c.box((120, 130, 145, 255), x, 10, x + 36, 40, 6)
    for k in range(5):
        c.box((190, 196, 204, 255), 14, 56 + k * 16, 14 + (100 if k % 2 else 80), 64 + k * 16, 3)
    c.line((200, 206, 214, 255), [(150, 130), (236, 70)], 10)
    c.line((200, 206, 214, 255), [(160, 80), (230, 120)], 8)
    for k in range(4):
        c.box((150, 158, 170, 255), 14, 150 + k * 16, 110, 158 + k * 16, 3)
        c.box((150, 158, 170, 255), 140, 150 + k * 16, 236, 158 + k * 16, 3)
    c.box((70, 150, 90, 255), 88, 222, 168, 246, 6)
    return c.result()


def checkPreview():
    c = Canvas(256)
    c.box((40, 44, 52, 255), 0, 0, 256, 256, 10)
    c.box((235, 238, 242, 255), 10, 10, 246, 38, 6)
    for k in range(5):
        y = 56 + k * 38
        c.box((120, 130, 145, 255), 14, y, 70, y + 26, 5)
        c.box(WHITE, 88, y + 2, 110, y + 24, 4)
        if k < 3:
            c.line((60, 170, 90, 255), [(92, y + 13), (98, y + 20), (108, y + 5)], 4)
        c.box((190, 196, 204, 255), 122, y + 9, 236 - (k % 2) * 40, y + 17, 3)
    return c.result()


# ---------------------------------------------------------------------------------------------
# Flight instruments.

def dial_face():
    c = Canvas(SIZE)
    c.disc(FACE, SIZE / 2, SIZE / 2, SIZE / 2)
    return c


def mark(c, degrees, outer, length, width, colour=WHITE):
    mid = SIZE / 2
    c.line(colour, [polar(mid, mid, outer, degrees), polar(mid, mid, outer - length, degrees)], width)


def g_angle(g):
    """The gauge angle of a load factor: the needle's turn, clockwise from the top."""
    s, a = (-1 if g < 0 else 1), abs(g)
    rotation = 90 - 27 * a * s if a < 5 else 90 - (180 - 903.8492 * math.exp(-0.6 * a)) * s
    return -rotation


def acc():
    c = dial_face()
    mid = SIZE / 2
    for k in range(-10, 11):
        g = k / 2
        mark(c, g_angle(g), mid - 6, 40 if k % 2 == 0 else 22, 6 if k % 2 == 0 else 3)
    for g in (6, 8, -6):
        mark(c, g_angle(g), mid - 6, 30, 4)
    mark(c, g_angle(5), mid - 6, 60, 8, (220, 40, 40, 255))
    mark(c, g_angle(-5), mid - 6, 60, 8, (220, 40, 40, 255))
    for g in (-4, -2, 0, 2, 4, 6, 8):
        x, y = polar(mid, mid, mid - 82, g_angle(g))
        c.text(WHITE, x, y, str(g), 44)
    c.text(WHITE, mid, mid - 90, "G", 40)
    return c.result()


def vsi_angle(feet_per_minute):
    a = (1 - math.exp(-0.00046209812033333334 * abs(feet_per_minute))) * 180
    return 270 + (a if feet_per_minute >= 0 else -a)


def vsi_dial(per_unit, ticks, labels, unit):
    c = dial_face()
    mid = SIZE / 2
    for value, major in ticks:
        for sign in (1, -1):
            mark(c, vsi_angle(sign * value * per_unit), mid - 6, 40 if major else 22, 6 if major else 3)
    for value, label in labels:
        for sign in ((1, -1) if value else (1,)):
            x, y = polar(mid, mid, mid - 84, vsi_angle(sign * value * per_unit))
            c.text(WHITE, x, y, label, 44)
    c.text(WHITE, mid - 70, mid - 70, "UP", 30)
    c.text(WHITE, mid - 70, mid + 70, "DN", 30)
    c.text(WHITE, mid, mid + 120, unit, 24)
    return c.result()


def vsi_bg():
    ticks = [(0, True)] + [(v, v % 500 == 0) for v in range(100, 2001, 100)] + [(v, v % 1000 == 0) for v in (2500, 3000, 3500, 4000, 6000)]
    labels = [(0, "0"), (500, ".5"), (1000, "1"), (1500, "1.5"), (3000, "3"), (4000, "4")]
    return vsi_dial(1, ticks, labels, "1000 FT/MIN")


def vsi_bg_m():
    feet = 60 / 0.3048
    ticks = [(0, True)] + [(v, v % 2 == 0) for v in range(1, 11)] + [(v, True) for v in (15, 20, 30)]
    labels = [(0, "0"), (2, "2"), (4, "4"), (6, "6"), (10, "10"), (20, "20")]
    return vsi_dial(feet, ticks, labels, "M/S")


# The turn coordinator's tube: its middle lies below the centre; the ball travels 0.3359 of the
# square (0.4002 of the face) either way.
TUBE_Y = SIZE / 2 + 150
TUBE_HALF = 0.3359 / FACE_SHARE * SIZE + 22
BALL_R = 19


def turn_bg():
    c = dial_face()
    mid = SIZE / 2
    for degrees in (90, 270):
        mark(c, degrees, mid - 6, 50, 10)
    for degrees in (110, 250):
        mark(c, degrees, mid - 6, 50, 10)
    c.text(WHITE, *polar(mid, mid, mid - 90, 250), "L", 44)
    c.text(WHITE, *polar(mid, mid, mid - 90, 110), "R", 44)
    c.text(WHITE, mid, mid + 80, "2 MIN", 26)
    c.box((210, 214, 220, 255), mid - TUBE_HALF, TUBE_Y - BALL_R - 4, mid + TUBE_HALF, TUBE_Y + BALL_R + 4, BALL_R + 4)
    for x in (mid - BALL_R - 5, mid + BALL_R + 5):
        c.line(RIM, [(x, TUBE_Y - BALL_R - 4), (x, TUBE_Y + BALL_R + 4)], 4)
    return c.result()


def turn_ball():
    c = Canvas(SIZE)
    c.disc((16, 16, 18, 255), SIZE / 2, TUBE_Y, BALL_R)
    c.disc((90, 90, 96, 255), SIZE / 2 - 6, TUBE_Y - 6, 5)
    return c.result()


def turn_plane():
    c = Canvas(SIZE)
    mid = SIZE / 2
    span = 0.37 * SIZE
    for colour, width in ((RIM, 18), (WHITE, 12)):
        c.line(colour, [(mid - span, mid), (mid + span, mid)], width)
        c.line(colour, [(mid, mid), (mid, mid - 44)], width)
        c.line(colour, [(mid - 40, mid - 30), (mid + 40, mid - 30)], width - 4)
    c.disc(RIM, mid, mid, 26)
    c.disc(WHITE, mid, mid, 20)
    return c.result()


def roundline():
    c = Canvas(128, 32)
    c.line(WHITE, [(5, 16), (123, 16)], 7)
    return c.result()


def speed_preview():
    c = Canvas(SIZE)
    mid = SIZE / 2
    c.box((40, 44, 52, 255), 0, 0, SIZE, SIZE)
    r = FACE_SHARE * SIZE / 2
    c.disc(FACE, mid, mid, r)

    def angle(v):
        return 20 + 320 * (v - 50) / 160 if v >= 50 else 20 * v / 50

    def band(colour, v0, v1, outer, width):
        def draw(d, s):
            box = ((mid - outer) * s, (mid - outer) * s, (mid + outer) * s, (mid + outer) * s)
            d.arc(box, angle(v0) - 90, angle(v1) - 90, fill=255, width=round(width * s))
        c.shape(colour, draw)

    band(WHITE, 55, 105, r, 30)
    band((0, 125, 50, 255), 58, 140, r, 15)
    band((255, 225, 31, 255), 140, 200, r, 15)
    for v in range(50, 211, 5):
        length = 0.2 if v % 10 == 0 else 0.1
        c.line((200, 0, 40, 255) if v == 200 else WHITE, [polar(mid, mid, 0.95 * r, angle(v)), polar(mid, mid, (0.95 - length) * r, angle(v))], 5)
    for v in range(50, 211, 40):
        c.text(WHITE, *polar(mid, mid, 0.58 * r, angle(v)), str(v), 30)
    tip = polar(mid, mid, 0.9 * r, angle(120))
    c.line(WHITE, [(mid, mid), tip], 10)
    c.disc(WHITE, mid, mid, 16)
    return c.result()


# The slip indicator's picture spans 747 units of width; its tube is drawn from 0.261 of the
# instrument's height (142 units) down.
SLIP_UNITS = 747
SLIP_TUBE_TOP = 0.26056 * 142


def slip_bg():
    c = Canvas(SIZE)
    k = SIZE / SLIP_UNITS
    mid = SIZE / 2
    bottom = (142 - SLIP_TUBE_TOP) * k
    ball = 0.45 * 142 * k
    c.box((210, 214, 220, 255), 8, 0, SIZE - 8, ball - SLIP_TUBE_TOP * k + 4, 6)
    for x in (mid - ball / 2 - 3, mid + ball / 2 + 3):
        c.line(RIM, [(x, 0), (x, ball - SLIP_TUBE_TOP * k + 4)], 3)
    for units, height in ((0, 0.5), (84, 0.4), (168, 0.4)):
        for sign in ((1, -1) if units else (1,)):
            x = mid + sign * units * k
            c.line(WHITE, [(x, bottom - height * 142 * k), (x, bottom - 2)], 4)
    return c.result()


def slip_top():
    c = Canvas(128)
    c.disc((16, 16, 18, 255), 64, 64, 60)
    c.disc((90, 90, 96, 255), 48, 46, 16)
    return c.result()


def slip_bot():
    c = Canvas(128)
    c.poly(WHITE, [(64, 8), (120, 120), (64, 96), (8, 120)])
    return c.result()


def slip_preview():
    w, h = 430, 118
    c = Canvas(w, h)
    c.box((128, 128, 128, 160), 0, 0, w, h, 8)
    c.box((210, 214, 220, 255), 12, 14, w - 12, 46, 14)
    c.disc((16, 16, 18, 255), w / 2 + 30, 30, 18)
    for x in (w / 2 - 23, w / 2 + 23):
        c.line(RIM, [(x, 14), (x, 46)], 3)
    for units in (-168, -84, 0, 84, 168):
        x = w / 2 + units * w / 747
        c.line(WHITE, [(x, 70), (x, 110)], 3)
    c.poly((0, 0, 0, 255), [(w / 2 + 40, 72), (w / 2 + 62, 112), (w / 2 + 40, 102), (w / 2 + 18, 112)])
    return c.result()


# ---------------------------------------------------------------------------------------------
# Warning lamps and the one-value tile: white where the lamp's or tile's colour shows.

def lamp_bg():
    c = Canvas(256)
    c.disc(WHITE, 128, 128, 100)
    return c.result()


def lamp():
    """The frame over the sensor lamp: a bezel around the light with a glint on it."""
    c = Canvas(256)
    c.ring((60, 64, 72, 255), 128, 128, 98, 124)
    c.ring((150, 156, 166, 255), 128, 128, 98, 104)
    c.shape((255, 255, 255, 90), lambda d, s: d.ellipse((70 * s, 52 * s, 150 * s, 100 * s), fill=255))
    return c.result()


def circle():
    c = Canvas(256)
    c.ring(WHITE, 128, 128, 84, 112)
    return c.result()


def logo_plane():
    """An aircraft seen from above, nose up."""
    c = Canvas(256)
    mid = 128
    body = [(mid, 20), (mid + 12, 50), (mid + 12, 100), (mid + 110, 140), (mid + 110, 160), (mid + 12, 146),
            (mid + 10, 204), (mid + 44, 222), (mid + 44, 236), (mid, 228)]
    c.poly(WHITE, body + [(2 * mid - x, y) for x, y in reversed(body[1:-1])])
    return c.result()


def lamp_symbol(draw):
    c = Canvas(256)
    c.box(WHITE, 16, 16, 240, 240, 40)
    m, d = c.mask()
    draw(d, SUPER)
    alpha = c.img.getchannel("A")
    c.img.putalpha(Image.composite(Image.new("L", c.img.size, 0), alpha, m))
    return c.result()


def lamp_text(label):
    font = ImageFont.truetype(FONT, 80 * SUPER)

    def draw(d, s):
        left, top, right, bottom = d.textbbox((0, 0), label, font=font)
        d.text((128 * s - (left + right) / 2, 128 * s - (top + bottom) / 2), label, font=font, fill=255)
    return lamp_symbol(draw)


def lamp_alt():
    return lamp_text("ALT")


def lamp_speed():
    return lamp_text("GS")


def lamp_course():
    def draw(d, s):
        d.polygon([(x * s, y * s) for x, y in [(128, 40), (190, 130), (148, 130), (148, 216), (108, 216), (108, 130), (66, 130)]],
                  fill=255)
    return lamp_symbol(draw)


def onesegment():
    """The read-out tile: a white rounded square, lighter at the top."""
    c = Canvas(128)
    c.box((235, 235, 235, 255), 2, 2, 126, 126, 36)
    c.box(WHITE, 6, 6, 122, 64, 30)
    return c.result()


IMAGES = {
    "gauge_back_back": gauge_back_back, "gauge_back_alpha": gauge_back_alpha,
    "horizonbg_back": horizonbg_back, "horizon": horizon, "horizon_back": horizon_back, "horizon_top": horizon_top,
    "comp_bg": comp_bg, "comp_bug": comp_bug, "comp_plane": comp_plane,
    "alt_bg": alt_bg, "alt_100": alt_100, "alt_1000": alt_1000, "alt_10000": alt_10000,
    "battery2Shadow": battery2Shadow, "battery2Color": battery2Color, "battery2Light": battery2Light,
    "battery2Charging": battery2Charging, "battery_empty": battery_empty, "battery_lightning": battery_lightning,
    "detailsPreview": detailsPreview, "checkPreview": checkPreview,
    "acc": acc, "vsi_bg": vsi_bg, "vsi_bg_m": vsi_bg_m, "turn_bg": turn_bg, "turn_ball": turn_ball,
    "turn_plane": turn_plane, "roundline": roundline, "speed_preview": speed_preview,
    "slip_bg": slip_bg, "slip_top": slip_top, "slip_bot": slip_bot, "slip_preview": slip_preview,
    "lamp_bg": lamp_bg, "lamp": lamp, "circle": circle, "logo_plane": logo_plane, "lamp_alt": lamp_alt,
    "lamp_speed": lamp_speed, "lamp_course": lamp_course, "onesegment": onesegment,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(target, exist_ok=True)
    for name, make in sorted(IMAGES.items()):
        make().save(os.path.join(target, name + ".png"), optimize=True)
    print(f"{len(IMAGES)} images written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
