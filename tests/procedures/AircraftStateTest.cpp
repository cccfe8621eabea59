#include "aircraftState.h"

#include "Altitude_Data.h"
#include "FlightData.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "sensors/HubFakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<ISensorData::Type> STATE_TYPES = {ISensorData::POSITION, ISensorData::ALTITUDE,
                                                    ISensorData::GROUND_SPEED, ISensorData::HEADING};

// A fix at 47.5 N 8.25 E, 600 m, 90 kt on track 270, every part available.
void giveStateFix(ScriptedSensor& sensor) {
  auto* fix = sensor.set(new GPS_Data);
  fix->latitude = 47.5;
  fix->longitude = 8.25;
  fix->altitude = 600;
  fix->groundSpeed = 90;
  fix->groundTrack = 270;
  fix->positionAvailable = fix->altitudeAvailable = fix->speedAvailable = fix->groundTrackAvailable = 1;
}

// The sensor's own records: 46 N 9 E, 1200 m, 110 kt, heading 45.
void giveOwnRecords(ScriptedSensor& sensor) {
  sensor.set(new Position_Data(9.0, 46.0, 1));
  sensor.set(new Altitude_Data(1200, 1));
  sensor.set(new GroundSpeed_Data(110, 1));
  sensor.set(new Heading_Data(45, 1));
}

// The time the tests' frames are drawn at.
constexpr uint64_t STATE_NOW_MS = 100000;

// The sensor as the default of the aircraft's four types and of fixes, as a frame sees it; its
// values came a second before the frame unless the test says when.
FlightData stateFlightOf(ScriptedSensor& sensor) {
  if (sensor.updatedMs == 0) sensor.updatedMs = STATE_NOW_MS - 1000;
  FlightData::DefaultSensors defaults{};
  for (ISensorData::Type type : STATE_TYPES) defaults[type] = &sensor;
  defaults[ISensorData::GPS] = &sensor;
  FlightData flight;
  flight.capture(defaults);
  return flight;
}

TEST(AircraftState, EachValueFromItsOwnRecordWhereTheSensorDeliversItsType) {
  std::vector<ISensorData::Type> types = STATE_TYPES;
  types.push_back(ISensorData::GPS);
  ScriptedSensor sensor("own", types);
  giveStateFix(sensor);
  giveOwnRecords(sensor);
  const FlightData flight = stateFlightOf(sensor);
  const AircraftState state = readAircraftState(&flight, STATE_NOW_MS);
  EXPECT_EQ(state.position.latitude, 46.0);
  EXPECT_EQ(state.position.longitude, 9.0);
  EXPECT_EQ(state.altitude, 1200);
  EXPECT_EQ(state.groundSpeed, 110);
  EXPECT_EQ(state.heading, 45);
  EXPECT_TRUE(state.canStartCourse());
}

// A GNSS receiver chosen for the four types delivers fixes only: the fix stands in, each part as far
// as the fix has it.
TEST(AircraftState, TheFixStandsInForTypesTheSensorDoesNotDeliver) {
  ScriptedSensor sensor("gnss", {ISensorData::GPS});
  giveStateFix(sensor);
  FlightData flight = stateFlightOf(sensor);
  AircraftState state = readAircraftState(&flight, STATE_NOW_MS);
  EXPECT_EQ(state.position.latitude, 47.5);
  EXPECT_EQ(state.position.longitude, 8.25);
  EXPECT_EQ(state.altitude, 600);
  EXPECT_EQ(state.groundSpeed, 90);
  EXPECT_EQ(state.heading, 270) << "the track for the heading";
  EXPECT_TRUE(state.canStartCourse());

  auto* fix = static_cast<GPS_Data*>(sensor.getData(ISensorData::GPS));
  fix->positionAvailable = fix->altitudeAvailable = fix->speedAvailable = fix->groundTrackAvailable = 0;
  flight = stateFlightOf(sensor);
  state = readAircraftState(&flight, STATE_NOW_MS);
  EXPECT_FALSE(state.positionKnown);
  EXPECT_FALSE(state.altitudeKnown);
  EXPECT_EQ(state.groundSpeed, 0);
  EXPECT_EQ(state.heading, 0);
}

// A type the sensor delivers but has no record of yet is unknown, though a fix is there; without
// fixes delivered the other types are unknown too.
TEST(AircraftState, NoStandInForADeliveredTypeNorWithoutFixes) {
  ScriptedSensor sensor("position", {ISensorData::POSITION, ISensorData::GPS});
  giveStateFix(sensor);
  FlightData flight = stateFlightOf(sensor);
  AircraftState state = readAircraftState(&flight, STATE_NOW_MS);
  EXPECT_FALSE(state.positionKnown);
  EXPECT_TRUE(state.altitudeKnown) << "altitude is not delivered: the fix's";
  EXPECT_EQ(state.altitude, 600);

  ScriptedSensor blind("blind", {ISensorData::POSITION});
  giveStateFix(blind);
  blind.set(new Position_Data(9.0, 46.0, 1));
  flight = stateFlightOf(blind);
  state = readAircraftState(&flight, STATE_NOW_MS);
  EXPECT_TRUE(state.positionKnown);
  EXPECT_FALSE(state.altitudeKnown);
  // A course starts from the position alone; the tunnel needs the height too.
  EXPECT_TRUE(state.canStartCourse());
  EXPECT_FALSE(state.canBuildTunnel());
  EXPECT_FALSE(readAircraftState(nullptr, 0).positionKnown);
}

// Values never received, or silent for longer than the instruments allow, are no state to fly a
// course from: a course would start at 0 N 0 E or where the aircraft was long ago.
TEST(AircraftState, ValuesThatAreNotCurrentAreUnknown) {
  std::vector<ISensorData::Type> types = STATE_TYPES;
  types.push_back(ISensorData::GPS);
  const struct {
    const char* name;
    uint32_t updatedMs;
    bool known;
  } cases[] = {{"never updated", 0, false},
               {"updated 5 s before", STATE_NOW_MS - 5000, true},
               {"updated 6 s before", STATE_NOW_MS - 6000, false}};
  for (const auto& c : cases) {
    ScriptedSensor sensor("own", types);
    giveStateFix(sensor);
    giveOwnRecords(sensor);
    FlightData::DefaultSensors defaults{};
    for (ISensorData::Type type : types) defaults[type] = &sensor;
    sensor.updatedMs = c.updatedMs;
    FlightData flight;
    flight.capture(defaults);
    const AircraftState state = readAircraftState(&flight, STATE_NOW_MS);
    EXPECT_EQ(state.positionKnown, c.known) << c.name;
    EXPECT_EQ(state.altitudeKnown, c.known) << c.name;
    EXPECT_EQ(state.groundSpeed, c.known ? 110 : 0) << c.name;
    EXPECT_EQ(state.heading, c.known ? 45 : 0) << c.name;
  }
}

}  // namespace
