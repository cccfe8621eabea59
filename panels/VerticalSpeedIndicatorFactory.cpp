#include "VerticalSpeedIndicatorFactory.h"

#include "VerticalSpeedIndicator.h"

IPanel* VerticalSpeedIndicatorFactory::makePanel() { return new VerticalSpeedIndicator(context, flight, false); }

void VerticalSpeedIndicatorFactory::renderPreview(irr::core::rect<int> rect) {
  VerticalSpeedIndicator(context, flight, true).render(rect);
}
