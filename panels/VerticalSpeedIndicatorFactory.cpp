#include "VerticalSpeedIndicatorFactory.h"

#include "VerticalSpeedIndicator.h"

IPanel* VerticalSpeedIndicatorFactory::makePanel() { return new VerticalSpeedIndicator(context, false); }

void VerticalSpeedIndicatorFactory::renderPreview(irr::core::rect<int> rect) {
  VerticalSpeedIndicator(context, true).render(rect);
}
