/*
 * Chooses the source types behind instrument values and ties the showing of a value to a redraw at
 * its expiry.
 */
#include "instrumentValues.h"

#include "redrawRequest.h"

ISensorData::Type verticalSpeedSource(const FlightData* flight) {
  return flight ? flight->derived().verticalSpeedSource : ISensorData::VERTICAL_SPEED;
}

ISensorData::Type indicatedAltitudeSource(const FlightData* flight) {
  return flight ? flight->derived().indicatedAltitudeSource : ISensorData::ALTITUDE;
}

bool showsValue(const FlightData* flight, ISensorData::Type type, uint64_t nowMs) {
  const int64_t remaining = currentFor(flight, type, nowMs);
  if (remaining < 0) return false;
  // A value with 0 ms remaining still shows, hence the + 1: 500 ms left at 1000 asks for 1501.
  requestRedrawAt(nowMs + static_cast<uint64_t>(remaining) + 1);
  return true;
}
