#!/usr/bin/python3
"""Draws the images of the video panel into media/:

- novideo.png: laid over a silent stream (its last frame stays visible under the dark veil): a
  camera crossed out in the middle of a 4:3 picture;
- videoPreview.jpg: the layout editor's preview of a video panel, a camera's view of a horizon.

Drawn four times larger and scaled down, as the skin's images are.

Usage: generate_video_images.py [output directory]   (default: media/ beside tools/)
"""

import os
import sys

sys.dont_write_bytecode = True
from PIL import Image, ImageDraw  # noqa: E402
from generate_skin_images import SUPER, WHITE, scaled_down, vertical_gradient  # noqa: E402

CROSS_RED = (220, 40, 40, 255)


def camera(draw, w, h, colour):
    # A body with a lens and a hood on the right, centred in the picture.
    s = SUPER
    cx, cy = w / 2, h / 2
    draw.rounded_rectangle(((cx - 0.2 * w) * s, (cy - 0.13 * h) * s, (cx + 0.08 * w) * s, (cy + 0.13 * h) * s),
                           radius=0.03 * w * s, fill=colour)
    draw.polygon([((cx + 0.1 * w) * s, (cy - 0.04 * h) * s), ((cx + 0.2 * w) * s, (cy - 0.12 * h) * s),
                  ((cx + 0.2 * w) * s, (cy + 0.12 * h) * s), ((cx + 0.1 * w) * s, (cy + 0.04 * h) * s)], fill=colour)


def no_video():
    w, h = 256, 192
    s = SUPER
    img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 150))
    draw = ImageDraw.Draw(img)
    camera(draw, w, h, WHITE)
    draw.line([(0.28 * w * s, 0.78 * h * s), (0.72 * w * s, 0.22 * h * s)], fill=CROSS_RED, width=int(0.035 * w * s))
    return scaled_down(img, (w, h))


def preview():
    w, h = 128, 96
    s = SUPER
    img = vertical_gradient((w, h), (40, 90, 170, 255), (150, 190, 230, 255))
    draw = ImageDraw.Draw(img)
    draw.polygon([(0, 58 * s), (40 * s, 52 * s), (80 * s, 56 * s), (128 * s, 50 * s), (128 * s, 96 * s), (0, 96 * s)],
                 fill=(90, 120, 60, 255))
    draw.rectangle((30 * s, 70 * s, 98 * s, 76 * s), fill=(70, 70, 70, 255))
    # The camera's frame marks in the corners.
    for x0, y0, dx, dy in ((4, 4, 1, 1), (124, 4, -1, 1), (4, 92, 1, -1), (124, 92, -1, -1)):
        draw.line([(x0 * s, y0 * s), ((x0 + 12 * dx) * s, y0 * s)], fill=WHITE, width=2 * s)
        draw.line([(x0 * s, y0 * s), (x0 * s, (y0 + 12 * dy) * s)], fill=WHITE, width=2 * s)
    return scaled_down(img, (w, h)).convert("RGB")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "media")
    no_video().save(os.path.join(out, "novideo.png"))
    preview().save(os.path.join(out, "videoPreview.jpg"), quality=90)


if __name__ == "__main__":
    main()
