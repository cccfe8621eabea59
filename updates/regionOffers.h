#ifndef VANTREL_REGIONOFFERS_H
#define VANTREL_REGIONOFFERS_H

#include "serviceAnswers.h"

#include <cstdint>
#include <string>
#include <vector>

// The world regions a first download can take whole: the region's chart data (without which it is
// not offered), its terrain and its map tiles, by package name.
struct RegionDefinition {
  std::wstring label;
  std::vector<std::string> tiles;
  std::vector<std::string> terrain;
  std::vector<std::string> chartData;
  std::wstring countries;
};

// One region the offer holds completely, with the offer's rows of its packages and their sizes.
struct RegionOffer {
  unsigned region = 0;
  std::vector<int> chartRows;
  std::vector<int> terrainRows;
  std::vector<int> tilesRows;
  uint64_t chartSize = 0;
  uint64_t totalSize = 0;
  uint64_t terrainSize = 0;
  uint64_t tilesSize = 0;
};

// The twenty regions in their order on the page.
const std::vector<RegionDefinition>& regionDefinitions();

// The regions whose chart data packages are all offered; terrain and tiles packages that are not
// offered are left out of a region's rows and sums. Names are compared byte for byte, the first
// offered package of a name counts.
std::vector<RegionOffer> offeredRegions(const std::vector<SubscriptionDataElement>& offered);

// The region's button text: its label with the chart data size and the size of everything, in
// decimal units ("Europe (1.20GB - 3.40GB)").
std::wstring regionButtonText(const RegionOffer& offer);

#endif
