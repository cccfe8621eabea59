/*
 * Checks unit conversion through its public data: the factor and offset tables, the unit index
 * chosen for each quantity, and the texts naming those units. Factors are looked up as [to][from],
 * and the indexes in defaultUnits point into the same tables, so table order, labels and settings
 * texts must stay in step. Tests start from the aviation (true) or metric (false) preset, may read
 * settings over it, and compare the indexes.
 */
#include "IniFile.h"
#include "UnitConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

using namespace units;

namespace {

// Every table, as a flat view, to check them all the same way.
struct Table {
  const char* name;
  // Five-unit tables set this and leave small null; two-unit tables do the reverse, and factor()
  // picks by that.
  const double (*factors)[5];
  const double (*small)[2];
  unsigned int size;
};

// Arguments run as in the tables, target unit first: with the length table, factor(t, 0, 3) turns
// NM into m.
double factor(const Table& t, unsigned int to, unsigned int from) {
  return t.factors != nullptr ? t.factors[to][from] : t.small[to][from];
}

const Table TABLES[] = {
    {"length", UnitConverter::lengthFactors, nullptr, 5},
    {"speed", UnitConverter::speedFactors, nullptr, 5},
    {"pressure", nullptr, UnitConverter::pressureFactors, 2},
    {"temperature", nullptr, UnitConverter::temperatureFactors, 2},
};

}  // namespace

TEST(UnitConverter, DefaultChoices) {
  const UnitConverter aviation(true);
  // Indexes into the tables, in the order of the labels below: 3 is NM and 1 is ft among lengths,
  // 2 is knots among speeds.
  const uint32_t expectedAviation[6] = {3, 1, 2, 1, 0, 1};
  const UnitConverter metric(false);
  const uint32_t expectedMetric[6] = {2, 0, 3, 0, 1, 0};
  for (int q = 0; q < 6; ++q) {
    EXPECT_EQ(aviation.defaultUnits[q], expectedAviation[q]) << q;
    EXPECT_EQ(metric.defaultUnits[q], expectedMetric[q]) << q;
  }
  struct Label {
    Quantity quantity;
    const wchar_t* aviation;
    const wchar_t* metric;
  };
  const Label labels[] = {
      {DISTANCE, L"NM", L"km"},       {ALTITUDE, L"ft", L"m"},      {SPEED, L"kts", L"km/h"},
      {VERTICAL_SPEED, L"ft/min", L"m/s"}, {PRESSURE, L"Hg", L"mbar"}, {TEMPERATURE, L"\u00b0F", L"\u00b0C"},
  };
  for (const Label& l : labels) {
    EXPECT_EQ(aviation.getDefaultUnitLabel(l.quantity), l.aviation) << l.quantity;
    EXPECT_EQ(metric.getDefaultUnitLabel(l.quantity), l.metric) << l.quantity;
  }
  // Any other quantity takes the temperature label.
  EXPECT_EQ(aviation.getDefaultUnitLabel(static_cast<Quantity>(17)), L"\u00b0F");
}

TEST(UnitConverter, TablesAreConsistent) {
  // Typos in the tables show as factors that do not undo each other or do not chain; the stored
  // roundings differ by at most about 1e-5.
  for (const Table& t : TABLES) {
    SCOPED_TRACE(t.name);
    for (unsigned int i = 0; i < t.size; ++i) {
      EXPECT_EQ(factor(t, i, i), 1.0);
      for (unsigned int j = 0; j < t.size; ++j) {
        // There and back must give 1: for feet and metres 3.2808 * 0.3048 = 0.99998784, which is
        // 1.2e-5 off and inside the limit.
        EXPECT_NEAR(factor(t, i, j) * factor(t, j, i), 1.0, 2e-5) << i << " " << j;
        for (unsigned int k = 0; k < t.size; ++k) {
          const double chained = factor(t, i, j) * factor(t, j, k);
          // Dividing by the direct factor makes the limit relative, as the factors differ by
          // orders of magnitude.
          EXPECT_NEAR(chained / factor(t, i, k), 1.0, 3e-5) << i << " " << j << " " << k;
        }
      }
    }
  }
  // Well-known anchors.
  EXPECT_EQ(UnitConverter::lengthFactors[0][3], 1852.0);   // NM to m
  EXPECT_EQ(UnitConverter::speedFactors[3][2], 1.852);     // knots to km/h
  EXPECT_EQ(UnitConverter::speedFactors[1][4], 88.0);      // mph to ft/min
  EXPECT_EQ(UnitConverter::lengthFactors[1][0], 3.2808);   // the stored rounding, not 3.28084
}

TEST(UnitConverter, ConvertingValues) {
  // The offset is added after the factor: 100 Fahrenheit gives 55.56 - 17.78 = 37.78.
  const double celsius = 100 * UnitConverter::temperatureFactors[0][1] + UnitConverter::temperatureOffsets[0][1];
  EXPECT_NEAR(celsius, 37.78, 0.005);
  const double fahrenheit = 37 * UnitConverter::temperatureFactors[1][0] + UnitConverter::temperatureOffsets[1][0];
  EXPECT_NEAR(fahrenheit, 98.6, 1e-9);
  EXPECT_NEAR(-40 * UnitConverter::temperatureFactors[0][1] + UnitConverter::temperatureOffsets[0][1], -40, 1e-9);

  const double metres = 1000 * UnitConverter::lengthFactors[0][1];
  EXPECT_DOUBLE_EQ(metres, 304.8);
  // The way back uses the rounded 3.2808, so 1000 ft do not return exactly.
  EXPECT_NEAR(metres * UnitConverter::lengthFactors[1][0], 999.98784, 1e-9);
  EXPECT_NEAR(29.92 * UnitConverter::pressureFactors[1][0], 1013.2, 0.05);
}

