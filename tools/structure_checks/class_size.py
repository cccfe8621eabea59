"""No product class over MAX_METHODS member functions.

Every class or struct defined in a product source file (outside the test, fuzz, benchmark and tool
trees) declares at most MAX_METHODS member functions in its body (constructors, the destructor and
deleted ones counted; nested types are counted as classes of their own). The classes that were larger
when the rule came are listed in LARGER with their figure, which may only fall: a listed class that
grows fails, and so does one that shrank until its figure is lowered (or it is struck off once it
keeps to the rule), so that the room it gave up is not taken again.
"""
import os
import re
import subprocess

from _trees import case_failures
from check_homes import without_comments_and_strings
from function_length import closing_brace

MAX_METHODS = 60
NOT_PRODUCT = ("tests/", "fuzz/", "bench/", "tools/", "build/")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")

# The classes over MAX_METHODS when the rule came ("file: class" -> methods declared); split along
# their roles when next worked on, and lower the figure as they shrink.
LARGER = {
    "map2d/Map2D.h: Map2D": 84,
    "map3d/Map3D.h: Map3D": 80,
    "menu/Menu.h: Menu": 68,
    "panels/PanelSettingsConfigurator.h: PanelSettingsConfigurator": 69,
    "sensorunit/usb/USBSensorPrivate.h: USBSensorPrivate": 70,
}

CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?P<name>[A-Za-z_]\w*)\s*(?:final\s*)?"
                        r"(?::[^;{()]*)?\{")

FUNCTION_HEAD = re.compile(r"^[^=]*?[\w~]\s*\(")
OPERATOR = re.compile(r"\boperator\b")
NOT_A_MEMBER = re.compile(r"^\s*(?:using|typedef|friend|static_assert|enum|struct|class|union)\b")
ACCESS = re.compile(r"\b(?:public|protected|private)\s*:(?!:)")


def body_at(code, start):
    """The text from start to the brace that closes the block opened just before it."""
    return code[start:closing_brace(code, start - 1)]


def class_body(code, name):
    """The text between the braces of the class's definition, or None when the code defines none."""
    match = re.search(r"\b(?:class|struct)\s+" + re.escape(name) + r"\b[^;{()]*\{", code)
    return body_at(code, match.end()) if match else None


def classes(code):
    """(name, method count) of every class the code defines, nested ones included."""
    return [(match["name"], method_count(body_at(code, match.end()))) for match in CLASS_HEAD.finditer(code)]


def is_function(head):
    head = ACCESS.sub(" ", head)
    if NOT_A_MEMBER.match(head):
        return False
    if OPERATOR.search(head):
        return True
    while True:
        stripped = re.sub(r"<[^<>]*>", "", head)
        if stripped == head:
            break
        head = stripped
    return FUNCTION_HEAD.match(head) is not None


def has_initializer_list(head):
    """Whether a constructor's head goes on past its parameters into a member initializer list."""
    open_paren = head.find("(")
    depth = 0
    for index in range(open_paren, len(head)):
        depth += {"(": 1, ")": -1}.get(head[index], 0)
        if depth == 0:
            return re.search(r"(?<!:):(?!:)", head[index + 1:]) is not None
    return False


def skip_block(body, index):
    """The index just past the balanced braces that open at index."""
    depth = 0
    while index < len(body):
        depth += {"{": 1, "}": -1}.get(body[index], 0)
        index += 1
        if depth == 0:
            break
    return index


def function_body_start(body, index):
    """In a member initializer list from index, the brace that opens the constructor's body: the
    first top-level brace after a closing parenthesis or brace (a brace after a name initializes)."""
    parens = 0
    while index < len(body):
        char = body[index]
        if char == "(":
            parens += 1
        elif char == ")":
            parens -= 1
        elif char == "{" and parens == 0:
            before = body[:index].rstrip()
            if before.endswith((")", "}")):
                return index
            index = skip_block(body, index)
            continue
        index += 1
    return index


def method_count(body):
    count = 0
    head = ""
    parens = 0
    index = 0
    while index < len(body):
        char = body[index]
        if char == "(":
            parens += 1
        elif char == ")":
            parens -= 1
        elif char == "{" and parens == 0:
            if is_function(head):
                count += 1
                if has_initializer_list(head):
                    index = function_body_start(body, index)
                index = skip_block(body, index)
                head = ""
                continue
            index = skip_block(body, index)
            head += " {} "
            continue
        elif char == ";" and parens == 0:
            if is_function(head):
                count += 1
            head = ""
            index += 1
            continue
        head += char
        index += 1
    return count


