#include "CachedFISData.h"
#include "LRUCache.h"
#include "Metar.h"
#include "Taf.h"

#include <gtest/gtest.h>

namespace {

// A report that says when it is deleted and whether it is translatable.
struct CountedReport : Metar {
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
  EXPECT_FALSE(record.isValid(400.0));
}

TEST(CachedFISData, OneReportPerKindOwnedByTheRecord) {
  int deletions = 0;
  CachedFISData record(0.0);
  EXPECT_TRUE(record.empty());
  EXPECT_FALSE(record.replaceReport(new CountedReport(deletions), 5.0));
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
  EXPECT_EQ(record.getTime(), 7.0);
}

TEST(CachedFISData, TranslatableWhenAnyReportIs) {
  int deletions = 0;
  CachedFISData record(0.0);
  record.replaceReport(new CountedReport(deletions, false), 0.0);
  EXPECT_FALSE(record.isAnyTranslatable());
  record.replaceReport(new Taf(ReportLines{{"TAF"}}), 0.0);
  EXPECT_TRUE(record.isAnyTranslatable());
}

TEST(LRUCache, EvictsTheRecordUsedLongestAgoWithItsReports) {
  int deletions = 0;
  LRUCache<int, CachedFISData> cache(1000, 2000);
  for (int i = 0; i < 1000; ++i) {
    auto* record = new CachedFISData(0.0);
    record->replaceReport(new CountedReport(deletions), 0.0);
    cache.insert(i, record);
  }
  ASSERT_NE(cache.lookUp(0), nullptr);  // 0 is now the most recent, 1 the oldest
  cache.insert(1000, new CachedFISData(0.0));
  EXPECT_EQ(cache.size(), 1000);
  EXPECT_EQ(cache.lookUp(1), nullptr);
  EXPECT_NE(cache.lookUp(0), nullptr);
  EXPECT_EQ(deletions, 1);
  cache.erase(0);
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(cache.size(), 999);
  cache.clear();
  EXPECT_EQ(deletions, 1000);
  EXPECT_EQ(cache.size(), 0);
}

TEST(LRUCache, CapacityGrowsToTheRequestButNotBeyondTheLimit) {
  LRUCache<int, CachedFISData> cache(1000, 2000);
  cache.growCapacity(1500);
  EXPECT_EQ(cache.getCapacity(), 1500);
  cache.growCapacity(3000);
  EXPECT_EQ(cache.getCapacity(), 2000);
  cache.growCapacity(10);
  EXPECT_EQ(cache.getCapacity(), 2000);
}

}  // namespace
