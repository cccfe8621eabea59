#!/usr/bin/python3
"""Draws the skin's images into media/: button frames, panes, window backgrounds and shadow,
check-box ticks, label frames, the chooser's icons, the busy indicator, the icons of the button
styles, the keys of the on-screen keyboards and the background of colour previews.

Everything is drawn four times larger and scaled down, which gives clean anti-aliased edges.
Frames are white or grey so that the skin can tint them; icons are white glyphs, with a dark
rim where they sit on buttons of any colour, and plain white for the flat Modern Dark variants.

Usage: generate_skin_images.py [output directory]   (default: media/ beside tools/)
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

SUPER = 4
RIM = (24, 32, 42, 255)
WHITE = (255, 255, 255, 255)
ICON_SIZE = 96
CHOOSER_ICON_SIZE = 64
FRAME_SIZE = 128


# ---------------------------------------------------------------------------------------------
# Frames: nine-patch images whose corner fits inside the corner ratio the skin gives them.

def scaled_down(img, size):
    return img.resize(size, Image.LANCZOS)


def rounded_mask(size, inset, radius):
    w, h = size
    mask = Image.new("L", (w * SUPER, h * SUPER), 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        (inset * SUPER, inset * SUPER, (w - inset) * SUPER - 1, (h - inset) * SUPER - 1),
        radius=radius * SUPER, fill=255)
    return mask


def vertical_gradient(size, top, bottom):
    w, h = size
    grad = Image.new("RGBA", (w * SUPER, h * SUPER))
    draw = ImageDraw.Draw(grad)
    rows = h * SUPER
    for y in range(rows):
        t = y / max(1, rows - 1)
        c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        draw.line((0, y, w * SUPER, y), fill=c)
    return grad


def frame(size, radius, fill_top, fill_bottom, border=None, border_width=0.0, inset=0.0):
    """A rounded rectangle with a vertical gradient and an optional border ring."""
    img = Image.new("RGBA", (size[0] * SUPER, size[1] * SUPER), (255, 255, 255, 0))
    outer = rounded_mask(size, inset, radius)
    if border:
        img.paste(Image.new("RGBA", img.size, border), (0, 0), outer)
        inner = rounded_mask(size, inset + border_width, max(0.0, radius - border_width))
    else:
        inner = outer
    img.paste(vertical_gradient(size, fill_top, fill_bottom), (0, 0), inner)
    return scaled_down(img, size)


def shadow(size, inset, radius, blur, alpha):
    """A soft dark shadow that fades out inside the image's corner area."""
    w, h = size
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((inset, inset, w - 1 - inset, h - 1 - inset),
                                           radius=radius, fill=alpha)
    mask = mask.filter(ImageFilter.GaussianBlur(blur))
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    img.putalpha(mask)
    return img


def row_image(top, bottom, line):
    """The stretched image of row buttons: a soft gradient with a separator at the bottom."""
    size = (64, 64)
    img = vertical_gradient(size, top, bottom)
    ImageDraw.Draw(img).rectangle((0, 61 * SUPER, 64 * SUPER, 64 * SUPER), fill=line)
    return scaled_down(img, size)


