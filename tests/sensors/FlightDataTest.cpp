/*
 * Checks the snapshot of sensor records that the hub takes in each step and hands out as flight
 * data. Scripted sensors supply records and the state reported with them, the hub is stepped or
 * loaded, and the snapshot is read through its typed accessors and its status per type. The
 * snapshot holds copies, so a change to a sensor's record shows only after the next step. The last
 * test also captures without the hub, to count allocations.
 */
#include "HubFixture.h"

#include "AllocationCounter.h"
#include "Altitude_Data.h"
#include "FlightData.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using FlightDataTest = HubTest;

TEST_F(FlightDataTest, AFrameSeesTheRecordsAsTheyWereWhenTheHubStepped) {
  ScriptedSensor* source = loadOneSensor({ISensorData::ALTITUDE, ISensorData::POSITION});
  auto* altitude = source->set(new Altitude_Data(120.0, 5));
  source->set(new Position_Data(8.5, 47.25, 5));
  hub->Update();
  // Changed after the step, so the snapshot has to keep 120 until the hub steps again.
  altitude->altitude = 999.0;

  const FlightData& flight = hub->getFlightData();
  ASSERT_NE(nullptr, flight.altitude());
  EXPECT_EQ(120.0, flight.altitude()->altitude);
  ASSERT_NE(nullptr, flight.position());
  EXPECT_EQ(47.25, flight.position()->latitude);

  hub->Update();
  // The reference taken before the step shows the new frame: the hub refills the same object.
  // Record values needed across a step have to be copied.
  EXPECT_EQ(999.0, flight.altitude()->altitude);
}

TEST_F(FlightDataTest, EachTypeKeepsWhatItsDefaultSensorSaidOfIt) {
  ScriptedSensor* source = loadOneSensor({ISensorData::HEADING, ISensorData::ALTITUDE});
  source->set(new Heading_Data(90.0, 7));
  source->warnings[ISensorData::HEADING] = ISensor::MAYBE_WRONG;
  source->updatedMs = 4321;
  hub->Update();

  const FlightData& flight = hub->getFlightData();
  const FlightData::Status& heading = flight.status(ISensorData::HEADING);
  EXPECT_TRUE(heading.present);
  EXPECT_TRUE(heading.supported);
  EXPECT_EQ(ISensor::MAYBE_WRONG, heading.warning);
  EXPECT_EQ(4321u, heading.updatedMs);
  // Supported, but no record handed out this frame.
  EXPECT_TRUE(flight.status(ISensorData::ALTITUDE).supported);
  EXPECT_EQ(nullptr, flight.altitude());
  // A type nobody was chosen for shows the null sensor's placeholder.
  EXPECT_NE(nullptr, flight.groundSpeed());
  // The placeholder counts as a record but has no time of an update, so a caller can tell it from
  // a measured value by the 0.
  EXPECT_EQ(0u, flight.status(ISensorData::GROUND_SPEED).updatedMs);
  // TYPE_COUNT lies one past the last type. Asking for it gives an empty status.
  EXPECT_FALSE(flight.status(static_cast<ISensorData::Type>(ISensorData::TYPE_COUNT)).present);
}

// Most sensors tell a value's time only in the update that brought it: the time of the latest value
// stays through the updates without news, and goes with the sensor.
TEST_F(FlightDataTest, TheTimeOfTheLatestValueStaysThroughUpdatesWithoutNews) {
  ScriptedSensor* source = loadOneSensor({ISensorData::HEADING});
  source->set(new Heading_Data(90.0, 7));
  const FlightData& flight = hub->getFlightData();
  // 0 stands for an update without news. The sequence 4321, 0, 0 must read 4321 three times.
  for (uint32_t updated : {4321u, 0u, 0u}) {
    source->updatedMs = updated;
    hub->Update();
    EXPECT_EQ(4321u, flight.status(ISensorData::HEADING).updatedMs) << updated;
  }
  source->updatedMs = 5000;
  hub->Update();
  EXPECT_EQ(5000u, flight.status(ISensorData::HEADING).updatedMs);

  // The same settings make a new sensor of the same type. It has told no time yet, so the 4321 or
  // 5000 of its predecessor must not show through.
  hub->unload();
  hub->loadSensorSettingsFromIni(&config, false);
  hub->Update();
  EXPECT_EQ(0u, flight.status(ISensorData::HEADING).updatedMs);
}

