/*
 * Checks how UDPSensor decodes datagrams, judges their age and filters their senders. Some tests
 * hand byte buffers straight to processDatagram, which needs no open socket; others send real
 * datagrams over loopback and let Update read them. The buffers are built by the sdat helpers,
 * which wrap a body in a record and join records into one datagram. The first Update opens the
 * socket, so the network tests call it before they send what they want read. Timeouts depend on
 * the fixture's clock, which the tests move by hand.
 */
#include "Altitude_Data.h"
#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "SDatRecords.h"
#include "UDPSensor.h"
#include "UDPSensorFactory.h"
#include "ui/ScreenHubFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Walks the enum upwards from 0, so the list is in numeric order without duplicates.
// SupportsEveryTypeOnce compares the factory's list with it element by element.
std::vector<ISensorData::Type> everyUdpType() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

// The second constructor argument is the same for every record, so two records differ just in
// metres, sequence number and warning level. Tests tell by the metres which record was stored
// last.
Bytes altitudeRecord(double metres, uint8_t sequence, int8_t warning = 0) {
  Altitude_Data altitude(metres, 1234);
  return sdat::record(ISensorData::ALTITUDE, sdat::body(altitude), sequence, warning);
}

// The hub is made in the constructor because make() asks it for the driver services. Each test
// gets a new fixture and with it a newly picked port.
class UDPSensorTest : public ScreenHubTest {
 protected:
  UDPSensorTest() { makeHub(); }

  // Leaves the socket closed until the first Update, which is enough for tests that go through
  // take().
  std::unique_ptr<UDPSensor> make(const std::string& sender = "127.0.0.1", int timeOut = 500) {
    return std::make_unique<UDPSensor>(hub->driverServices(), false, port, 0, everyUdpType(), timeOut, sender);
  }
  // A sensor whose socket is open.
  std::unique_ptr<UDPSensor> bound(const std::string& sender = "127.0.0.1", int timeOut = 500) {
    auto sensor = make(sender, timeOut);
    // The result is dropped on purpose: this call is for opening the socket. A failed bind shows
    // in isBound(), not here.
    sensor->Update();
    return sensor;
  }
  // Skips the socket and with it the sender's address, so the sender setting has no effect on what
  // is taken here.
  static bool take(UDPSensor& sensor, const Bytes& datagram) {
    return sensor.processDatagram(datagram.data(), static_cast<int>(datagram.size()));
  }
  static double altitude(UDPSensor& sensor) {
    return static_cast<Altitude_Data*>(sensor.getData(ISensorData::ALTITUDE))->altitude;
  }
  // Updates until a datagram with a record arrived; false when none came within a bounded time.
  static bool receive(UDPSensor& sensor) {
    return boundedwait::waitUntil([&] { return sensor.Update(); });
  }

  unsigned short port = loopback::freePort(SOCK_DGRAM);
};

}  // namespace

TEST_F(UDPSensorTest, OneDatagramCarriesSeveralRecords) {
  auto sensor = make();
  Position_Data position(11.5, 47.25, 10);
  GroundSpeed_Data speed(95, 10);
  // All three records carry sequence number 3. A repeated number must therefore be accepted, or
  // the second and third record would be lost.
  const Bytes datagram =
      sdat::concat({sdat::record(ISensorData::POSITION, sdat::body(position), 3), altitudeRecord(812.5, 3, 1),
                    sdat::record(ISensorData::GROUND_SPEED, sdat::body(speed), 3)});
  EXPECT_TRUE(take(*sensor, datagram));
  // A time of 0 means never received, so this also catches a record stored under the wrong type.
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    const auto type = static_cast<ISensorData::Type>(t);
    const bool sent =
        type == ISensorData::POSITION || type == ISensorData::ALTITUDE || type == ISensorData::GROUND_SPEED;
    EXPECT_EQ(sensor->lastTimeUpdated(type) != 0, sent) << t;
  }
  EXPECT_EQ(sdat::body(*sensor->getData(ISensorData::POSITION)), sdat::body(position));
  EXPECT_EQ(altitude(*sensor), 812.5);
  EXPECT_EQ(static_cast<GroundSpeed_Data*>(sensor->getData(ISensorData::GROUND_SPEED))->groundSpeed, 95);
  // A type never received keeps the record the hub made.
  Heading_Data fresh;
  EXPECT_EQ(sdat::body(*sensor->getData(ISensorData::HEADING)), sdat::body(fresh));
  ASSERT_NE(sensor->getData(ISensorData::RADAR_DATA), nullptr);
  EXPECT_EQ(sensor->getData(static_cast<ISensorData::Type>(25)), nullptr);
}

