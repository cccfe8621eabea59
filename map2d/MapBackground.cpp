/*
 * Paints the layers under the map's contents in order: map tiles, background charts of the areas,
 * then the shaded terrain image. Positions and bounds come from the shared Map2DView, whose edges
 * must be up to date before render is called. The terrain image takes a longer path:
 * needsTerrainImage tells that one is wanted, requestTerrainImage hands an image to the terrain
 * manager, and OnTerrainImageResult turns the result into the texture that later render calls
 * draw. Within a pass, drawImage sets backgroundChartDrawn, which makes drawTerrain blend over the
 * charts instead of covering the panel.
 */
#include "MapBackground.h"

#include "Altitude_Data.h"
#include "AreaNode.h"
#include "Drawer2D.h"
#include "FlightData.h"
#include "GroundSpeed_Data.h"
#include "IChart.h"
#include "IMapTileCatalogue.h"
#include "IPanel.h"
#include "ITerrainManager.h"
#include "ITerrainShading2D.h"
#include "Map2DStyle.h"
#include "Map2DView.h"
#include "mathUtils.h"
#include "roundHalfAway.h"
#include "timing.h"

#include <IImage.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using irr::core::vector2df;

namespace {

// The highest zoom level of map tiles and the pixels the tiles of one view may take.
constexpr int HIGHEST_TILE_ZOOM = 11;
constexpr int TILE_PIXEL_BUDGET = 921600;
// A light that turns once every 40 s, radians per second.
constexpr double LIGHT_TURN_RATE = 0.1570796327;
// Above this ground speed (knots) the terrain image warns of terrain near the aircraft's height.
constexpr double WARNING_COLOURS_ABOVE_KNOTS = 15;
// Where the style lays map tiles under the charts.
constexpr int STYLE_OVER_MAP_TILES = 2;

}  // namespace

// The view is held by reference and must outlive this object. The services are copied, so a
// pointer filled in later in the caller's struct is not seen here.
MapBackground::MapBackground(Map2DView& view, const Services& services) : view(view), services(services) {}

// The texture belongs to the driver and is removed through it, so the driver must still exist; the
// image came from createImage and its reference is dropped here. An outstanding request is not
// withdrawn: that takes cancelTerrainImage, which needs the manager and the panel.
MapBackground::~MapBackground() {
  if (terrainTexture) services.driver->removeTexture(terrainTexture);
  if (terrainImage) terrainImage->drop();
}

void MapBackground::visibleBounds(ChartPosition& northWest, ChartPosition& southEast) const {
  if (view.viewMode == Map2DView::TRACK_UP) {
    northWest = view.rotatedNW;
    southEast = view.rotatedSE;
    return;
  }
  northWest = {view.marginWest, view.marginNorth};
  southEast = {view.marginEast, view.marginSouth};
}