def product_files(root):
    """The product sources: tracked ones in a git tree, else every file under root."""
    answer = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=False)
    top = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                         check=False)
    if answer.returncode == 0 and os.path.realpath(top.stdout.strip()) == os.path.realpath(root):
        files = [name for name in answer.stdout.decode("utf-8").split("\0") if name]
    else:
        files = [os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                 for folder, _, names in os.walk(root) for name in names]
    return sorted(name for name in files if name.endswith(SOURCE_SUFFIXES) and not name.startswith(NOT_PRODUCT))


def sizes(root):
    """{"file: class": methods} of every product class."""
    found = {}
    for path in product_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            code = without_comments_and_strings(f.read())
        for name, count in classes(code):
            key = f"{path}: {name}"
            found[key] = max(count, found.get(key, 0))
    return found


def errors(root, larger=None):
    larger = LARGER if larger is None else larger
    found = []
    counted = sizes(root)
    for key, count in sorted(counted.items()):
        allowed = larger.get(key, MAX_METHODS)
        if count > allowed:
            found.append(f"{key} declares {count} methods, more than {allowed}: split it along its roles")
        elif key in larger and count < allowed:
            found.append(f"{key} declares {count} methods, fewer than its listed {allowed}: "
                         + ("strike it off the list" if count <= MAX_METHODS else f"lower its figure to {count}"))
    for key in sorted(set(larger) - set(counted)):
        found.append(f"{key} is listed but no longer defined there: strike it off or move it with its class")
    return found


def header_of(methods, extra=""):
    lines = "".join(f"  void m{i}(int a) const;\n" for i in range(methods))
    return f"class Big final : public A, public B {{\n public:\n{extra}{lines}}};\n"


KINDS = (
    "  explicit Big(int a, Services s = Services()) : a(a), b{s} {}\n"
    "  ~Big() override;\n"
    "  Big(const Big&) = delete;\n"
    "  Big& operator=(const Big&) = delete;\n"
    "  int get() const { if (a) { return 1; } return 0; }\n"
    " private:\n"
    "  struct Inner { void notMine(); int x; };\n"
    "  enum Kind { ONE, TWO };\n"
    "  std::function<void(int)> callback;\n"
    "  std::map<int, std::pair<int, int>> table;\n"
    "  int a = f(3);\n"
    "  Point where{1, 2};\n"
    "  using Alias = std::vector<int>;\n"
)

LISTED = {"map2d/Map2D.h: Big": 70}

CASES = [
    # (what it shows, files, the list of larger classes, expected number of errors)
    ("sixty methods", {"panels/Big.h": header_of(60)}, {}, 0),
    ("sixty-one methods, in any folder of the product", {"weather/Big.h": header_of(61)}, {}, 1),
    # The five members of KINDS that are methods with 55 more make 60; one more makes 61.
    ("constructors, destructor, deleted and inline ones count; members and nested types do not",
     {"panels/Big.h": header_of(55, KINDS)}, {}, 0),
    ("the same with one method more", {"panels/Big.h": header_of(56, KINDS)}, {}, 1),
    ("comments and strings are not read",
     {"panels/Big.h": header_of(60, '  // void comment(int a);\n  const char* s = "f(1); g(2);";\n')}, {}, 0),
    ("a class defined in a source file counts too", {"sensorunit/usb/Unit.cpp": header_of(61)}, {}, 1),
    ("the test, fuzz, benchmark and tool trees are not the product",
     {"tests/panels/Big.h": header_of(61), "fuzz/Big.cpp": header_of(61), "bench/Big.h": header_of(61),
      "tools/x/Big.h": header_of(61)}, {}, 0),
    ("a listed class at its figure", {"map2d/Map2D.h": header_of(70)}, LISTED, 0),
    ("a listed class that grew", {"map2d/Map2D.h": header_of(71)}, LISTED, 1),
    ("a listed class that shrank and keeps its figure", {"map2d/Map2D.h": header_of(65)}, LISTED, 1),
    ("a listed class that is gone", {"map2d/Other.h": header_of(1)}, LISTED, 1),
]


def cases():
    failures = []
    for name, files, larger, expected in CASES:
        failures += case_failures(errors, [(name, files, expected)], larger)
    return failures
