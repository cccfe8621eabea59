// A recorded flight replayed on one device and forwarded by its UDP forwarder to 127.0.0.1, where
// the UDP stream sensor of "another device" takes it: every record arrives as it was replayed.
#include "BoundedWait.h"
#include "FlightGearDatagrams.h"
#include "FlightGearSensor.h"
#include "LogFileSensorFactory.h"
#include "RecordingBytes.h"
#include "SDatRecords.h"
#include "UDPForwarderFactory.h"
#include "UDPSensor.h"
#include "calculateLogIndex.h"
#include "ui/ScreenHubFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr uint32_t GROUP_SPACING_MS = 100;

class ForwardedFlightTest : public ScreenHubTest {
 protected:
  ForwardedFlightTest() {
    makeHub();
    hub->addSensorFactory(new LogFileSensorFactory(&context, hub->driverServices(), nullptr, nullptr));
    hub->getForwarders().addSensorForwarderFactory(new UDPForwarderFactory(hub->driverServices(), nullptr));
  }
  ~ForwardedFlightTest() override { hub->unload(); }

  // The first datagrams of the recorded turn as a flight recording: the FlightGear sensor's
  // records of each datagram, one group every GROUP_SPACING_MS.
  void recordFlight(size_t datagrams) {
    FlightGearSensor simulator(hub->driverServices(), nullptr, loopback::freePort(SOCK_DGRAM), "127.0.0.1");
    std::string bytes = recordingbytes::header();
    const std::vector<Bytes> turn = flightgear::recordedTurn();
    for (size_t i = 0; i < datagrams; ++i) {
      const auto time = static_cast<uint32_t>(i * GROUP_SPACING_MS);
      simulator.apply(FlightGearData::decode(turn[i].data()), time + 1, time / 1000.0 + 1);
      for (ISensorData::Type type : FlightGearSensor::supportedTypes)
        recordingbytes::appendRecord(bytes, time, *simulator.getData(type));
    }
    calculateLogIndex(tmp.write("Logs/flight.dat", bytes));
  }

  unsigned short streamPort = loopback::freePort(SOCK_DGRAM);
};

}  // namespace

TEST_F(ForwardedFlightTest, EveryReplayedRecordArrivesInTheStreamSensor) {
  const size_t groups = 60;
  recordFlight(groups);
  config.set("", "SensorCount", "2");
  configureSensor(1, 0);
  config.set("S1", "fileName", "flight.dat");
  config.set("S1", "level", "MAYBE_WRONG");
  for (ISensorData::Type type : FlightGearSensor::supportedTypes) config.set("", "D" + std::to_string(type), "1");
  config.set("", "ForwarderCount", "1");
  config.set("F0", "ForwarderFactory", "0");
  config.set("F0", "Broadcast", "0");
  config.set("F0", "TargetAddress", "127.0.0.1");
  config.set("F0", "TargetPort", std::to_string(streamPort));
  hub->loadSensorSettingsFromIni(&config, false);
  ISensor* replay = hub->getSensorInterface(1);
  ASSERT_NE(replay, nullptr);
  ASSERT_EQ(hub->getForwarders().getSensorForwarderCount(), 1);

  // The other device listens before anything is sent.
  UDPSensor other(hub->driverServices(), false, streamPort, 0, FlightGearSensor::supportedTypes, 500, "127.0.0.1");
  other.Update();

  std::map<ISensorData::Type, uint32_t> replayed;
  size_t framesWithRecords = 0, recordsCompared = 0;
  bool socketOpened = false;
  size_t replayedGroups = 0;
  for (size_t frame = 0; frame < 2 * groups + 10; ++frame) {
    hub->Update();
    // What the replay brought in this frame.
    std::map<ISensorData::Type, Bytes> expected;
    for (ISensorData::Type type : FlightGearSensor::supportedTypes) {
      const uint32_t updated = replay->lastTimeUpdated(type);
      if (updated == 0 || updated == replayed[type]) continue;
      replayed[type] = updated;
      expected[type] = sdat::body(*replay->getData(type));
    }
    if (!expected.empty()) ++replayedGroups;
    // The first forward, with the first records, only opens the forwarder's socket.
    if (!expected.empty() && !socketOpened) {
      socketOpened = true;
    } else if (!expected.empty()) {
      ASSERT_TRUE(boundedwait::waitUntil([&] { return other.Update(); })) << frame;
      ++framesWithRecords;
      for (ISensorData::Type type : FlightGearSensor::supportedTypes) {
        const auto sent = expected.find(type);
        ASSERT_EQ(other.lastTimeUpdated(type) != 0, sent != expected.end()) << frame << " " << type;
        if (sent == expected.end()) continue;
        EXPECT_EQ(sdat::body(*other.getData(type)), sent->second) << frame << " " << type;
        EXPECT_EQ(other.getWarning(type), ISensor::MAYBE_WRONG);
        ++recordsCompared;
      }
    }
    clock.advanceMs(GROUP_SPACING_MS / 2);
  }
  // The replay reads the group at its play position (about every other one at this pace); each group
  // it read but the one of the socket's opening arrived, with every type.
  EXPECT_GE(replayedGroups, groups / 2);
  EXPECT_EQ(framesWithRecords, replayedGroups - 1);
  EXPECT_EQ(recordsCompared, (replayedGroups - 1) * FlightGearSensor::supportedTypes.size());
}
