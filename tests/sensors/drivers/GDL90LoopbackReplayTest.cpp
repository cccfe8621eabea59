// A recorded GDL90 stream replayed over loopback UDP into a GDL90 sensor that the hub built from
// its stored section, as the program runs it: one datagram a second, the hub's frame step between.
#include "Altitude_Data.h"
#include "BoundedWait.h"
#include "GDL90SensorHarness.h"
#include "HeartbeatGDL90Message.h"
#include "Position_Data.h"
#include "Traffic_Data.h"
#include "geoid.h"

#include <gtest/gtest.h>

namespace {

class GDL90LoopbackReplayTest : public ScreenHubTest {
 protected:
  GDL90LoopbackReplayTest() {
    makeHub();
    for (int i = 0; i < 6; ++i) addFactory("K" + std::to_string(i), {});
    hub->addSensorFactory(new GDL90SensorFactory(hub->driverServices(), nullptr, nullptr));
    config.set("", "SensorCount", "2");
    configureSensor(1, 6);
    config.set("S1", "port", std::to_string(port));
    for (int type : {ISensorData::POSITION, ISensorData::ALTITUDE, ISensorData::TRAFFIC}) config.set("", "D" + std::to_string(type), "1");
    hub->loadSensorSettingsFromIni(&config, false);
  }
  ~GDL90LoopbackReplayTest() override { hub->unload(); }

  GDL90Sensor& sensor() { return *static_cast<GDL90Sensor*>(hub->getDefaultSensor(ISensorData::POSITION)); }
  const Traffic_Data& traffic() {
    return *static_cast<Traffic_Data*>(hub->getDefaultSensor(ISensorData::TRAFFIC)->getData(ISensorData::TRAFFIC));
  }
  // Sends one second of the stream and runs frame steps until the sensor took it.
  bool replaySecond(const Bytes& datagram) {
    device.sendTo(port, datagram);
    return boundedwait::stepUntil([&] { hub->Update(); },
                                  [&] { return sensor().lastTimeUpdated(ISensorData::POSITION) != 0; });
  }

  unsigned short port = loopback::freePort(SOCK_DGRAM);
  LoopbackPeer device{SOCK_DGRAM};
};

// One second of a traffic receiver that knows its own position: heartbeat, ownship report and
// geometric altitude, and a traffic report while the target is in range.
Bytes recordedSecond(int second, bool withTarget) {
  Bytes datagram = frames::concat({frames::frame(frames::documentHeartbeat()),
                                   frames::frame(frames::report(0xC0FFEE, 47.25 + second * 0.001, 11.5, 4500, 110, 9, 0x0A, "OWN")),
                                   frames::frame({0x0B, 0x03, 0x84, 0x00, 0x0A})});
  if (withTarget) datagram = frames::concat({datagram, frames::frame(frames::documentTraffic())});
  return datagram;
}

}  // namespace

TEST_F(GDL90LoopbackReplayTest, OwnshipTrafficAndHeartbeatArriveThroughTheHub) {
  ASSERT_EQ(hub->getSensorInterfaceCount(), 2);
  for (int second = 0; second < 30; ++second) {
    ASSERT_TRUE(replaySecond(recordedSecond(second, second < 5))) << second;
    const auto& position = *static_cast<Position_Data*>(hub->getDefaultSensor(ISensorData::POSITION)->getData(ISensorData::POSITION));
    EXPECT_NEAR(position.latitude, 47.25 + second * 0.001, 3e-5) << second;
    EXPECT_NEAR(position.longitude, 11.5, 3e-5) << second;
    EXPECT_EQ(sensor().getWarning(ISensorData::POSITION), ISensor::GOOD);
    // The target was last reported at second 4: it is gone once 20 s passed.
    EXPECT_EQ(traffic().traffic.count(0xAB4549), second <= 24 ? 1u : 0u) << second;
    clock.advanceSecs(1);
  }
  const auto* heartbeat = static_cast<const HeartbeatGDL90Message*>(sensor().getMsgIfValid(IGDL90Message::HEARTBEAT, getSecs()));
  ASSERT_NE(heartbeat, nullptr);
  EXPECT_EQ(heartbeat->statusByte1, 0x81);  // position valid, initialised
  EXPECT_EQ(heartbeat->secondsSinceMidnight, 53467u);
  EXPECT_EQ(sensor().getSensorDetails(), L" connected");
  // 900 units of 5 ft of the geometric altitude, above the ellipsoid, as height above sea level.
  const auto& altitude = *static_cast<Altitude_Data*>(hub->getDefaultSensor(ISensorData::ALTITUDE)->getData(ISensorData::ALTITUDE));
  EXPECT_NEAR(altitude.altitude, calcMSLFromWGS84Ellipsoid(900 * 5 * 0.3048, 11.5, 47.25 + 29 * 0.001), 1e-3);
  // The device falls silent: the heartbeat ages out and every record reads WRONG.
  clock.advanceSecs(2.5);
  hub->Update();
  EXPECT_EQ(sensor().getMsgIfValid(IGDL90Message::HEARTBEAT, getSecs()), nullptr);
  EXPECT_EQ(sensor().getWarning(ISensorData::POSITION), ISensor::WRONG);
  EXPECT_EQ(panels.find(L"Connection lost."), L"Connection lost.");
}