def frames():
    s = (FRAME_SIZE, FRAME_SIZE)
    grey = lambda v, a=255: (v, v, v, a)
    return {
        # Button frames (corner ratio 0.164 of 128 = 21 pixels).
        "button_normal_bright": frame(s, 18, grey(255), grey(205), grey(120), 2.5),
        "button_normal_pressed_bright": frame(s, 18, grey(165), grey(215), grey(90), 3.5),
        "button_normal_flat": frame(s, 18, grey(255), grey(255)),
        # Row buttons, stretched whole and coloured per corner.
        "button": row_image(grey(255), grey(222), grey(150)),
        "button_pressed": row_image(grey(200), grey(240), grey(120)),
        # Sunken panes (corner ratio 0.2 to 0.33 of 128).
        "sunkenPaneBg": frame(s, 20, grey(215), grey(255), grey(110), 3),
        "sunkenPaneFlat": frame(s, 20, grey(255), grey(255), grey(150), 2),
        "sunkenPaneModern": frame(s, 24, grey(255), grey(255)),
        "sunkenPaneBgAlphaLight": frame(s, 20, grey(255, 26), grey(255, 14), grey(255, 110), 2.5),
        # Highlight and selection rectangle (corner ratio 0.4).
        "guiRectangle": frame(s, 46, grey(255), grey(255)),
        # Window backgrounds and their shadow.
        "windowBg": frame(s, 40, grey(238), grey(218), grey(255), 3),
        "windowBgBright": frame(s, 40, grey(255), grey(246), grey(196), 3),
        "windowBgRound": frame(s, 14, grey(255), grey(255)),
        "windowBgRoundShadow": shadow(s, 14, 16, 7, 150),
        # Frames of instrument and map labels.
        "pfdRect": frame(s, 30, (0, 0, 0, 190), (0, 0, 0, 190), grey(255), 4),
        "pfdLabel": frame(s, 30, (20, 20, 20, 235), (20, 20, 20, 235), grey(255), 3),
        "pfdLabel2": frame(s, 30, (0, 0, 0, 235), (0, 0, 0, 235), (255, 255, 255, 255), 7),
        "labelBg": frame(s, 30, grey(255, 225), grey(245, 225), grey(90, 235), 3),
        "label3DBg": frame(s, 10, grey(255, 215), grey(255, 215), grey(60, 230), 2),
        "drawing": frame(s, 24, grey(255), grey(250), grey(170), 2),
    }


# ---------------------------------------------------------------------------------------------
# Glyphs: drawn in unit coordinates (0..1) onto a mask. "grow" thickens every shape, which
# draws the dark rim behind the glyph; cut-outs shrink by the same amount.

class Glyph:
    def __init__(self, size, grow=0.0):
        self.n = size * SUPER
        self.grow = grow
        self.mask = Image.new("L", (self.n, self.n), 0)
        self.draw = ImageDraw.Draw(self.mask)

    def p(self, x, y):
        return (x * self.n, y * self.n)

    def px(self, v):
        return v * self.n

    def line(self, points, width, cut=False):
        w = width + (-2 if cut else 2) * self.grow
        if w <= 0:
            return
        pts = [self.p(x, y) for x, y in points]
        fill = 0 if cut else 255
        self.draw.line(pts, fill=fill, width=max(1, round(self.px(w))), joint="curve")
        r = self.px(w) / 2
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def poly(self, points, cut=False):
        pts = [self.p(x, y) for x, y in points]
        fill = 0 if cut else 255
        if self.grow > 0 and not cut:
            self.draw.line(pts + [pts[0]], fill=255, width=round(self.px(2 * self.grow)),
                           joint="curve")
            for x, y in pts:
                r = self.px(self.grow)
                self.draw.ellipse((x - r, y - r, x + r, y + r), fill=255)
        self.draw.polygon(pts, fill=fill)
        if self.grow > 0 and cut:
            self.draw.line(pts + [pts[0]], fill=255, width=round(self.px(2 * self.grow)),
                           joint="curve")

    def disc(self, cx, cy, r, cut=False):
        r = r - self.grow if cut else r + self.grow
        if r <= 0:
            return
        x, y = self.p(cx, cy)
        self.draw.ellipse((x - self.px(r), y - self.px(r), x + self.px(r), y + self.px(r)),
                          fill=0 if cut else 255)

    def ring(self, cx, cy, r, width):
        self.disc(cx, cy, r + width / 2)
        self.disc(cx, cy, r - width / 2, cut=True)

    def arc(self, cx, cy, r, start, end, width, cut=False):
        """Arc from start to end degrees, clockwise on the screen, 0 degrees at three o'clock."""
        steps = max(8, int(abs(end - start) / 4))
        pts = [(cx + r * math.cos(math.radians(start + (end - start) * k / steps)),
                cy + r * math.sin(math.radians(start + (end - start) * k / steps)))
               for k in range(steps + 1)]
        self.line(pts, width, cut)
        return pts

    def box(self, x0, y0, x1, y1, radius=0.0, cut=False):
        g = -self.grow if cut else self.grow
        self.draw.rounded_rectangle(
            (self.px(x0 - g), self.px(y0 - g), self.px(x1 + g), self.px(y1 + g)),
            radius=self.px(max(0.0, radius + g)), fill=0 if cut else 255)

    def arrow_head(self, tip, direction_deg, length, width):
        a = math.radians(direction_deg)
        dx, dy = math.cos(a), math.sin(a)
        bx, by = tip[0] - dx * length, tip[1] - dy * length
        nx, ny = -dy * width / 2, dx * width / 2
        self.poly([tip, (bx + nx, by + ny), (bx - nx, by - ny)])

    def arc_arrow(self, cx, cy, r, start, end, width):
        pts = self.arc(cx, cy, r, start, end, width)
        (x0, y0), (x1, y1) = pts[-2], pts[-1]
        heading = math.degrees(math.atan2(y1 - y0, x1 - x0))
        tip = (x1 + (x1 - x0) / math.hypot(x1 - x0, y1 - y0) * width * 1.6,
               y1 + (y1 - y0) / math.hypot(x1 - x0, y1 - y0) * width * 1.6)
        self.arrow_head(tip, heading, width * 2.6, width * 3.2)


