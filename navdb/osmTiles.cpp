/*
 * Converts between geographic positions and slippy-map tile indices, and walks the tiles that
 * cover a rectangle. The rectangle functions first bring both longitudes into one increasing
 * range; coverOneZoom then turns the corners into column and row bounds and calls the visitor.
 * runForEachTile repeats this for a run of zooms, while addBestResolutionTileIndices does it for
 * the single zoom that bestResolutionZoom picks. Columns may run past n during a walk and are
 * wrapped when a tile is handed out. Nothing is remembered between calls.
 */
#include "osmTiles.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr double kTilePi = 3.141592654;
constexpr double kTileDegreesPerRadian = 180.0 / kTilePi;
// ln 4: each zoom level has four times the tiles of the one before.
constexpr double kLnFour = 1.3862943611198906;
// 65536 pixels per tile (256 × 256) and 64800 square degrees in the whole map.
constexpr double kPixelsPerTile = 65536.0;
constexpr double kWorldSquareDegrees = 64800.0;
// Just short of 360 degrees, so that a whole-world walk visits each column once.
constexpr double kWholeWorldSpan = 360.0 - 1e-9;

// The longitudes in [0, 360), the eastern one past the western. A rectangle spanning the whole
// world keeps its width instead of collapsing onto one column.
void reduceTileLongitudes(double& west, double& east) {
  // Must be tested before the reduction: -180 and 180 both reduce to 180, and the width would be
  // lost.
  const bool wholeWorld = east - west >= 360.0;
  west = std::fmod(west, 360.0);
  if (west < 0) west += 360.0;
  east = std::fmod(east, 360.0);
  if (east < 0) east += 360.0;
  // Keeps a rectangle across 180 degrees increasing: 170 to -170 becomes 170 to 190.
  if (west > east) east += 360.0;
  if (wholeWorld) east = west + kWholeWorldSpan;
}

// Column of a reduced longitude (0 to 720 degrees): from n / 2 up to 2.5 n, wrapped by the walk.
unsigned tileColumn(double reducedLongitude, unsigned n) {
  const double x = calcXTileCoordDouble(reducedLongitude, n);
  // The negated test also catches NaN, whose cast to unsigned would be undefined.
  if (!(x > 0)) return 0;
  return static_cast<unsigned>(std::min(x, 3.0 * n - 1));
}

void coverOneZoom(const TileVisitor& visit, double west, double north, double east, double south, unsigned zoom) {
  if (std::isnan(west) || std::isnan(east) || std::isnan(north) || std::isnan(south)) return;
  const unsigned n = 1u << zoom;
  const unsigned x0 = tileColumn(west, n);
  const unsigned x1 = tileColumn(east, n);
  const unsigned y0 = calcYTileCoord(north, n);
  const unsigned y1 = calcYTileCoord(south, n);
  // Rows grow southwards, so swapped latitudes usually end here without a visit.
  if (x0 > x1 || y0 > y1) return;
  for (unsigned x = x0; x <= x1; ++x) {
    // The modulo undoes the run past the eastern edge: at zoom 2, 170 to 190 degrees covers
    // columns 3 and 4, handed out as 3 and 0.
    for (unsigned y = y0; y <= y1; ++y) visit(OSMTileIndex{x % n, y % n, static_cast<unsigned char>(zoom)});
  }
}

}  // namespace

double calcXTileCoordDouble(double longitude, unsigned n) { return (longitude + 180.0) / 360.0 * n; }

double calcYTileCoordDouble(double latitude, unsigned n) {
  const double radians = latitude / kTileDegreesPerRadian;
  // The Mercator projection scaled to rows: at the equator the logarithm is 0, which gives n / 2,
  // the middle of the map.
  return (1.0 - std::log(std::tan(radians) + 1.0 / std::cos(radians)) / kTilePi) * n * 0.5;
}

unsigned calcXTileCoord(double longitude, unsigned n) {
  const double x = calcXTileCoordDouble(longitude, n);
  if (!(x > 0)) return 0;
  // Longitude 180 gives exactly n, one past the last column, so it is clamped: with n = 4, 4
  // becomes 3.
  return x >= n ? n - 1 : static_cast<unsigned>(x);
}

