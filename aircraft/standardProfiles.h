#ifndef VANTREL_STANDARDPROFILES_H
#define VANTREL_STANDARDPROFILES_H

#include "IniFile.h"

#include <string>

// The engine set every profile gets that has none: the sections AnalogSensor0 to 12, ThcSensor0
// to 7, CounterSensor0 to 2 and CAN0 to CAN27 (the messages of a two-lane engine control unit,
// each lane the other's alternative), without the link prefix.
const IniFile& standardEngineSensorSet();

// A link to a profile's engine sections not used before in this run: the counter starts at the
// wall-clock second of the first call and goes up by one.
std::string freshEngineSensorLink();

#endif