def chevron(g, y, width=0.09):
    g.line([(0.22, y + 0.16), (0.5, y - 0.12), (0.78, y + 0.16)], width)


def hamburger(g):
    for y in (0.28, 0.5, 0.72):
        g.line([(0.2, y), (0.8, y)], 0.1)


def gear(g):
    teeth = 8
    for k in range(teeth):
        a = 2 * math.pi * k / teeth
        c, s = math.cos(a), math.sin(a)
        pts = [(-0.07, 0.26), (0.07, 0.26), (0.06, 0.4), (-0.06, 0.4)]
        g.poly([(0.5 + x * c - y * s, 0.5 + x * s + y * c) for x, y in pts])
    g.disc(0.5, 0.5, 0.29)
    g.disc(0.5, 0.5, 0.12, cut=True)


def question(g, scale=1.0, cx=0.5, cy=0.5):
    def q(x, y):
        return (cx + (x - 0.5) * scale, cy + (y - 0.5) * scale)
    r = 0.17 * scale
    c = q(0.5, 0.36)
    g.arc(c[0], c[1], r, 180, 405, 0.1 * scale)
    g.line([q(0.5 + 0.17 * math.cos(math.radians(45)), 0.36 + 0.17 * math.sin(math.radians(45))),
            q(0.5, 0.6), q(0.5, 0.64)], 0.1 * scale)
    g.disc(*q(0.5, 0.8), 0.065 * scale)


def plus(g, cx=0.5, cy=0.5, r=0.3, width=0.11):
    g.line([(cx - r, cy), (cx + r, cy)], width)
    g.line([(cx, cy - r), (cx, cy + r)], width)


def cross(g):
    g.line([(0.25, 0.25), (0.75, 0.75)], 0.11)
    g.line([(0.75, 0.25), (0.25, 0.75)], 0.11)


def direct_to(g):
    # A "D" crossed by an arrow pointing right.
    g.line([(0.24, 0.22), (0.24, 0.78)], 0.08)
    g.arc(0.4, 0.5, 0.28, -90, 90, 0.08)
    g.line([(0.24, 0.22), (0.4, 0.22)], 0.08)
    g.line([(0.24, 0.78), (0.4, 0.78)], 0.08)
    g.line([(0.08, 0.5), (0.8, 0.5)], 0.08)
    g.arrow_head((0.96, 0.5), 0, 0.2, 0.26)


