#ifndef VANTREL_IDETAILSPANEL_H
#define VANTREL_IDETAILSPANEL_H

#include "IPanel.h"

class IChartElement;

// The details page of a chart element, which the panel manager shows modally for the 2D map.
class IDetailsPanel : public IPanel {
 public:
  // Shows the element of the index (the element may be null); the back-pressed state becomes the
  // given value, so false opens the page.
  virtual void setChartElement(bool backPressed, IChartElement* element, int elementIndex) = 0;
  // True while the page is closed: after construction and once the user left it.
  virtual bool getBackPressedState() = 0;
};

#endif
