/*
 * Checks the tile arithmetic of a Web Mercator map and the table that says whether a tile is
 * uniform water, ice or land or needs an image. Positions are turned into columns and rows, and
 * the walks pass tiles to a callback that collects them for comparison. The table tests look up
 * tiles in the shipped file, loaded once and shared, and in bytes set by hand.
 */
#include "TempDir.h"
#include "TileContentTable.h"
#include "osmTiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the order of the visits, which the date line test relies on when it looks at the first and
// last tile.
std::vector<OSMTileIndex> tilesVisitedOver(const ChartPosition& northWest, const ChartPosition& southEast,
                                           unsigned maxZoom) {
  std::vector<OSMTileIndex> visited;
  runForEachTile([&visited](const OSMTileIndex& tile) { visited.push_back(tile); }, northWest, southEast, maxZoom);
  return visited;
}

OSMTileIndex tileAt(unsigned x, unsigned y, unsigned zoom) {
  return OSMTileIndex{x, y, static_cast<unsigned char>(zoom)};
}

const TileContentTable& shippedTileContent() {
  static TileContentTable table;
  // Loaded on the first call only, but the result is checked on each call, so a missing file fails
  // each test that uses the table.
  static const bool loaded = table.load(sourceDir() + "/media/tileContent.bin");
  EXPECT_TRUE(loaded);
  return table;
}

}  // namespace

TEST(OSMTiles, OrderParentsAndText) {
  // Zoom decides first, then x, then y: 4 comes before 5 despite the larger x and y, and x 5 comes
  // before x 6 despite y 9 against 0.
  EXPECT_TRUE(tileAt(5, 9, 4) < tileAt(0, 0, 5));
  EXPECT_TRUE(tileAt(5, 9, 4) < tileAt(6, 0, 4));
  EXPECT_FALSE(tileAt(6, 0, 4) < tileAt(5, 9, 4));
  // The other comparisons follow the same order.
  const OSMTileIndex lower = tileAt(5, 9, 4), higher = tileAt(0, 0, 5);
  EXPECT_TRUE(lower <= higher && lower <= lower && higher > lower && higher >= lower && lower >= lower);
  EXPECT_FALSE(higher <= lower || lower > higher || lower >= higher || lower > lower || lower != lower);
  EXPECT_EQ("x: 5 y: 9 z: 4", tileText(tileAt(5, 9, 4)));
  // Both coordinates are halved and rounded down: 5 becomes 2, 9 becomes 4, and zoom 4 becomes 3.
  EXPECT_EQ(tileAt(2, 4, 3), tileParent(tileAt(5, 9, 4)));
  // The world tile is its own parent, so a loop that climbs by tileParent must stop at zoom 0 by
  // itself.
  EXPECT_EQ(tileAt(0, 0, 0), tileParent(tileAt(0, 0, 0)));
}

TEST(OSMTiles, EdgesOfTheWorldTileAndPositionsBackToTiles) {
  const ChartPosition northWest = tileNorthWest(tileAt(0, 0, 0));
  const ChartPosition southEast = tileSouthEast(tileAt(0, 0, 0));
  EXPECT_DOUBLE_EQ(-180.0, northWest.longitude);
  EXPECT_NEAR(85.0511, northWest.latitude, 1e-4);
  EXPECT_DOUBLE_EQ(180.0, southEast.longitude);
  EXPECT_NEAR(-85.0511, southEast.latitude, 1e-4);
  // The middle of a tile lies in that tile.
  const OSMTileIndex tile = tileAt(1234, 789, 11);
  const ChartPosition a = tileNorthWest(tile), b = tileSouthEast(tile);
  const double longitude = (a.longitude + b.longitude) / 2, latitude = (a.latitude + b.latitude) / 2;
  // The last argument is the number of tiles along one side, 2048 at zoom 11.
  EXPECT_EQ(1234u, calcXTileCoord(longitude, 2048));
  EXPECT_EQ(789u, calcYTileCoord(latitude, 2048));
  // Beyond the Mercator limits the rows stay on the map instead of wrapping.
  EXPECT_EQ(0u, calcYTileCoord(89.0, 8));
  EXPECT_EQ(7u, calcYTileCoord(-89.0, 8));
}

