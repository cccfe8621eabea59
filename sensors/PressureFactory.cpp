/*
 * One flag decides both the type of the records made and the reported name.
 */
#include "PressureFactory.h"

#include "Pressure_Data.h"

ISensorData* PressureFactory::Create() { return new Pressure_Data(0.0, inside, 0); }

std::string PressureFactory::getName() { return inside ? "InsidePressure" : "OutsidePressure"; }
