#ifndef VANTREL_INSTRUMENTVALUES_H
#define VANTREL_INSTRUMENTVALUES_H

// Whether an instrument has a value worth showing. A value is current when the default sensor of
// its type hands out a record, does not call it wrong and updated it recently; an instrument
// without a current value shows its failure flag instead of a value that only looks valid.

#include "ISensorData.h"

#include <cstdint>

class SensorManager;

// The age past which a value no longer counts as current, the time after which a recording is
// taken as stalled too.
constexpr uint32_t MAX_VALUE_AGE_MS = 5000;

// The default sensor of the type supports it, has a record, reports a warning level below WRONG
// and updated the type at most MAX_VALUE_AGE_MS before nowMs (a time of 0: never).
bool isValueCurrent(SensorManager* sensors, ISensorData::Type type, uint64_t nowMs);

// The altimeter's value: the pressure record while the altimeter setting is forced onto the
// pressure, else the altitude record.
bool isIndicatedAltitudeCurrent(SensorManager* sensors, uint64_t nowMs);

#endif
