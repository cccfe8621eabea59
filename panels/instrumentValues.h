#ifndef VANTREL_INSTRUMENTVALUES_H
#define VANTREL_INSTRUMENTVALUES_H

// Which of the frame's values an instrument shows: a value that is not current (valueAge.h) is
// replaced by the instrument's failure flag, never shown as if it were.

#include "valueAge.h"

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
