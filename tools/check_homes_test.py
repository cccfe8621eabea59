#!/usr/bin/env python3
"""Cases of check_homes.py: what it must report, and what it must let pass."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_homes  # noqa: E402

# (path, source text, the kind of report expected on which line; None for none)
CASES = [
    ("map2d/A.cpp", "double a = x * 0.3048;", ("unit figure 0.3048", 1)),
    ("map2d/A.cpp", "double b =\n  1852.0 * y;", ("unit figure 1852.0", 2)),
    ("fusion/A.h", "double p = 1013.25;", ("unit figure 1013.25", 1)),
    ("bench/A.cpp", "v / 0.514444444", ("unit figure 0.514444444", 1)),
    ("map2d/A.cpp", "u->defaultUnits[units::DISTANCE] == 3", ("bare index", 1)),
    ("map2d/A.cpp", "UnitConverter::lengthFactors[unit][3]", ("bare index", 1)),
    ("map2d/A.cpp", "int n = convertStringTo<int>(\n  ini.get(\"\", \"n\"));", ("parsed by hand", 1)),
    ("panels/A.cpp", "long g = std::strtol(c->get(s, k).c_str(), nullptr, 10);", ("parsed by hand", 1)),
    ("navdb/A.cpp", "if (marker.get(\"\", \"dirty\") == \"1\") {}", ("flag compared as text", 1)),
    ("fusion/A.cpp", "constexpr double K = 1.9438444924406046;", ("unit figure 1.9438444924406046", 1)),
    ("sensors/A.cpp", "double v = x * 0.00508;", ("unit figure 0.00508", 1)),
    ("sensors/A.cpp", "double r = p / 29.9213;", ("unit figure 29.9213", 1)),
    ("app/A.cpp", "int side = std::lround(unit * 0.049410625);", ("screen size figure 0.049410625", 1)),
    ("menu/A.cpp", "const int w =\n  0.37947 * unit;", ("screen size figure 0.37947", 2)),
    ("aircraft/A.cpp", "bool h = leadingInteger(file.get(s, \"isHeli\")) != 0;", ("parsed by hand", 1)),
    ("updates/A.cpp", "n = static_cast<unsigned>(leadingUnsigned(ini.get(\"\", \"askAmount\")));",
     ("parsed by hand", 1)),
    ("updates/A.cpp", "const auto text = [&](const char* key) { return ini.get(id, key); };\n"
     "count = leadingUnsigned(text(\"startCount\"));", ("parsed by hand", 2)),
    # A get() held in a text or in a function returning it, then parsed further on in that function.
    ("menu/A.cpp", "int n(const IniFile& f) {\n  const std::string& text = f.get(\"\", \"k\");\n"
     "  return std::strtol(text.c_str(), nullptr, 10);\n}", ("parsed by hand", 3)),
    ("navdb/A.cpp", "const auto value = [ini](const char* k) -> const std::string& { return ini->get(s, k); };\n"
     "int f = convertStringTo<int>(value(\"Freq\"));", ("parsed by hand", 2)),
    # Comments, strings, other numbers, named units, typed getters and the homes themselves pass.
    ("map2d/A.cpp", "// 0.3048 m per foot\nconst char* s = \"1013.25\";", None),
    ("sensors/A.cpp", "int id = 31852; double v = 1.852; double w = 10.3048;", None),
    ("map2d/A.cpp", "UnitConverter::lengthFactors[unit][units::NAUTICAL_MILES]", None),
    ("map2d/A.cpp", "int n = getFromIniSection(ini, \"\", \"n\", 0);", None),
    ("updates/A.cpp", "unsigned n = getCounterFromIni<unsigned>(ini, \"\", \"askAmount\");", None),
    ("map2d/A.cpp", "int n = convertStringTo<int>(words[2]);", None),
    # A name held in one function is not the parameter of the same name in the next.
    ("menu/A.cpp", "void a(const IniFile& f) {\n  const std::string& text = f.get(\"\", \"k\");\n}\n"
     "int b(const std::string& text) { return convertStringTo<int>(text); }", None),
    ("app/A.cpp", "bool full = config.get(\"\", \"fullscreen\") == \"yes\";", None),
    ("foundation/geo/units.h", "constexpr double METRES_PER_FOOT = 0.3048;", None),
    ("foundation/base/ScreenSizes.cpp", "constexpr double BUTTON_WIDTH_FACTOR = 0.12649;", None),
    ("foundation/settings/iniSection.h", "return convertStringTo<T>(ini.get(s, k));", None),
]


def main():
    failures = 0
    for path, text, expected in CASES:
        errors = check_homes.errors_of(path, text)
        if expected is None:
            ok = not errors
        else:
            kind, line = expected
            ok = len(errors) == 1 and kind in errors[0] and errors[0].startswith(f"{path}:{line}:")
        if not ok:
            failures += 1
            print(f"{path}: {text!r}: expected {expected}, got {errors}")
    print(f"{len(CASES) - failures} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
