#!/usr/bin/python3
"""Draws the icons of the sensor profile chooser into media/: one pictogram per ready-made profile
and the gear the chooser shows for a profile without one.

The chooser sits on a dark window, so the icons are the skin's white glyphs with a dark rim, drawn
with the skin generator's shapes and renderer so that both look alike.

Usage: generate_profile_icons.py [output directory]   (default: media/ beside tools/)
"""

import math
import os
import sys

# Importing the skin generator must not leave compiled files in the source tree.
sys.dont_write_bytecode = True
from generate_skin_images import ICON_SIZE, RIM, WHITE, gear, render  # noqa: E402


def device_sensors(g):
    # The device's own attitude: a tablet whose screen shows a tilted horizon and the aircraft
    # symbol, with the home button below the screen.
    g.box(0.2, 0.08, 0.8, 0.92, radius=0.09)
    g.box(0.28, 0.16, 0.72, 0.76, radius=0.02, cut=True)
    g.disc(0.5, 0.84, 0.035, cut=True)
    a = math.radians(-16)
    dx, dy = 0.22 * math.cos(a), 0.22 * math.sin(a)
    g.poly([(0.5 - dx, 0.5 - dy), (0.5 + dx, 0.5 + dy), (0.72, 0.76), (0.28, 0.76)])
    g.line([(0.34, 0.36), (0.44, 0.36), (0.5, 0.42), (0.56, 0.36), (0.66, 0.36)], 0.05)


def satellite(g):
    # Body turned by 45 degrees, a panel on either side and the signal towards the ground.
    def turned(x, y):
        c = math.sqrt(0.5)
        return (0.56 + (x - y) * c, 0.44 + (x + y) * c)
    g.poly([turned(-0.1, -0.1), turned(0.1, -0.1), turned(0.1, 0.1), turned(-0.1, 0.1)])
    for sign in (-1, 1):
        g.line([turned(sign * 0.1, 0.0), turned(sign * 0.16, 0.0)], 0.05)
        g.poly([turned(sign * 0.16, -0.1), turned(sign * 0.4, -0.1),
                turned(sign * 0.4, 0.1), turned(sign * 0.16, 0.1)])
        g.line([turned(sign * 0.28, -0.1), turned(sign * 0.28, 0.1)], 0.03, cut=True)
    for r in (0.16, 0.28):
        g.arc(0.22, 0.78, r, -75, -15, 0.06)


def position_pin(g):
    # A map pin over the spot it marks: the simulated position.
    g.box(0.22, 0.78, 0.78, 0.92, radius=0.07)
    g.box(0.3, 0.82, 0.7, 0.88, radius=0.03, cut=True)
    g.disc(0.5, 0.34, 0.25)
    g.poly([(0.28, 0.46), (0.72, 0.46), (0.5, 0.85)])
    g.disc(0.5, 0.34, 0.1, cut=True)


def receiver_box(g):
    # A small receiver box with its antenna, sending to the device.
    g.box(0.12, 0.5, 0.62, 0.88, radius=0.06)
    g.disc(0.24, 0.62, 0.04, cut=True)
    g.line([(0.5, 0.5), (0.5, 0.16)], 0.06)
    g.disc(0.5, 0.14, 0.05)
    for r in (0.16, 0.28):
        g.arc(0.5, 0.14, r, -40, 40, 0.06)


def radio_mast(g):
    # A receiver on a mast with waves to both sides: a data link such as traffic and weather.
    g.poly([(0.5, 0.34), (0.66, 0.9), (0.34, 0.9)])
    g.poly([(0.5, 0.52), (0.57, 0.82), (0.43, 0.82)], cut=True)
    g.disc(0.5, 0.3, 0.08)
    for r in (0.2, 0.33):
        g.arc(0.5, 0.3, r, -45, 45, 0.065)
        g.arc(0.5, 0.3, r, 135, 225, 0.065)


def combination(g):
    # Two pieces fitted together: sources combined into one set-up.
    g.box(0.08, 0.22, 0.92, 0.78, radius=0.05)
    cx, r = 0.57, 0.11
    half = math.degrees(math.acos((0.5 - cx) / r))
    reach = math.sqrt(r * r - (0.5 - cx) ** 2)
    g.line([(0.5, 0.18), (0.5, 0.5 - reach)], 0.045, cut=True)
    g.arc(cx, 0.5, r, -half, half, 0.045, cut=True)
    g.line([(0.5, 0.5 + reach), (0.5, 0.82)], 0.045, cut=True)


def gamepad(g):
    g.box(0.08, 0.3, 0.92, 0.66, radius=0.16)
    g.disc(0.26, 0.66, 0.16)
    g.disc(0.74, 0.66, 0.16)
    g.line([(0.18, 0.48), (0.36, 0.48)], 0.07, cut=True)
    g.line([(0.27, 0.39), (0.27, 0.57)], 0.07, cut=True)
    g.disc(0.66, 0.52, 0.05, cut=True)
    g.disc(0.76, 0.42, 0.05, cut=True)


