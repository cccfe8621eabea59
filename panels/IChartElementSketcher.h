#ifndef VANTREL_ICHARTELEMENTSKETCHER_H
#define VANTREL_ICHARTELEMENTSKETCHER_H

#include <rect.h>

class IChartElement;

// Draws the sketch of a chart element of any type into a rectangle of the screen (for an airport
// its diagram), as the chart-element renderers do; a type without a sketch draws nothing.
class IChartElementSketcher {
 public:
  virtual ~IChartElementSketcher() = default;
  virtual void renderSketch(IChartElement* element, const irr::core::rect<int>& area) = 0;
};

#endif
