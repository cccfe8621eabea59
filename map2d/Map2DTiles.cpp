/*
 * Draws the chart contents into a grid of textures as a job that can stop and resume, and puts the
 * grid on the panel in whatever state it is. createRTTs has to succeed first, then renderIntoRTTs
 * fixes the grid's edges, its degrees per pixel and the starting tile, and continueRTTRender
 * carries on from there. The row, the column and tileNeedsPrepare hold the position between calls.
 * areRTTsFitting only reports; starting a new render is up to the caller.
 */
#include "Map2DTiles.h"

#include "ChartContentPass.h"
#include "Drawer2D.h"
#include "IChartElementRenderer.h"
#include "IChartElementSource.h"
#include "Map2DView.h"
#include "mathUtils.h"
#include "tileGridSize.h"
#include "timing.h"

#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>

using irr::core::vector2df;

namespace {

// Tiles are cleared to transparent grey.
const irr::video::SColor TILE_CLEAR(0x00c0c0c0);
// The first part of a re-render is drawn at once, within this many seconds.
constexpr double FIRST_PART_BUDGET = 0.03;
// Up to this zoom measure elements may look different at another altitude, and only a change of
// more than this many metres (250 ft) is worth a re-render.
constexpr double ALTITUDE_RULES_UP_TO = 15;
constexpr double ALTITUDE_STEP = 76.2;
// Keeps the grid's north edge and the corners of the altitude query a degree short of the poles.
constexpr double LATITUDE_LIMIT = 89.0;

double clampLatitude(double latitude) { return std::clamp(latitude, -LATITUDE_LIMIT, LATITUDE_LIMIT); }

}  // namespace

Map2DTiles::Map2DTiles(Map2DView& view, ChartContentPass& pass, irr::video::IVideoDriver* driver, Drawer2D* drawer,
                       MakeTile make, DropTile drop)
    : view(view), pass(pass), driver(driver), drawer(drawer), make(std::move(make)), drop(std::move(drop)) {}

Map2DTiles::~Map2DTiles() { releaseRTTs(); }

// Null slots, left by a maker that failed, are skipped. The row and column counts keep their old
// values, so an empty rttTiles is the sign that there is no grid.
void Map2DTiles::releaseRTTs() {
  for (const std::vector<irr::video::ITexture*>& row : rttTiles) {
    for (irr::video::ITexture* tile : row) {
      if (tile) drop(tile);
    }
  }
  rttTiles.clear();
  rttComplete = false;
}

bool Map2DTiles::createRTTs(int panelWidth, int panelHeight) {
  // The old tiles go back before new ones are asked for, so the maker can hand them out again.
  releaseRTTs();
  const TileGridSize grid = tileGridSize(driver->getMaxTextureSize(), panelWidth, panelHeight);
  rttColumns = grid.columns;
  rttRows = grid.rows;
  view.rttSize = grid.side;
  bool complete = true;
  rttTiles.assign(static_cast<size_t>(rttRows), std::vector<irr::video::ITexture*>(static_cast<size_t>(rttColumns)));
  for (std::vector<irr::video::ITexture*>& row : rttTiles) {
    for (irr::video::ITexture*& tile : row) {
      tile = make(grid.side);
      complete = complete && tile;
    }
  }
  // A partly made grid is not kept: the tiles that were made are given back.
  if (!complete) releaseRTTs();
  return complete;
}

