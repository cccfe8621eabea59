#include "aircraftState.h"

#include "Altitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "ISensor.h"
#include "Position_Data.h"
#include "SensorManager.h"

namespace {

// The record the default sensor of the type has of it when it delivers the type; else null, and
// fix its GNSS fix when it delivers fixes.
template <typename Record>
const Record* ownRecord(const SensorManager* sensors, ISensorData::Type type, const GPS_Data*& fix) {
  ISensor* sensor = sensors->getDefaultSensor(type);
  fix = nullptr;
  if (!sensor) return nullptr;
  if (sensor->isDataTypeSupported(type)) return static_cast<const Record*>(sensor->getData(type));
  if (sensor->isDataTypeSupported(ISensorData::GPS))
    fix = static_cast<const GPS_Data*>(sensor->getData(ISensorData::GPS));
  return nullptr;
}

}  // namespace

AircraftState readAircraftState(const SensorManager* sensors) {
  AircraftState state;
  if (!sensors) return state;
  const GPS_Data* fix = nullptr;
  if (const auto* position = ownRecord<Position_Data>(sensors, ISensorData::POSITION, fix)) {
    state.position = {position->longitude, position->latitude};
    state.positionKnown = true;
  } else if (fix && fix->positionAvailable) {
    state.position = {fix->longitude, fix->latitude};
    state.positionKnown = true;
  }
  if (const auto* altitude = ownRecord<Altitude_Data>(sensors, ISensorData::ALTITUDE, fix)) {
    state.altitude = altitude->altitude;
    state.altitudeKnown = true;
  } else if (fix && fix->altitudeAvailable) {
    state.altitude = fix->altitude;
    state.altitudeKnown = true;
  }
  if (const auto* speed = ownRecord<GroundSpeed_Data>(sensors, ISensorData::GROUND_SPEED, fix)) {
    state.groundSpeed = speed->groundSpeed;
  } else if (fix && fix->speedAvailable) {
    state.groundSpeed = fix->groundSpeed;
  }
  if (const auto* heading = ownRecord<Heading_Data>(sensors, ISensorData::HEADING, fix)) {
    state.heading = heading->heading;
  } else if (fix && fix->groundTrackAvailable) {
    state.heading = fix->groundTrack;
  }
  return state;
}
