/*
 * Checks the conversion between thermocouple temperature and voltage in both directions for eight
 * types. Each type has a table from temperature to millivolts in steps of 10 degrees and a reverse
 * table keyed by voltage. Lookups interpolate linearly between entries, hold the end values
 * outside them, and account for the cold junction by shifting the temperature.
 */
#include "Thermocouple.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Thermocouple;

TEST(Thermocouple, TablesCoverTheReferenceRanges) {
  struct Case {
    Type type;
    double first, last;
    size_t entries, reverseEntries;
    double firstVoltage, lastVoltage;
  };
  // The counts follow from the 10 degree grid: K has (1370 + 270) / 10 + 1 = 165 entries. In the
  // reverse table for B, 0 and 40 degrees share 0.000 and 10 and 30 share -0.002, which leaves 183
  // - 2 = 181.
  const Case cases[] = {
      {K, -270, 1370, 165, 165, -6.458, 54.819}, {B, 0, 1820, 183, 181, 0.000, 13.820},
      {E, -270, 1000, 128, 128, -9.835, 76.373}, {J, -210, 1200, 142, 142, -8.095, 69.553},
      {N, -270, 1300, 158, 158, -4.345, 47.513}, {R, -50, 1760, 182, 182, -0.226, 21.003},
      {S, -50, 1760, 182, 182, -0.236, 18.609},  {T, -270, 400, 68, 68, -6.258, 20.872},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const auto& table = temp2voltage(c.type);
    ASSERT_EQ(table.size(), c.entries);
    EXPECT_EQ(table.begin()->first, c.first);
    EXPECT_EQ(table.rbegin()->first, c.last);
    EXPECT_EQ(table.begin()->second, c.firstVoltage);
    EXPECT_EQ(table.rbegin()->second, c.lastVoltage);
    EXPECT_EQ(voltage2temp(c.type).size(), c.reverseEntries);
    // Starts one step before the first entry so that the first pass of the loop needs no special
    // case.
    double previous = c.first - 10;
    for (const auto& entry : table) {  // every 10 degrees, nothing missing
      EXPECT_EQ(entry.first, previous + 10);
      previous = entry.first;
    }
  }
}

TEST(Thermocouple, ReferenceValues) {
  struct Case {
    Type type;
    double temperature, millivolts;
  };
  const Case cases[] = {
      {K, -270, -6.458}, {K, 100, 4.096},   {K, 1000, 41.276}, {K, 1370, 54.819}, {B, 10, -0.002},
      {B, 30, -0.002},   {B, 40, 0.000},    {B, 100, 0.033},   {B, 1820, 13.820}, {E, -270, -9.835},
      {E, 100, 6.319},   {E, 1000, 76.373}, {J, -210, -8.095}, {J, 100, 5.269},   {J, 1200, 69.553},
      {N, -270, -4.345}, {N, 100, 2.774},   {N, 1300, 47.513}, {R, -50, -0.226},  {R, 100, 0.647},
      {R, 1760, 21.003}, {S, -50, -0.236},  {S, 100, 0.646},   {S, 1760, 18.609}, {T, -270, -6.258},
      {T, 100, 4.279},   {T, 400, 20.872},  {K, 0, 0.0},       {J, 0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(calcVoltageFromTemp(c.temperature, c.type, 0), c.millivolts) << c.type << " " << c.temperature;
  }
}

TEST(Thermocouple, InterpolationAndColdJunction) {
  EXPECT_DOUBLE_EQ(calcTempFromVoltage(4.096, K, 0), 100);
  EXPECT_DOUBLE_EQ(calcVoltageFromTemp(105, K, 0), (calcVoltageFromTemp(100, K, 0) + calcVoltageFromTemp(110, K, 0)) / 2);
  // The cold junction is subtracted before the lookup, 125 - 25 = 100, and added back after the
  // reverse one, 100 + 25 = 125.
  EXPECT_DOUBLE_EQ(calcVoltageFromTemp(125, K, 25), calcVoltageFromTemp(100, K, 0));
  EXPECT_DOUBLE_EQ(calcTempFromVoltage(4.096, K, 25), 125);

  // Exact inverses for one cold junction wherever the table is monotonic.
  for (Type type : {K, E, J, N, R, S, T}) {
    // Less 21.5, the extremes become -46.5 and 367.5, which still fit R and S from -50 and T up to
    // 400. B is left out because its voltage dips and returns near 0 degrees, so it has no unique
    // inverse.
    for (double t : {-25.0, 3.7, 222.2, 389.0}) {  // inside every table once shifted
      const double mv = calcVoltageFromTemp(t, type, 21.5);
      EXPECT_NEAR(calcTempFromVoltage(mv, type, 21.5), t, 1e-9) << type << " " << t;
    }
  }
}

TEST(Thermocouple, EndValuesAreHeldOutsideTheTables) {
  EXPECT_DOUBLE_EQ(calcVoltageFromTemp(2000, K, 0), 54.819);
  EXPECT_DOUBLE_EQ(calcVoltageFromTemp(-300, K, 0), -6.458);
  EXPECT_DOUBLE_EQ(calcTempFromVoltage(100, K, 0), 1370);
  EXPECT_DOUBLE_EQ(calcTempFromVoltage(-100, T, 0), -270);
  // The held end value is shifted too: -270 + 5 = -265.
  EXPECT_DOUBLE_EQ(calcTempFromVoltage(-100, T, 5), -265);
}

TEST(Thermocouple, TypeBSharesVoltagesNearZero) {
  // Between 0 and 40 degrees type B barely produces a voltage: the reverse table keeps the highest.
  EXPECT_DOUBLE_EQ(calcTempFromVoltage(0, B, 0), 40);
  // 10 degrees gives the same voltage, and the higher temperature wins.
  EXPECT_DOUBLE_EQ(calcTempFromVoltage(-0.002, B, 0), 30);
  EXPECT_DOUBLE_EQ(calcTempFromVoltage(-0.003, B, 0), 20);
}

TEST(Thermocouple, ReadingAnotherTypeThroughTheVoltage) {
  // 1000 degrees reported as type K, re-read with the type J table.
  const double mv = calcVoltageFromTemp(1000, K, 0);
  EXPECT_DOUBLE_EQ(mv, 41.276);
  // The result falls between two entries, and the tolerance matches a reference given to one
  // decimal.
  EXPECT_NEAR(calcTempFromVoltage(mv, J, 0), 734.2, 0.05);
}

TEST(Thermocouple, UnknownTypeReadsAsK) {
  const Type unknown = static_cast<Type>(42);
  EXPECT_DOUBLE_EQ(calcVoltageFromTemp(100, unknown, 0), 4.096);
  EXPECT_DOUBLE_EQ(calcTempFromVoltage(4.096, unknown, 0), 100);
  EXPECT_EQ(temp2voltage(unknown).size(), temp2voltage(K).size());
}
