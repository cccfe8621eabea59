#!/usr/bin/python3
"""Draws the moving map's images into media/: the own aircraft's symbols (aeroplane and helicopter),
the traffic symbol, the distance nose with its ticks, the frame of map labels, the preview picture of
the map panel, the terrain colour ramp and the uniform map tiles of water, land and ice.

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


def heli(g):
    # Seen from above, nose up: the rotor disc, the cabin, the tail boom and its rotor.
    g.ring(0.5, 0.37, 0.3, 0.05)
    g.box(0.39, 0.18, 0.61, 0.54, radius=0.11)
    g.box(0.47, 0.5, 0.53, 0.9, radius=0.03)
    g.box(0.36, 0.84, 0.64, 0.9, radius=0.03)


def heli_symbol():
    """The helicopter in the proportions the map draws it, 220 wide to 256 high: the square drawing
    cut to that width about its centre (the rotor disc and its rim fit inside)."""
    square = render(heli, 128, WHITE, RIM)
    width = round(128 * 220 / 256)
    left = (128 - width) // 2
    return square.crop((left, 0, left + width, 128))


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


def terrain_gradient():
    """The terrain colouring by height, low on the left to high on the right: green lowlands
    through ochre and brown to the grey and white of high ground."""
    stops = [(0.0, (46, 110, 52)), (0.25, (118, 150, 70)), (0.45, (196, 176, 98)), (0.65, (150, 100, 60)),
             (0.85, (170, 160, 150)), (1.0, (250, 250, 250))]
    width = 256
    img = Image.new("RGBA", (width, 4))
    for x in range(width):
        t = x / (width - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                f = (t - t0) / (t1 - t0)
                colour = tuple(round(a + (b - a) * f) for a, b in zip(c0, c1)) + (255,)
                break
        for y in range(4):
            img.putpixel((x, y), colour)
    return img


def uniform(colour):
    """A map tile of one colour, for areas that are all water, land or ice."""
    return Image.new("RGBA", (16, 16), colour + (255,))


def images():
    return {
        "plane": render(plane, 128, WHITE, RIM),
        "heli": heli_symbol(),
        "terrainGradient": terrain_gradient(),
        "osmWater": uniform((170, 211, 223)),
        "osmLand": uniform((242, 239, 233)),
        "osmIce": uniform((250, 252, 255)),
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
