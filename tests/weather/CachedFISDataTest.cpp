/*
 * Checks how a record of weather reports ages, replaces and frees them. A report type that counts
 * its deletions shows when the record, which owns what it is given, lets a report go.
 */
#include "CachedFISData.h"
#include "Metar.h"
#include "Taf.h"

#include <gtest/gtest.h>

namespace {

// A report that says when it is deleted and whether it is translatable.
struct CountedReport : Metar {
  // The counter belongs to the test, so it can be read after the report is gone.
  CountedReport(int& deletions, bool translatable = true)
      : Metar(ReportLines{{"ABCD"}}), deletions(deletions), translatable(translatable) {}
  ~CountedReport() override { ++deletions; }
  bool isTranslatable() const override { return translatable; }
  int& deletions;
  bool translatable;
};

TEST(CachedFISData, ValidForJustUnderFiveMinutes) {
  const CachedFISData record(100.0);
  EXPECT_TRUE(record.isValid(399.9));
  // 100 + 300 = 400 is already too old.
  EXPECT_FALSE(record.isValid(400.0));
}

TEST(CachedFISData, OneReportPerKindOwnedByTheRecord) {
  int deletions = 0;
  CachedFISData record(0.0);
  EXPECT_TRUE(record.empty());
  EXPECT_FALSE(record.replaceReport(new CountedReport(deletions), 5.0));
  // Another kind, so it replaces nothing and the first report stays.
  EXPECT_FALSE(record.replaceReport(new Taf(ReportLines{{"TAF", "ABCD"}}), 6.0));
  EXPECT_EQ(deletions, 0);
  EXPECT_TRUE(record.replaceReport(new CountedReport(deletions), 7.0));
  EXPECT_EQ(deletions, 1);
  EXPECT_NE(record.getReport(IChartElementReport::TAF), nullptr);
  EXPECT_EQ(record.getReport(IChartElementReport::WINDS), nullptr);
  EXPECT_EQ(record.getTime(), 7.0);
  record.deleteReports();
  EXPECT_EQ(deletions, 2);
  EXPECT_TRUE(record.empty());
  // Deleting the reports leaves the time of the last replacement.
  EXPECT_EQ(record.getTime(), 7.0);
}

TEST(CachedFISData, TranslatableWhenAnyReportIs) {
  int deletions = 0;
  CachedFISData record(0.0);
  record.replaceReport(new CountedReport(deletions, false), 0.0);
  EXPECT_FALSE(record.isAnyTranslatable());
  // The METAR stays untranslatable; the TAF beside it is enough.
  record.replaceReport(new Taf(ReportLines{{"TAF"}}), 0.0);
  EXPECT_TRUE(record.isAnyTranslatable());
}

}  // namespace