// The number is one byte and wraps at 256. A drop of up to 128 counts as a step back and is
// accepted: 128 to 0 passes, while 129 to 0 is refused. From 250 to 3 is a drop of 247, but it is
// only 9 steps forward through the wrap, so it passes too.
TEST_F(UDPSensorTest, SequenceNumbersAllowStepsBackAndShortWraps) {
  const struct {
    uint8_t old, next;
    bool accepted;
  } cases[] = {{250, 3, true}, {250, 240, true}, {200, 20, false}, {10, 200, true}, {129, 0, false}, {128, 0, true}};
  // Every case needs a new sensor, because the last number is remembered between datagrams. The
  // first record is accepted whatever its number.
  for (const auto& c : cases) {
    auto sensor = make();
    ASSERT_TRUE(take(*sensor, altitudeRecord(1, c.old)));
    EXPECT_EQ(take(*sensor, altitudeRecord(2, c.next)), c.accepted) << int(c.old) << " " << int(c.next);
    EXPECT_EQ(sensor->getOldSeqNr(), c.accepted ? c.next : c.old);
  }

  DiagnosticsCapture diagnostics;
  auto sensor = make();
  ASSERT_TRUE(take(*sensor, altitudeRecord(1, 200)));
  EXPECT_FALSE(take(*sensor, altitudeRecord(2, 20)));
  EXPECT_NE(diagnostics.take().find("UDPSensor refused input: a record out of order: sequence number 20 after 200 (1 in "
                                    "a row)"),
            std::string::npos);
  EXPECT_EQ(altitude(*sensor), 1);
  // A sender that restarted is followed again after 27 rejections in a row.
  for (int i = 2; i <= 27; ++i) EXPECT_FALSE(take(*sensor, altitudeRecord(i, 20)));
  // The refusal of record 2 and the 26 in the loop make 27 in a row. The next record is taken
  // although 21 lies 179 below 200, and its number becomes the one to compare with.
  EXPECT_TRUE(take(*sensor, altitudeRecord(28, 21)));
  EXPECT_EQ(sensor->getOldSeqNr(), 21);
  EXPECT_EQ(altitude(*sensor), 28);
}

TEST_F(UDPSensorTest, DamagedAndForeignRecordsAreDropped) {
  DiagnosticsCapture diagnostics;
  auto sensor = make();
  ASSERT_TRUE(take(*sensor, altitudeRecord(100, 5)));

  // A wrong checksum still moves the sequence number.
  Bytes damaged = altitudeRecord(200, 30);
  // Flips one bit in the first byte after the header. The header still reads correctly, sequence
  // number 30 included, but the checksum no longer fits the body.
  damaged[SDatHeader::SIZE] ^= 0x40;
  EXPECT_FALSE(take(*sensor, damaged));
  EXPECT_NE(diagnostics.take().find("UDPSensor refused input: a record with a wrong checksum"), std::string::npos);
  EXPECT_EQ(sensor->getOldSeqNr(), 30);
  EXPECT_EQ(altitude(*sensor), 100);

  // A type outside the known ones, and a body the type's record refuses, are passed over; the
  // records behind them are read.
  const Bytes datagram = sdat::concat({Bytes{'x', 'S', 'D', 'a'}, sdat::record(25, {1, 2, 3}, 31),
                                       sdat::record(ISensorData::ALTITUDE, {1, 2, 3}, 31), altitudeRecord(300, 31)});
  // True means that at least one record was taken. The four stray bytes in front and the two
  // unusable records must not stop the search before the last one.
  EXPECT_TRUE(take(*sensor, datagram));
  EXPECT_EQ(altitude(*sensor), 300);
  // The same kinds of unusable record alone give false, since nothing was stored.
  EXPECT_FALSE(take(*sensor, sdat::record(-1, {}, 31)));
  EXPECT_FALSE(take(*sensor, sdat::record(ISensorData::ALTITUDE, {1, 2, 3}, 31)));
}

