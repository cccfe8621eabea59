#include "CompassFactory.h"

#include "Compass.h"

IPanel* CompassFactory::makePanel() { return new Compass(context); }

void CompassFactory::renderPreview(irr::core::rect<int> rect) { Compass(context).render(rect); }
