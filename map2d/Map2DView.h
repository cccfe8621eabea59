#ifndef VANTREL_MAP2DVIEW_H
#define VANTREL_MAP2DVIEW_H

#include "IMap2D.h"

class Context;

// Where the moving map looks and how chart positions become its pixels: a plain equirectangular
// projection between the edges of the panel's view, or of the texture tile being drawn. The view is
// centred on the aircraft plus the offsets, so an offset view moves with the aircraft; track-up
// rotation is applied when tiles and labels go on the screen, not here. Longitudes of the edges are
// folded into [-180, 180]. Implements the conversions and read values of IMap2D; the map panel
// adds the drawing services.
class FlightData;

class Map2DView : public IMap2D {
 public:
  enum ViewMode { FREE = 0, DRAGGING = 1, NORTH_UP = 2, TRACK_UP = 3 };

  // The screen size is the driver's now; renderMarginFactor gives the pixels drawn beyond each edge
  // (and the symbol size) as a share of the screen's geometric mean side. flight: the frame's
  // flight data, the hub's; null shows the map without an aircraft's values.
  Map2DView(Context* context, double renderMarginFactor, const FlightData* flight = nullptr);

  // Recomputes the spans and metres per pixel from the zoom, the panel size and the centre latitude.
  void calculateResolutionParameters();
  // Recomputes the edges, margin edges, ground area and rotated bounds from the position, offsets
  // and spans; at the poles it moves the view (and its offset) back to latitude 89.
  void calculateViewPortParameters();
  // The zoom measure from the current edges.
  void updateDegAreaOverScreenArea();
  // The panel's rectangle on the screen.
  void setViewPort(const irr::core::rect<int>& panel);
  // The tile being drawn: its side in pixels, west and north edges and degrees per pixel. Moves a
  // tile beyond the poles back to latitude 89 and computes its margin edges.
  void setTileView(int size, double west, double north, double degPerPixelLon, double degPerPixelLat);

  irr::core::vector2d<float> calcScreenCoordinatesf32(double longitude, double latitude, bool tile) const override;
  irr::core::vector2d<int> calcScreenCoordinates(double longitude, double latitude, bool tile) const override;
  ChartPosition calcChartPositionFromScreenCoordinates(irr::core::vector2d<float> pixel, bool tile) const override;
  bool isInside(ChartPosition position, double lonMargin, double latMargin, bool tile) const override;
  // Within the panel widened by margin pixels on every side.
  bool isInside(irr::core::vector2d<int> pixel, int margin) const;
  // Whether the rectangle covers the whole visible map (in track-up mode, at any rotation).
  bool doesCoverScreen(const ChartPosition& northWest, const ChartPosition& southEast) const;
  // The target's pixel when it is inside; otherwise a point one screen diagonal from `from` towards
  // it, the far end of a line to a target off the map.
  irr::core::vector2d<float> calcClosestVisibleScreenCoordinates(const ChartPosition& target,
                                                                 const ChartPosition& from, bool tile) const;
  // A panel pixel of the north-up layout where the track-up map shows it: turned by the track about
  // the panel centre and moved down a quarter of the panel height, so that the aircraft sits below
  // the centre with its track pointing up.
  irr::core::vector2d<double> turnedForTrackUp(double x, double y) const;
  ChartPosition getPosition() const override { return aircraftPosition; }
  double getAltitude() const override;
  double getTopTrack() const override { return viewMode == TRACK_UP ? track : 0.0; }

  double getCurrentDegAreaOverScreenArea() const override { return degAreaOverScreenArea; }
  int getViewPortWidth() const override { return viewPortWidth; }
  int getViewPortHeight() const override { return viewPortHeight; }
  int getRTTSize() const override { return rttSize; }
  int getScreenWidth() const override { return screenWidth; }
  int getScreenHeight() const override { return screenHeight; }
  double getMetersPerPixel() const override { return metersPerPixel; }
  int getSymbolSize() const override { return renderMargin; }
  double getViewAreaSquareMeters() const override { return viewAreaSquareMeters; }
  double getViewNorth() const override { return viewNorth; }
  double getViewSouth() const override { return viewSouth; }
  const MapOptionFlags& getOptions() const override { return effectiveOptions; }
  int getAirspacesBelow() const override { return airspacesBelow; }
  BgType getBgType() const override { return bgType; }
  bool isMouseOverLine(const irr::core::line2d<float>& line, const irr::core::vector2d<int>& point) const override;

  // The view: copied from the sensors each frame or set by the user.
  ChartPosition aircraftPosition{0, 0};
  double track = 0;
  double trackCos = 1;
  double trackSin = 0;
  int viewMode = NORTH_UP;
  int followMode = NORTH_UP;
  ChartPosition mapOffset{0, 0};
  ChartPosition dragOffset{0, 0};
  double pixelsPerMeter;

  // The panel and the screen.
  int viewPortX = 0;
  int viewPortY = 0;
  int viewPortWidth = 0;
  int viewPortHeight = 0;
  double viewPortCenterX = 0;
  double viewPortCenterY = 0;
  int screenWidth;
  int screenHeight;
  double screenFraction = 1;
  int renderMargin;

  // Derived by the recomputations.
  double latSpan = 0;
  double lonSpan = 0;
  double latSpanWithMargin = 0;
  double lonSpanWithMargin = 0;
  double metersPerPixel = 0;
  double viewWest = 0;
  double viewNorth = 0;
  double viewEast = 0;
  double viewSouth = 0;
  double marginWest = 0;
  double marginNorth = 0;
  double marginEast = 0;
  double marginSouth = 0;
  double viewAreaSquareMeters = 0;
  ChartPosition rotatedNW{0, 0};
  ChartPosition rotatedSE{0, 0};
  double degAreaOverScreenArea = 0;
  // Above it no chart contents are drawn.
  double maxDegAreaOverScreenArea = 10000;

  // The tile being drawn.
  int rttSize = 0;
  double tileWest = 0;
  double tileNorth = 0;
  double tileEast = 0;
  double tileSouth = 0;
  double tileLonSpan = 0;
  double tileLatSpan = 0;
  double tileMarginWest = 0;
  double tileMarginNorth = 0;
  double tileMarginEast = 0;
  double tileMarginSouth = 0;

  // Options.
  MapOptionFlags effectiveOptions;
  int airspacesBelow = 10000;
  BgType bgType = AUTO;

 protected:
  Context* context;
  const FlightData* flight;

 private:
  // The square about the panel centre with the given half side in pixels, as chart positions.
  void squareAroundCentre(double halfSide, ChartPosition& northWest, ChartPosition& southEast) const;
};

// A vector at right angles to v, scaled so that its larger component is 1 (v must not be zero).
irr::core::vector2d<float> calcOrtho(irr::core::vector2d<float> v);

#endif