def direct_to_target(g):
    g.ring(0.78, 0.5, 0.12, 0.07)
    g.line([(0.1, 0.5), (0.5, 0.5)], 0.08)
    g.arrow_head((0.66, 0.5), 0, 0.18, 0.24)
    g.line([(0.14, 0.26), (0.14, 0.74)], 0.08)


def racetrack(g):
    # A holding pattern: an oval track with the direction of flight on its upper leg.
    g.box(0.08, 0.3, 0.92, 0.7, radius=0.2)
    g.box(0.16, 0.38, 0.84, 0.62, radius=0.12, cut=True)
    g.arrow_head((0.64, 0.34), 0, 0.2, 0.24)


def procedure_add(g):
    g.box(0.08, 0.34, 0.66, 0.74, radius=0.2)
    g.box(0.18, 0.44, 0.56, 0.64, radius=0.1, cut=True)
    plus(g, 0.76, 0.26, 0.16, 0.08)


def crosshair(g):
    g.ring(0.5, 0.5, 0.25, 0.08)
    for a, b in (((0.5, 0.08), (0.5, 0.28)), ((0.5, 0.72), (0.5, 0.92)),
                 ((0.08, 0.5), (0.28, 0.5)), ((0.72, 0.5), (0.92, 0.5))):
        g.line([a, b], 0.08)
    g.disc(0.5, 0.5, 0.06)


def mountain_alt(g):
    g.poly([(0.06, 0.86), (0.36, 0.38), (0.54, 0.64), (0.66, 0.5), (0.94, 0.86)])
    g.line([(0.72, 0.42), (0.72, 0.1)], 0.08)
    g.arrow_head((0.72, 0.04), -90, 0.14, 0.2)


def extend(g):
    g.line([(0.28, 0.72), (0.72, 0.28)], 0.09)
    g.arrow_head((0.8, 0.2), -45, 0.22, 0.26)
    g.arrow_head((0.2, 0.8), 135, 0.22, 0.26)


def fullscreen(g):
    w = 0.09
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x = 0.18 if sx == 0 else 0.82
        y = 0.18 if sy == 0 else 0.82
        dx = 0.22 if sx == 0 else -0.22
        dy = 0.22 if sy == 0 else -0.22
        g.line([(x + dx, y), (x, y), (x, y + dy)], w)


def info(g):
    g.disc(0.5, 0.22, 0.08)
    g.line([(0.42, 0.42), (0.5, 0.42), (0.5, 0.8)], 0.12)
    g.line([(0.38, 0.8), (0.62, 0.8)], 0.1)


def sensors(g):
    g.disc(0.5, 0.5, 0.09)
    for r in (0.2, 0.34):
        g.arc(0.5, 0.5, r, -40, 40, 0.07)
        g.arc(0.5, 0.5, r, 140, 220, 0.07)
    g.line([(0.5, 0.5), (0.5, 0.9)], 0.07)


def altimeter(g):
    g.ring(0.5, 0.5, 0.36, 0.08)
    for k in range(10):
        a = math.radians(k * 36 - 90)
        g.line([(0.5 + 0.24 * math.cos(a), 0.5 + 0.24 * math.sin(a)),
                (0.5 + 0.3 * math.cos(a), 0.5 + 0.3 * math.sin(a))], 0.04)
    g.line([(0.5, 0.5), (0.66, 0.28)], 0.07)
    g.disc(0.5, 0.5, 0.06)


def weather(g):
    for k in range(8):
        a = math.radians(k * 45)
        g.line([(0.66 + 0.17 * math.cos(a), 0.32 + 0.17 * math.sin(a)),
                (0.66 + 0.24 * math.cos(a), 0.32 + 0.24 * math.sin(a))], 0.05)
    g.disc(0.66, 0.32, 0.11)
    g.disc(0.3, 0.62, 0.16)
    g.disc(0.5, 0.54, 0.2)
    g.disc(0.7, 0.64, 0.14)
    g.box(0.14, 0.62, 0.84, 0.78, radius=0.08)


