#!/usr/bin/python3
"""Writes foundation/geo/ThermocoupleTables.h: thermoelectric voltages (mV, three decimals) of the eight
standard thermocouple types every 10 degrees C, reference junction at 0 degrees C, evaluated from the
ITS-90 reference functions.

E = sum(c_i * t^i); type K above 0 degrees C adds a0 * exp(a1 * (t - a2)^2).
The script checks the entry counts and the sample values the conversion relies on before writing.

Usage: generate_thermocouple_tables.py [output file]   (default: foundation/geo/ThermocoupleTables.h beside tools/)
"""

import math
import os
import sys

# Per type: (upper end of the range in degrees C, coefficients c0..cn), in ascending ranges.
FUNCTIONS = {
    "B": [
        (630.615, [0, -2.46508183460e-04, 5.90404211710e-06, -1.32579316360e-09, 1.56682919010e-12,
                   -1.69445292400e-15, 6.29903470940e-19]),
        (1820, [-3.89381686210e+00, 2.85717474700e-02, -8.48851047850e-05, 1.57852801640e-07,
                -1.68353448640e-10, 1.11097940130e-13, -4.45154310330e-17, 9.89756408210e-21,
                -9.37913302890e-25]),
    ],
    "E": [
        (0, [0, 5.86655087080e-02, 4.54109771240e-05, -7.79980486860e-07, -2.58001608430e-08,
             -5.94525830570e-10, -9.32140586670e-12, -1.02876055340e-13, -8.03701236210e-16,
             -4.39794973910e-18, -1.64147763550e-20, -3.96736195160e-23, -5.58273287210e-26,
             -3.46578420130e-29]),
        (1000, [0, 5.86655087100e-02, 4.50322755820e-05, 2.89084072120e-08, -3.30568966520e-10,
                6.50244032700e-13, -1.91974955040e-16, -1.25366004970e-18, 2.14892175690e-21,
                -1.43880417820e-24, 3.59608994810e-28]),
    ],
    "J": [
        (760, [0, 5.03811878150e-02, 3.04758369300e-05, -8.56810657200e-08, 1.32281952950e-10,
               -1.70529583370e-13, 2.09480906970e-16, -1.25383953360e-19, 1.56317256970e-23]),
        (1200, [2.96456256810e+02, -1.49761277860e+00, 3.17871039240e-03, -3.18476867010e-06,
                1.57208190040e-09, -3.06913690560e-13]),
    ],
    "K": [
        (0, [0, 3.94501280250e-02, 2.36223735980e-05, -3.28589067840e-07, -4.99048287770e-09,
             -6.75090591730e-11, -5.74103274280e-13, -3.10888728940e-15, -1.04516093650e-17,
             -1.98892668780e-20, -1.63226974860e-23]),
        (1372, [-1.76004136860e-02, 3.89212049750e-02, 1.85587700320e-05, -9.94575928740e-08,
                3.18409457190e-10, -5.60728448890e-13, 5.60750590590e-16, -3.20207200030e-19,
                9.71511471520e-23, -1.21047212750e-26]),
    ],
    "N": [
        (0, [0, 2.61591059620e-02, 1.09574842280e-05, -9.38411115540e-08, -4.64120397590e-11,
             -2.63033577160e-12, -2.26534380030e-14, -7.60893007910e-17, -9.34196678350e-20]),
        (1300, [0, 2.59293946010e-02, 1.57101418800e-05, 4.38256272370e-08, -2.52611697940e-10,
                6.43118193390e-13, -1.00634715190e-15, 9.97453389920e-19, -6.08632456070e-22,
                2.08492293390e-25, -3.06821961510e-29]),
    ],
    "R": [
        (1064.18, [0, 5.28961729765e-03, 1.39166589782e-05, -2.38855693017e-08, 3.56916001063e-11,
                   -4.62347666298e-14, 5.00777441034e-17, -3.73105886191e-20, 1.57716482367e-23,
                   -2.81038625251e-27]),
        (1664.5, [2.95157925316e+00, -2.52061251332e-03, 1.59564501865e-05, -7.64085947576e-09,
                  2.05305291024e-12, -2.93359668173e-16]),
        (1768.1, [1.52232118209e+02, -2.68819888545e-01, 1.71280280471e-04, -3.45895706453e-08,
                  -9.34633971046e-15]),
    ],
    "S": [
        (1064.18, [0, 5.40313308631e-03, 1.25934289740e-05, -2.32477968689e-08, 3.22028823036e-11,
                   -3.31465196389e-14, 2.55744251786e-17, -1.25068871393e-20, 2.71443176145e-24]),
        (1664.5, [1.32900444085e+00, 3.34509311344e-03, 6.54805192818e-06, -1.64856259209e-09,
                  1.29989605174e-14]),
        (1768.1, [1.46628232636e+02, -2.58430516752e-01, 1.63693574641e-04, -3.30439046987e-08,
                  -9.43223690612e-15]),
    ],
    "T": [
        (0, [0, 3.87481063640e-02, 4.41944343470e-05, 1.18443231050e-07, 2.00329735540e-08,
             9.01380195590e-10, 2.26511565930e-11, 3.60711542050e-13, 3.84939398830e-15,
             2.82135219250e-17, 1.42515947790e-19, 4.87686622860e-22, 1.07955392700e-24,
             1.39450270620e-27, 7.97951539270e-31]),
        (400, [0, 3.87481063640e-02, 3.32922278800e-05, 2.06182434040e-07, -2.18822568460e-09,
               1.09968809280e-11, -3.08157587720e-14, 4.54791352900e-17, -2.75129016730e-20]),
    ],
}
K_EXPONENTIAL = (1.185976e-01, -1.183432e-04, 126.9686)

