"""Few files take the whole page control.

`IPageControl` joins the roles of the pages (paging, the panel shown alone, the details page, the
drawing along a panel's edges) with those a taker may hold alone: `IPanelPages` (what the pages are:
the page area, the main menu), `IPageFrame` (a frame drawn by a modal loop), `IPanelReload` (the
reload of the stored layout); the events to every panel and the hiding of their GUI are not in it
(`IPanelEvents`, `IPanelDisplay`, the broadcast's). A product file that names `IPageControl` (its
header included) takes it; their number is held at TAKERS, which may only fall: one more fails, and
so does one fewer until the figure is lowered, so that a taker moved to a narrow role stays there.
"""
import re

from _trees import case_failures
from check_homes import product_texts, without_comments_and_strings

TAKERS = 21
NAMES = re.compile(r"\bIPageControl\b")
INCLUDES = re.compile(r'^\s*#\s*include\s+"IPageControl\.h"', re.MULTILINE)


def takes(text):
    return bool(NAMES.search(without_comments_and_strings(text)) or INCLUDES.search(text))


def takers(root):
    return [relative for relative, text in product_texts(root) if takes(text)]


def errors(root, limit=TAKERS):
    found = takers(root)
    if len(found) > limit:
        return [f"{len(found)} product files take IPageControl, more than {limit}: give the new taker the narrow "
                f"role it uses (IPanelPages, IPageFrame, IPanelReload, IPanelEvents, IPanelDisplay): "
                + ", ".join(found)]
    if len(found) < limit:
        return [f"{len(found)} product files take IPageControl now: lower TAKERS from {limit} to {len(found)}"]
    return []


TAKER = "#include \"IPageControl.h\"\nvoid show(IPageControl* pages);\n"
NARROW = "#include \"IPageFrame.h\"\nvoid draw(IPageFrame* frame);\n"

CASES = [
    # (what it shows, files, expected number of errors) with a limit of 1
    ("one taker", {"map2d/A.cpp": TAKER, "menu/B.cpp": NARROW}, 0),
    ("one taker more", {"map2d/A.cpp": TAKER, "menu/B.cpp": TAKER}, 1),
    ("a taker moved to a narrow role, the figure not lowered", {"map2d/A.cpp": NARROW}, 1),
    ("the header included alone", {"map2d/A.cpp": TAKER, "menu/B.cpp": "#include \"IPageControl.h\"\n"}, 1),
    ("named in a comment and a string only",
     {"map2d/A.cpp": TAKER, "menu/B.cpp": "// not an IPageControl\nconst char* n = \"IPageControl\";\n"}, 0),
    ("tests, fuzz targets, benchmarks and tools do not count",
     {"map2d/A.cpp": TAKER, "tests/menu/T.cpp": TAKER, "fuzz/F.cpp": TAKER, "bench/B.cpp": TAKER,
      "tools/T.cpp": TAKER}, 0),
]


def cases():
    return case_failures(errors, CASES, 1)