void Map2DTiles::renderIntoRTTs(IChartElementSource* chart) {
  view.calculateResolutionParameters();
  view.calculateViewPortParameters();
  const double side = view.rttSize;
  const double w = view.viewPortWidth, h = view.viewPortHeight;
  // The scale is frozen here for the whole pass, so tiles drawn in later frames match the first
  // ones even if the view has moved or zoomed since.
  degPerPixelLon = view.lonSpan / w;
  degPerPixelLat = view.latSpan / h;
  // Whole pixels: a panel side of odd length would put the tiles half a pixel off the screen's
  // grid, and filtering would blur every thin line.
  rttWest = fold180(view.viewWest - std::floor(0.5 * (rttColumns * side - w)) * degPerPixelLon);
  // With 2 rows of 512 pixels and a panel 701 high, half the surplus is 161.5, so the grid starts
  // 161 pixels above the panel. The south edge is measured from the clamped north, which keeps the
  // rows' height.
  rttNorth = clampLatitude(view.viewNorth + std::floor(0.5 * (rttRows * side - h)) * degPerPixelLat);
  rttEast = fold180(rttWest + rttColumns * side * degPerPixelLon);
  rttSouth = rttNorth - rttRows * side * degPerPixelLat;
  pass.forEachRenderer([](IChartElementRenderer* r) { r->OnPreRTTRender2D(); });

  // Binding a render target changes the viewport, so the panel's is saved and put back afterwards.
  const irr::core::rect<irr::s32> viewport = driver->getViewPort();
  for (const std::vector<irr::video::ITexture*>& row : rttTiles) {
    // All tiles are cleared up front because continueRTTRender binds them without clearing, which
    // lets it return to a half-drawn tile.
    for (irr::video::ITexture* tile : row) driver->setRenderTarget(tile, true, false, TILE_CLEAR);
  }
  driver->setRenderTarget(nullptr, false, false);
  driver->setViewPort(viewport);

  rttRow = 0;
  rttColumn = 0;
  tileNeedsPrepare = true;
  rttComplete = false;
  continueRTTRender(chart, FIRST_PART_BUDGET);
}

void Map2DTiles::enterTile(int row, int column) {
  const double side = view.rttSize;
  // With 512-pixel tiles at 0.001 degrees per pixel, row 1 and column 2 start 0.512 degrees south
  // and 1.024 degrees east of the grid's corner.
  view.setTileView(view.rttSize, column * side * degPerPixelLon + rttWest, rttNorth - row * side * degPerPixelLat,
                   degPerPixelLon, degPerPixelLat);
}

// Goes along a row from west to east, then to the next row south; rttRow reaching rttRows ends the
// pass.
void Map2DTiles::advanceTile() {
  tileNeedsPrepare = true;
  if (++rttColumn < rttColumns) return;
  rttColumn = 0;
  ++rttRow;
}

void Map2DTiles::continueRTTRender(IChartElementSource* chart, double budget) {
  if (rttTiles.empty()) return;
  const double started = getSecs();
  double remaining = budget;
  const irr::core::rect<irr::s32> viewport = driver->getViewPort();
  // The time is checked between tiles; within a tile the pass gets what remains. After 0.01 of
  // 0.03 seconds spent in resume, the next tile's contents get 0.02.
  while (rttRow < rttRows && getSecs() - started <= budget) {
    enterTile(rttRow, rttColumn);
    driver->setRenderTarget(rttTiles[static_cast<size_t>(rttRow)][static_cast<size_t>(rttColumn)], false, false);
    driver->setViewPort(irr::core::rect<irr::s32>(0, 0, view.rttSize, view.rttSize));
    // A tile spread over several frames is prepared only once, or its pass would begin again each
    // time.
    if (tileNeedsPrepare) {
      pass.prepare(chart, true, {view.tileMarginWest, view.tileMarginNorth}, {view.tileMarginEast, view.tileMarginSouth});
      tileNeedsPrepare = false;
    }
    // Otherwise the tile counts as done at once and stays as it was cleared.
    if (view.getOptions().chartElements && view.maxDegAreaOverScreenArea >= view.degAreaOverScreenArea) {
      const double passStart = getSecs();
      drawer->setFiltering(true, true, 16);
      const bool finished = pass.resume(chart, remaining);
      remaining -= getSecs() - passStart;
      // Row, column and the prepared state stay as they are, so the next call resumes this same
      // tile.
      if (!finished) break;
    }
    pass.finish();
    // The flight plan's procedures are drawn into the tile here once they exist.
    advanceTile();
  }
  if (rttRow >= rttRows) {
    rttRow = 0;
    rttComplete = true;
  }
  driver->setRenderTarget(nullptr, false, false);
  driver->setViewPort(viewport);
}