def download(g):
    g.line([(0.5, 0.1), (0.5, 0.52)], 0.1)
    g.arrow_head((0.5, 0.66), 90, 0.22, 0.32)
    g.line([(0.14, 0.62), (0.14, 0.86), (0.86, 0.86), (0.86, 0.62)], 0.09)


def sync(g):
    g.arc_arrow(0.5, 0.5, 0.3, 200, 340, 0.08)
    g.arc_arrow(0.5, 0.5, 0.3, 20, 160, 0.08)


def book(g):
    g.box(0.2, 0.1, 0.8, 0.9, radius=0.05)
    g.box(0.3, 0.18, 0.72, 0.82, radius=0.02, cut=True)
    for y in (0.32, 0.46, 0.6):
        g.line([(0.38, y), (0.64, y)], 0.05)
    g.line([(0.2, 0.1), (0.2, 0.9)], 0.08)


def help_ring(g):
    g.ring(0.5, 0.5, 0.38, 0.08)
    question(g, 0.62)


def eye(g, crossed=False):
    g.arc(0.5, 0.95, 0.62, -142, -38, 0.07)
    g.arc(0.5, 0.05, 0.62, 38, 142, 0.07)
    g.disc(0.5, 0.5, 0.15)
    g.disc(0.5, 0.5, 0.06, cut=True)
    if crossed:
        g.line([(0.18, 0.84), (0.82, 0.16)], 0.08)


def solid_arrow(g, down=False):
    tip, base = (0.1, 0.46) if not down else (0.9, 0.54)
    g.poly([(0.5, tip), (0.18, base), (0.82, base)])
    g.line([(0.5, 0.4), (0.5, 0.9)] if not down else [(0.5, 0.1), (0.5, 0.6)], 0.16)


def roll(g, left):
    # Wings level line with an arc arrow turning about the centre.
    g.line([(0.2, 0.62), (0.8, 0.62)], 0.07)
    g.disc(0.5, 0.62, 0.07)
    if left:
        g.arc_arrow(0.5, 0.62, 0.36, -20, -150, 0.07)
    else:
        g.arc_arrow(0.5, 0.62, 0.36, -160, -30, 0.07)


def yaw(g, left):
    # Seen from above: the nose line and an arrow sweeping sideways.
    g.line([(0.5, 0.9), (0.5, 0.4)], 0.07)
    g.arrow_head((0.5, 0.28), -90, 0.14, 0.18)
    if left:
        g.arc_arrow(0.5, 0.9, 0.5, -60, -130, 0.07)
    else:
        g.arc_arrow(0.5, 0.9, 0.5, -120, -50, 0.07)


def pitch(g, up):
    # Seen from the side: a fuselage with its tail fin, and an arrow lifting or lowering the nose.
    a = math.radians(-14 if up else 14)
    def turned(x, y):
        return (0.4 + (x - 0.4) * math.cos(a) - (y - 0.5) * math.sin(a),
                0.5 + (x - 0.4) * math.sin(a) + (y - 0.5) * math.cos(a))
    g.line([turned(0.1, 0.5), turned(0.62, 0.5)], 0.09)
    g.poly([turned(0.08, 0.5), turned(0.08, 0.3), turned(0.22, 0.5)])
    if up:
        g.arc_arrow(0.4, 0.5, 0.42, 20, -40, 0.07)
    else:
        g.arc_arrow(0.4, 0.5, 0.42, -20, 40, 0.07)


def bulb(g, lit):
    g.disc(0.5, 0.42, 0.24)
    if not lit:
        g.disc(0.5, 0.42, 0.15, cut=True)
    g.box(0.38, 0.62, 0.62, 0.76, radius=0.03)
    g.box(0.42, 0.78, 0.58, 0.86, radius=0.04)
    if lit:
        for k in range(5):
            a = math.radians(-180 + 45 * k)
            g.line([(0.5 + 0.32 * math.cos(a), 0.42 + 0.32 * math.sin(a)),
                    (0.5 + 0.42 * math.cos(a), 0.42 + 0.42 * math.sin(a))], 0.06)