TEST(OSMTiles, WalksCoverAreasAcrossTheDateLineAndUpTheAncestors) {
  std::vector<OSMTileIndex> zoomOne;
  // The west edge lies east of the east edge, so the area crosses the date line. Column 1 is
  // visited before column 0, two rows each, which makes four tiles. Lower zooms are visited as
  // well, hence the filter.
  for (const OSMTileIndex& tile : tilesVisitedOver({170, 10}, {-170, -10}, 1)) {
    if (tile.zoom == 1) zoomOne.push_back(tile);
  }
  ASSERT_EQ(4u, zoomOne.size());
  EXPECT_EQ(1u, zoomOne.front().x);
  EXPECT_EQ(0u, zoomOne.back().x);
  // The whole world from 180 W to 180 E is every tile once, not one column.
  EXPECT_EQ(1u + 4u + 16u, tilesVisitedOver({-180, 85}, {180, -85}, 2).size());

  std::vector<OSMTileIndex> line;
  runForThisAndParents([&line](const OSMTileIndex& tile) { line.push_back(tile); }, tileAt(5, 3, 3));
  // The climb ends at zoom 1; the world tile is visited only when it is the start, as checked
  // below.
  EXPECT_EQ((std::vector<OSMTileIndex>{tileAt(5, 3, 3), tileAt(2, 1, 2), tileAt(1, 0, 1)}), line);
  line.clear();
  runForThisAndParents([&line](const OSMTileIndex& tile) { line.push_back(tile); }, tileAt(0, 0, 0));
  EXPECT_EQ(1u, line.size());
}

TEST(OSMTiles, BestResolutionZoom) {
  // For the same area, more pixels give a deeper zoom, 7 instead of 5, until maxZoom caps it at 3.
  // The small area reaches the cap of 11. An area of no size, or one with its north and south
  // edges swapped, gives zoom 0.
  const struct {
    ChartPosition northWest, southEast;
    double pixels;
    unsigned maxZoom, zoom;
  } cases[] = {
      {{0, 10}, {10, 0}, 65536, 11, 5},      {{0, 10}, {10, 0}, 921600, 11, 7},  {{0, 10}, {10, 0}, 921600, 3, 3},
      {{0, 0.1}, {0.1, 0}, 921600, 11, 11},  {{5, 5}, {5, 5}, 921600, 11, 0},    {{0, 0}, {10, 10}, 921600, 11, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.zoom, bestResolutionZoom(c.northWest, c.southEast, 1.0, c.pixels, c.maxZoom))
        << c.northWest.longitude << " " << c.northWest.latitude << " " << c.pixels;
  }
  std::vector<OSMTileIndex> tiles;
  addBestResolutionTileIndices(tiles, {0, 10}, {10, 0}, 1.0, 65536, 11);
  ASSERT_FALSE(tiles.empty());
  for (const OSMTileIndex& tile : tiles) EXPECT_EQ(5, tile.zoom);
  // A tile at zoom 5 is 360 / 32 = 11.25 degrees wide, so longitude 0 begins column 16. Latitude
  // 10 lies in row 15, the last one north of the equator.
  EXPECT_EQ(tileAt(16, 15, 5), tiles.front());
}