TEST_F(UDPSensorTest, ARecordIsReadOnlyWhenItLiesWhollyInsideTheDatagram) {
  // Each datagram is held in a buffer of its own size, so any read past its end is caught.
  const Bytes good = altitudeRecord(100, 1);
  // The length field lies in bytes 8 to 11, lowest byte first. The value set here is just 10 below
  // the largest int, so adding the 15 wraps around and a plain comparison with the size would
  // pass.
  Bytes huge = altitudeRecord(200, 1);
  huge[8] = 0xF5;  // length 0x7FFFFFF5: offset + 15 + length overflows an int
  huge[9] = huge[10] = 0xFF;
  huge[11] = 0x7F;
  Bytes negative = altitudeRecord(200, 1);
  // Sets the sign bit of the length. A check for too large a length alone would let a negative one
  // through.
  negative[11] = 0x80;
  const Bytes cutPayload(good.begin(), good.end() - 1);
  // Ten bytes end in the middle of the length field, so not even the length can be read.
  const Bytes cutHeader(good.begin(), good.begin() + 10);
  // The intact record comes first each time, so the result is true and the altitude stays 100: a
  // bad tail neither replaces nor undoes what was read before it.
  for (const Bytes& tail : {huge, negative, cutPayload, cutHeader}) {
    auto sensor = make();
    auto* datagram = new unsigned char[good.size() + tail.size()];
    std::copy(good.begin(), good.end(), datagram);
    std::copy(tail.begin(), tail.end(), datagram + good.size());
    EXPECT_TRUE(sensor->processDatagram(datagram, static_cast<int>(good.size() + tail.size())));
    EXPECT_EQ(altitude(*sensor), 100);
    // The checks above are EXPECTs, which carry on after a failure, so the buffer is freed in that
    // case too.
    delete[] datagram;
  }
}

TEST_F(UDPSensorTest, WarningLevelsFollowTheSenderWhileRecordsArriveInTime) {
  auto sensor = bound();
  // Nothing received yet: nothing to vouch for.
  EXPECT_EQ(sensor->getWarning(ISensorData::ALTITUDE), ISensor::WRONG);
  // The heading's level byte 7 matches no level. One datagram with a usable record is enough to
  // make the whole sensor count as alive, which is why GPS reads GOOD below.
  ASSERT_TRUE(
      take(*sensor, sdat::concat({altitudeRecord(1, 1, 1), sdat::record(ISensorData::HEADING, Bytes(12), 1, 7)})));
  EXPECT_EQ(sensor->getWarning(ISensorData::ALTITUDE), ISensor::MAYBE_WRONG);
  // A level byte that is no level reads as WRONG; a type not received yet as GOOD.
  EXPECT_EQ(sensor->getWarning(ISensorData::HEADING), ISensor::WRONG);
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::GOOD);
  EXPECT_EQ(sensor->getWarning(static_cast<ISensorData::Type>(25)), ISensor::WRONG);

  clock.advanceMs(120);
  EXPECT_EQ(sensor->getSensorDetails(), L"Last Update: 120 ms");
  // 120 + 379 = 499 ms is still in time; one more millisecond reaches the 500 ms timeout, and
  // reaching it already counts as too late.
  clock.advanceMs(379);
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::GOOD);
  clock.advanceMs(1);
  EXPECT_EQ(sensor->getWarning(ISensorData::GPS), ISensor::WRONG);
  EXPECT_EQ(sensor->getSensorDetails(), L"Timeout: 500 ms");
}

