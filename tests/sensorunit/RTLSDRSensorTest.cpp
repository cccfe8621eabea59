/*
 * Replays a recorded radio signal through the RTL-SDR traffic sensor and checks the aircraft that
 * come out. The sensor is tested on its own with blocks released one at a time, then made by its
 * factory with no radio present, and last inside a hub that reads the recording's path from the
 * settings.
 */
#include "HandshakePacer.h"
#include "HubFixture.h"
#include "IQFileRadio.h"
#include "RTLSDRManager.h"
#include "RTLSDRSensor.h"
#include "RTLSDRSensorFactory.h"
#include "Traffic_Data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

std::string recording() { return sourceDir() + "/tests/sensorunit/fixtures/modes1.bin"; }

// The cast is unchecked and relies on the sensor returning Traffic_Data for the TRAFFIC type.
const Traffic_Data* trafficOf(ISensor* sensor) {
  return static_cast<const Traffic_Data*>(sensor->getData(ISensorData::TRAFFIC));
}

TEST(RTLSDRSensor, RunsADSBOnEveryRadioAndOffersItsTraffic) {
  ManualClock clock(100.0);
  auto owned = std::make_unique<HandshakePacer>();
  // Ownership moves on to the radio, the manager and then the sensor, so this pointer is valid
  // only while the sensor lives.
  HandshakePacer* pacer = owned.get();
  auto radio = std::make_unique<IQFileRadio>(recording(), false, std::move(owned));
  RTLSDRSensor sensor(std::make_unique<RTLSDRManager>(std::move(radio), &RTLSDRManager::makeReceiverTask));
  EXPECT_EQ(sensor.getRadioManager().getUsedCapability(0), IRadioManager::ADSB_1090);
  EXPECT_EQ(sensor.getWarning(ISensorData::TRAFFIC), ISensor::GOOD);
  for (int block = 0; block < 3; ++block) {
    ASSERT_TRUE(pacer->deliverOne());
    EXPECT_TRUE(sensor.Update());
  }
  EXPECT_NE(sensor.lastTimeUpdated(ISensorData::TRAFFIC), 0u);
  const Traffic_Data* traffic = trafficOf(&sensor);
  ASSERT_EQ(traffic->traffic.size(), 1u);
  EXPECT_EQ(traffic->traffic.at(0x4D2023)->name, "AMC421  ");
  EXPECT_EQ(sensor.getSensorDetails(), L"1 radio, 1 targets");
}

// No dongle is attached to this machine.
TEST(RTLSDRSensor, WithoutADongleOffersNothingAndSaysSo) {
  RTLSDRSensorFactory factory;
  IniFile ini;
  // The section is empty and names no recording, so the sensor made next has to look for a real
  // receiver.
  factory.loadSetupFromIni(&ini, "S1");
  std::unique_ptr<ISensor> sensor(factory.Create());
  EXPECT_FALSE(sensor->Update());
  EXPECT_EQ(sensor->getWarning(ISensorData::TRAFFIC), ISensor::WRONG);
  EXPECT_TRUE(trafficOf(sensor.get())->traffic.empty());
  EXPECT_EQ(sensor->getSensorDetails(), L"No RTL-SDR receiver found");
}

class RTLSDRSensorHubTest : public HubTest {};

// A pilot's sensor section naming a recording to replay: the hub makes the sensor from its factory,
// and its traffic is the hub's traffic, which the map draws.
TEST_F(RTLSDRSensorHubTest, TheReplayedTrafficReachesTheHub) {
  makeHub();
  hub->addSensorFactory(new RTLSDRSensorFactory());
  config.set("", "SensorCount", "2");
  configureSensor(1, 0);
  config.set("S1", "iqRecording", recording());
  config.set("S1", "loopRecording", "0");
  config.set("", "D15", "1");
  hub->loadSensorSettingsFromIni(&config, false);
  ISensor* sensor = hub->getDefaultSensor(ISensorData::TRAFFIC);
  // Makes sure that the hub did not fall back to another sensor, whose traffic would say nothing
  // about this one.
  ASSERT_EQ(sensor->getName(), RTLSDRSensor::NAME);
  // The first block goes out at once; the clock stands, so the next never comes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (trafficOf(sensor)->traffic.empty() && std::chrono::steady_clock::now() < deadline) {
    hub->Update();
    std::this_thread::yield();
  }
  ASSERT_EQ(trafficOf(sensor)->traffic.count(0x4D2023), 1u);
}

}  // namespace
