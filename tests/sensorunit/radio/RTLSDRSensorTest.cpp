#include "HandshakePacer.h"
#include "HubFixture.h"
#include "IQFileRadio.h"
#include "RTLSDRManager.h"
#include "RTLSDRSensor.h"
#include "RTLSDRSensorFactory.h"
#include "TempDir.h"
#include "Traffic_Data.h"
#include "UATSynth.h"
#include "UATUplink_Data.h"
#include "UplinkBuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace {

std::string rtlsdrRecording() { return sourceDir() + "/tests/sensorunit/fixtures/modes1.bin"; }

const Traffic_Data* trafficOf(ISensor* sensor) {
  return static_cast<const Traffic_Data*>(sensor->getData(ISensorData::TRAFFIC));
}

TEST(RTLSDRSensor, RunsADSBOnEveryRadioAndOffersItsTraffic) {
  ManualClock clock(100.0);
  auto owned = std::make_unique<HandshakePacer>();
  HandshakePacer* pacer = owned.get();
  auto radio = std::make_unique<IQFileRadio>(rtlsdrRecording(), false, std::move(owned));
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
  config.set("S1", "iqRecording", rtlsdrRecording());
  config.set("S1", "loopRecording", "0");
  config.set("", "D15", "1");
  hub->loadSensorSettingsFromIni(&config, false);
  ISensor* sensor = hub->getDefaultSensor(ISensorData::TRAFFIC);
  ASSERT_EQ(sensor->getName(), RTLSDRSensor::NAME);
  // The first block goes out at once; the clock stands, so the next never comes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (trafficOf(sensor)->traffic.empty() && std::chrono::steady_clock::now() < deadline) {
    hub->Update();
    std::this_thread::yield();
  }
  ASSERT_EQ(trafficOf(sensor)->traffic.count(0x4D2023), 1u);
}


// The sensor is the hub's radio manager while it lives: the pilot's radio-mode window switches its
// radio to UAT, and each uplink then reaches the sensor's UAT record once.
TEST_F(RTLSDRSensorHubTest, OffersTheUplinksOfARadioSwitchedToUAT) {
  makeHub();
  TempDir folder;
  const std::string path = folder.path() + "/uat.bin";
  const UATUplinkPackage uplink =
      uplinkbuilder::uplinkPackage({{0, uplinkbuilder::textFrame(413, "METAR KSEA 151053Z 16012KT")}});
  {
    uatsynth::UatSignal signal(2);
    signal.idle(10000);
    signal.frame(uatsynth::UatSignal::UPLINK_SYNC, uatsynth::uplinkFrame(uplink.data));
    signal.idle(60000);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(signal.iq.data()), static_cast<std::streamsize>(signal.iq.size()));
  }
  auto owned = std::make_unique<HandshakePacer>();
  HandshakePacer* pacer = owned.get();
  auto radio = std::make_unique<IQFileRadio>(path, false, std::move(owned));
  {
    RTLSDRSensor sensor(std::make_unique<RTLSDRManager>(std::move(radio), &RTLSDRManager::makeReceiverTask), hub.get());
    ASSERT_EQ(hub->getActiveRadioManager(), &sensor.getRadioManager());
    hub->getActiveRadioManager()->setUsedReceiverCapability(0, IRadioManager::UAT_978, 978000000);
    EXPECT_TRUE(sensor.isDataTypeSupported(ISensorData::UAT_UPLINK));
    ASSERT_TRUE(pacer->deliverOne());
    sensor.Update();  // the task's first batch is fetched: empty
    sensor.Update();
    const auto* uplinks = static_cast<const UATUplink_Data*>(sensor.getData(ISensorData::UAT_UPLINK));
    ASSERT_EQ(uplinks->packages.size(), 1u);
    EXPECT_EQ(uplinks->packages[0].data, uplink.data);
    sensor.Update();
    EXPECT_TRUE(uplinks->packages.empty());
  }
  EXPECT_EQ(hub->getActiveRadioManager(), nullptr);
}

}  // namespace