void MapBackground::render(IChart* chart, const FlightData* flight, int style, int translucentAlpha) {
  backgroundChartDrawn = false;
  Drawer2D* drawer = services.drawer;
  const irr::video::E_MATERIAL_TYPE material = drawer->getMaterialType();
  // This material takes its transparency from the vertex colour, which is why the alpha goes into
  // the drawer's colour. It has to lie within 0 to 255, as SColor keeps just the low eight bits.
  if (translucentAlpha >= 0) {
    drawer->setMaterialType(irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
    drawer->setColor(irr::video::SColor(static_cast<irr::u32>(translucentAlpha), 255, 255, 255));
  }
  if (chart) {
    ChartPosition northWest, southEast;
    visibleBounds(northWest, southEast);
    const std::list<int> areas = chart->getBestFittingAreaList(northWest, southEast, 0.5);
    const AreaQuery corners = AreaQuery::of(northWest, southEast);
    if (map2dStyle(style).useMapTiles) drawTileBackgrounds(chart, corners);
    // How many levels below each listed area to descend before drawing. Track-up goes one level
    // deeper, so its larger square is checked against the corners in smaller pieces.
    const int depth = view.viewMode == Map2DView::TRACK_UP ? 2 : 1;
    for (const int area : areas) drawAreaBackgrounds(chart, area, corners, depth, style);
  }
  // Reset before the terrain, which must not inherit the see-through setting. The material returns
  // to what it was, but the colour becomes opaque white whatever it was before.
  drawer->setMaterialType(material);
  drawer->setColor(irr::video::SColor(0xffffffff));
  // The terrain does not depend on a chart: with a null chart it is still drawn, at full alpha
  // because backgroundChartDrawn stayed false.
  if (terrainTexture && view.getOptions().terrainEnable && !terrainResultFlag && services.shading) {
    drawTerrain(flight, style);
  }
}

void MapBackground::drawTileBackgrounds(IChart* chart, const AreaQuery& corners) {
  if (!services.tiles) return;
  // The track-up bounds are a square larger than the panel, so its share of the screen is doubled:
  // a panel on half the screen asks for tiles as if for the whole.
  const double fraction = view.screenFraction * (view.viewMode == Map2DView::TRACK_UP ? 2 : 1);
  std::vector<IMapTileCatalogue::Tile> tiles;
  services.tiles->addBestResolutionTileIndices(tiles, HIGHEST_TILE_ZOOM, corners.northWest(), corners.southEast(),
                                               fraction, TILE_PIXEL_BUDGET);
  for (const IMapTileCatalogue::Tile& tile : tiles) {
    // A tile without a texture is skipped and leaves backgroundChartDrawn as it was.
    if (irr::video::ITexture* texture = tileTexture(chart, tile.content, tile.index)) {
      drawImage(texture, tile.northWest, tile.southEast);
    }
  }
}

irr::video::ITexture* MapBackground::tileTexture(IChart* chart, int content, const OSMTileIndex& index) const {
  switch (content) {
    // Just this kind needs an image from the chart. The next three each stretch one shared texture
    // over the tile, and unknown contents draw nothing.
    case IMapTileCatalogue::IMAGE: return chart->getTileTexture(index);
    case IMapTileCatalogue::WATER: return services.waterTexture;
    case IMapTileCatalogue::LAND: return services.landTexture;
    case IMapTileCatalogue::ICE: return services.iceTexture;
    default: return nullptr;
  }
}

void MapBackground::drawAreaBackgrounds(IChart* chart, int area, const AreaQuery& corners, int depth, int style) {
  IArea* node = chart->getArea(area);
  if (!node) return;
  // An inner area is replaced by its children until the depth is used up or a leaf is reached; it
  // is not drawn itself, even if a child has no texture. The cast relies on each area that is not
  // a leaf being an AreaNode.
  if (depth > 0 && !node->isLeaf()) {
    for (const int child : static_cast<AreaNode*>(node)->children) {
      drawAreaBackgrounds(chart, child, corners, depth - 1, style);
    }
    return;
  }
  // Tested on the areas to be drawn, not on the parents passed on the way down.
  if (!corners.overlaps(node)) return;
  if (irr::video::ITexture* texture = backgroundTexture(chart, area, style)) {
    drawImage(texture, node->getNWEdge(), node->getSEEdge());
  }
}

irr::video::ITexture* MapBackground::backgroundTexture(IChart* chart, int area, int style) const {
  switch (view.bgType) {
    case IMap2D::NONE: return nullptr;
    case IMap2D::AUTO:
      if (style != STYLE_OVER_MAP_TILES) return nullptr;
      // The first kind that has a texture wins, and the choice is made per area, so neighbouring
      // areas can show different kinds.
      for (const IArea::BgType kind : {IArea::VFR, IArea::IFR, IArea::IFRH}) {
        if (irr::video::ITexture* texture = chart->getTexture(kind, area)) return texture;
      }
      return nullptr;
    // A kind chosen explicitly has no fallback. The cast needs the remaining values of
    // IMap2D::BgType to equal those of IArea::BgType, so a new kind must get the same number in
    // both.
    default: return chart->getTexture(static_cast<IArea::BgType>(view.bgType), area);
  }
}

void MapBackground::drawImage(irr::video::ITexture* texture, const ChartPosition& northWest,
                              const ChartPosition& southEast) {
  backgroundChartDrawn = true;
  const vector2df p0 = view.calcScreenCoordinatesf32(northWest.longitude, northWest.latitude, false);
  const vector2df p1 = view.calcScreenCoordinatesf32(southEast.longitude, southEast.latitude, false);
  Drawer2D* drawer = services.drawer;
  // With repeat wrapping, filtering at the border would mix in texels from the opposite edge and
  // show seams between adjoining images. Repeat is set again after the draw for the drawer's other
  // users.
  drawer->setTextureWrap(irr::video::ETC_CLAMP_TO_EDGE, irr::video::ETC_CLAMP_TO_EDGE);
  const irr::core::dimension2df size(p1.X - p0.X, p1.Y - p0.Y);
  if (view.viewMode == Map2DView::TRACK_UP) {
    // The size comes from the north-up layout and stays valid, as a rotation keeps lengths.
    // Placing the turned corner and turning the image by the same track makes adjoining images
    // still meet.
    const irr::core::vector2d<double> corner = view.turnedForTrackUp(p0.X, p0.Y);
    drawer->draw(texture, vector2df(static_cast<float>(corner.X), static_cast<float>(corner.Y)), size,
                 static_cast<float>(view.track), vector2df(0, 0));
  } else {
    drawer->draw(texture, p0, size, 0.0f, vector2df(0, 0));
  }
  drawer->setTextureWrap(irr::video::ETC_REPEAT, irr::video::ETC_REPEAT);
}

void MapBackground::drawTerrain(const FlightData* flight, int style) {
  const vector2df p0 = view.calcScreenCoordinatesf32(terrainNorthWest.longitude, terrainNorthWest.latitude, false);
  const vector2df p1 = view.calcScreenCoordinatesf32(terrainSouthEast.longitude, terrainSouthEast.latitude, false);
  const Map2DStyle& colours = map2dStyle(style);
  const Altitude_Data* altitude = flight ? flight->altitude() : nullptr;
  const GroundSpeed_Data* speed = flight ? flight->groundSpeed() : nullptr;
  const double light = getSecs() * LIGHT_TURN_RATE;
  ITerrainShading2D::Values values{};
  values.overRasterChart = backgroundChartDrawn;
  values.additionalTexture = backgroundChartDrawn ? services.whiteTexture : services.gradientTexture;
  // Over charts the alpha values fall below 1 so that the charts remain visible through the
  // terrain; with nothing beneath, the terrain is opaque.
  values.alpha[0] = backgroundChartDrawn ? 0.5f : 1.0f;
  values.alpha[1] = backgroundChartDrawn ? 0.85f : 1.0f;
  values.ambientLight[0] = colours.ambientLight[0];
  values.ambientLight[1] = colours.ambientLight[1];
  values.waterColor = colours.waterColor;
  values.minColor = colours.minColor;
  std::copy(terrainHeights, terrainHeights + 3, values.heights);
  values.altitude = static_cast<float>(altitude ? altitude->altitude : 0.0);
  // An unknown speed counts as fast, so the warnings stay on when the record is missing. At 10
  // knots, or at exactly 15, they are off.
  values.warningColors = !speed || speed->groundSpeed > WARNING_COLOURS_ABOVE_KNOTS;
  values.lightDirection[0] = static_cast<float>(std::cos(light));
  values.lightDirection[1] = -1.0f;
  values.lightDirection[2] = static_cast<float>(std::sin(light));

  Drawer2D* drawer = services.drawer;
  // The draw call has to stand between begin and end, which apply the shading to the drawer and
  // finish it.
  services.shading->begin(drawer, values);
  if (view.viewMode == Map2DView::TRACK_UP) {
    const irr::core::vector2d<double> corner = view.turnedForTrackUp(p0.X, p0.Y);
    const irr::core::dimension2d<int> size(static_cast<int>(p1.X - p0.X + 1), static_cast<int>(p1.Y - p0.Y + 1));
    drawer->draw(terrainTexture,
                 irr::core::vector2d<int>(roundHalfAway(static_cast<float>(corner.X)),
                                          roundHalfAway(static_cast<float>(corner.Y))),
                 size, static_cast<float>(view.track), vector2df(0, 0));
  } else {
    // The extra pixel makes up for rounding corner and size separately: from 10.4 to 110.2 the
    // size is 100.8, rounded to 101, and drawn from 10 it reaches 111 rather than stopping short
    // of the edge.
    const irr::core::dimension2d<int> size(roundHalfAway(p1.X - p0.X + 1), roundHalfAway(p1.Y - p0.Y + 1));
    drawer->draw(terrainTexture, irr::core::vector2d<int>(roundHalfAway(p0.X), roundHalfAway(p0.Y)), size, 0.0f,
                 vector2df(0, 0));
  }
  services.shading->end(drawer);
}

bool MapBackground::needsTerrainImage() const {
  // Stays true while a request is under way, since nothing here records one; the caller decides
  // how often to ask. An image hidden by its flag still counts as present.
  return !terrainTexture || !view.doesCoverScreen(terrainNorthWest, terrainSouthEast);
}

void MapBackground::requestTerrainImage(ITerrainManager* terrain, IPanel* panel, int side) {
  // The image is created once and used again for later requests, so side matters just on the first
  // successful call. If creation fails, the next call tries again.
  if (!terrainImage) {
    const irr::core::dimension2du size(static_cast<irr::u32>(side), static_cast<irr::u32>(side));
    terrainImage = services.driver->createImage(irr::video::ECF_A8R8G8B8, size);
    if (!terrainImage) return;
  }
  ChartPosition northWest, southEast;
  visibleBounds(northWest, southEast);
  // The view's longitudes lie in [-180, 180] and the request wants them unsigned, so -75 becomes
  // 285. The latitudes need the clamp because the track-up square can reach past a pole.
  const auto onTreeScale = [](const ChartPosition& p) {
    return ChartPosition{wrap360(p.longitude), std::clamp(p.latitude, -90.0, 90.0)};
  };
  terrain->requestTerrainImage(panel, onTreeScale(northWest), onTreeScale(southEast), terrainImage);
}

void MapBackground::cancelTerrainImage(ITerrainManager* terrain, IPanel* panel) {
  // Requests are found by their caller, so panel must be the one given to requestTerrainImage. A
  // null manager is accepted and nothing is done.
  if (terrain) terrain->deleteTerrainImageRequestsFromCaller(panel);
}

void MapBackground::OnTerrainImageResult(const ChartPosition& northWest, const ChartPosition& southEast,
                                         irr::video::IImage* image, bool flag, float h1, float h2, float h3) {
  irr::video::IVideoDriver* driver = services.driver;
  // The old texture goes first, even when no new image follows; with a null image the pointer
  // stays null, render skips the terrain and needsTerrainImage asks again.
  if (terrainTexture) driver->removeTexture(terrainTexture);
  terrainTexture = nullptr;
  terrainNorthWest = northWest;
  terrainSouthEast = southEast;
  terrainResultFlag = flag;
  terrainHeights[0] = h1;
  terrainHeights[1] = h2;
  terrainHeights[2] = h3;
  if (!image) return;
  const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
  // The flag applies to the whole driver, so its former value is read first and put back after the
  // texture is made.
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
  // The image's address serves as the texture name. An image used again yields the same name,
  // which is free because the former texture was removed above.
  terrainTexture = driver->addTexture(std::to_string(reinterpret_cast<uintptr_t>(image)).c_str(), image);
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
}
