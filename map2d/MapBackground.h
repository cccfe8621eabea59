#ifndef VANTREL_MAPBACKGROUND_H
#define VANTREL_MAPBACKGROUND_H

#include "AreaQuery.h"
#include "ChartPosition.h"

class Drawer2D;
class IChart;
class IMapTileCatalogue;
class IPanel;
class ITerrainManager;
class ITerrainShading2D;
class Map2DView;
class FlightData;
namespace irr {
namespace video {
class IImage;
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// What the map shows under its chart contents, drawn directly on the panel every frame: map tiles
// when the chart style asks for them, the background charts of the areas in view, and the shaded
// terrain image that the terrain thread colours on request. Main thread only.
class MapBackground {
 public:
  struct Services {
    irr::video::IVideoDriver* driver;
    Drawer2D* drawer;
    // Media paths already resolved.
    irr::video::ITexture* whiteTexture;
    irr::video::ITexture* gradientTexture;
    irr::video::ITexture* waterTexture;
    irr::video::ITexture* landTexture;
    irr::video::ITexture* iceTexture;
    // Null until the subsystems that provide them exist.
    IMapTileCatalogue* tiles;
    ITerrainShading2D* shading;
  };

  MapBackground(Map2DView& view, const Services& services);
  ~MapBackground();
  MapBackground(const MapBackground&) = delete;
  MapBackground& operator=(const MapBackground&) = delete;

  // Map tiles, background charts and the terrain image of the visible area. style is the chart
  // drawing style; translucentAlpha, when not negative, draws the charts and tiles see-through.
  void render(IChart* chart, const FlightData* flight, int style, int translucentAlpha);
  // Whether a new terrain image is wanted: none yet, or the last one does not cover the view.
  bool needsTerrainImage() const;
  // Asks the terrain manager for an image of the visible area (at any rotation in track-up mode).
  void requestTerrainImage(ITerrainManager* terrain, IPanel* panel, int side);
  // The image the terrain thread coloured, with its corners and the values only the map reads; a
  // set flag hides it.
  void OnTerrainImageResult(const ChartPosition& northWest, const ChartPosition& southEast, irr::video::IImage* image,
                            bool flag, float h1, float h2, float h3);
  // No image arrives any more.
  void cancelTerrainImage(ITerrainManager* terrain, IPanel* panel);

  bool wasBackgroundChartDrawn() const { return backgroundChartDrawn; }
  irr::video::ITexture* getTerrainTexture() const { return terrainTexture; }

  // Parts of the pass.
  void drawTileBackgrounds(IChart* chart, const AreaQuery& corners);
  void drawAreaBackgrounds(IChart* chart, int area, const AreaQuery& corners, int depth, int style);
  // Stretches the texture between the two positions of the panel.
  void drawImage(irr::video::ITexture* texture, const ChartPosition& northWest, const ChartPosition& southEast);

 private:
  // The bounds of what may be seen: the square about the centre in track-up mode, else the panel
  // with its margins.
  void visibleBounds(ChartPosition& northWest, ChartPosition& southEast) const;
  irr::video::ITexture* backgroundTexture(IChart* chart, int area, int style) const;
  irr::video::ITexture* tileTexture(IChart* chart, int content, const struct OSMTileIndex& index) const;
  void drawTerrain(const FlightData* flight, int style);

  Map2DView& view;
  Services services;
  bool backgroundChartDrawn = false;
  irr::video::IImage* terrainImage = nullptr;
  irr::video::ITexture* terrainTexture = nullptr;
  ChartPosition terrainNorthWest{0, 0};
  ChartPosition terrainSouthEast{0, 0};
  bool terrainResultFlag = false;
  float terrainHeights[3] = {0, 0, 0};
};

#endif