def bin_(g):
    g.line([(0.16, 0.24), (0.84, 0.24)], 0.08)
    g.line([(0.4, 0.24), (0.42, 0.12), (0.58, 0.12), (0.6, 0.24)], 0.06)
    g.poly([(0.24, 0.3), (0.76, 0.3), (0.7, 0.9), (0.3, 0.9)])
    for x in (0.4, 0.5, 0.6):
        g.line([(x, 0.4), (x, 0.8)], 0.04, cut=True)


def pencil(g):
    g.poly([(0.68, 0.1), (0.9, 0.32), (0.36, 0.86), (0.14, 0.64)])
    g.poly([(0.14, 0.64), (0.36, 0.86), (0.08, 0.92)])
    g.line([(0.6, 0.2), (0.8, 0.4)], 0.03, cut=True)


def sort(g, ascending):
    lengths = (0.2, 0.32, 0.44) if ascending else (0.44, 0.32, 0.2)
    for k, ln in enumerate(lengths):
        y = 0.3 + 0.2 * k
        g.line([(0.1, y), (0.1 + ln, y)], 0.08)
    if ascending:
        g.line([(0.78, 0.86), (0.78, 0.3)], 0.08)
        g.arrow_head((0.78, 0.12), -90, 0.2, 0.26)
    else:
        g.line([(0.78, 0.14), (0.78, 0.7)], 0.08)
        g.arrow_head((0.78, 0.88), 90, 0.2, 0.26)


def folder(g, with_plus=False):
    g.poly([(0.08, 0.2), (0.38, 0.2), (0.46, 0.3), (0.92, 0.3), (0.92, 0.84), (0.08, 0.84)])
    g.line([(0.08, 0.4), (0.92, 0.4)], 0.03, cut=True)
    if with_plus:
        g.line([(0.5, 0.48), (0.5, 0.76)], 0.08, cut=True)
        g.line([(0.36, 0.62), (0.64, 0.62)], 0.08, cut=True)


def file_(g):
    g.poly([(0.2, 0.08), (0.6, 0.08), (0.8, 0.28), (0.8, 0.92), (0.2, 0.92)])
    g.poly([(0.6, 0.08), (0.6, 0.28), (0.8, 0.28)], cut=True)
    g.line([(0.6, 0.08), (0.6, 0.28), (0.8, 0.28)], 0.03, cut=True)
    for y in (0.44, 0.58, 0.72):
        g.line([(0.32, y), (0.68, y)], 0.04, cut=True)


def waiting():
    """The busy indicator: twelve dots around a ring, fading towards the turning direction."""
    size = ICON_SIZE
    img = Image.new("RGBA", (size * SUPER, size * SUPER), (255, 255, 255, 0))
    for k in range(12):
        angle = math.radians(k * 30 - 90)
        dot = Glyph(size)
        dot.disc(0.5 + 0.36 * math.cos(angle), 0.5 + 0.36 * math.sin(angle), 0.045 + 0.035 * k / 11)
        alpha = round(60 + 195 * k / 11)
        img.paste(Image.new("RGBA", img.size, (255, 255, 255, alpha)), (0, 0), dot.mask)
    return scaled_down(img, (size, size))


def tick(g):
    g.line([(0.14, 0.52), (0.4, 0.78), (0.86, 0.22)], 0.16)


# Keys of the on-screen keyboards and of the swipe input.

def shift_arrow(g):
    g.poly([(0.5, 0.1), (0.88, 0.5), (0.68, 0.5), (0.68, 0.88), (0.32, 0.88), (0.32, 0.5), (0.12, 0.5)])
    g.poly([(0.5, 0.24), (0.74, 0.44), (0.58, 0.44), (0.58, 0.78), (0.42, 0.78), (0.42, 0.44),
            (0.26, 0.44)], cut=True)


