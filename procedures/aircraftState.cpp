#include "aircraftState.h"

#include "FlightData.h"
#include "valueAge.h"

namespace {

// The record of the type while the default sensor delivers it and its value is current, else null:
// a value never received or long silent is no reading to fly a course from.
template <typename Record>
const Record* currentRecord(const FlightData& flight, ISensorData::Type type, const Record* record, uint64_t nowMs) {
  return isValueCurrent(&flight, type, nowMs) ? record : nullptr;
}

// The current GNSS fix that stands in for a type whose default sensor does not deliver it; null
// when the sensor delivers the type or no current fixes are delivered.
const GPS_Data* standInFix(const FlightData& flight, ISensorData::Type type, uint64_t nowMs) {
  return flight.status(type).supported ? nullptr : currentRecord(flight, ISensorData::GPS, flight.gps(), nowMs);
}

}  // namespace

AircraftState readAircraftState(const FlightData* flight, uint64_t nowMs) {
  AircraftState state;
  if (!flight) return state;
  if (const auto* position = currentRecord(*flight, ISensorData::POSITION, flight->position(), nowMs)) {
    state.position = {position->longitude, position->latitude};
    state.positionKnown = true;
  } else if (const GPS_Data* fix = standInFix(*flight, ISensorData::POSITION, nowMs); fix && fix->positionAvailable) {
    state.position = {fix->longitude, fix->latitude};
    state.positionKnown = true;
  }
  if (const auto* altitude = currentRecord(*flight, ISensorData::ALTITUDE, flight->altitude(), nowMs)) {
    state.altitude = altitude->altitude;
    state.altitudeKnown = true;
  } else if (const GPS_Data* fix = standInFix(*flight, ISensorData::ALTITUDE, nowMs); fix && fix->altitudeAvailable) {
    state.altitude = fix->altitude;
    state.altitudeKnown = true;
  }
  if (const auto* speed = currentRecord(*flight, ISensorData::GROUND_SPEED, flight->groundSpeed(), nowMs)) {
    state.groundSpeed = speed->groundSpeed;
  } else if (const GPS_Data* fix = standInFix(*flight, ISensorData::GROUND_SPEED, nowMs); fix && fix->speedAvailable) {
    state.groundSpeed = fix->groundSpeed;
  }
  if (const auto* heading = currentRecord(*flight, ISensorData::HEADING, flight->heading(), nowMs)) {
    state.heading = heading->heading;
  } else if (const GPS_Data* fix = standInFix(*flight, ISensorData::HEADING, nowMs); fix && fix->groundTrackAvailable) {
    state.heading = fix->groundTrack;
  }
  return state;
}
