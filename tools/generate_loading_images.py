#!/usr/bin/python3
"""Draws the pictures of the loading page: the product logo (media/loading2.png: a white wing
over a horizon arc and the name, on transparency) and the background (media/photos/8.jpg: dusk
sky over a dark ridge line).

Usage: generate_loading_images.py [media directory]   (default: media/ beside tools/)
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
SUPER = 4


def logo():
    w, h = 1024, 320
    img = Image.new("RGBA", (w * SUPER, h * SUPER), (0, 0, 0, 0))
    g = ImageDraw.Draw(img)
    s = SUPER
    # Horizon arc and a swept wing above it.
    g.arc([40 * s, 40 * s, 280 * s, 280 * s], 200, 340, fill=(255, 255, 255, 255), width=14 * s)
    wing = [(60, 170), (160, 120), (270, 150), (160, 140)]
    g.polygon([(x * s, y * s) for x, y in wing], fill=(255, 255, 255, 255))
    g.line([(160 * s, 140 * s), (160 * s, 215 * s)], fill=(255, 255, 255, 255), width=10 * s)
    font = ImageFont.truetype(FONT, 150 * s)
    g.text((320 * s, 70 * s), "Vantrel", font=font, fill=(255, 255, 255, 255))
    # The page places the picture's centre; the drawing's own centre must be that centre.
    left, top, right, bottom = img.getchannel("A").getbbox()
    centred = Image.new("RGBA", img.size, (0, 0, 0, 0))
    centred.paste(img.crop((left, top, right, bottom)), ((img.width - (right - left)) // 2, (img.height - (bottom - top)) // 2))
    return centred.resize((w, h), Image.LANCZOS)


def background():
    w, h = 1280, 720
    img = Image.new("RGB", (w, h))
    px = img.load()
    for y in range(h):
        t = y / (h - 1)
        top, bottom = (30, 52, 78), (196, 120, 84)
        colour = tuple(int(a + (b - a) * t ** 1.6) for a, b in zip(top, bottom))
        for x in range(w):
            px[x, y] = colour
    g = ImageDraw.Draw(img)
    ridge = [(0, h)]
    for x in range(0, w + 16, 16):
        ridge.append((x, int(h * 0.78 - 40 * math.sin(x / 140.0) - 25 * math.sin(x / 47.0 + 1.3))))
    ridge.append((w, h))
    g.polygon(ridge, fill=(20, 26, 34))
    return img.filter(ImageFilter.GaussianBlur(1))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(os.path.join(target, "photos"), exist_ok=True)
    logo().save(os.path.join(target, "loading2.png"), optimize=True)
    background().save(os.path.join(target, "photos", "8.jpg"), quality=88)
    print(f"loading page pictures written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
