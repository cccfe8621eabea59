"""The folder READMEs' lists "Not reached by the program" hold to the code.

A cheap reading of names and where they stand, without a second build (tools/list_unreached_code.py
links the program for the full answer):
- a function that the product defines out of line in a source file and that nothing names anywhere
  (product, tests, fuzz targets, benchmarks), but at its declaration and definition, is listed by
  name (`name` or `Class::name`), or by its class (`Class`), in a folder README's list; getters (`get…`,
  `is…`, `has…`) are the tests' seams and left out;
- a name listed there (in backticks; a reached name the reason mentions is written without them) is
  not called by the product outside the files of the names listed; a name that more than one class
  declares cannot be told apart by name alone and is not checked.
"""
import collections
import os
import re

from _trees import errors_in_tree
from check_homes import NOT_PRODUCT, without_comments_and_strings
from frame_step import source_files

HEADING = "## Not reached by the program"
LISTED = re.compile(r"`(?:\w+/)*([A-Za-z_]\w*(?:::~?[A-Za-z_]\w*)*)(?:\.h)?`")
TOKEN = re.compile(r"[A-Za-z_]\w*|[{};]")
NAMESPACE_HEAD = re.compile(r"\bnamespace\b|\bextern\b\s*$")
CLASS_HEAD = re.compile(r"\b(?:class|struct|union|enum)\b")
TEMPLATE_HEAD = re.compile(r"template\s*<[^{};]*?>")
QUALIFIERS = re.compile(r"(?:(?:[A-Za-z_]\w*|>)\s*::\s*~?\s*)*$")
QUALIFIER = re.compile(r"([A-Za-z_]\w*)\s*::\s*~?\s*$")
NOT_A_TYPE = {"return", "else", "case", "throw", "new", "delete", "not", "and", "or", "do"}
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "static_assert", "decltype", "alignof",
            "catch", "operator", "alignas", "noexcept", "throw", "__attribute__"}
GETTER = re.compile(r"(?:get|is|has)[A-Z_]")
PREPROCESSOR = re.compile(r"(?m)^[ \t]*#.*(?:\\\n.*)*$")


