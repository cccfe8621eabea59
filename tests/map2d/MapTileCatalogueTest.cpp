#include "MapTileCatalogue.h"
#include "TileContentTable.h"
#include "osmTiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Tiles of zoom 2: {x 0, y 2} is open water, {x 3, y 3} ice; at zoom 11 {x 0, y 0} is land; the
// rest have images.
TEST(MapTileCatalogue, TilesShowTheirOwnContentAndPastZoomElevenTheirAncestorsThere) {
  std::string bytes(TileContentTable::kTableBytes, '\0');
  bytes[7] = 0x01;
  bytes[8] = static_cast<char>(0xC0);
  bytes[349547] = 0x02;
  TileContentTable table;
  ASSERT_TRUE(table.setBytes(bytes));
  const MapTileCatalogue catalogue(table);
  EXPECT_EQ(IMapTileCatalogue::WATER, catalogue.contentOf(OSMTileIndex{0, 2, 2}));
  EXPECT_EQ(IMapTileCatalogue::ICE, catalogue.contentOf(OSMTileIndex{3, 3, 2}));
  // A grandchild of the water tile may hold an island too small to show at zoom 2.
  EXPECT_EQ(IMapTileCatalogue::IMAGE, catalogue.contentOf(OSMTileIndex{3, 9, 4}));
  EXPECT_EQ(IMapTileCatalogue::IMAGE, catalogue.contentOf(OSMTileIndex{(3u << 12) + 7, (3u << 12) + 1, 14}));
  EXPECT_EQ(IMapTileCatalogue::LAND, catalogue.contentOf(OSMTileIndex{7, 1, 14}));
  EXPECT_EQ(IMapTileCatalogue::IMAGE, catalogue.contentOf(OSMTileIndex{1, 2, 2}));

  MapTileCatalogue reading(table);
  std::vector<IMapTileCatalogue::Tile> tiles;
  // South Pacific: 170 W to 100 W, 10 S to 60 S; the map's budget makes zoom 2 there.
  reading.addBestResolutionTileIndices(tiles, 2, ChartPosition{-170, -10}, ChartPosition{-100, -60}, 1.0, 921600);
  ASSERT_FALSE(tiles.empty());
  for (const IMapTileCatalogue::Tile& tile : tiles) {
    EXPECT_EQ(2, tile.index.zoom);
    EXPECT_EQ(tile.index.x == 0 && tile.index.y == 2 ? IMapTileCatalogue::WATER : IMapTileCatalogue::IMAGE,
              tile.content);
    EXPECT_DOUBLE_EQ(tileNorthWest(tile.index).latitude, tile.northWest.latitude);
  }
}
