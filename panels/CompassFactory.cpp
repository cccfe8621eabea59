/*
 * Builds compass panels, and draws previews through a short-lived real compass.
 */
#include "CompassFactory.h"

#include "Compass.h"

IPanel* CompassFactory::makePanel() { return new Compass(context, services, flight); }

void CompassFactory::renderPreview(irr::core::rect<int> rect) { Compass(context, services, flight).render(rect); }
