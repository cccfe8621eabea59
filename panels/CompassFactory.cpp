#include "CompassFactory.h"

#include "Compass.h"

IPanel* CompassFactory::makePanel() { return new Compass(context, flight); }

void CompassFactory::renderPreview(irr::core::rect<int> rect) { Compass(context, flight).render(rect); }