def side_arrow(g, left):
    x0, x1 = (0.84, 0.3) if left else (0.16, 0.7)
    g.line([(x0, 0.5), (x1, 0.5)], 0.1)
    g.arrow_head((0.1, 0.5) if left else (0.9, 0.5), 180 if left else 0, 0.3, 0.4)


def space_bar(g):
    g.line([(0.12, 0.42), (0.12, 0.64), (0.88, 0.64), (0.88, 0.42)], 0.08)


def enter_arrow(g):
    g.line([(0.82, 0.2), (0.82, 0.62), (0.34, 0.62)], 0.1)
    g.arrow_head((0.1, 0.62), 180, 0.28, 0.38)


def backspace_key(g):
    g.poly([(0.06, 0.5), (0.32, 0.2), (0.94, 0.2), (0.94, 0.8), (0.32, 0.8)])
    g.line([(0.47, 0.36), (0.75, 0.64)], 0.08, cut=True)
    g.line([(0.75, 0.36), (0.47, 0.64)], 0.08, cut=True)


def keyboard_change(g):
    g.box(0.06, 0.3, 0.94, 0.86, radius=0.06)
    for row, y in enumerate((0.38, 0.52)):
        for k in range(6):
            x = 0.14 + 0.12 * k + (0.06 if row else 0.0)
            if x < 0.84:
                g.box(x, y, x + 0.08, y + 0.08, radius=0.01, cut=True)
    g.box(0.26, 0.68, 0.74, 0.76, radius=0.01, cut=True)
    g.arc_arrow(0.5, 0.3, 0.2, 200, 330, 0.06)


