#ifndef VANTREL_MARKRENDERER_H
#define VANTREL_MARKRENDERER_H

#include "APointRenderer.h"

// Draws the user's marks (flags) on the map while its marks option is on: a flag at every zoom,
// its name close in. Marks have no 3D presentation and the interface's texts.
class MarkRenderer : public APointRenderer {
 public:
  explicit MarkRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());

  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render3D(IChartElement* element, IMap3D* map, int index) override {}
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override { return 600; }
  int getSelectPriority(IChartElement* element) override { return 102010; }
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override { return map->getOptions().marks; }
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override { return false; }

 private:
  irr::video::ITexture* flagTexture;
};

#endif
