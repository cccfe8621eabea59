#ifndef VANTREL_IMAP2D_H
#define VANTREL_IMAP2D_H

#include "ChartPosition.h"

#include <SColor.h>
#include <dimension2d.h>
#include <line2d.h>
#include <rect.h>
#include <vector2d.h>

#include <string>

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The map's boolean options, in the order of the flying profiles' table. The values are those a map
// has before it reads its settings.
struct MapOptionFlags {
  bool terrainEnable = true;
  bool lowObstacles = false;
  bool chartElements = true;
  bool descriptions = true;
  bool privateAirports = false;
  bool heliports = false;
  bool glider = false;
  bool closed = false;
  bool succeedingProcedures = true;
  bool lowIFR = true;
  bool highIFR = false;
  bool airspaces = true;
  bool irrelevant = false;
  bool marks = false;
  bool airways = false;
  bool taxiways = true;
  bool highways = true;
  bool railways = true;
  bool water = true;
  bool coastlines = true;
  bool countryborders = true;
  bool pois = true;
  bool cities = true;
  bool peaks = true;
};

// What the chart-element renderers use of the 2D moving map: its view and conversions between chart
// positions and pixels, the values and options its rules read, and its drawing services. A bool
// tile argument selects the texture tile now being drawn instead of the panel. Pixels of the panel
// have their origin at its upper-left corner; angles are degrees.
class IMap2D {
 public:
  // The background chart kind: the area index's kinds, then no chart and the automatic choice.
  enum BgType : int { VFR = 0, LOW_IFR = 1, HIGH_IFR = 2, NONE = 3, AUTO = 4 };

  // One queued label of the map's overlap-free placement; defined by the map.
  class RGDContent;
  // A label drawn by another subsystem: render draws the label's content into its final rectangle,
  // clipped to clip (the panel).
  class IRGDCallback {
   public:
    virtual ~IRGDCallback() = default;
    virtual void render(const RGDContent& label, IMap2D* map, const irr::core::rect<irr::s32>* clip) = 0;
  };

  virtual ~IMap2D() = default;

  // Conversions.
  virtual irr::core::vector2d<float> calcScreenCoordinatesf32(double longitude, double latitude, bool tile) const = 0;
  // Each component rounded half away from zero.
  virtual irr::core::vector2d<int> calcScreenCoordinates(double longitude, double latitude, bool tile) const = 0;
  virtual ChartPosition calcChartPositionFromScreenCoordinates(irr::core::vector2d<float> pixel, bool tile) const = 0;
  // Inside the area now being drawn (the tile, else the panel with its margin), widened by the
  // margins in degrees.
  virtual bool isInside(ChartPosition position, double lonMargin, double latMargin, bool tile) const = 0;
  // The aircraft position; its altitude in metres (0 without a record); the track that is up on the
  // screen (0 unless the map is track-up).
  virtual ChartPosition getPosition() const = 0;
  virtual double getAltitude() const = 0;
  virtual double getTopTrack() const = 0;

  // Values the renderers' rules read.
  // The zoom measure: square degrees shown over the share of the screen the panel covers.
  virtual double getCurrentDegAreaOverScreenArea() const = 0;
  virtual int getViewPortWidth() const = 0;
  virtual int getViewPortHeight() const = 0;
  // The side of a square texture tile in pixels.
  virtual int getRTTSize() const = 0;
  // The screen size when the map was made.
  virtual int getScreenWidth() const = 0;
  virtual int getScreenHeight() const = 0;
  virtual double getMetersPerPixel() const = 0;
  // The base size of element symbols in pixels.
  virtual int getSymbolSize() const = 0;
  // East-west times north-south extent of the panel's view, square metres.
  virtual double getViewAreaSquareMeters() const = 0;
  virtual double getViewNorth() const = 0;
  virtual double getViewSouth() const = 0;
  // The options in effect.
  virtual const MapOptionFlags& getOptions() const = 0;
  // Airspaces whose lower limit lies above this many feet are not drawn.
  virtual int getAirspacesBelow() const = 0;
  virtual BgType getBgType() const = 0;

  // Drawing services.
  // True when the pixel lies in the panel and within half a symbol of the segment.
  virtual bool isMouseOverLine(const irr::core::line2d<float>& line, const irr::core::vector2d<int>& point) const = 0;
  // The texture centred on the position, its longer side scale symbols long (of size, or of the
  // texture's own size without one), tinted with the drawer's colour.
  virtual void drawSingleMapElement(int index, irr::video::ITexture* texture, ChartPosition position, bool tile,
                                    irr::core::dimension2d<int>* size, float scale, bool unused) = 0;
  // A band of width pixels along the segment (width below 1: the texture's height), bandCentre its
  // place across the band; without a texture a one-pixel line. With arrow the map's direction
  // arrow, 12 by 10 widths, at the middle, pointing from start to end.
  virtual void drawLine(irr::core::line2d<float> line, irr::video::ITexture* texture, irr::video::SColor colour,
                        float bandCentre, bool tile, int width, bool arrow) = 0;
  // UTF-8 text at (x, y); anchor is the point of the text's box placed there, as fractions of its
  // size; a background colour draws a box behind it.
  virtual void drawText(const std::string& text, int x, int y, irr::video::SColor colour, bool tile,
                        irr::core::vector2d<float> anchor, const irr::video::SColor* background) = 0;
  // Queues a label of the overlap-free placement, set off from the anchor in direction (clockwise
  // from the top of the map) by half its height and half of anchorHeight. Nothing is queued for an
  // empty text, with the descriptions off, or, unless always, above a zoom measure of 6.
  virtual void addRGDText(const std::wstring& text, const ChartPosition& anchor, double direction,
                          irr::video::SColor colour, double anchorWidth, double anchorHeight,
                          const irr::video::SColor* backgroundColour, bool always, float scale, bool drawBackground,
                          bool centreLines, float borderScale) = 0;
  virtual void addRGDCallback(IRGDCallback* callback, long id, const ChartPosition& anchor, double direction,
                              double anchorWidth, double anchorHeight, irr::core::dimension2d<unsigned int> size) = 0;
  // A queued label's centre in panel pixels and its box in screen pixels, where it is drawn.
  virtual void calcFinalRGDContentRect(const RGDContent& label, irr::core::vector2d<double>& centre,
                                       irr::core::rect<int>& box) const = 0;
  // For what is drawn once per tile pass although the element lies in several tiles: true with
  // bypass or when the id was recorded since the pass began; otherwise records it and gives false.
  virtual bool handleOneTimeRenderLock(int id, bool bypass) = 0;
};

#endif