def checkerboard():
    """The background behind colour previews, so that transparency shows."""
    size, square = 64, 8
    img = Image.new("RGBA", (size, size))
    draw = ImageDraw.Draw(img)
    for y in range(0, size, square):
        for x in range(0, size, square):
            light = (x // square + y // square) % 2 == 0
            draw.rectangle((x, y, x + square - 1, y + square - 1),
                           fill=(204, 204, 204, 255) if light else (120, 120, 120, 255))
    return img


# ---------------------------------------------------------------------------------------------
# Icon styles.

def render(shape, size, fill, rim=None, rim_width=0.04):
    img = Image.new("RGBA", (size * SUPER, size * SUPER), (fill[0], fill[1], fill[2], 0))
    if rim:
        outer = Glyph(size, rim_width)
        shape(outer)
        img.paste(Image.new("RGBA", img.size, rim), (0, 0), outer.mask)
    inner = Glyph(size)
    shape(inner)
    img.paste(Image.new("RGBA", img.size, fill), (0, 0), inner.mask)
    return scaled_down(img, (size, size))


def shrunk(shape, scale):
    """The shape drawn smaller about the centre (map icons sit inside a disc)."""
    def draw(g):
        inner = Glyph(round(g.n / SUPER * scale), g.grow / scale)
        shape(inner)
        offset = round((g.n - inner.n) / 2)
        g.mask.paste(255, (offset, offset), inner.mask)
    return draw


def badge(ring, body, shape=None):
    """A round map control: a disc with a ring and, optionally, a white glyph inside."""
    size = ICON_SIZE
    img = Image.new("RGBA", (size * SUPER, size * SUPER), (0, 0, 0, 0))
    for radius, colour in ((0.47, ring), (0.43, body)):
        disc = Glyph(size)
        disc.disc(0.5, 0.5, radius)
        img.paste(Image.new("RGBA", img.size, colour), (0, 0), disc.mask)
    if shape:
        glyph = Glyph(size)
        shrunk(shape, 0.56)(glyph)
        img.paste(Image.new("RGBA", img.size, WHITE), (0, 0), glyph.mask)
    return scaled_down(img, (size, size))


def map_icon(shape):
    """Map controls: a white glyph in a dark translucent disc with a light ring."""
    return badge((255, 255, 255, 235), (30, 40, 52, 200), shape)


def map_button():
    """Background of map buttons that carry a text: a light disc with a dark ring."""
    return badge((67, 67, 67, 230), (250, 250, 250, 235))


def icons():
    rimmed = lambda shape, size=ICON_SIZE: render(shape, size, WHITE, RIM)
    flat = lambda shape: render(shape, ICON_SIZE, WHITE)
    on_colour = lambda shape: render(shape, ICON_SIZE, RIM, WHITE, 0.035)
    out = {}
    for name, shape in {
        "mapmenu": hamburger, "mapsettings": gear, "maphelp": question, "mapadd": plus,
        "mapclose": cross, "mapdirect": direct_to, "mapinfo": info,
        "mapprocedure": racetrack, "centerbutton": crosshair,
        "mapsub": lambda g: g.line([(0.2, 0.5), (0.8, 0.5)], 0.11),
        "mapalt": mountain_alt, "mapextend": extend, "mapfullscreen": fullscreen,
    }.items():
        out[name] = map_icon(shape)
    out["mapbutton"] = map_button()

    menu_icons = {
        "sensorsIcon": sensors, "gearIcon": gear, "altimeterIcon": altimeter,
        "weatherIcon": weather, "downloadChartIcon": download, "syncIcon": sync,
        "helpIcon": help_ring,
    }
    for name, shape in menu_icons.items():
        out[name] = rimmed(shape)
        out[name + "Flat"] = flat(shape)
    out["logbook"] = rimmed(book)
    out["logbookFlat"] = flat(book)
    out["menu"] = rimmed(hamburger)
    out["menu_white"] = flat(hamburger)

    for name, shape in {
        "uu": lambda g: (chevron(g, 0.36), chevron(g, 0.64)),
        "u": lambda g: chevron(g, 0.5),
        "eyeIcon": eye, "eyeIconCrossed": lambda g: eye(g, True),
        "procArrowUp": solid_arrow, "procArrowDown": lambda g: solid_arrow(g, True),
        "roll_left": lambda g: roll(g, True), "roll_right": lambda g: roll(g, False),
        "yaw_left": lambda g: yaw(g, True), "yaw_right": lambda g: yaw(g, False),
        "pitch_up": lambda g: pitch(g, True), "pitch_down": lambda g: pitch(g, False),
        "bulb": lambda g: bulb(g, True), "bulb-off": lambda g: bulb(g, False),
        "bin": bin_, "rename": pencil,
    }.items():
        out[name] = rimmed(shape)

    # Direct-to and procedure buttons sit on magenta: dark glyphs with a light rim, and white
    # glyphs for Modern Dark.
    for name, shape in {"direct": direct_to, "proc": racetrack, "direct2": direct_to_target,
                        "proc2": procedure_add}.items():
        out[name] = on_colour(shape)
        out[name + "_white"] = flat(shape)

    for name, shape in {
        "ascending": lambda g: sort(g, True), "descending": lambda g: sort(g, False),
        "mkdir": lambda g: folder(g, True), "file": file_, "folder": folder,
    }.items():
        out[name] = rimmed(shape, CHOOSER_ICON_SIZE)

    out["tick"] = render(tick, CHOOSER_ICON_SIZE, (0, 146, 209, 255), WHITE, 0.05)
    out["modernTick"] = render(tick, CHOOSER_ICON_SIZE, (220, 182, 82, 255))
    out["waiting"] = waiting()

    # Dark glyphs with a light rim, readable on keys of any colour.
    for name, shape in {
        "shift": shift_arrow, "arrow_left": lambda g: side_arrow(g, True),
        "arrow_right": lambda g: side_arrow(g, False), "alpha_dot": space_bar,
        "enter": enter_arrow, "backspace": backspace_key, "change": keyboard_change,
    }.items():
        out[name] = render(shape, ICON_SIZE, RIM, WHITE, 0.035)
    out["alpha_back"] = checkerboard()
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(target, exist_ok=True)
    images = {**frames(), **icons()}
    for name, img in sorted(images.items()):
        img.save(os.path.join(target, name + ".png"), optimize=True)
    print(f"{len(images)} images written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
