"""The screen is held only by the modal runner and the main loop.

Outside their homes no code loops on the device (`device->run()`) or on the system step
(`yieldAndUpdate()`), calls the system step, or begins a frame of its own: a screen that holds the
program is a modal content on the runner (widgets/runModal.h), a page a job draws from inside its
work passes through runModalPass, and a blocking step's notice is showState's one frame.
"""
import os
import re

from _trees import errors_in_tree
from check_homes import argument_text, without_comments_and_strings

SOURCE = re.compile(r"\.(h|cpp)$")
SKIPPED = ("tests/", "bench/", "fuzz/", "tools/", "build/", ".git/")
# The runner, the main loop and the system step's own seams.
HOMES = (
    "widgets/runModal.cpp",
    "widgets/guiUtilities.cpp",
    "app/program/",
    "foundation/",
    "sensors/ui/ContextScreenHost.cpp",
    "sensors/ui/hostedModalLoop.cpp",
)
STEP_CALL = re.compile(r"(->|\.)\s*yieldAndUpdate\s*\(")
DEVICE_RUN = re.compile(r"->\s*run\s*\(\s*\)")
FRAME = re.compile(r"\bbeginScene\s*\(")
LOOP = re.compile(r"\b(for|while)\s*\(")


def closing(text, start):
    """The index after the bracket that closes the one at start."""
    return min(len(text), start + len(argument_text(text, start)) + 2)


def loops(text):
    """Each loop's head and body, as (line, text)."""
    for found in LOOP.finditer(text):
        head_end = closing(text, found.end() - 1)
        rest = text[head_end:]
        body_start = head_end + len(rest) - len(rest.lstrip())
        if text.startswith("{", body_start):
            end = closing(text, body_start)
        else:
            end = text.find(";", body_start) + 1 or len(text)
        yield text.count("\n", 0, found.start()) + 1, text[found.start():end]


def file_errors(path, text):
    text = without_comments_and_strings(text)
    messages = []
    for pattern, what in ((STEP_CALL, "calls the system step"), (FRAME, "begins a frame")):
        for found in pattern.finditer(text):
            line = text.count("\n", 0, found.start()) + 1
            messages.append(f"{path}:{line} {what} outside the modal runner")
    for line, loop in loops(text):
        if DEVICE_RUN.search(loop) or STEP_CALL.search(loop):
            messages.append(f"{path}:{line} loops on the device outside the modal runner")
    return messages


def errors(root):
    messages = []
    for path, dirs, files in os.walk(root):
        relative = os.path.relpath(path, root).replace(os.sep, "/")
        relative = "" if relative == "." else relative + "/"
        dirs[:] = sorted(d for d in dirs if not (relative + d + "/").startswith(SKIPPED))
        for name in sorted(files):
            source = relative + name
            if not SOURCE.search(name) or source.startswith(HOMES):
                continue
            with open(os.path.join(path, name), encoding="utf-8", errors="replace") as f:
                messages += file_errors(source, f.read())
    return messages


def cases():
    table = [
        ("a countdown on the device", "void f() {\n  for (int i = 0; i < 25; ++i) {\n    delay(40);\n"
                                      "    if (device) device->run();\n  }\n}\n", 1),
        ("a wait in the condition", "void f() { while (device->run() && !done) delay(1); }\n", 1),
        ("a loop on the step without braces", "void f() { while (!done) context->yieldAndUpdate(); }\n", 2),
        ("a stray step", "void f() { context->yieldAndUpdate(); showState(device, L\"Please wait...\"); }\n", 1),
        ("a frame of its own", "void f() { irrcompat::beginScene(driver, black); draw(); driver->endScene(); }\n", 1),
        ("one run to keep the window answering", "void f() { if (device) device->run(); }\n", 0),
        ("a loop that only draws", "void f() { for (auto* e : list) e->draw(); }\n", 0),
        ("a run in a comment or a text", "// while (device->run()) {}\nconst char* t = \"beginScene(\";\n", 0),
        ("the runner's seam", "loop.systemStep = [host] { return host->yieldAndUpdate(); };\n", 1),
    ]
    failures = []
    for what, text, expected in table:
        found = file_errors("menu/Screen.cpp", text)
        if len(found) != expected:
            failures.append(f"{what}: {len(found)} found, {expected} expected: {found}")
    looping = "void f() { while (!done) device->run(); }\n"
    found = errors_in_tree(errors, {path: looping for path in ("widgets/runModal.cpp", "menu/Screen.cpp",
                                                                "tests/menu/ScreenTest.cpp")})
    if [message.split(":")[0] for message in found] != ["menu/Screen.cpp"]:
        failures.append(f"only code outside the runner's homes and the tests is held to it: {found}")
    return failures