TEST_F(FlightDataTest, ARecordOfAnotherClassThanItsTypeReadsAsNone) {
  ScriptedSensor* source = loadOneSensor({ISensorData::ANGLE_OF_ATTACK});
  // Written straight into the map, which files a heading under the type of the angle of attack.
  // The accessor would otherwise hand out a pointer to the wrong class.
  source->records[ISensorData::ANGLE_OF_ATTACK] = std::make_unique<Heading_Data>(10.0, 1);
  hub->Update();
  EXPECT_EQ(nullptr, hub->getFlightData().angleOfAttack());
  EXPECT_FALSE(hub->getFlightData().status(ISensorData::ANGLE_OF_ATTACK).present);
}

TEST_F(FlightDataTest, LoadingShowsTheNewSensorsAndUnloadingShowsNone) {
  makeHub();
  ScriptedSensorFactory* factory = addFactory("A", {ISensorData::OUTSIDE_PRESSURE});
  factory->onCreate = [](ScriptedSensor* made) { made->set(new Pressure_Data(1013.0, false, 3)); };
  config.set("", "SensorCount", "2");
  configureSensor(1, 0);
  // Names the sensor at index 1 as the default for this type; without a default the placeholder
  // would be shown instead of its record.
  config.set("", "D" + std::to_string(ISensorData::OUTSIDE_PRESSURE), "1");
  hub->loadSensorSettingsFromIni(&config, false);

  const FlightData& flight = hub->getFlightData();
  // The hub has not been stepped yet, so loading itself must have filled the snapshot.
  ASSERT_NE(nullptr, flight.outsidePressure());
  EXPECT_EQ(1013.0, flight.outsidePressure()->pressure);
  hub->unload();
  EXPECT_EQ(nullptr, flight.outsidePressure());
  // After unloading, a type that had no sensor chosen gives null as well, not a placeholder.
  EXPECT_EQ(nullptr, flight.gps());
}

// A frame copies up to a few hundred targets; once the storage has grown, it allocates nothing.
TEST_F(FlightDataTest, TrafficIsCopiedInAddressOrderWithoutAllocatingOnceGrown) {
  ScriptedSensor* source = loadOneSensor({ISensorData::TRAFFIC});
  auto* traffic = source->set(new Traffic_Data());
  // Inserted out of order, to show that the copy is sorted by address.
  for (uint32_t address : {700u, 5u, 42u}) {
    auto target = std::make_unique<TrafficElement>();
    target->icaoAddress = address;
    target->name = "T" + std::to_string(address);
    traffic->traffic[address] = std::move(target);
  }
  traffic->traffic[9];  // a slot without a target
  hub->Update();
  const std::vector<TrafficElement>* targets = hub->getFlightData().traffic();
  ASSERT_NE(nullptr, targets);
  ASSERT_EQ(3u, targets->size());
  EXPECT_EQ(5u, (*targets)[0].icaoAddress);
  EXPECT_EQ("T42", (*targets)[1].name);
  EXPECT_EQ(700u, (*targets)[2].icaoAddress);

  for (uint32_t address = 1000; address < 1500; ++address) {
    traffic->traffic[address] = std::make_unique<TrafficElement>();
    traffic->traffic[address]->name = "D-EABC";
  }
  FlightData copy;
  // Just the traffic entry is set. The others stay null, and capture has to accept that.
  FlightData::DefaultSensors defaults{};
  defaults[ISensorData::TRAFFIC] = source;
  copy.capture(defaults);
  // The 3 targets from above and 500 new ones; the empty slot at 9 is left out. This first capture
  // grows the storage, so only the second one is measured.
  ASSERT_EQ(503u, copy.traffic()->size());
  EXPECT_EQ(0, allocationsOf([&] { copy.capture(defaults); }));
}

}  // namespace