unsigned calcYTileCoord(double latitude, unsigned n) {
  const double y = calcYTileCoordDouble(latitude, n);
  if (!(y > 0)) return 0;
  return y >= n ? n - 1 : static_cast<unsigned>(y);
}

OSMTileIndex tileParent(const OSMTileIndex& tile) {
  if (tile.zoom == 0) return tile;
  return OSMTileIndex{tile.x / 2, tile.y / 2, static_cast<unsigned char>(tile.zoom - 1)};
}

ChartPosition tileNorthWest(const OSMTileIndex& tile) {
  const double n = std::ldexp(1.0, tile.zoom);
  const double longitude = tile.x / n * 360.0 - 180.0;
  // Inverse of calcYTileCoordDouble: the row becomes a Mercator height between pi and -pi, and the
  // arctangent of its sinh is the latitude.
  const double latitude = std::atan(std::sinh((1.0 - 2.0 * tile.y / n) * kTilePi)) * kTileDegreesPerRadian;
  return ChartPosition{longitude, latitude};
}

ChartPosition tileSouthEast(const OSMTileIndex& tile) {
  // The corner is the north-west corner of the diagonal neighbour. For the last column x + 1
  // equals n, which gives longitude 180 rather than wrapping to -180.
  return tileNorthWest(OSMTileIndex{tile.x + 1, tile.y + 1, tile.zoom});
}

std::string tileText(const OSMTileIndex& tile) {
  std::ostringstream text;
  text << "x: " << tile.x << " y: " << tile.y << " z: " << static_cast<unsigned>(tile.zoom);
  return text.str();
}

void runForEachTile(const TileVisitor& visit, const ChartPosition& northWest, const ChartPosition& southEast,
                    unsigned maxZoom) {
  double west = northWest.longitude;
  double east = southEast.longitude;
  reduceTileLongitudes(west, east);
  // The cap also keeps the shift in coverOneZoom within 32 bits.
  const unsigned deepest = std::min(maxZoom, kDeepestTileZoom);
  for (unsigned zoom = 0; zoom <= deepest; ++zoom) {
    coverOneZoom(visit, west, northWest.latitude, east, southEast.latitude, zoom);
  }
}

void runForThisAndParents(const TileVisitor& visit, const OSMTileIndex& tile) {
  OSMTileIndex current = tile;
  visit(current);
  while (current.zoom > 1) {
    current = tileParent(current);
    visit(current);
  }
}

unsigned bestResolutionZoom(const ChartPosition& northWest, const ChartPosition& southEast, double scale,
                            double pixels, unsigned maxZoom) {
  double west = northWest.longitude;
  double east = southEast.longitude;
  reduceTileLongitudes(west, east);
  // The width is taken after the reduction, so 170 to -170 counts as 20 degrees and not as -340.
  const double area = (northWest.latitude - southEast.latitude) * (east - west);
  const double denominator = kPixelsPerTile * (area > kWorldSquareDegrees ? kWorldSquareDegrees : area);
  // Solves 4^zoom * 65536 * area / 64800 >= scale * pixels for the zoom, treating tiles as equal
  // shares of the square degrees. For 90 by 90 degrees (an eighth of the map), scale 1 and 1048576
  // pixels, the ratio is 128, its base-4 logarithm 3.5, and the zoom 4.
  const double zoom = std::ceil(std::log(scale * pixels * kWorldSquareDegrees / denominator) / kLnFour);
  // A swapped or empty rectangle gives no number or an infinite one: the coarsest level.
  if (!(zoom > 0) || !(area > 0)) return 0;
  const unsigned deepest = std::min(maxZoom, kDeepestTileZoom);
  return zoom > deepest ? deepest : static_cast<unsigned>(zoom);
}

void addBestResolutionTileIndices(std::vector<OSMTileIndex>& out, const ChartPosition& northWest,
                                  const ChartPosition& southEast, double scale, double pixels, unsigned maxZoom) {
  const unsigned zoom = bestResolutionZoom(northWest, southEast, scale, pixels, maxZoom);
  double west = northWest.longitude;
  double east = southEast.longitude;
  reduceTileLongitudes(west, east);
  coverOneZoom([&out](const OSMTileIndex& tile) { out.push_back(tile); }, west, northWest.latitude, east,
               southEast.latitude, zoom);
}
