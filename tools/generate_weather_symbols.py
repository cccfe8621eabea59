#!/usr/bin/python3
"""Draws the map's station weather symbols into media/: the sky (sun, moon and the clouds of few,
scattered, broken and overcast), fog, light and heavy rain, snow, lightning, and the wind barbs
wind0 to wind50 with windAny for stronger winds, whose speed the map writes beside it.

The map lays the images of one station over each other in the same square, so each keeps to its own
part of it: the sun or moon at the upper right behind the cloud, the cloud across the upper half,
fog, rain, snow and lightning side by side in a row under the cloud; below that the map writes the
ceiling. Rain and snow are white glyphs because the map tints them red when they freeze; every
image carries the skin's dark rim so that it stands out on light and dark charts alike. The barbs
stand upright with the station at the middle of their bottom edge, feathers on the right of the
staff's far end; the map turns them into the wind. Drawn four times larger and scaled down, as the
skin's images are.

Usage: generate_weather_symbols.py [output directory]   (default: media/ beside tools/)
"""

import math
import os
import sys

# Importing the other generators must not leave compiled files in the source tree.
sys.dont_write_bytecode = True
from generate_chart_symbols import Picture, write_images  # noqa: E402
from generate_skin_images import RIM, WHITE  # noqa: E402

SIZE = 128
SUN = (255, 206, 48, 255)
MOON = (226, 232, 246, 255)
CLOUD = (236, 240, 246, 255)
# The uncovered part of a cloud: dark enough that the cover reads at a glance, translucent over the map.
OPEN_SKY = (40, 52, 70, 150)
FOG = (214, 220, 228, 255)
BOLT = (255, 220, 40, 255)
BARB_WIDTH, BARB_HEIGHT = 64, 128
RIM_WIDTH = 0.03


def sky(shape, colour):
    return Picture(SIZE).paint(shape, colour, RIM, RIM_WIDTH).done()


# ---------------------------------------------------------------------------------------------
# Sun, moon and clouds.

def sun_shape(g):
    g.disc(0.79, 0.21, 0.11)
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        g.line([(0.79 + 0.15 * math.cos(a), 0.21 + 0.15 * math.sin(a)),
                (0.79 + 0.19 * math.cos(a), 0.21 + 0.19 * math.sin(a))], 0.04)


def moon_shape(g):
    g.disc(0.78, 0.22, 0.15)
    g.disc(0.85, 0.16, 0.12, cut=True)


def cloud_shape(g):
    # Three puffs on a flat base, across the upper half of the square.
    g.disc(0.34, 0.38, 0.15)
    g.disc(0.52, 0.3, 0.19)
    g.disc(0.7, 0.4, 0.13)
    g.box(0.2, 0.36, 0.82, 0.54, radius=0.09)


def cloud(cover):
    """The cloud with the covered part (of four eighths steps, from the left) filled."""
    p = Picture(SIZE)
    p.paint(cloud_shape, OPEN_SKY, RIM, RIM_WIDTH)
    if cover >= 1:
        p.paint(cloud_shape, CLOUD)
        return p.done()
    right = 0.19 + (0.83 - 0.19) * cover

    def covered(g):
        cloud_shape(g)
        g.box(right, 0, 1, 1, cut=True)

    p.paint(covered, CLOUD)
    return p.done()


# ---------------------------------------------------------------------------------------------
# The row under the cloud: fog, rain, snow, lightning, left to right.

def fog_shape(g):
    for y in (0.62, 0.7, 0.78):
        g.line([(0.05, y), (0.3, y)], 0.045)


def rain_shape(drops):
    def shape(g):
        for k in range(drops):
            x = 0.34 + 0.2 * k / max(1, drops - 1)
            y = 0.62 + (0.06 if k % 2 else 0)
            g.line([(x + 0.03, y), (x - 0.01, y + 0.11)], 0.04)
    return shape


def snow_shape(g):
    for cx, cy in ((0.6, 0.65), (0.69, 0.75)):
        for k in range(3):
            a = math.radians(k * 60 + 90)
            dx, dy = 0.045 * math.cos(a), 0.045 * math.sin(a)
            g.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], 0.025)


def lightning_shape(g):
    g.poly([(0.83, 0.56), (0.93, 0.56), (0.88, 0.66), (0.94, 0.66), (0.8, 0.84), (0.84, 0.7), (0.78, 0.7)])


# ---------------------------------------------------------------------------------------------
# Wind barbs: the staff up from the station, half barbs of 5 kt, barbs of 10 kt and pennants of 50.

STAFF_X = 0.5
FEATHER = 0.4   # reach of a barb to the right of the staff, in widths
STEP = 0.075    # spacing of feathers along the staff, in heights


def barb(knots):
    """The barb of a speed; None draws the barb of speeds beyond the table: an open pennant."""

    def shape(g):
        # Unit coordinates of the larger side (the height); the width is centred.
        def p(x, y):
            return ((0.5 - BARB_WIDTH / BARB_HEIGHT / 2) + x * BARB_WIDTH / BARB_HEIGHT, y)

        top = 0.04
        g.line([p(STAFF_X, 1), p(STAFF_X, top)], 0.035)
        y = top
        if knots is None:
            g.line([p(STAFF_X, y), p(STAFF_X + FEATHER, y + STEP), p(STAFF_X, y + 2 * STEP)], 0.03)
            return
        rest = knots
        while rest >= 50:
            g.poly([p(STAFF_X, y), p(STAFF_X + FEATHER, y), p(STAFF_X, y + 1.3 * STEP)])
            y += 1.6 * STEP
            rest -= 50
        while rest >= 10:
            g.line([p(STAFF_X, y + STEP), p(STAFF_X + FEATHER, y)], 0.03)
            y += STEP
            rest -= 10
        if rest >= 5:
            # A lone half barb sits a step in from the end, so that it is not read as a full one.
            if y == top:
                y += STEP
            g.line([p(STAFF_X, y + STEP), p(STAFF_X + FEATHER / 2, y + STEP / 2)], 0.03)

    return Picture(BARB_WIDTH, BARB_HEIGHT).paint(shape, WHITE, RIM, 0.022).done()


def symbols():
    images = {
        "sun": sky(sun_shape, SUN),
        "moon": sky(moon_shape, MOON),
        "few": cloud(0.25),
        "scattered": cloud(0.5),
        "broken": cloud(0.75),
        "overcast": cloud(1),
        "fog": sky(fog_shape, FOG),
        "light_rain": sky(rain_shape(2), WHITE),
        "heavy_rain": sky(rain_shape(4), WHITE),
        "snow": sky(snow_shape, WHITE),
        "lightning": sky(lightning_shape, BOLT),
        "windAny": barb(None),
    }
    for knots in (0, 5, 10, 15, 20, 25, 30, 35, 40, 50):
        images[f"wind{knots}"] = barb(knots)
    return images


def main():
    write_images(symbols())


if __name__ == "__main__":
    main()
