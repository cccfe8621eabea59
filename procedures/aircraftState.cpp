#include "aircraftState.h"

#include "FlightData.h"

namespace {

// The GNSS fix that stands in for a type whose default sensor does not deliver it; null when the
// sensor delivers the type or no fixes are delivered.
const GPS_Data* standInFix(const FlightData& flight, ISensorData::Type type) {
  return flight.status(type).supported ? nullptr : supplied(&flight, ISensorData::GPS, flight.gps());
}

}  // namespace

AircraftState readAircraftState(const FlightData* flight) {
  AircraftState state;
  if (!flight) return state;
  if (const auto* position = supplied(flight, ISensorData::POSITION, flight->position())) {
    state.position = {position->longitude, position->latitude};
    state.positionKnown = true;
  } else if (const GPS_Data* fix = standInFix(*flight, ISensorData::POSITION); fix && fix->positionAvailable) {
    state.position = {fix->longitude, fix->latitude};
    state.positionKnown = true;
  }
  if (const auto* altitude = supplied(flight, ISensorData::ALTITUDE, flight->altitude())) {
    state.altitude = altitude->altitude;
    state.altitudeKnown = true;
  } else if (const GPS_Data* fix = standInFix(*flight, ISensorData::ALTITUDE); fix && fix->altitudeAvailable) {
    state.altitude = fix->altitude;
    state.altitudeKnown = true;
  }
  if (const auto* speed = supplied(flight, ISensorData::GROUND_SPEED, flight->groundSpeed())) {
    state.groundSpeed = speed->groundSpeed;
  } else if (const GPS_Data* fix = standInFix(*flight, ISensorData::GROUND_SPEED); fix && fix->speedAvailable) {
    state.groundSpeed = fix->groundSpeed;
  }
  if (const auto* heading = supplied(flight, ISensorData::HEADING, flight->heading())) {
    state.heading = heading->heading;
  } else if (const GPS_Data* fix = standInFix(*flight, ISensorData::HEADING); fix && fix->groundTrackAvailable) {
    state.heading = fix->groundTrack;
  }
  return state;
}
