#!/usr/bin/python3
"""Draws the figures of the help pages into media/doc/: sketches of the screens and of the flight
paths the pages explain, in the dark skin's colours, drawn four times larger and scaled down.

- helpViewer.png: the help window, its bar of back, forward and zoom buttons over a page.
- mapControls.png: the moving map with its menu button, north-up compass, zoom strip and aircraft.
- holding.png: a holding: the inbound course to the fix, the turns and the outbound leg.
- panelLayout.png: a page of panels in the layout editor, one panel selected with its corners.

Usage: generate_help_figures.py [output directory]   (default: media/doc/ beside tools/)
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

SUPER = 4
SIZE = (480, 270)
BACKGROUND = (18, 24, 32, 255)
PANE = (34, 44, 58, 255)
RIM = (90, 110, 130, 255)
TEXT = (230, 236, 242, 255)
ACCENT = (0, 190, 230, 255)
MAGENTA = (214, 0, 220, 255)
YELLOW = (250, 210, 40, 255)
GROUND = (92, 120, 70, 255)
WATER = (40, 80, 130, 255)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def canvas():
    img = Image.new("RGBA", (SIZE[0] * SUPER, SIZE[1] * SUPER), BACKGROUND)
    return img, ImageDraw.Draw(img)


def s(*values):
    """Figure pixels to drawing pixels."""
    return tuple(v * SUPER for v in values)


def label(draw, x, y, text, size=14, fill=TEXT, anchor="mm"):
    draw.text(s(x, y), text, font=ImageFont.truetype(FONT, size * SUPER), fill=fill, anchor=anchor)


def button(draw, box, text, size=16):
    draw.rounded_rectangle(s(*box), radius=6 * SUPER, fill=PANE, outline=RIM, width=2 * SUPER)
    label(draw, (box[0] + box[2]) / 2, (box[1] + box[3]) / 2, text, size)


def finished(img):
    return img.resize(SIZE, Image.LANCZOS)


def help_viewer():
    img, draw = canvas()
    w = SIZE[0] - 20
    gap = w // 20
    b = (w - 4 * gap) // 5
    for i, caption in enumerate(["<", ">", "+", "-", "1"]):
        left = 10 + i * (b + gap)
        button(draw, (left, 10, 10 + w if i == 4 else left + b, 44), caption)
    draw.rounded_rectangle(s(10, 54, 10 + w, 222), radius=4 * SUPER, fill=PANE)
    label(draw, SIZE[0] / 2, 74, "Vantrel manual", 18)
    draw.line(s(SIZE[0] / 2 - 70, 86, SIZE[0] / 2 + 70, 86), fill=TEXT, width=SUPER)
    for row in range(3):
        y = 102 + 14 * row
        draw.line(s(24, y, 10 + w - 14 - 60 * (row == 2), y), fill=RIM, width=3 * SUPER)
    for i, caption in enumerate(["Moving map", "Sensors"]):
        button(draw, (60 + i * 200, 160, 220 + i * 200, 196), caption)
    button(draw, (SIZE[0] / 2 - 50, 230, SIZE[0] / 2 + 50, 262), "Ok")
    return finished(img)


def aircraft(draw, x, y, size, fill=YELLOW):
    draw.polygon([s(x, y - size), s(x + size * 0.8, y + size), s(x, y + size * 0.5), s(x - size * 0.8, y + size)],
                 fill=fill, outline=BACKGROUND)


def map_controls():
    img, draw = canvas()
    draw.rectangle(s(0, 0, *SIZE), fill=GROUND)
    draw.ellipse(s(300, 150, 520, 330), fill=WATER)
    draw.line(s(40, 230, 200, 40, 420, 20), fill=MAGENTA, width=4 * SUPER)
    aircraft(draw, 240, 150, 14)
    button(draw, (10, 10, 58, 50), "=")
    label(draw, 34, 64, "menu", 11)
    draw.ellipse(s(14, 196, 62, 244), fill=PANE, outline=RIM, width=2 * SUPER)
    draw.polygon([s(38, 200), s(44, 220), s(32, 220)], fill=(230, 60, 60, 255))
    label(draw, 38, 232, "N", 12)
    label(draw, 38, 186, "north up / track up", 11, anchor="lm")
    draw.rounded_rectangle(s(446, 20, 470, 250), radius=8 * SUPER, fill=PANE, outline=RIM, width=2 * SUPER)
    label(draw, 458, 34, "+", 18)
    label(draw, 458, 236, "-", 18)
    label(draw, 438, 135, "zoom", 11, anchor="rm")
    return finished(img)


def holding():
    """Standard right turns: flying east to the fix, the pattern lies to its south."""
    img, draw = canvas()
    fix = (330, 90)
    r = 50
    left, right = fix[0] - 180, fix[0]
    top, bottom = fix[1], fix[1] + 2 * r
    draw.arc(s(right - r, top, right + r, bottom), -90, 90, fill=ACCENT, width=4 * SUPER)
    draw.arc(s(left - r, top, left + r, bottom), 90, 270, fill=ACCENT, width=4 * SUPER)
    draw.line(s(left, top, right, top), fill=MAGENTA, width=4 * SUPER)
    draw.line(s(left, bottom, right, bottom), fill=ACCENT, width=4 * SUPER)
    draw.line(s(30, top, left, top), fill=MAGENTA, width=2 * SUPER)
    for x in (left + 60, right - 60):
        draw.polygon([s(x + 10, top), s(x - 4, top - 7), s(x - 4, top + 7)], fill=MAGENTA)
    draw.polygon([s(left + 80, bottom), s(left + 94, bottom - 7), s(left + 94, bottom + 7)], fill=ACCENT)
    draw.polygon([s(fix[0], fix[1] - 10), s(fix[0] + 10, fix[1]), s(fix[0], fix[1] + 10), s(fix[0] - 10, fix[1])],
                 fill=YELLOW)
    label(draw, fix[0] + 14, fix[1] - 18, "fix", 14, anchor="lm")
    label(draw, (left + right) / 2, top - 20, "inbound course", 14)
    label(draw, (left + right) / 2, bottom + 20, "outbound leg (leg length)", 14)
    label(draw, right + r + 8, fix[1] + r, "right turn", 14, anchor="lm")
    return finished(img)


def panel_layout():
    img, draw = canvas()
    panels = [(10, 10, 236, 200), (244, 10, 470, 120), (244, 128, 470, 200)]
    for box in panels:
        draw.rectangle(s(*box), fill=PANE, outline=RIM, width=2 * SUPER)
    label(draw, 123, 105, "Moving map", 16)
    label(draw, 357, 65, "Attitude", 16)
    label(draw, 357, 164, "Compass", 16)
    selected = panels[1]
    draw.rectangle(s(*selected), outline=ACCENT, width=3 * SUPER)
    for x in (selected[0], selected[2]):
        for y in (selected[1], selected[3]):
            draw.rectangle(s(x - 6, y - 6, x + 6, y + 6), fill=ACCENT)
    for i, caption in enumerate(["<", ">", "+", "-", "Edit", "New Page", "OK"]):
        button(draw, (10 + i * 66, 216, 70 + i * 66, 260), caption, 12)
    return finished(img)


FIGURES = {
    "helpViewer.png": help_viewer,
    "mapControls.png": map_controls,
    "holding.png": holding,
    "panelLayout.png": panel_layout,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "media", "doc")
    os.makedirs(out, exist_ok=True)
    for name, draw_figure in FIGURES.items():
        draw_figure().save(os.path.join(out, name), optimize=True)


if __name__ == "__main__":
    main()