TEST(UnitConverter, ReadingChoicesFromSettings) {
  IniFile ini;
  ini.setFromString("[units]\nDISTANCE = km\nALTITUDE = m\nSPEED = mph\nVERTICAL_SPEED = m/s\n"
                    "PRESSURE = mbar\nTEMPERATURE = Celcius\n");
  // Starting from aviation, {3, 1, 2, 1, 0, 1}, all six indexes have to change to match.
  UnitConverter converter(true);
  converter.readDefaultUnitsFromIni(&ini, "units");
  const uint32_t expected[6] = {2, 0, 4, 0, 1, 0};
  for (int q = 0; q < 6; ++q) EXPECT_EQ(converter.defaultUnits[q], expected[q]) << q;
  EXPECT_EQ(converter.getDefaultUnitLabel(ALTITUDE), L"m");
  EXPECT_EQ(UnitConverter::lengthFactors[converter.defaultUnits[ALTITUDE]][1], 0.3048);  // shown from feet
}

TEST(UnitConverter, UnknownOrMissingChoicesKeepTheirUnit) {
  IniFile ini;
  // Matching is exact: case, abbreviation and the trailing blank all count. Starting from metric,
  // a text taken by mistake would show, since NM, ft, knots and Fahrenheit are 3, 1, 2 and 1
  // against 2, 0, 3 and 0.
  ini.setFromString("[units]\nDISTANCE = nm\nALTITUDE = feet\nSPEED = KNOTS\nTEMPERATURE = Fahrenheit \n"
                    "[other]\nPRESSURE = mbar\n");
  UnitConverter converter(false);
  converter.readDefaultUnitsFromIni(&ini, "units");
  converter.readDefaultUnitsFromIni(&ini, "missing");
  converter.readDefaultUnitsFromIni(nullptr, "units");
  const UnitConverter metric(false);
  for (int q = 0; q < 6; ++q) EXPECT_EQ(converter.defaultUnits[q], metric.defaultUnits[q]) << q;

  // An index no table has (set directly by a caller) gives an empty label instead of reading past the table.
  converter.defaultUnits[PRESSURE] = 9;
  EXPECT_EQ(converter.getDefaultUnitLabel(PRESSURE), L"");
}

TEST(UnitConverter, SetupDescriptor) {
  const UnitConverter converter(true);
  // A group is key, caption, choices and ONE_OF, ended by a plain semicolon; the semicolons
  // between choices are escaped.
  EXPECT_EQ(converter.getIniEditorCfg(),
            L"DISTANCE,Distance Unit:,NM\\;m\\;ft\\;km\\;SM,ONE_OF;ALTITUDE,Altitude Unit:,ft\\;m\\;km\\;NM\\;SM,ONE_OF;"
            L"SPEED,Speed Unit:,knots\\;m/s\\;ft/min\\;km/h\\;mph,ONE_OF;VERTICAL_SPEED,Vertical Speed Unit:,"
            L"ft/min\\;m/s\\;knots\\;km/h\\;mph,ONE_OF;PRESSURE,Pressure Unit:,Hg\\;mbar,ONE_OF;"
            L"TEMPERATURE,Temperature Unit:,Celcius\\;Fahrenheit,ONE_OF;");

  // Every choice offered reads back as a unit.
  const wchar_t* const keys[] = {L"DISTANCE", L"ALTITUDE", L"SPEED", L"VERTICAL_SPEED", L"PRESSURE", L"TEMPERATURE"};
  const std::wstring& cfg = converter.getIniEditorCfg();
  for (int q = 0; q < 6; ++q) {
    // The first hit is the right group even for SPEED, which is also part of VERTICAL_SPEED,
    // because the SPEED group comes earlier.
    const size_t start = cfg.find(keys[q]);
    const size_t choices = cfg.find(L':', start) + 2;
    const std::wstring list = cfg.substr(choices, cfg.find(L",ONE_OF", choices) - choices);
    size_t from = 0;
    while (from <= list.size()) {
      // The last choice has no separator after it, so npos is cut down to the list's end. With
      // Hg\;mbar (8 characters) the ends are 2 and 8, and from goes 0, 4, 10, which stops the
      // loop.
      const size_t end = std::min(list.find(L"\\;", from), list.size());
      const std::wstring wide = list.substr(from, end - from);
      IniFile ini;
      ini.set("s", std::string(keys[q], keys[q] + std::wcslen(keys[q])), std::string(wide.begin(), wide.end()));
      // The probes begin with opposite presets, which differ for each quantity. They agree
      // afterwards if the text was recognised; otherwise each keeps its own index, such as 3 and 2
      // for DISTANCE.
      UnitConverter probe(q % 2 == 0);
      UnitConverter other(q % 2 != 0);
      probe.readDefaultUnitsFromIni(&ini, "s");
      other.readDefaultUnitsFromIni(&ini, "s");
      EXPECT_EQ(probe.defaultUnits[q], other.defaultUnits[q]) << "choice not read back";
      from = end + 2;
    }
  }
}