TEST(TileContent, TheShippedTableKnowsOpenWaterIceAndLand) {
  const TileContentTable& table = shippedTileContent();
  const ChartPosition atlantic{-40, 30}, greenland{-40, 72.5}, tenere{10.75, 19.25}, tahiti{-149.45, -17.65};
  // Small tiles can be uniform where larger ones are not, as in the Atlantic from zoom 5 on.
  // Tahiti shows the reverse: its tile is WATER at zoom 2 but IMAGE at zoom 3, so the content of a
  // parent says nothing certain about its children.
  const struct {
    ChartPosition where;
    unsigned zoom;
    TileContentTable::Content content;
  } cases[] = {
      {atlantic, 4, TileContentTable::IMAGE}, {atlantic, 5, TileContentTable::WATER},
      {atlantic, 11, TileContentTable::WATER}, {greenland, 4, TileContentTable::IMAGE},
      {greenland, 5, TileContentTable::ICE},   {greenland, 9, TileContentTable::ICE},
      {tenere, 9, TileContentTable::IMAGE},    {tenere, 10, TileContentTable::LAND},
      {tenere, 11, TileContentTable::LAND},    {tahiti, 2, TileContentTable::WATER},
      {tahiti, 3, TileContentTable::IMAGE},    {tahiti, 11, TileContentTable::IMAGE},
  };
  for (const auto& c : cases) {
    const unsigned n = 1u << c.zoom;
    const OSMTileIndex tile = tileAt(calcXTileCoord(c.where.longitude, n), calcYTileCoord(c.where.latitude, n), c.zoom);
    EXPECT_EQ(c.content, table.contentOf(tile)) << tileText(tile);
  }
  for (unsigned x = 0; x < 8; ++x) EXPECT_EQ(TileContentTable::LAND, table.contentOf(tileAt(x, 7, 3))) << x;
  // Zoom 1 has images only; at zoom 2 only the southern Pacific is uniform.
  for (unsigned n = 0; n < 4 + 16; ++n) {
    // Numbers 0 to 3 are the tiles of zoom 1 and 4 to 19 those of zoom 2, row by row; n = 12 gives
    // x 0, y 2, the uniform one.
    const OSMTileIndex tile = n < 4 ? tileAt(n % 2, n / 2, 1) : tileAt((n - 4) % 4, (n - 4) / 4, 2);
    const bool pacific = tile.zoom == 2 && tile.x == 0 && tile.y == 2;
    EXPECT_EQ(pacific ? TileContentTable::WATER : TileContentTable::IMAGE, table.contentOf(tile)) << tileText(tile);
  }
  EXPECT_EQ(TileContentTable::IMAGE, table.contentOf(tileAt(0, 0, 0)));
  // This tile lies under the LAND row of zoom 3 checked above, yet nothing is inherited at zoom
  // 12.
  EXPECT_EQ(TileContentTable::IMAGE, table.contentOf(tileAt(0, 4095, 12)));
}

TEST(TileContent, ReadsTheTwoBitsOfATileAndRefusesAnotherSize) {
  std::string bytes(TileContentTable::kTableBytes, '\0');
  // Zoom 2 starts at byte 5; tile {x 0, y 2} is number 8, so its bits are 0 and 1 of byte 7, and
  // tile {x 3, y 3} (number 15) has bits 6 and 7 of byte 8.
  bytes[7] = 0x01;
  // 0xC0 sets both bits of the last tile, the value for ICE, while 0x01 above is the value for
  // WATER. Bits left at zero mean IMAGE.
  bytes[8] = static_cast<char>(0xC0);
  TileContentTable table;
  ASSERT_TRUE(table.setBytes(bytes));
  EXPECT_EQ(TileContentTable::WATER, table.contentOf(tileAt(0, 2, 2)));
  EXPECT_EQ(TileContentTable::ICE, table.contentOf(tileAt(3, 3, 2)));
  // Tile number 9 is the neighbour in byte 7, bits 2 and 3, which are still zero.
  EXPECT_EQ(TileContentTable::IMAGE, table.contentOf(tileAt(1, 2, 2)));
  // Out of its level a tile reads nothing of the next level.
  EXPECT_EQ(TileContentTable::IMAGE, table.contentOf(tileAt(4, 0, 2)));

  // The filler 0x55 would make each tile WATER, so bytes taken over in part would show. A refused
  // table also drops the earlier content: the tile that was WATER reads as IMAGE.
  EXPECT_FALSE(table.setBytes(std::string(TileContentTable::kTableBytes - 1, '\x55')));
  EXPECT_FALSE(table.isLoaded());
  EXPECT_EQ(TileContentTable::IMAGE, table.contentOf(tileAt(0, 2, 2)));
  TempDir dir;
  EXPECT_FALSE(table.load(dir.file("missing.bin")));
}
