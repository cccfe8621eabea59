"""The panel manager, the sensor hub and the parts they were split into stay classes of one job
each: every class of the family (listed below with its header) declares at most MAX_METHODS member
functions in its body (constructors, the destructor and deleted ones counted; nested types are not
the class's own). A listed header that is gone, or no longer holds the class, fails too: a class
that moves is moved here with it.
"""
import os
import re

from _trees import case_failures
from check_homes import without_comments_and_strings

MAX_METHODS = 60

FAMILY = {
    "PanelManager": "panels/PanelManager.h",
    "MessageArea": "panels/MessageArea.h",
    "RenderTargetPool": "panels/RenderTargetPool.h",
    "SharedPanelSettings": "panels/SharedPanelSettings.h",
    "PanelBroadcast": "panels/PanelBroadcast.h",
    "PanelLayoutStore": "panels/PanelLayoutStore.h",
    "PanelForms": "panels/PanelForms.h",
    "InstrumentOverlays": "panels/InstrumentOverlays.h",
    "SensorManager": "sensors/SensorManager.h",
    "SensorDataFactories": "sensors/SensorDataFactories.h",
    "SensorForwarders": "sensors/SensorForwarders.h",
    "FlightValueDeriver": "sensors/FlightValueDeriver.h",
    "SensorPlayback": "sensors/SensorPlayback.h",
    "PushedSensorValues": "sensors/PushedSensorValues.h",
    "SensorAutopilotSource": "sensors/SensorAutopilotSource.h",
    "SensorConfigOverrides": "sensors/SensorConfigOverrides.h",
}

FUNCTION_HEAD = re.compile(r"^[^=]*?[\w~]\s*\(")
OPERATOR = re.compile(r"\boperator\b")
NOT_A_MEMBER = re.compile(r"^\s*(?:using|typedef|friend|static_assert|enum|struct|class|union)\b")
ACCESS = re.compile(r"\b(?:public|protected|private)\s*:(?!:)")


def class_body(code, name):
    """The text between the braces of the class's definition, or None when the code defines none."""
    match = re.search(r"\b(?:class|struct)\s+" + re.escape(name) + r"\b[^;{()]*\{", code)
    if not match:
        return None
    start = match.end()
    depth = 1
    for index in range(start, len(code)):
        if code[index] == "{":
            depth += 1
        elif code[index] == "}":
            depth -= 1
            if depth == 0:
                return code[start:index]
    return None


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


def errors(root, family=None):
    found = []
    for name, header in sorted((family or FAMILY).items()):
        path = os.path.join(root, header)
        if not os.path.isfile(path):
            found.append(f"{header} is gone: move {name} in the family list with its class")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            body = class_body(without_comments_and_strings(f.read()), name)
        if body is None:
            found.append(f"{header} holds no class {name}: move it in the family list with its class")
            continue
        count = method_count(body)
        if count > MAX_METHODS:
            found.append(f"{header}: {name} declares {count} methods, more than {MAX_METHODS}: "
                         "split it along its roles")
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

CASES = [
    # (what it shows, files, expected number of errors)
    ("sixty methods", {"panels/Big.h": header_of(60)}, 0),
    ("sixty-one methods", {"panels/Big.h": header_of(61)}, 1),
    # The five members of KINDS that are methods with 55 more make 60; one more makes 61.
    ("constructors, destructor, deleted and inline ones count; members and nested types do not",
     {"panels/Big.h": header_of(55, KINDS)}, 0),
    ("the same with one method more", {"panels/Big.h": header_of(56, KINDS)}, 1),
    ("comments and strings are not read",
     {"panels/Big.h": header_of(60, '  // void comment(int a);\n  const char* s = "f(1); g(2);";\n')}, 0),
    ("a header that is gone", {"panels/Other.h": header_of(1)}, 1),
    ("a header without the class", {"panels/Big.h": "class Big;\nclass Small {\n  void f();\n};\n"}, 1),
]


def cases():
    return case_failures(errors, CASES, {"Big": "panels/Big.h"})
