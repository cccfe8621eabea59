#ifndef VANTREL_VALUEAGE_H
#define VANTREL_VALUEAGE_H

// Whether a value of the frame's flight data is current. A value is current when the default sensor
// of its type handed out a record in the frame's flight data, does not call it wrong and updated it
// recently. A record that is not current is no reading: an instrument shows its failure flag, and
// guidance is not computed from it.

#include "FlightData.h"
#include "ISensorData.h"

#include <cstdint>

// The age past which a value no longer counts as current, the time after which a recording is
// taken as stalled too.
constexpr uint32_t MAX_VALUE_AGE_MS = 5000;

// How many milliseconds from nowMs the default sensor's value of the type stays current: it
// supports the type, has a record, reports a warning level below WRONG and updated the type at
// most MAX_VALUE_AGE_MS before (a time of 0: never). Negative when it is not current, and without
// flight data.
int64_t currentFor(const FlightData* flight, ISensorData::Type type, uint64_t nowMs);
inline bool isValueCurrent(const FlightData* flight, ISensorData::Type type, uint64_t nowMs) {
  return currentFor(flight, type, nowMs) >= 0;
}

// The time of day of the satellite fix while the fix is current at nowMs and has a time, else the
// system's clock (also without flight data): a fix that stopped coming leaves no frozen time behind.
// True when the time is the fix's.
bool currentUtcTime(const FlightData* flight, uint64_t nowMs, int& hour, int& minute, int& second);

#endif
