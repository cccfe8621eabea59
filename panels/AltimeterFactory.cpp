/*
 * Makes altimeters for pages and for previews from one class, differing only in the preview flag.
 */
#include "AltimeterFactory.h"

#include "Altimeter.h"

IPanel* AltimeterFactory::makePanel() { return new Altimeter(context, services, flight, false); }

void AltimeterFactory::renderPreview(irr::core::rect<int> rect) {
  Altimeter(context, services, flight, true).render(rect);
}
