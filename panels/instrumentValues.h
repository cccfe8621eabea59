#ifndef VANTREL_INSTRUMENTVALUES_H
#define VANTREL_INSTRUMENTVALUES_H

// Whether an instrument has a value worth showing. A value is current when the default sensor of
// its type handed out a record in the frame's flight data, does not call it wrong and updated it
// recently; an instrument without a current value shows its failure flag instead of a value that
// only looks valid.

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

// The type the vertical speed comes from: the pressure while the hub derives it from there, else
// the vertical speed records (also without flight data).
ISensorData::Type verticalSpeedSource(const FlightData* flight);

// The type the altimeter's value comes from: the pressure while the altimeter setting is forced
// onto it, else the altitude.
ISensorData::Type indicatedAltitudeSource(const FlightData* flight);

// Whether an instrument shows its value (else its flag) in a frame drawn at nowMs. While it shows
// the value, a redraw is asked for the moment the value stops being current, so that the flag
// appears even when no new value comes to redraw the screen.
bool showsValue(const FlightData* flight, ISensorData::Type type, uint64_t nowMs);

#endif