bool Map2DTiles::areRTTsFitting(IChartElementSource* chart, double altitude) {
  // Measured from the last altitude compared, so small steps add up: after 1000 m, 1040 m is
  // passed over and 1080 m is checked.
  if (chart && view.degAreaOverScreenArea <= ALTITUDE_RULES_UP_TO && std::fabs(rttAltitude - altitude) > ALTITUDE_STEP) {
    const double side = view.rttSize;
    // The area searched reaches half a tile beyond the grid on each side, 256 pixels for a side of
    // 512.
    const double halfLon = 0.5 * side * view.lonSpan / view.viewPortWidth;
    const double halfLat = 0.5 * side * view.latSpan / view.viewPortHeight;
    const ChartPosition northWest{wrap360(rttWest - halfLon), clampLatitude(rttNorth + halfLat)};
    const ChartPosition southEast{wrap360(rttWest + rttColumns * side * degPerPixelLon + halfLon),
                                  clampLatitude(rttNorth - rttRows * side * degPerPixelLat - halfLat)};
    const AreaQuery query = AreaQuery::of(northWest, southEast);
    const double from = rttAltitude;
    // Stored before the check, so a change of looks is reported once; the caller has to remember
    // the false.
    rttAltitude = altitude;
    for (const int area : chart->getBestFittingAreaList(northWest, southEast, 0.5)) {
      if (pass.checkChange(chart, area, query, from, altitude)) return false;
    }
  }
  // A north-west corner at (-20, -5) still covers the panel's corner; at (3, -5) a strip 3 pixels
  // wide would be bare.
  const vector2df northWest = view.calcScreenCoordinatesf32(rttWest, rttNorth, false);
  const vector2df southEast = view.calcScreenCoordinatesf32(rttEast, rttSouth, false);
  return northWest.X <= 0 && northWest.Y <= 0 && southEast.X >= view.viewPortWidth &&
         southEast.Y >= view.viewPortHeight;
}

void Map2DTiles::drawRTTs(bool mirror, int translucentAlpha) {
  if (rttTiles.empty()) return;
  // Placing the grid by its geographic corners in the current view makes old tiles move and
  // stretch with the map until they are redrawn.
  const vector2df p0 = view.calcScreenCoordinatesf32(rttWest, rttNorth, false);
  const vector2df p1 = view.calcScreenCoordinatesf32(rttEast, rttSouth, false);
  const float dx = (p1.X - p0.X) / rttColumns, dy = (p1.Y - p0.Y) / rttRows;
  if (mirror) drawer->setMirroring(false, true);
  const irr::video::E_MATERIAL_TYPE material = drawer->getMaterialType();
  if (translucentAlpha >= 0) {
    drawer->setMaterialType(irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
    drawer->setColor(irr::video::SColor(static_cast<irr::u32>(translucentAlpha), 255, 255, 255));
  }
  const bool trackUp = view.viewMode == Map2DView::TRACK_UP;
  const irr::core::dimension2df size(dx, dy);
  for (int r = 0; r < rttRows; ++r) {
    for (int c = 0; c < rttColumns; ++c) {
      irr::video::ITexture* tile = rttTiles[static_cast<size_t>(r)][static_cast<size_t>(c)];
      const float x = p0.X + c * dx, y = p0.Y + r * dy;
      if (!trackUp) {
        drawer->draw(tile, vector2df(x, y), size, 0.0f, vector2df(0, 0));
        continue;
      }
      // The corner is turned as well as the tile itself, so that neighbouring tiles still meet.
      const irr::core::vector2d<double> corner = view.turnedForTrackUp(x, y);
      drawer->draw(tile, vector2df(static_cast<float>(corner.X), static_cast<float>(corner.Y)), size,
                   static_cast<float>(view.track), vector2df(0, 0));
    }
  }
  // The drawer is shared, so later drawing must not inherit the see-through material and colour.
  if (translucentAlpha >= 0) {
    drawer->setMaterialType(material);
    drawer->setColor(irr::video::SColor(0xffffffff));
  }
  if (mirror) drawer->setMirroring(false, true);
}