# Tabulated range per type, in the order of Thermocouple::Type.
RANGES = [("K", -270, 1370), ("B", 0, 1820), ("E", -270, 1000), ("J", -210, 1200),
          ("N", -270, 1300), ("R", -50, 1760), ("S", -50, 1760), ("T", -270, 400)]

EXPECTED_COUNTS = {"K": 165, "B": 183, "E": 128, "J": 142, "N": 158, "R": 182, "S": 182, "T": 68}
EXPECTED_SAMPLES = {
    "K": {-270: "-6.458", 100: "4.096", 1000: "41.276", 1370: "54.819"},
    "B": {10: "-0.002", 30: "-0.002", 40: "0.000", 100: "0.033", 1820: "13.820"},
    "E": {-270: "-9.835", 100: "6.319", 1000: "76.373"},
    "J": {-210: "-8.095", 100: "5.269", 1200: "69.553"},
    "N": {-270: "-4.345", 100: "2.774", 1300: "47.513"},
    "R": {-50: "-0.226", 100: "0.647", 1760: "21.003"},
    "S": {-50: "-0.236", 100: "0.646", 1760: "18.609"},
    "T": {-270: "-6.258", 100: "4.279", 400: "20.872"},
}


def voltage(kind, t):
    for upper, coefficients in FUNCTIONS[kind]:
        if t <= upper:
            break
    e = sum(c * t ** i for i, c in enumerate(coefficients))
    if kind == "K" and t > 0:
        a0, a1, a2 = K_EXPONENTIAL
        e += a0 * math.exp(a1 * (t - a2) ** 2)
    return e


def millivolts(kind, t):
    text = "%.3f" % voltage(kind, t)
    return "0.000" if text == "-0.000" else text


def table(kind, low, high):
    return [(t, millivolts(kind, t)) for t in range(low, high + 1, 10)]


def check(kind, rows):
    if len(rows) != EXPECTED_COUNTS[kind]:
        sys.exit("type %s: %d entries, expected %d" % (kind, len(rows), EXPECTED_COUNTS[kind]))
    values = dict(rows)
    for t, expected in EXPECTED_SAMPLES[kind].items():
        if values[t] != expected:
            sys.exit("type %s at %d: %s, expected %s" % (kind, t, values[t], expected))


def render(tables):
    lines = [
        "// Generated by tools/generate_thermocouple_tables.py from the ITS-90 reference functions. Do not edit.",
        "#ifndef VANTREL_THERMOCOUPLETABLES_H",
        "#define VANTREL_THERMOCOUPLETABLES_H",
        "",
        "#include <cstddef>",
        "",
        "namespace thermocouple_tables {",
        "",
        "// Temperature in degrees C and thermoelectric voltage in mV, reference junction at 0 degrees C.",
        "struct ReferencePoint {",
        "  double temperature;",
        "  double voltage;",
        "};",
        "",
    ]
    for kind, rows in tables:
        lines.append("constexpr ReferencePoint TYPE_%s[] = {" % kind)
        for i in range(0, len(rows), 6):
            chunk = ", ".join("{%d, %s}" % row for row in rows[i:i + 6])
            lines.append("    " + chunk + ",")
        lines.append("};")
        lines.append("")
    lines.append("// In the order of Thermocouple::Type.")
    lines.append("struct Table {")
    lines.append("  const ReferencePoint* points;")
    lines.append("  std::size_t count;")
    lines.append("};")
    lines.append("constexpr Table TABLES[] = {")
    for kind, _ in tables:
        lines.append("    {TYPE_%s, sizeof(TYPE_%s) / sizeof(TYPE_%s[0])}," % (kind, kind, kind))
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace thermocouple_tables")
    lines.append("")
    lines.append("#endif")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "foundation", "geo", "ThermocoupleTables.h")
    tables = []
    for kind, low, high in RANGES:
        rows = table(kind, low, high)
        check(kind, rows)
        tables.append((kind, rows))
    with open(output, "w") as out:
        out.write(render(tables))


if __name__ == "__main__":
    main()
