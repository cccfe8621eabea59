#!/usr/bin/python3
"""Makes the preference dialog's preview pictures media/screen<N>.png from the program's own
screenshots: the program test (ProgramRun.ThePreferencesSetTheProfileAndTheChartStyleOfTheMaps)
confirms each flying profile in each chart style over the default page and keeps the screen as
program-preferences-<style>-<profile>.png in its artefacts. Each preview is the moving map of one
of them (the right half of the page, above the menu bar), scaled down and reduced to a palette.

The dialog names its pictures by style (rows) and profile (columns); both IFR profiles show the
same one, made from the low IFR screenshot.

Usage: make_preference_previews.py [artefact directory] [output directory]
       (defaults: build/test/artefacts/ and media/ beside tools/)
"""

import os
import sys

from PIL import Image

# Style by profile 0 to 3, as the dialog's table names them (profile 4 shares profile 3's).
PREVIEWS = [
    ["screen3.png", "screen5.png", "screen6.png", "screen7.png"],
    ["screen8.png", "screen9.png", "screen10.png", "screen11.png"],
    ["screen12.png", "screen13.png", "screen14.png", "screen15.png"],
]
# The test's window, and where the default page has its moving map there (the bar is 47 high).
SCREEN = (1280, 720)
MAP = (640, 0, 1280, 673)
WIDTH = 480


def preview(screenshot):
    page = Image.open(screenshot).convert("RGB")
    if page.size != SCREEN:
        raise ValueError("%s is %dx%d, not %dx%d" % ((screenshot,) + page.size + SCREEN))
    page = page.crop(MAP)
    height = round(page.height * WIDTH / page.width)
    return page.resize((WIDTH, height), Image.LANCZOS).quantize(colors=256, method=Image.MEDIANCUT)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    artefacts = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "test", "artefacts")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "media")
    missing = []
    for style, names in enumerate(PREVIEWS):
        for profile, name in enumerate(names):
            screenshot = os.path.join(artefacts, "program-preferences-%d-%d.png" % (style, profile))
            if not os.path.exists(screenshot):
                missing.append(screenshot)
                continue
            preview(screenshot).save(os.path.join(out, name), optimize=True)
    if missing:
        sys.stderr.write("missing (run the program test first):\n  " + "\n  ".join(missing) + "\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
