#!/usr/bin/env python3
"""Cases of check_readme_layout.py: what it must report, and what it must let pass."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_readme_layout  # noqa: E402

CMAKE = "set(VANTREL_FOLDERS\n    gfx sensors/ui\n    video)\n"
TREE = {"gfx", "sensors/ui", "video", "tools", "video/README.md"}
TABLE = ("# Top\n\n## Layout\n\n| folder | what it holds |\n| --- | --- |\n"
         "| `gfx/` | drawing |\n| `sensors/ui/`, `video/` | screens (details: `video/README.md`) |\n"
         "| `tests/<folder>/` | tests |\n| `tools/` | tools |\n\n## Next\n\n| `gone/` | not in the table |\n")

# (what the README or the folders are, the README, the tree, the reports expected)
CASES = [
    ("in step", TABLE, TREE, []),
    ("a library without its row", TABLE.replace("`sensors/ui/`, ", ""), TREE,
     ["README.md: the library folder `sensors/ui/` has no row in the layout table"]),
    ("a row of a folder that went", TABLE, TREE - {"tools"},
     ["README.md: the layout table names `tools/`, which does not exist"]),
    ("details that are not there", TABLE, TREE - {"video/README.md"},
     ["README.md: the layout table points to video/README.md, which does not exist"]),
    ("no table", "# Top\n", TREE, ["README.md: no table under \"## Layout\""]),
]


def main():
    failures = 0
    for name, readme, tree, expected in CASES:
        found = check_readme_layout.check(CMAKE, readme, lambda path, tree=tree: path in tree)
        if found != expected:
            failures += 1
            print("%s: expected %s, found %s" % (name, expected, found))
    print("%d of %d cases as expected" % (len(CASES) - failures, len(CASES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
