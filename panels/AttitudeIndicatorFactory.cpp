#include "AttitudeIndicatorFactory.h"

#include "AttitudeIndicator.h"

IPanel* AttitudeIndicatorFactory::makePanel() { return new AttitudeIndicator(context, flight); }

void AttitudeIndicatorFactory::renderPreview(irr::core::rect<int> rect) { AttitudeIndicator(context, flight).render(rect); }
