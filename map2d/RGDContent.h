#ifndef VANTREL_RGDCONTENT_H
#define VANTREL_RGDCONTENT_H

#include "IMap2D.h"
#include "RectangleGradientDescent.h"

class ConcurrentRectangleGradientDescent;
class FlexibleFont;

// One queued label of the map: a text, or a symbol another subsystem draws through its callback.
// It sits next to its anchor's symbol box at the side the placement gave it; placedPosition is
// where its centre is drawn, a chart position, so panning leaves it in place.
class IMap2D::RGDContent {
 public:
  enum Kind : unsigned int { TEXT = 0, CALLBACK = 1 };

  // A text label; measured with the font at textScale. Without a background colour the box takes
  // the text colour at a quarter of its brightness.
  RGDContent(FlexibleFont* font, const std::wstring& text, const ChartPosition& anchor, double direction,
             irr::video::SColor colour, double anchorWidth, double anchorHeight,
             const irr::video::SColor* backgroundColour, double metersPerPixel, double topTrack, float textScale,
             bool drawBackground, float borderScale);
  RGDContent(IRGDCallback* callback, long id, const ChartPosition& anchor, double direction, double anchorWidth,
             double anchorHeight, irr::core::dimension2d<unsigned int> size, double metersPerPixel, double topTrack);
  // A callback label without callback.
  RGDContent() = default;
  // A copy has no optimiser entry of its own.
  RGDContent(const RGDContent& other);
  RGDContent& operator=(const RGDContent& other);
  ~RGDContent() = default;

  // Lays the label out in the optimiser's pixel frame (origin at origin, turned by topTrack so
  // that the map's top is up) and gives it a new entry; no entry while a run is in progress.
  void calculateRGDRect(ConcurrentRectangleGradientDescent& runner, double topTrack, const ChartPosition& origin,
                        double metersPerPixel);
  // Takes the placed position from the entry's box.
  void backAnnotatePosition(double metersPerPixel);

  Kind kind = CALLBACK;
  std::wstring text;
  irr::video::SColor colour;
  irr::video::SColor backgroundColour;
  float textScale = 1;
  bool drawBackground = false;
  float borderScale = 1;
  IRGDCallback* callback = nullptr;
  long id = -1;
  ChartPosition anchor{0, 0};
  // Degrees clockwise from the top of the map: the preferred side.
  double direction = 0;
  double anchorWidth = 0;
  double anchorHeight = 0;
  irr::core::dimension2d<unsigned int> size{0, 0};
  // The aircraft position and top track of the last layout.
  ChartPosition layoutOrigin{0, 0};
  double layoutTrack = 0;
  // Not owned: the optimiser's entry, null without one.
  RectangleGradientDescent::Entry* rectangle = nullptr;
  ChartPosition placedPosition{0, 0};

 private:
  // At the preferred side, half the label's and half the anchor's height from the anchor.
  void placeAtPreferredSide(double metersPerPixel, double topTrack);
};

#endif
