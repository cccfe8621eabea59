#!/usr/bin/env python3
"""Checks that unit conversions and settings reads go through their one home.

Usage: check_homes.py <source root>

Unit factors and constants (feet, nautical miles, knots, the standard pressure) live in
foundation/geo/units.h, the places of the units in the user's choices and the conversion tables in
foundation/geo/UnitConverter.h; settings are read with the typed getters of
foundation/settings/iniSection.h, the touch sizes' shares of the screen in
foundation/base/ScreenSizes.cpp. A figure written out again elsewhere drifts from its home (one
file had 0.514444444, another 1852 / 3600), and a value parsed by hand from IniFile::get reads a
missing key differently from its neighbours. Product code, tools, fuzz targets and benchmarks are
checked; tests may write figures out, since they check the homes themselves.
"""
import os
import re
import sys

from check_layering import report

SKIPPED_DIRS = {".git", "build", "tests", "node_modules"}
UNIT_HOMES = {"foundation/geo/units.h", "foundation/geo/UnitConverter.h", "foundation/geo/UnitConverter.cpp"}
SETTINGS_HOME = "foundation/settings/"

# A literal not preceded or followed by another digit, letter or decimal point.
def literal(pattern):
    return re.compile(r"(?<![\w.])" + pattern + r"(?![\w.])")


UNIT_LITERALS = [
    (literal(r"0\.3048\d*"), "units::METRES_PER_FOOT"),
    (literal(r"3\.2808\d*"), "a division by units::METRES_PER_FOOT"),
    (literal(r"1852(?:\.0*)?"), "units::METRES_PER_NAUTICAL_MILE"),
    (literal(r"0\.5144\d*"), "units::METRES_PER_SECOND_PER_KNOT"),
    (literal(r"1013\.25"), "units::STANDARD_PRESSURE_HECTOPASCAL"),
    (literal(r"29\.92\d*"), "units::STANDARD_PRESSURE_INCHES_OF_MERCURY"),
    (literal(r"0\.02953\d*"), "units::INCHES_OF_MERCURY_PER_HECTOPASCAL"),
    (literal(r"33\.86\d*"), "a division by units::INCHES_OF_MERCURY_PER_HECTOPASCAL"),
    (literal(r"1\.9438\d*"), "units::perMetrePerSecond(units::KNOTS)"),
    (literal(r"0\.00508\d*"), "units::metresPerSecondPer(units::FEET_PER_MINUTE)"),
    (literal(r"6076\.\d*"), "the length table of UnitConverter.h"),
]
SIZES_HOME = "foundation/base/ScreenSizes.cpp"
SIZE_LITERALS = [
    (literal(r"0\.04941\d*"), "ScreenSizes::of(width, height).buttonHeight"),
    (literal(r"0\.12649\d*"), "ScreenSizes::of(width, height).buttonWidth"),
    (literal(r"0\.37947\d*"), "ScreenSizes::of(width, height).dialogWidth"),
]
UNIT_INDEXES = [
    re.compile(r"\bdefaultUnits\s*\["),
    re.compile(r"\b(?:length|speed|pressure|temperature)Factors\s*(?:\[[^\]]*\]\s*)?\[\s*\d"),
]
UNIT_INDEX_ADVICE = ("read the user's unit with units::lengthUnitOf or units::pressureUnitOf and name units with "
                     "units::FEET, units::NAUTICAL_MILES, units::INCHES_OF_MERCURY ... (UnitConverter.h); "
                     "convert with units::metresPer / units::perMetre or the tables indexed by those names")
# A conversion of text to a number, or a comparison with "0" or "1", applied to what a get() returned.
CONVERSIONS = re.compile(r"\b(?:convertStringTo\s*<[^>]*>|std::ato[fil]|ato[fil]|std::strto\w+|strto\w+|"
                         r"std::sto(?:i|l|ll|ul|ull|f|d|ld)|std::istringstream\s+\w+|std::from_chars|"
                         r"leading(?:Number|Integer|Decimal|Int|Unsigned|Signed)\s*(?:<[^>]*>)?)\s*\(")
READ = re.compile(r"(?:\.|->)\s*get\s*\(|\bgetFromIniSection\s*\(")
# A name given what get() returned: a text (`const std::string& text = ini.get(...)`) or a function
# returning it (`const auto value = [ini](const char* key) { return ini->get(...); }`).
HELD_READ = re.compile(r"\b(\w+)\s*=\s*(?:\[[^\]]*\]\s*\([^)]*\)[^{;]*\{\s*return\s+)?"
                       r"[\w:]+(?:\([^()]*\))?\s*(?:\.|->)\s*get\s*\(")
