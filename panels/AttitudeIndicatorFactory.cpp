/*
 * Makes the indicators for pages, and a temporary one for each preview drawing.
 */
#include "AttitudeIndicatorFactory.h"

#include "AttitudeIndicator.h"

IPanel* AttitudeIndicatorFactory::makePanel() { return new AttitudeIndicator(context, services, flight); }

void AttitudeIndicatorFactory::renderPreview(irr::core::rect<int> rect) {
  AttitudeIndicator(context, services, flight).render(rect);
}
