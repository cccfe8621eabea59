#ifndef VANTREL_OSMTILES_H
#define VANTREL_OSMTILES_H

#include "ChartPosition.h"
#include "OSMTileIndex.h"

#include <functional>
#include <string>
#include <vector>

// Arithmetic of the slippy-map tiles: at zoom z the Mercator world is 2^z by 2^z tiles, columns
// counted eastwards from 180 W, rows southwards from about 85.0511 N. n below is the number of
// tiles across (2^zoom), not the zoom. Angles convert with pi as 3.141592654, as the tile servers'
// own tables were made.

using TileVisitor = std::function<void(const OSMTileIndex&)>;

// The deepest zoom whose tiles fit the numbers of OSMTileIndex; walks go no deeper.
constexpr unsigned kDeepestTileZoom = 30;

double calcXTileCoordDouble(double longitude, unsigned n);
double calcYTileCoordDouble(double latitude, unsigned n);
unsigned calcXTileCoord(double longitude, unsigned n);
// Rows north of the Mercator limit give 0 and south of it n - 1 rather than wrapping.
unsigned calcYTileCoord(double latitude, unsigned n);

// {x / 2, y / 2, zoom - 1}; a zoom-0 tile is its own parent.
OSMTileIndex tileParent(const OSMTileIndex& tile);
ChartPosition tileNorthWest(const OSMTileIndex& tile);
ChartPosition tileSouthEast(const OSMTileIndex& tile);
// "x: 5 y: 9 z: 4"
std::string tileText(const OSMTileIndex& tile);

// Every tile of zoom 0 to maxZoom covering the rectangle, zoom by zoom, columns then rows; a
// rectangle whose western edge lies east of its eastern one runs eastwards across 180 degrees.
void runForEachTile(const TileVisitor& visit, const ChartPosition& northWest, const ChartPosition& southEast,
                    unsigned maxZoom);
// The tile, then its ancestors down to zoom 1 (a zoom-0 tile visits itself once).
void runForThisAndParents(const TileVisitor& visit, const OSMTileIndex& tile);
// The zoom at which the tiles over the rectangle hold at least scale × pixels pixels, at most
// maxZoom; 0 for an empty or swapped rectangle.
unsigned bestResolutionZoom(const ChartPosition& northWest, const ChartPosition& southEast, double scale,
                            double pixels, unsigned maxZoom);
// Appends the tiles of that zoom covering the rectangle.
void addBestResolutionTileIndices(std::vector<OSMTileIndex>& out, const ChartPosition& northWest,
                                  const ChartPosition& southEast, double scale, double pixels, unsigned maxZoom);

#endif