TEST_F(UDPSensorTest, SupportsEveryTypeOnce) {
  UDPSensorFactory factory(hub->driverServices(), nullptr);
  // Create hands over a raw pointer, and the unique_ptr takes ownership of it.
  std::unique_ptr<ISensor> sensor(factory.Create());
  const std::vector<ISensorData::Type> types = sensor->getSupportedDataTypes();
  EXPECT_EQ(types, everyUdpType());
  EXPECT_TRUE(sensor->isDataTypeSupported(ISensorData::RADAR_DATA));
  EXPECT_FALSE(sensor->isDataTypeSupported(static_cast<ISensorData::Type>(25)));
  EXPECT_EQ(sensor->getName(), "UDPSensor");
}

TEST_F(UDPSensorTest, ReceivesOnlyFromTheSenderOfItsSettings) {
  DiagnosticsCapture diagnostics;
  auto sensor = make();
  LoopbackPeer device(SOCK_DGRAM, "127.0.0.1");
  device.sendTo(port, altitudeRecord(100, 1));
  // The first update opens the socket; what arrives from then on is read.
  EXPECT_FALSE(sensor->Update());
  EXPECT_EQ(diagnostics.take(), "Creating server socket...\n");
  EXPECT_TRUE(sensor->isBound());
  // Ends at the last message, while colour and duration are read from the first. The checks belong
  // together when a single message is shown.
  const std::wstring* notice = nullptr;
  for (const auto& message : panels.messages) notice = &message.second.text;
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(*notice, L"A network connection (e.g. via a wifi hotspot) is required for UDP.");
  EXPECT_EQ(panels.messages.begin()->second.colour, 1);
  EXPECT_EQ(panels.messages.begin()->second.durationMs, 40000);

  device.sendTo(port, altitudeRecord(200, 2));
  ASSERT_TRUE(receive(*sensor));
  EXPECT_EQ(altitude(*sensor), 200);

  LoopbackPeer stranger(SOCK_DGRAM, "127.0.0.2");
  stranger.sendTo(port, altitudeRecord(300, 3));
  device.sendTo(port, altitudeRecord(400, 4));
  ASSERT_TRUE(receive(*sensor));
  EXPECT_EQ(altitude(*sensor), 400);
  EXPECT_NE(diagnostics.take().find("refused input: a datagram from 127.0.0.2: only 127.0.0.1 is accepted"),
            std::string::npos);

  // "0.0.0.0" in the settings takes any sender.
  const unsigned short other = loopback::freePort(SOCK_DGRAM);
  UDPSensor open(hub->driverServices(), false, other, 0, everyUdpType(), 500, "0.0.0.0");
  open.Update();
  // The sender refused above gets through here, so the difference lies in the setting.
  stranger.sendTo(other, altitudeRecord(500, 1));
  ASSERT_TRUE(receive(open));
  EXPECT_EQ(altitude(open), 500);
}

TEST_F(UDPSensorTest, APortTakenElsewhereLeavesTheSensorWrong) {
  // A socket without address reuse holds the port.
  const int holder = socket(AF_INET, SOCK_DGRAM, 0);
  const sockaddr_in any = LoopbackPeer::at("0.0.0.0", port);
  ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&any), sizeof any), 0);
  DiagnosticsCapture diagnostics;
  auto second = bound();
  EXPECT_FALSE(second->isBound());
  EXPECT_NE(diagnostics.take().find("Socket bind failed.\n"), std::string::npos);
  // The holder still has the port, so a further Update cannot receive anything either and has to
  // say so.
  EXPECT_FALSE(second->Update());
  EXPECT_EQ(second->getWarning(ISensorData::GPS), ISensor::WRONG);
  close(holder);
}
