#ifndef VANTREL_MAPLABELS_H
#define VANTREL_MAPLABELS_H

#include "ConcurrentRectangleGradientDescent.h"
#include "RGDContent.h"

#include <deque>

class Drawer2D;
class FlexibleFont;
class Map2DView;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The map's label queue: the texts and callback symbols the renderers queue for the chart elements
// of a tile pass. Each label gets a rectangle of the placement optimiser at once; after the pass
// the label step starts the optimiser on the worker, takes its result back as chart positions when
// the run has ended, and draws every label upright on top of the map. Main thread only.
class MapLabels {
 public:
  // A map that draws without tiles queues its labels anew in every frame; it empties the queue
  // each frame, and this bounds it all the same.
  static constexpr size_t CAPACITY = 2000;
  // A turn of the top track by more than this many degrees lays the labels out anew.
  static constexpr double RELAYOUT_TURN = 5.0;

  MapLabels(Map2DView& view, IMap2D& map, irr::video::IVideoDriver* driver, Drawer2D* drawer,
            irr::video::ITexture* boxTexture);
  ~MapLabels();

  void addText(FlexibleFont* font, const std::wstring& text, const ChartPosition& anchor, double direction,
               irr::video::SColor colour, double anchorWidth, double anchorHeight,
               const irr::video::SColor* backgroundColour, float textScale, bool drawBackground, float borderScale);
  void addCallback(IMap2D::IRGDCallback* callback, long id, const ChartPosition& anchor, double direction,
                   double anchorWidth, double anchorHeight, irr::core::dimension2d<unsigned int> size);
  // Ends a run, empties the optimiser and the queue: at the start of a full pass.
  void reset();
  // Once per frame after a complete pass: lays out anew after a large turn, starts a run when the
  // queue changed, takes a finished run's result back.
  void step();
  // Every label whose box meets the panel strictly, in queue order, later ones on top; a label
  // drawn without its box has a halo of black or white, whichever contrasts with its text. A label
  // whose box meets the control (the zoom strip, screen pixels), which is drawn over the labels, is
  // left out rather than shown half hidden.
  void draw(FlexibleFont* font, const irr::core::rect<int>& panel, const irr::core::rect<int>& control);
  // The label's centre in panel pixels and its box in screen pixels.
  void calcFinalRect(const IMap2D::RGDContent& label, irr::core::vector2d<double>& centre,
                     irr::core::rect<int>& box) const;

  const std::deque<IMap2D::RGDContent>& getLabels() const { return rgdContents; }
  ConcurrentRectangleGradientDescent& getRunner() { return concurrentRGD; }
  bool isChanged() const { return rgdChanged; }
  bool areResultsPending() const { return rgdResultsPending; }

 private:
  void queue(const IMap2D::RGDContent& label);
  void drawText(FlexibleFont* font, const IMap2D::RGDContent& label, const irr::core::rect<int>& box,
                const irr::core::rect<int>& panel);

  Map2DView& view;
  IMap2D& map;
  irr::video::IVideoDriver* driver;
  Drawer2D* drawer;
  irr::video::ITexture* boxTexture;
  float cornerSize;
  ConcurrentRectangleGradientDescent concurrentRGD;
  std::deque<IMap2D::RGDContent> rgdContents;
  bool rgdChanged = true;
  bool rgdResultsPending = false;
  double rgdLayoutTrack = 0;
};

#endif