def autopilot_yoke(g):
    # The control yoke: the box steers the aircraft.
    g.line([(0.16, 0.2), (0.16, 0.44), (0.84, 0.44), (0.84, 0.2)], 0.12)
    g.line([(0.5, 0.44), (0.5, 0.9)], 0.11)
    g.disc(0.5, 0.44, 0.12)
    g.disc(0.5, 0.44, 0.045, cut=True)


def box_with_horizon(g, x0, y0, x1, y1):
    """A sensor box whose face shows an attitude ball: dark sky over light ground."""
    g.box(x0, y0, x1, y1, radius=0.07)
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, min(x1 - x0, y1 - y0) * 0.34
    g.disc(cx, cy, r, cut=True)
    ground = r - 0.05
    a = math.radians(-14)
    g.poly([(cx + ground * math.cos(a + math.pi * k / 12), cy + ground * math.sin(a + math.pi * k / 12))
            for k in range(13)])


def pitot_box(g):
    # A box with a pitot tube: air data besides attitude.
    box_with_horizon(g, 0.08, 0.36, 0.7, 0.88)
    g.line([(0.7, 0.62), (0.8, 0.62), (0.8, 0.22), (0.94, 0.22)], 0.07)


def tethered_box(g):
    # A box on a cable with a plug: connected to the device by wire.
    box_with_horizon(g, 0.14, 0.08, 0.86, 0.6)
    g.line([(0.5, 0.6), (0.5, 0.68), (0.3, 0.74), (0.3, 0.8)], 0.06)
    g.box(0.2, 0.78, 0.4, 0.94, radius=0.03)
    g.line([(0.26, 0.9), (0.34, 0.9)], 0.03, cut=True)


def antenna_box(g):
    # A box with two antennas: satellite, traffic and approach signals in one unit.
    box_with_horizon(g, 0.08, 0.36, 0.92, 0.9)
    for x in (0.24, 0.76):
        g.line([(x, 0.36), (x, 0.12)], 0.06)
        g.disc(x, 0.1, 0.05)


def traffic(g):
    # An aircraft seen from above inside the rings of who sees it.
    g.ring(0.5, 0.5, 0.42, 0.06)
    g.ring(0.5, 0.5, 0.3, 0.04)
    g.line([(0.5, 0.26), (0.5, 0.74)], 0.08)
    g.poly([(0.5, 0.4), (0.76, 0.52), (0.76, 0.57), (0.5, 0.52), (0.24, 0.57), (0.24, 0.52)])
    g.poly([(0.5, 0.66), (0.6, 0.72), (0.6, 0.75), (0.4, 0.75), (0.4, 0.72)])


def solar_propeller(g):
    # A propeller turned by the sun's power.
    for k in range(8):
        a = math.radians(k * 45)
        g.line([(0.72 + 0.15 * math.cos(a), 0.26 + 0.15 * math.sin(a)),
                (0.72 + 0.22 * math.cos(a), 0.26 + 0.22 * math.sin(a))], 0.045)
    g.disc(0.72, 0.26, 0.1)
    blade = [(0.0, -0.06), (0.2, -0.1), (0.4, -0.07), (0.44, 0.0), (0.4, 0.04), (0.2, 0.07),
             (0.0, 0.06)]
    for angle in (-150, 30):
        a = math.radians(angle)
        c, s = math.cos(a), math.sin(a)
        g.poly([(0.42 + x * c - y * s, 0.62 + x * s + y * c) for x, y in blade])
    g.disc(0.42, 0.62, 0.09)
    g.disc(0.42, 0.62, 0.03, cut=True)


def program_icon(g):
    # The program's own mark, as on its loading page: a swept wing over a horizon arc.
    g.arc(0.5, 0.5, 0.4, 200, 340, 0.07)
    g.poly([(0.1, 0.6), (0.5, 0.4), (0.92, 0.52), (0.5, 0.52)])
    g.line([(0.5, 0.52), (0.5, 0.8)], 0.06)


def icons():
    shapes = {
        "gear": gear, "posSimIcon": position_pin, "tabletIcon": device_sensors,
        "gnssIcon": satellite, "extIcon": receiver_box, "gdl90Icon": radio_mast,
        "combinationIcon": combination, "gamepadIcon": gamepad, "flyboxIcon": autopilot_yoke,
        "levilIcon": pitot_box, "talosIcon": tethered_box, "brimolithIcon": antenna_box,
        "pilotAwareIcon": traffic, "elektrasolar": solar_propeller, "icon": program_icon,
    }
    return {name: render(shape, ICON_SIZE, WHITE, RIM) for name, shape in shapes.items()}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "media")
    os.makedirs(target, exist_ok=True)
    images = icons()
    for name, img in sorted(images.items()):
        img.save(os.path.join(target, name + ".png"), optimize=True)
    print(f"{len(images)} images written to {os.path.normpath(target)}")


if __name__ == "__main__":
    main()
