/*
 * Supplies vertical speed indicators, with the number on real panels and without it on the
 * short-lived preview instrument.
 */
#include "VerticalSpeedIndicatorFactory.h"

#include "VerticalSpeedIndicator.h"

IPanel* VerticalSpeedIndicatorFactory::makePanel() {
  return new VerticalSpeedIndicator(context, services, flight, false);
}

void VerticalSpeedIndicatorFactory::renderPreview(irr::core::rect<int> rect) {
  VerticalSpeedIndicator(context, services, flight, true).render(rect);
}
