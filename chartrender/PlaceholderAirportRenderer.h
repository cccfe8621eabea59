#ifndef VANTREL_PLACEHOLDERAIRPORTRENDERER_H
#define VANTREL_PLACEHOLDERAIRPORTRENDERER_H

#include "IChartElementRenderer.h"

class Context;

// Stands in for the airport renderer until it exists: a ring at the airport's reference point and
// its identifier as a label above it, for the kinds of airport the map's options show and only
// while the map is not zoomed far out. Nothing in the 3D view.
class PlaceholderAirportRenderer : public IChartElementRenderer {
 public:
  explicit PlaceholderAirportRenderer(Context* context) : context(context) {}

  void render3D(IChartElement* element, IMap3D* map, int index) override {}
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  void render2DText(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  // Within the ring.
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override { return PRIORITY; }
  // From the flags of the summary's second byte: closed, heliport, private and glider fields only
  // with their options.
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override { return false; }

  // Above every other element of the map.
  static constexpr int PRIORITY = 10000;
  // Shown up to this zoom measure.
  static constexpr double SHOWN_UP_TO = 30;

 private:
  // The ring's radius in pixels.
  static float radius(IMap2D* map);

  Context* context;
};

#endif
