/*
 * Makes blank temperature records and names their kind, both by the flag fixed at construction.
 */
#include "TemperatureFactory.h"

#include "Temperature_Data.h"

ISensorData* TemperatureFactory::Create() { return new Temperature_Data(0.0, inside, 0); }

std::string TemperatureFactory::getName() { return inside ? "InsideTemperature" : "OutsideTemperature"; }
