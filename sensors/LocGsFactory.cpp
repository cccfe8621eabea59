/*
 * Creates and names records of the type the flag picks.
 */
#include "LocGsFactory.h"

#include "LocGs_Data.h"

ISensorData* LocGsFactory::Create() { return new LocGs_Data(localizer); }

std::string LocGsFactory::getName() { return localizer ? "Localizer" : "Glideslope"; }
