#include "SensorFlightObserver.h"

#include "Altitude_Data.h"
#include "FlightData.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Position_Data.h"
#include "sensors/HubFakes.h"

#include <gtest/gtest.h>

namespace {

// A recording played back: it may not start or stop the logbook by itself.
class ReplayedSensor : public ScriptedSensor {
 public:
  using ScriptedSensor::ScriptedSensor;
  bool isUsableForAutomaticLogging() override { return false; }
};

// The sensors as the defaults of their types, as a frame sees them.
FlightData observedFlight(ISensor* speed, ISensor* height, ISensor* fixes) {
  FlightData::DefaultSensors defaults{};
  defaults[ISensorData::GROUND_SPEED] = speed;
  defaults[ISensorData::POSITION] = speed;
  defaults[ISensorData::ALTITUDE] = height;
  defaults[ISensorData::GPS] = fixes;
  FlightData flight;
  flight.capture(defaults);
  return flight;
}

// The values the logbook logs by come from the frame's flight data; without a record there is no
// value, and the time falls back to the clock without a dated fix.
TEST(SensorFlightObserver, ReadsTheFramesRecords) {
  ScriptedSensor sensor("flight", {ISensorData::GROUND_SPEED, ISensorData::ALTITUDE, ISensorData::GPS});
  FlightData flight = observedFlight(&sensor, &sensor, &sensor);
  SensorFlightObserver observer(&flight, nullptr, nullptr, [] { return int64_t{86400}; });
  double value = -1;
  EXPECT_FALSE(observer.groundSpeed(value));
  EXPECT_FALSE(observer.altitude(value));
  EXPECT_EQ(observer.utcNow().dateText(), "1970-01-02");

  sensor.set(new GroundSpeed_Data(62, 1));
  sensor.set(new Altitude_Data(480, 1));
  sensor.set(new Position_Data(8.5, 47.25, 1));
  auto* fix = sensor.set(new GPS_Data);
  fix->timeAvailable = fix->dateAvailable = 1;
  fix->year = 24;
  fix->month = 6;
  fix->day = 30;
  flight = observedFlight(&sensor, &sensor, &sensor);
  EXPECT_TRUE(observer.groundSpeed(value));
  EXPECT_EQ(value, 62);
  EXPECT_TRUE(observer.altitude(value));
  EXPECT_EQ(value, 480);
  EXPECT_EQ(observer.utcNow().dateText(), "2024-06-30");
  EXPECT_EQ(observer.nearestAirport(), nullptr) << "no chart";
}

// Both default sensors, of ground speed and of altitude, must allow automatic logging.
TEST(SensorFlightObserver, LogsByItselfOnlyOnSensorsThatAllowIt) {
  ScriptedSensor live("live", {ISensorData::GROUND_SPEED, ISensorData::ALTITUDE});
  ReplayedSensor replay("replay", {ISensorData::GROUND_SPEED, ISensorData::ALTITUDE});
  const struct {
    ISensor* speed;
    ISensor* height;
    bool usable;
  } cases[] = {{&live, &live, true}, {&replay, &live, false}, {&live, &replay, false}, {&live, nullptr, false}};
  for (const auto& c : cases) {
    const FlightData flight = observedFlight(c.speed, c.height, nullptr);
    EXPECT_EQ(SensorFlightObserver(&flight, nullptr, nullptr, nullptr).sensorsUsableForLogging(), c.usable);
  }
  EXPECT_FALSE(SensorFlightObserver(nullptr, nullptr, nullptr, nullptr).sensorsUsableForLogging());
}

}  // namespace
