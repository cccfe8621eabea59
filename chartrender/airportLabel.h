#ifndef VANTREL_AIRPORTLABEL_H
#define VANTREL_AIRPORTLABEL_H

#include "IMap2D.h"

class AirportElement;

// Queues the airport's map label beside its symbol (80 degrees, clear of the symbol's size) when
// the label rule lets it show; both chart styles label this way in their own colours.
void queueAirportLabel(IMap2D* map, const AirportElement& airport, irr::core::dimension2d<int> symbolSize,
                       irr::video::SColor colour, const irr::video::SColor* border, float textScale, bool drawBorder);

#endif
