// The simulator and stream sensors name the sockets they read, so that a still main loop sleeps on
// them and wakes when a datagram comes, instead of polling them on a timer.
#include "Altitude_Data.h"
#include "DiagnosticsCapture.h"
#include "FlightGearDatagrams.h"
#include "FlightGearSensor.h"
#include "IUserNotice.h"
#include "LoopbackPeer.h"
#include "SDatRecords.h"
#include "UDPSensor.h"
#include "XPlaneSensor.h"
#include "XPlaneSensorFactory.h"
#include "ui/ScreenHubFixture.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct SilentSimulatorNotice : IUserNotice {
  void showMessageBox(const std::wstring&) override {}
  void showState(const std::wstring&) override {}
};

struct ReceiverCase {
  const char* name;
  std::function<std::unique_ptr<ISensor>(SensorManager*, IUserNotice*, unsigned short port)> make;
  // One datagram the sensor takes as data.
  std::function<Bytes()> datagram;
};

std::vector<ReceiverCase> networkReceiverCases() {
  return {
      {"FlightGear",
       [](SensorManager* hub, IUserNotice* notice, unsigned short port) {
         return std::make_unique<FlightGearSensor>(hub->driverServices(), notice, port, "127.0.0.1");
       },
       [] { return flightgear::encode(FlightGearData()); }},
      {"X-Plane",
       [](SensorManager* hub, IUserNotice* notice, unsigned short port) {
         return std::make_unique<XPlaneSensor>(XPlaneSensorFactory::supportedTypes, hub->driverServices(), notice,
                                               ISensor::GOOD, port,
                                               512, "127.0.0.1");
       },
       [] {
         // "DATA", one byte, and one record of group 0 (a group index and eight floats, all zero).
         Bytes bytes{'D', 'A', 'T', 'A', '*'};
         bytes.resize(bytes.size() + XPlaneSensor::RECORD_SIZE, 0);
         return bytes;
       }},
      {"SDat stream",
       [](SensorManager* hub, IUserNotice*, unsigned short port) {
         return std::make_unique<UDPSensor>(hub->driverServices(), false, port, 0,
                                            std::vector<ISensorData::Type>{ISensorData::ALTITUDE},
                                            500, "127.0.0.1");
       },
       [] {
         Altitude_Data altitude(120, 1234);
         return sdat::record(ISensorData::ALTITUDE, sdat::body(altitude), 1);
       }},
  };
}

class NetworkReceiverHandlesTest : public ScreenHubTest {
 protected:
  NetworkReceiverHandlesTest() { makeHub(); }

  SilentSimulatorNotice notice;
};

}  // namespace

// Each sensor's one socket is readable exactly when a datagram waits, and the update then takes it:
// the loop that sleeps on the handle sees the datagram without a timer's tick.
TEST_F(NetworkReceiverHandlesTest, EachReceiverAnnouncesItsDatagramsThroughItsSocket) {
  DiagnosticsCapture diagnostics;
  for (const ReceiverCase& c : networkReceiverCases()) {
    SCOPED_TRACE(c.name);
    const unsigned short port = loopback::freePort(SOCK_DGRAM);
    auto sensor = c.make(hub.get(), &notice, port);
    // The first update opens a socket the sensor opens late; nothing has come yet.
    EXPECT_FALSE(sensor->Update());
    EXPECT_FALSE(sensor->pollsForInput());
    std::vector<int> handles;
    sensor->addInputHandles(handles);
    ASSERT_EQ(handles.size(), 1u);
    pollfd socket{handles[0], POLLIN, 0};
    EXPECT_EQ(poll(&socket, 1, 0), 0);
    LoopbackPeer simulator(SOCK_DGRAM, "127.0.0.1");
    simulator.sendTo(port, c.datagram());
    EXPECT_EQ(poll(&socket, 1, 5000), 1);
    EXPECT_TRUE(sensor->Update());
    EXPECT_EQ(poll(&socket, 1, 0), 0);
  }
}