def _code(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return PREPROCESSOR.sub("", without_comments_and_strings(f.read()))


def _opens(head, in_body):
    """The kind of block a brace opens after the head: a namespace, a class or a body of statements."""
    head = TEMPLATE_HEAD.sub("", head)
    if in_body or "(" in head:
        return "body"
    if NAMESPACE_HEAD.search(head):
        return "namespace"
    return "class" if CLASS_HEAD.search(head) else "body"


def _declares(code, start):
    """Whether the name at start, followed by a parenthesis outside any body, is declared or defined
    there: a type or a declarator stands before its qualified name."""
    before = code[max(0, start - 200):start]
    before = before[:len(before) - len(QUALIFIERS.search(before).group())].rstrip()
    if not before or before[-1] in "*&>~":
        return True
    word = re.search(r"([A-Za-z_]\w*)$", before)
    return bool(word) and word.group(1) not in NOT_A_TYPE


def scan(code):
    """(uses, definitions): the names the code uses, and (class or "", name) of every function it
    declares or defines outside a body."""
    uses = collections.Counter()
    definitions = []
    kinds = []
    head_start = 0
    for match in TOKEN.finditer(code):
        token = match.group()
        if token == "{":
            kinds.append(_opens(code[head_start:match.start()], "body" in kinds))
            head_start = match.end()
        elif token in "};":
            if token == "}" and kinds:
                kinds.pop()
            head_start = match.end()
        elif "body" not in kinds and re.match(r"\s*\(", code[match.end():match.end() + 3]) \
                and _declares(code, match.start()):
            owner = QUALIFIER.search(code[max(0, match.start() - 100):match.start()])
            definitions.append((owner.group(1) if owner else "", token))
        else:
            uses[token] += 1
    return uses, definitions


def listed_names(root, paths):
    """{name as written in a list: the README that lists it}."""
    found = {}
    for path in paths:
        if os.path.basename(path) != "README.md" or path.startswith(NOT_PRODUCT):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        if HEADING not in text:
            continue
        section = text.split(HEADING, 1)[1].split("\n## ", 1)[0]
        for name in LISTED.findall(section):
            found[name] = path
    return found


def _readme_files(root):
    readmes = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [s for s in subfolders if not s.startswith(".") and s not in ("build", "node_modules")]
        if "README.md" in files:
            readmes.append(os.path.relpath(os.path.join(folder, "README.md"), root).replace(os.sep, "/"))
    return readmes


def errors(root):
    paths = source_files(root)
    uses = collections.Counter()
    product_uses = collections.defaultdict(set)
    defined = collections.defaultdict(set)
    owners = collections.defaultdict(set)
    for path in paths:
        path_uses, definitions = scan(_code(root, path))
        uses.update(path_uses)
        if path.startswith(NOT_PRODUCT):
            continue
        for name in path_uses:
            product_uses[name].add(path)
        for owner, name in definitions:
            if name not in KEYWORDS and not name.isupper():
                defined[name].add(path)
                owners[name].add(owner)
    listed = listed_names(root, _readme_files(root))
    whole = {name for name in listed if "::" not in name}
    found = []
    for name in sorted(defined):
        sources = sorted(p for p in defined[name] if not p.endswith((".h", ".hpp")))
        if uses[name] or not sources or GETTER.match(name):
            continue
        if name in whole or any(owner in whole or f"{owner}::{name}" in listed for owner in owners[name]):
            continue
        found.append(f"{sources[0]}: nothing calls {name}: remove it, or list it with its reason under "
                     f"'Not reached by the program' in its folder's README")
    own = set()
    for name in listed:
        parts = name.split("::")
        function = parts[-1]
        if len(owners[function] - {""}) <= 1:
            own |= defined.get(function, set())
        own |= {p for p in paths if os.path.splitext(os.path.basename(p))[0] in (function, parts[0])}
    for name, readme in sorted(listed.items()):
        function = name.split("::")[-1]
        if function not in defined or len(owners[function] - {""}) > 1:
            continue
        callers = sorted(product_uses[function] - own)
        if callers:
            found.append(f"{readme} lists {name} as not reached, but {callers[0]} calls it")
    return found


def _tree(readme_list, **sources):
    files = {path: text for path, text in sources.items()}
    files["tests/fusion/RunnerTest.cpp"] = "TEST(Runner, Runs) { Runner r; r.run(f); r.later(f); }\n"
    files["fusion/README.md"] = f"# fusion\n\n{HEADING}\n\n{readme_list}\n\n## Other\n\n`Filter::step`\n"
    return files


FILTER_H = "class Filter {\n public:\n  void step();\n  void spare();\n  int getCount() const;\n};\n"
FILTER_CPP = ("#include \"Filter.h\"\nvoid Filter::step() { if (x) {} }\nvoid Filter::spare() {}\n"
              "int Filter::getCount() const { return 1; }\n")
CALLER = "#include \"Filter.h\"\nvoid Runner::run(Filter& f) {\n  f.step();\n}\n"
SPARE_CALLER = "void Runner::later(Filter& f) { f.spare(); }\n"
TEST = "TEST(Filter, Spare) { Filter f; f.spare(); }\n"

CASES = [
    # (what it shows, files, expected number of errors)
    ("an unlisted function that nothing calls",
     _tree("Nothing.", **{"fusion/Filter.h": FILTER_H, "fusion/Filter.cpp": FILTER_CPP,
                          "fusion/Run.cpp": CALLER}), 1),
    ("the same, listed by name or by its class",
     _tree("`Filter::spare`, kept for later.", **{"fusion/Filter.h": FILTER_H, "fusion/Filter.cpp": FILTER_CPP,
                                                  "fusion/Run.cpp": CALLER}), 0),
    ("a class named only as another method's owner does not list its other methods",
     _tree("`Filter::getCount`", **{"fusion/Filter.h": FILTER_H, "fusion/Filter.cpp": FILTER_CPP,
                                "fusion/Run.cpp": CALLER}), 1),
    ("a test that calls it is a caller",
     _tree("Nothing.", **{"fusion/Filter.h": FILTER_H, "fusion/Filter.cpp": FILTER_CPP, "fusion/Run.cpp": CALLER,
                          "tests/fusion/FilterTest.cpp": TEST}), 0),
    ("a listed function that the product calls",
     _tree("`spare`", **{"fusion/Filter.h": FILTER_H, "fusion/Filter.cpp": FILTER_CPP, "fusion/Run.cpp": CALLER,
                         "fusion/Later.cpp": SPARE_CALLER}), 1),
    ("a listed function that only the tests call",
     _tree("`Filter::spare`", **{"fusion/Filter.h": FILTER_H, "fusion/Filter.cpp": FILTER_CPP,
                                 "fusion/Run.cpp": CALLER, "tests/fusion/FilterTest.cpp": TEST}), 0),
    ("a name outside the list's section counts for nothing",
     _tree("Nothing.", **{"fusion/Filter.h": FILTER_H.replace("spare", "step2"),
                          "fusion/Filter.cpp": FILTER_CPP.replace("spare", "step2").replace("if (x) {}", ""),
                          "fusion/Run.cpp": CALLER.replace("f.step();", "")}), 2),
    ("a call in a constructor's initializer list or a static's initializer is a call",
     _tree("Nothing.", **{"fusion/Table.cpp": "namespace {\nint make() { return 1; }\nint helper(int a) { return a; }\n"
                                             "const int table = make();\n}\n"
                                             "Table::Table() : value(helper(2)) {}\n"}), 0),
]


def cases():
    failures = []
    for name, files, expected in CASES:
        found = errors_in_tree(errors, files)
        if len(found) != expected:
            failures.append(f"{name}: {len(found)} errors instead of {expected}: {found}")
    return failures
