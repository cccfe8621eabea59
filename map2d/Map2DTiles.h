#ifndef VANTREL_MAP2DTILES_H
#define VANTREL_MAP2DTILES_H

#include <dimension2d.h>

#include <functional>
#include <vector>

class ChartContentPass;
class Drawer2D;
class IChartElementSource;
class Map2DView;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The grid of square render-target textures into which the map draws its chart contents, a few
// tiles per frame within a time budget, and which it puts on the panel every frame: while the
// aircraft moves the tiles stay valid as long as they cover the panel. The view of the tile being
// drawn is set on the map's view, so every conversion with tile true maps into it. Main thread only.
class Map2DTiles {
 public:
  // Where the tiles come from and go back to; a maker may fail (null).
  using MakeTile = std::function<irr::video::ITexture*(int side)>;
  using DropTile = std::function<void(irr::video::ITexture*)>;

  Map2DTiles(Map2DView& view, ChartContentPass& pass, irr::video::IVideoDriver* driver, Drawer2D* drawer,
             MakeTile make, DropTile drop);
  ~Map2DTiles();
  Map2DTiles(const Map2DTiles&) = delete;
  Map2DTiles& operator=(const Map2DTiles&) = delete;

  // Gives the tiles back, sizes the grid for the panel and asks for new tiles; false (and no grid)
  // when a tile could not be made.
  bool createRTTs(int panelWidth, int panelHeight);
  void releaseRTTs();
  // Lays the grid out around the view, clears every tile and starts a full re-render, drawing its
  // first part at once.
  void renderIntoRTTs(IChartElementSource* chart);
  // Draws further tiles for at most budget seconds.
  void continueRTTRender(IChartElementSource* chart, double budget);
  // Whether the tiles may stay: they still cover the panel, and no element they hold looks
  // different at the altitude (metres) than when they were drawn.
  bool areRTTsFitting(IChartElementSource* chart, double altitude);
  // Puts the tiles on the panel, turned with the track in track-up mode. mirror flips them
  // vertically; translucentAlpha, when not negative, draws them see-through.
  void drawRTTs(bool mirror, int translucentAlpha);

  bool hasGrid() const { return !rttTiles.empty(); }
  bool isComplete() const { return rttComplete; }
  int getColumns() const { return rttColumns; }
  int getRows() const { return rttRows; }
  double getWest() const { return rttWest; }
  double getNorth() const { return rttNorth; }
  double getEast() const { return rttEast; }
  double getSouth() const { return rttSouth; }

 private:
  // Sets the map's tile view to the tile of the row and column.
  void enterTile(int row, int column);
  void advanceTile();

  Map2DView& view;
  ChartContentPass& pass;
  irr::video::IVideoDriver* driver;
  Drawer2D* drawer;
  MakeTile make;
  DropTile drop;

  std::vector<std::vector<irr::video::ITexture*>> rttTiles;
  int rttColumns = 0;
  int rttRows = 0;
  double rttWest = 0;
  double rttNorth = 0;
  double rttEast = 0;
  double rttSouth = 0;
  double degPerPixelLon = 0;
  double degPerPixelLat = 0;
  int rttRow = 0;
  int rttColumn = 0;
  bool tileNeedsPrepare = true;
  bool rttComplete = false;
  // Metres; the altitude at which the tiles were last compared with altitude-dependent elements.
  double rttAltitude = 0;
};

#endif
