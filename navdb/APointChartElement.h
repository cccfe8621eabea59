#ifndef VANTREL_APOINTCHARTELEMENT_H
#define VANTREL_APOINTCHARTELEMENT_H

#include "IChartElement.h"

// A record that stands at one position, which is also the one point the area index files it by.
class APointChartElement : public IChartElement {
 public:
  ChartPosition getPosition() override { return position; }
  int getAreaDefiningPointCount() override { return 1; }
  ChartPosition getAreaDefiningPoint(int i) override { return position; }

  ChartPosition position;
};

#endif
