#ifndef VANTREL_AIRPORTRUNWAYS_H
#define VANTREL_AIRPORTRUNWAYS_H

#include "Runway.h"

#include <vector>

// The runway's surface (Runway::Surface), a stored value outside the table counting as unknown.
int runwaySurface(int storedSurface);
// Asphalt or concrete, cracked or not.
bool isHardRunway(const Runway& runway);
bool isWaterRunway(const Runway& runway);
bool hasHardRunway(const std::vector<Runway>& runways);
bool hasWaterRunway(const std::vector<Runway>& runways);

#endif