FUNCTION_END = re.compile(r"\n}")
FLAG_COMPARISON = re.compile(r"(?:\.|->)\s*get\s*\([^;{}]*?\)\s*[!=]=\s*\"[01]\"")
SETTINGS_ADVICE = ("read the setting with getFromIniSection<T>(ini, section, key, default) (iniSection.h), which "
                   "parses numbers and bools the one way and gives the default for a missing key; a counter the "
                   "program keeps, read as far as its digits go: getCounterFromIni<T>(ini, section, key)")


COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL)


def blank(match, keep_strings):
    text = match.group(0)
    if text[0] in "\"'":
        return text if keep_strings else text[0] * 2
    return "\n" * text.count("\n")


def without_comments_and_strings(text):
    """The text with comments blanked and string contents emptied, line breaks kept."""
    return COMMENT_OR_STRING.sub(lambda m: blank(m, False), text)


def without_comments(text):
    """Comments blanked, strings kept (the "0"/"1" comparisons need them)."""
    return COMMENT_OR_STRING.sub(lambda m: blank(m, True), text)


def argument_text(code, open_paren):
    """The text between a call's parentheses, or a block's braces when `open_paren` is at a brace."""
    opening = code[open_paren]
    closing = ")" if opening == "(" else "}"
    depth = 0
    for j in range(open_paren, len(code)):
        if code[j] == opening:
            depth += 1
        elif code[j] == closing:
            depth -= 1
            if depth == 0:
                return code[open_paren + 1:j]
    return code[open_paren + 1:]


def line_of(code, offset):
    return code.count("\n", 0, offset) + 1


def figure_errors(path, code, literals, kind, home_header):
    """Each figure of the literals written out in the code, with the name of its home to use."""
    errors = []
    for number, line in enumerate(code.split("\n"), 1):
        for pattern, home in literals:
            for match in pattern.finditer(line):
                errors.append(f"{path}:{number}: {kind} figure {match.group(0)} written out: use {home} "
                              f"from {home_header}")
    return errors


def unit_errors(path, code):
    errors = figure_errors(path, code, UNIT_LITERALS, "unit", "units.h (foundation/geo)")
    for number, line in enumerate(code.split("\n"), 1):
        if any(pattern.search(line) for pattern in UNIT_INDEXES):
            errors.append(f"{path}:{number}: unit chosen by a bare index: {UNIT_INDEX_ADVICE}")
    return errors


def held_reads(code):
    """Each name holding what a get() returned, with the end of the function it is held in."""
    for match in HELD_READ.finditer(code):
        end = FUNCTION_END.search(code, match.end())
        yield re.compile(r"\b" + re.escape(match.group(1)) + r"\b"), match.end(), end.start() if end else len(code)


def parses_a_read(code, conversion, held):
    argument = argument_text(code, conversion.end() - 1)
    if READ.search(argument):
        return True
    return any(start <= conversion.start() < end and name.search(argument) for name, start, end in held)


def settings_errors(path, code, code_with_strings):
    errors = []
    held = list(held_reads(code))
    for match in CONVERSIONS.finditer(code):
        if parses_a_read(code, match, held):
            errors.append(f"{path}:{line_of(code, match.start())}: setting parsed by hand: {SETTINGS_ADVICE}")
    for match in FLAG_COMPARISON.finditer(code_with_strings):
        errors.append(f"{path}:{line_of(code_with_strings, match.start())}: flag compared as text: {SETTINGS_ADVICE}")
    return errors


def errors_of(relative, text):
    """What the file at the path (relative to the source root) does outside the homes."""
    code = without_comments_and_strings(text)
    errors = [] if relative in UNIT_HOMES else unit_errors(relative, code)
    if relative != SIZES_HOME:
        errors += figure_errors(relative, code, SIZE_LITERALS, "screen size", "ScreenSizes.h (foundation/base)")
    if not relative.startswith(SETTINGS_HOME):
        errors += settings_errors(relative, code, without_comments(text))
    return errors


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), path


NOT_PRODUCT = ("tests/", "fuzz/", "bench/", "tools/")


def product_texts(root):
    """(relative path, text) of every product source: the trees of tests, fuzzing, benchmarks and tools left out."""
    for relative, path in sources(root):
        if relative.startswith(NOT_PRODUCT):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            yield relative, f.read()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    errors, files = [], 0
    for relative, path in sources(root):
        files += 1
        with open(path, encoding="utf-8", errors="replace") as f:
            errors += errors_of(relative, f.read())
    return report(errors, f"{files} files convert units, size screens and read settings only through their homes")


if __name__ == "__main__":
    sys.exit(main())
