#ifndef VANTREL_CHARTELEMENTKIT_H
#define VANTREL_CHARTELEMENTKIT_H

#include "IChartElement.h"

#include <vector>

class IChartElementFactory;
class IChartElementRenderer;

// The chart elements' factories and renderers by element type and the chart drawing style they
// draw in. The composition root owns it and hands it to the maps, the renderers and the screens
// that show elements; whoever made the factories and renderers owns them.
class ChartElementKit {
 public:
  // The renderer of the type; null for a value that is no type or where none is made.
  IChartElementRenderer* rendererOf(int type) const { return IChartElement::isType(type) ? renderers[type] : nullptr; }
  // The table of renderers, one per element type, as the map's passes take it.
  IChartElementRenderer** getRenderers() { return renderers; }
  // The chart drawing style of the preferences (IChartElementRenderer::Style2D: 0 dark, 1 light,
  // 2 light over map tiles); renderers read it on every draw. Other values are refused.
  int getStyle2D() const { return style2D; }
  void setStyle2D(int style);

  // The factories indexed by element type; empty until they are made.
  std::vector<IChartElementFactory*> factories;
  // One renderer per element type, null where none is made.
  IChartElementRenderer* renderers[IChartElement::TYPE_COUNT] = {};

 private:
  int style2D = 0;
};

#endif
