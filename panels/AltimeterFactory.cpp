#include "AltimeterFactory.h"

#include "Altimeter.h"

IPanel* AltimeterFactory::makePanel() { return new Altimeter(context, false); }

void AltimeterFactory::renderPreview(irr::core::rect<int> rect) { Altimeter(context, true).render(rect); }
