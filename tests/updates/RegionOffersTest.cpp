#include "regionOffers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The packages of Europe (sizes in bytes) with a neighbour of another region first, so that rows
// and offer indices differ.
std::vector<SubscriptionDataElement> europeOfferWithout(const std::string& missing) {
  const std::vector<SubscriptionDataElement> all = {
      {"Data-USA", 1, 7000000},         {"POI-All", 1, 10000000},       {"Data-Europe", 3, 900000000},
      {"OSM-Europe", 2, 300000000},     {"Data-Rest", 1, 50000000},     {"OSM-Rest", 1, 40000000},
      {"Terrain-Europe", 1, 2000000000}, {"Tiles-Europe", 1, 1500000000}, {"Data-Europe", 4, 1},
  };
  std::vector<SubscriptionDataElement> offer;
  for (const SubscriptionDataElement& package : all)
    if (package.name != missing) offer.push_back(package);
  return offer;
}

}  // namespace

// Europe is offered only with all five of its chart data packages; terrain and tiles that are
// missing drop out of its rows and sums. The first package of a name counts.
TEST(RegionOffers, ARegionNeedsAllItsChartDataAndCountsWhatElseIsOffered) {
  struct Case {
    const char* missing;
    bool offered;
    std::vector<int> chartRows, terrainRows, tilesRows;
    uint64_t chartSize, totalSize;
    const wchar_t* button;
  } cases[] = {
      {"", true, {1, 2, 3, 4, 5}, {6}, {7}, 1300000000, 4800000000, L"Europe (1.30GB - 4.80GB)"},
      {"Terrain-Europe", true, {1, 2, 3, 4, 5}, {}, {6}, 1300000000, 2800000000, L"Europe (1.30GB - 2.80GB)"},
      {"Tiles-Europe", true, {1, 2, 3, 4, 5}, {6}, {}, 1300000000, 3300000000, L"Europe (1.30GB - 3.30GB)"},
      {"OSM-Rest", false, {}, {}, {}, 0, 0, L""},
      {"POI-All", false, {}, {}, {}, 0, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    const std::vector<RegionOffer> regions = offeredRegions(europeOfferWithout(c.missing));
    if (!c.offered) {
      EXPECT_TRUE(regions.empty());
      continue;
    }
    ASSERT_EQ(regions.size(), 1u);
    const RegionOffer& europe = regions[0];
    EXPECT_EQ(regionDefinitions()[europe.region].label, L"Europe");
    EXPECT_EQ(europe.chartRows, c.chartRows);
    EXPECT_EQ(europe.terrainRows, c.terrainRows);
    EXPECT_EQ(europe.tilesRows, c.tilesRows);
    EXPECT_EQ(europe.chartSize, c.chartSize);
    EXPECT_EQ(europe.totalSize, c.totalSize);
    EXPECT_EQ(regionButtonText(europe), c.button);
  }
}

// Every region's chart data is the shared POI and rest packages around its own two; the table keeps
// its twenty regions in their order.
TEST(RegionOffers, TheTwentyRegionsShareTheirCommonPackages) {
  const std::vector<RegionDefinition>& regions = regionDefinitions();
  ASSERT_EQ(regions.size(), 20u);
  EXPECT_EQ(regions.front().label, L"Europe");
  EXPECT_EQ(regions.back().label, L"West Asia");
  for (const RegionDefinition& region : regions) {
    ASSERT_EQ(region.chartData.size(), 5u);
    EXPECT_EQ(region.chartData.front(), "POI-All");
    EXPECT_EQ(region.chartData[3], "Data-Rest");
    EXPECT_EQ(region.chartData.back(), "OSM-Rest");
    EXPECT_FALSE(region.countries.empty());
  }
  // Two regions offered whole come in the table's order.
  std::vector<SubscriptionDataElement> offer = europeOfferWithout("");
  offer.push_back({"OSM-USA", 1, 1});
  const std::vector<RegionOffer> both = offeredRegions(offer);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(regions[both[1].region].label, L"USA");
  EXPECT_TRUE(both[1].terrainRows.empty());
}
