#include "AltimeterFactory.h"

#include "Altimeter.h"

IPanel* AltimeterFactory::makePanel() { return new Altimeter(context, flight, false); }

void AltimeterFactory::renderPreview(irr::core::rect<int> rect) { Altimeter(context, flight, true).render(rect); }
