"""The sensor unit's libraries stay small enough to read: every library folder under sensorunit/
(a folder with a CMakeLists.txt, sensorunit/ itself included) holds at most 60 files, its internal/
folder counted with it, and has a README.md that names its entry point ("Entry point: `Class`"), the
class a caller starts from. A product that outgrows its folder is split, not left to sprawl."""
import os
import re
import tempfile

TOP = "sensorunit"
MAX_FILES = 60
ENTRY_POINT = re.compile(r"^Entry point: .*`[A-Za-z_][A-Za-z0-9_]*`", re.MULTILINE)


def library_folders(root):
    """The folders under sensorunit/ that build a library, relative to root."""
    for directory, subdirectories, files in os.walk(os.path.join(root, TOP)):
        subdirectories.sort()
        if "CMakeLists.txt" in files:
            yield os.path.relpath(directory, root)


def file_count(directory):
    count = 0
    for folder in (directory, os.path.join(directory, "internal")):
        if os.path.isdir(folder):
            count += sum(1 for name in os.listdir(folder) if os.path.isfile(os.path.join(folder, name)))
    return count


def names_entry_point(readme):
    if not os.path.isfile(readme):
        return False
    with open(readme, encoding="utf-8") as f:
        return ENTRY_POINT.search(f.read()) is not None


def errors(root):
    found = []
    for folder in library_folders(root):
        directory = os.path.join(root, folder)
        count = file_count(directory)
        if count > MAX_FILES:
            found.append(f"{folder}/ holds {count} files, more than {MAX_FILES}: split it by product")
        if not names_entry_point(os.path.join(directory, "README.md")):
            found.append(f"{folder}/README.md is missing or names no entry point (\"Entry point: `Class`\")")
    return found


def make_tree(root, folders):
    """folders maps a folder under sensorunit/ ("" for sensorunit/ itself, "usb/internal" for a
    library's private headers) to (file count, README text or None, whether it is a library); a
    library has a CMakeLists.txt among its files."""
    for folder, (count, readme, library) in folders.items():
        directory = os.path.join(root, TOP, folder)
        os.makedirs(directory, exist_ok=True)
        names = (["CMakeLists.txt"] if library else []) + (["README.md"] if readme is not None else [])
        for name in names:
            with open(os.path.join(directory, name), "w", encoding="utf-8") as f:
                f.write(readme if name == "README.md" else "")
        for index in range(count - len(names)):
            open(os.path.join(directory, f"File{index}.h"), "w").close()


def cases():
    good = "# `x/`\n\nEntry point: `RTLSDRSensorFactory`, which makes the sensor.\n"
    base = ("", (10, good, True))
    table = [
        # (what, folders, how many errors)
        ("folders of 60 files each pass", [("", (60, good, True)), ("radio", (60, good, True))], 0),
        ("a sub-folder of 61 files fails", [base, ("radio", (61, good, True))], 1),
        ("sensorunit/ itself is held to it", [("", (61, good, True))], 1),
        ("a library's internal/ files count with it", [base, ("usb", (58, good, True)), ("usb/internal", (3, None, False))], 1),
        ("a folder that is not a library is not counted", [base, ("fixtures", (70, None, False))], 0),
        ("a README without an entry point fails", [base, ("usb", (5, "# `usb/`\n\nThe link.\n", True))], 1),
        ("a library without a README fails", [base, ("flarm", (5, None, True))], 1),
    ]
    failures = []
    for what, folders, expected in table:
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, dict(folders))
            found = errors(root)
        if len(found) != expected:
            failures.append(f"{what}: expected {expected} errors, got {found}")
    return failures
