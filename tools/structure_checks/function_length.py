"""No product function is longer than MAX_LINES lines.

A function that runs over a screen mixes several steps; it reads better as a table or as the named
steps it is made of. Counted: from the first line of the signature to the closing brace, blank and
comment lines included; a lambda counts with the function that holds it. Member functions defined
in a class body count like the others. A table that initialises data is no function, and the
tests, fuzz targets, benchmarks and tools are not product.
"""
import re

from _trees import case_failures
from check_homes import line_of, product_texts, without_comments_and_strings

MAX_LINES = 80
PREPROCESSOR = re.compile(r"^[ \t]*#.*$", re.MULTILINE)
# Blocks that hold declarations, not statements: their functions are looked for inside.
SCOPE = re.compile(r"^(?:template\s*<[^{]*>\s*)?(?:class|struct|union|namespace|extern)\b")
ACCESS = re.compile(r"^(?:(?:public|private|protected)\s*:\s*)+")


def closing_brace(code, opening):
    depth = 0
    for index in range(opening, len(code)):
        if code[index] == "{":
            depth += 1
        elif code[index] == "}":
            depth -= 1
            if depth == 0:
                return index
    return len(code) - 1


def next_character(code, index, end):
    while index < end and code[index].isspace():
        index += 1
    return code[index] if index < end else ""


def functions(code, begin=0, end=None):
    """(signature, first line, last line) of each function body in code[begin:end], a block of declarations."""
    end = len(code) if end is None else end
    found = []
    start, parentheses, index = begin, 0, begin
    while index < end:
        character = code[index]
        if character == "(":
            parentheses += 1
        elif character == ")":
            parentheses -= 1
        elif character in ";}" and parentheses == 0:
            start = index + 1
        elif character == "{":
            close = closing_brace(code, index)
            header = ACCESS.sub("", code[start:index].strip())
            if parentheses > 0 or next_character(code, close + 1, end) in (",", "{"):
                pass  # a braced argument, or a member's braced initialiser before the body
            elif SCOPE.match(header):
                found += functions(code, index + 1, close)
                start = close + 1
            elif "(" in header and not header.endswith("="):
                first = line_of(code, start + code[start:index].index(header[:1]))
                found.append((re.sub(r"\s+", " ", header), first, line_of(code, close)))
                start = close + 1
            else:
                start = close + 1  # an enum or data
            index = close
        index += 1
    return found


def errors(root):
    found = []
    for relative, text in product_texts(root):
        code = PREPROCESSOR.sub("", without_comments_and_strings(text))
        for signature, first, last in functions(code):
            if last - first + 1 > MAX_LINES:
                found.append(f"{relative}:{first}: {signature[:100]} has {last - first + 1} lines (at most "
                             f"{MAX_LINES}); make it table-driven or split it into its steps")
    return found


def body(lines):
    return "".join(f"  step({i});\n" for i in range(lines - 2))


CASES = [
    # (what it shows, files, how many errors)
    ("a function of the limit's length", {"map2d/A.cpp": "void A::f() {\n" + body(80) + "}\n"}, 0),
    ("a function one line longer", {"map2d/A.cpp": "int x;\nvoid A::f(int a,\n         int b) {\n" + body(80) + "}\n"}, 1),
    ("a long member function in a class body",
     {"map2d/A.h": "namespace n {\nclass A {\n public:\n  void f() const {\n" + body(81) + "  }\n};\n}\n"}, 1),
    ("a long function in an anonymous namespace", {"map2d/A.cpp": "namespace {\nint f() {\n" + body(81) + "}\n}\n"}, 1),
    ("a constructor with braced initialisers",
     {"map2d/A.cpp": "A::A() : a{1}, b{2} {\n" + body(80) + "}\nvoid A::g() {\n}\n"}, 0),
    ("a lambda counts with its function",
     {"map2d/A.cpp": "void f() {\n  auto g = [] {\n" + body(42) + "  };\n" + body(42) + "}\n"}, 1),
    ("a long table", {"map2d/A.cpp": "const Row rows[] = {\n" + "  {f(1), 2},\n" * 90 + "};\n"}, 0),
    ("a long class of short functions",
     {"map2d/A.h": "class A {\n" + "".join(f"  int f{i}() {{ return {i}; }}\n" for i in range(90)) + "};\n"}, 0),
    ("braces in comments and strings",
     {"map2d/A.cpp": "void f() {\n  // }\n  g(\"}\");\n" + body(78) + "}\n/* { */\nvoid h() {\n}\n"}, 0),
    ("an enum and a braced argument",
     {"map2d/A.cpp": "enum class E {\n" + "  A,\n" * 90 + "};\nconst X x = make({1, 2});\nvoid f() {\n}\n"}, 0),
    ("the trees that are not product",
     {"fuzz/F.cpp": "void f() {\n" + body(90) + "}\n", "bench/B.cpp": "void f() {\n" + body(90) + "}\n",
      "tests/map2d/T.cpp": "void f() {\n" + body(90) + "}\n"}, 0),
]


def cases():
    return case_failures(errors, CASES)
