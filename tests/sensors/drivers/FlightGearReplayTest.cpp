// A right turn recorded from FlightGear, replayed datagram by datagram over loopback UDP into the
// FlightGear sensor at the pace it was recorded (37.5 datagrams a second on the hand-driven clock).
#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "BoundedWait.h"
#include "FlightGearDatagrams.h"
#include "FlightGearSensor.h"
#include "FlightGearSocket.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "TurnRate_Data.h"
#include "mathUtils.h"
#include "ui/ScreenHubFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double G = 9.80665;

// What the sensor showed after one datagram.
struct Reading {
  FlightGearData sent;
  double heading, turnRate, bank, gLoad;
  double seatLoad;  // the specific force through the seat, in g: the record's y negated
};

// Right wing down is a positive bank.
double bankDegrees(const Matrix3x3& attitude) { return std::atan2(-attitude.m10, attitude.m11) * DEGREES_PER_RADIAN; }

class FlightGearReplayTest : public ScreenHubTest {
 protected:
  FlightGearReplayTest() {
    makeHub();
    sensor = std::make_unique<FlightGearSensor>(hub->driverServices(), nullptr, port, "127.0.0.1");
  }

  template <typename Record>
  Record& record(ISensorData::Type type) {
    return *static_cast<Record*>(sensor->getData(type));
  }
  // Sends the datagram and updates until the sensor took it.
  bool replay(const Bytes& datagram) {
    simulator.sendTo(port, datagram);
    return boundedwait::waitUntil([&] { return sensor->Update(); });
  }

  unsigned short port = loopback::freePort(SOCK_DGRAM);
  LoopbackPeer simulator{SOCK_DGRAM, "127.0.0.1"};
  std::unique_ptr<FlightGearSensor> sensor;
};

}  // namespace

TEST_F(FlightGearReplayTest, ARecordedRightTurnComesOutAsFlown) {
  const std::vector<Bytes> datagrams = flightgear::recordedTurn();
  ASSERT_EQ(datagrams.size(), 750u);
  std::vector<Reading> readings;
  for (const Bytes& datagram : datagrams) {
    ASSERT_TRUE(replay(datagram)) << readings.size();
    const FlightGearData sent = FlightGearData::decode(datagram.data());
    // Every record follows the datagram.
    const auto& position = record<Position_Data>(ISensorData::POSITION);
    ASSERT_EQ(position.latitude, sent.latitude);
    ASSERT_EQ(position.longitude, sent.longitude);
    ASSERT_EQ(record<Altitude_Data>(ISensorData::ALTITUDE).altitude, sent.altitude);
    ASSERT_EQ(record<AirSpeed_Data>(ISensorData::AIR_SPEED).airSpeed, sent.indicatedAirspeed);
    ASSERT_EQ(record<GroundSpeed_Data>(ISensorData::GROUND_SPEED).groundSpeed, sent.groundSpeed);
    ASSERT_EQ(record<GPS_Data>(ISensorData::GPS).groundTrack, sent.groundTrack);
    const auto& a = record<Acceleration_Data>(ISensorData::ACCELERATION);
    readings.push_back({sent, record<Heading_Data>(ISensorData::HEADING).heading,
                        record<TurnRate_Data>(ISensorData::TURN_RATE).turnRate,
                        bankDegrees(record<Attitude_Data>(ISensorData::ATTITUDE).matrix),
                        std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z) / G, -a.y / G});
    EXPECT_EQ(sensor->getWarning(ISensorData::ATTITUDE), ISensor::GOOD);
    clock.advanceSecs(20.0 / 750);
  }

  // Level flight before the turn (after a second of heading history): about 1 g, no bank, no turn;
  // the recorded altitude and speeds.
  for (size_t i = 40; i < 100; ++i) {
    const Reading& r = readings[i];
    EXPECT_NEAR(r.gLoad, 1.0, 0.01) << i;
    EXPECT_NEAR(r.bank, 0.0, 0.5) << i;
    EXPECT_NEAR(r.turnRate, 0.0, 0.2) << i;
    EXPECT_NEAR(r.heading, 279.6, 0.1) << i;
    EXPECT_NEAR(r.seatLoad, 1.0, 0.01) << i;
  }
  EXPECT_NEAR(readings[50].sent.altitude, 929.4, 0.1);
  EXPECT_NEAR(readings[50].sent.indicatedAirspeed, 71.7, 0.1);

  // The steady part of the turn: a right bank of about 24 degrees pulls 1/cos(24°) ≈ 1.095 g, and
  // the turn rate, smoothed over the last seconds, follows the rate at which the recorded heading
  // changed over the last two seconds; on average it is the heading change over the time.
  const size_t first = 300, end = 560, twoSeconds = 75;
  const double step = 20.0 / 750;
  double sum = 0;
  for (size_t i = first; i < end; ++i) {
    const Reading& r = readings[i];
    EXPECT_NEAR(r.bank, 23.5, 1.0) << i;
    EXPECT_NEAR(r.gLoad, 1.0 / std::cos(r.bank / DEGREES_PER_RADIAN), 0.02) << i;
    EXPECT_NEAR(r.seatLoad, r.gLoad, 0.01) << i;
    const double recentRate = fold180(r.heading - readings[i - twoSeconds].heading) / (twoSeconds * step);
    EXPECT_GT(r.turnRate, 5.0) << i;
    EXPECT_NEAR(r.turnRate, recentRate, 0.6) << i;
    sum += r.turnRate;
  }
  EXPECT_NEAR(sum / (end - first), fold180(readings[end].heading - readings[first].heading) / ((end - first) * step),
              0.3);

  // Heading 279.6 to 9.9 the short way round, to the right: a turn of about 90 degrees.
  double turned = 0;
  for (size_t i = 1; i < readings.size(); ++i) turned += fold180(readings[i].heading - readings[i - 1].heading);
  EXPECT_NEAR(turned, 90.3, 0.2);
  EXPECT_NEAR(wrap360(readings.back().heading), 9.9, 0.1);
  EXPECT_NEAR(readings.back().bank, 0.7, 0.2);

  // The simulator falls silent.
  clock.advanceSecs(1.0);
  EXPECT_FALSE(sensor->Update());
  EXPECT_EQ(sensor->getWarning(ISensorData::ATTITUDE), ISensor::WRONG);
}

// The simulator's datagrams wait in the socket while a frame is slow: a second of them at the
// highest rate it sends arrives between two updates, and none is lost (the kernel dropped about
// half of a replay at 38 a second when the buffer held four). Datagrams of another size among them
// are passed over without ending the update's reading.
TEST_F(FlightGearReplayTest, ASecondOfDatagramsBetweenTwoFramesLosesNone) {
  const std::vector<Bytes> datagrams = flightgear::recordedTurn();
  const size_t second = FlightGearSocket::MOST_PER_SECOND;
  for (size_t start = 0; start < datagrams.size(); start += second) {
    const size_t end = std::min(datagrams.size(), start + second);
    simulator.sendTo(port, Bytes(7, 0));
    for (size_t i = start; i < end; ++i) simulator.sendTo(port, datagrams[i]);
    const FlightGearData last = FlightGearData::decode(datagrams[end - 1].data());
    const bool shown = boundedwait::stepUntil([&] { sensor->Update(); }, [&] {
      const auto& position = record<Position_Data>(ISensorData::POSITION);
      return position.latitude == last.latitude && position.longitude == last.longitude;
    });
    ASSERT_TRUE(shown) << "the datagrams from " << start << " on";
    clock.advanceSecs(1);
  }
}
