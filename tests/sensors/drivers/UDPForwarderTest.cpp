#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "SDatRecords.h"
#include "UDPForwarder.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A record of any size and content.
class SizedRecord : public ISensorData {
 public:
  SizedRecord(Type type, Bytes bytes) : type(type), bytes(std::move(bytes)) {}
  Type getType() const override { return type; }
  const void* serialize(int* size) override {
    *size = static_cast<int>(bytes.size());
    return bytes.data();
  }
  bool deserialize(const void*, int) override { return false; }
  void print() const override {}

 private:
  Type type;
  Bytes bytes;
};

// A sensor whose records, update times and levels the test sets.
class SizedRecordSensor : public ISensor {
 public:
  // The record of the type: `size` bytes of the type's number; marked updated at `ms`.
  void set(ISensorData::Type type, size_t size, uint32_t ms, WarningLevel level = GOOD) {
    records[type] = std::make_unique<SizedRecord>(type, Bytes(size, static_cast<unsigned char>(type)));
    updated[type] = ms;
    levels[type] = level;
  }
  std::string getName() override { return "Sized"; }
  bool Update() override { return true; }
  uint32_t lastTimeUpdated(ISensorData::Type type) override { return updated[type]; }
  ISensorData* getData(ISensorData::Type type) override {
    const auto entry = records.find(type);
    return entry != records.end() ? entry->second.get() : nullptr;
  }
  bool isDataTypeSupported(ISensorData::Type type) override { return true; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {}; }
  WarningLevel getWarning(ISensorData::Type type) override { return levels[type]; }

 private:
  std::map<ISensorData::Type, std::unique_ptr<SizedRecord>> records;
  std::map<ISensorData::Type, uint32_t> updated;
  std::map<ISensorData::Type, WarningLevel> levels;
};

class UDPForwarderTest : public ::testing::Test {
 protected:
  // A unicast forwarder to the receiver, of the sensor for the types; its socket already open.
  std::unique_ptr<UDPForwarder> make(std::initializer_list<ISensorData::Type> types) {
    std::map<ISensorData::Type, ISensor*> mapping;
    for (ISensorData::Type type : types) mapping[type] = &sensor;
    auto forwarder = std::make_unique<UDPForwarder>(nullptr, false, false, "127.0.0.1", receiver.port(), mapping);
    forwarder->forward(&sensor);
    return forwarder;
  }
  uint32_t now() const { return static_cast<uint32_t>(getMilliSecs()); }
  // The records of the next datagram; none when nothing arrives within the time.
  std::vector<sdat::Record> next(int waitMs = 500) { return sdat::split(receiver.receive(waitMs)); }
  bool nothingSent() { return receiver.receive(30).empty(); }

  ManualClock clock{50.0};
  SizedRecordSensor sensor;
  LoopbackPeer receiver{SOCK_DGRAM};
};

std::vector<int> typesOf(const std::vector<sdat::Record>& records) {
  std::vector<int> types;
  for (const auto& r : records) types.push_back(r.header.type);
  return types;
}

}  // namespace

TEST_F(UDPForwarderTest, TheFirstForwardOnlyOpensTheSocket) {
  DiagnosticsCapture diagnostics;
  sensor.set(ISensorData::ALTITUDE, 12, now());
  auto forwarder = make({ISensorData::ALTITUDE});
  EXPECT_EQ(diagnostics.take(), "Creating server socket...\nfinalTargetAddress: 127.0.0.1\n");
  EXPECT_TRUE(nothingSent());
  EXPECT_EQ(forwarder->getName(), "UDPForwarder");

  clock.advanceMs(38);
  forwarder->forward(&sensor);
  const auto records = next();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].header.type, ISensorData::ALTITUDE);
  EXPECT_EQ(records[0].payload, Bytes(12, ISensorData::ALTITUDE));
  EXPECT_TRUE(records[0].checksumMatches);
}

TEST_F(UDPForwarderTest, EachSensorOnceAPeriodWithItsChangedRecordsInTypeOrder) {
  auto forwarder = make({ISensorData::AIR_SPEED, ISensorData::GPS, ISensorData::ALTITUDE});
  sensor.set(ISensorData::GPS, 128, now());
  sensor.set(ISensorData::ALTITUDE, 12, now(), ISensor::MAYBE_WRONG);
  sensor.set(ISensorData::AIR_SPEED, 12, now());
  sensor.set(ISensorData::HEADING, 12, now());  // not a type of the forwarder
  clock.setSecs(100.0);
  forwarder->forward(&sensor);
  auto records = next();
  EXPECT_EQ(typesOf(records), (std::vector<int>{0, 5, 9}));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].header.warning, ISensor::MAYBE_WRONG);
  // The sequence number counts forward periods of the millisecond clock, modulo 256.
  EXPECT_EQ(records[0].header.sequence, (100000 / 37) % 256);

  // Not again within the period, even with news.
  sensor.set(ISensorData::ALTITUDE, 12, now() + 1);
  clock.advanceMs(37);
  forwarder->forward(&sensor);
  EXPECT_TRUE(nothingSent());
  // Only what changed since it was sent.
  clock.advanceMs(1);
  forwarder->forward(&sensor);
  EXPECT_EQ(typesOf(next()), (std::vector<int>{5}));
  clock.advanceMs(38);
  forwarder->forward(&sensor);
  EXPECT_TRUE(nothingSent());
}

TEST_F(UDPForwarderTest, PausedNothingIsSentAndThePeriodDoesNotRestart) {
  auto forwarder = make({ISensorData::ALTITUDE});
  clock.advanceMs(100);
  sensor.set(ISensorData::ALTITUDE, 12, now());
  forwarder->setPause(true);
  forwarder->forward(&sensor);
  EXPECT_TRUE(nothingSent());
  forwarder->setPause(false);
  clock.advanceMs(1);
  forwarder->forward(&sensor);
  EXPECT_EQ(typesOf(next()), (std::vector<int>{5}));
}

TEST_F(UDPForwarderTest, RecordsShareDatagramsBelowTheBufferSize) {
  auto forwarder = make({ISensorData::GPS, ISensorData::ALTITUDE});
  // 1000 bytes do not take a record of 24 more: 1024 is not below the buffer size.
  sensor.set(ISensorData::GPS, 985, now() + 1);
  sensor.set(ISensorData::ALTITUDE, 9, now() + 1);
  clock.advanceMs(100);
  forwarder->forward(&sensor);
  EXPECT_EQ(receiver.receive().size(), 1000u);
  EXPECT_EQ(receiver.receive().size(), 24u);

  // A record of 1024 bytes sends what was assembled, grows the buffer to 2048 and takes a
  // following record of 24 bytes into its own datagram.
  auto grown = make({ISensorData::GPS, ISensorData::ALTITUDE, ISensorData::AIR_SPEED});
  sensor.set(ISensorData::GPS, 9, now() + 2);
  sensor.set(ISensorData::ALTITUDE, 1009, now() + 2);
  sensor.set(ISensorData::AIR_SPEED, 9, now() + 2);
  clock.advanceMs(100);
  grown->forward(&sensor);
  EXPECT_EQ(typesOf(next()), (std::vector<int>{0}));
  const Bytes joined = receiver.receive();
  EXPECT_EQ(joined.size(), 1048u);
  EXPECT_EQ(typesOf(sdat::split(joined)), (std::vector<int>{5, 9}));
  EXPECT_EQ(grown->getSendBufferSize(), 2048);
}

TEST_F(UDPForwarderTest, SequenceNumberWrapsAfter255) {
  auto forwarder = make({ISensorData::ALTITUDE});
  // 255 periods, then 256 periods and a millisecond (a sensor is forwarded only once a period passed).
  for (uint64_t period : {255u, 256u}) {
    const uint64_t ms = period * 37 + (period == 256u ? 1 : 0);
    clock.set(ms / 1000, ms % 1000 * 1000000);
    sensor.set(ISensorData::ALTITUDE, 12, now());
    forwarder->forward(&sensor);
    const auto records = next();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].header.sequence, period % 256);
  }
}

TEST_F(UDPForwarderTest, TargetsFollowTheBroadcastAndFamilySettings) {
  const struct {
    bool ipv6, broadcast;
    const char* address;
    const char* target;
  } cases[] = {{true, true, "10.0.0.1", "FF02::1"},
               {false, true, "10.0.0.1", "255.255.255.255"},
               {false, false, "127.0.0.1", "127.0.0.1"},
               {true, false, "::1", "::1"}};
  for (const auto& c : cases) {
    UDPForwarder forwarder(nullptr, c.ipv6, c.broadcast, c.address, 1991, {});
    forwarder.forward(&sensor);
    EXPECT_EQ(forwarder.getFinalTargetAddress(), c.target);
  }

  // A target that is no address of the family would go to this machine: nothing is sent.
  for (const char* address : {"", "localhost", "::1", "300.1.1.1"}) {
    DiagnosticsCapture diagnostics;
    UDPForwarder forwarder(nullptr, false, false, address, receiver.port(), {{ISensorData::ALTITUDE, &sensor}});
    forwarder.forward(&sensor);
    clock.advanceMs(100);
    sensor.set(ISensorData::ALTITUDE, 12, now());
    forwarder.forward(&sensor);
    EXPECT_TRUE(nothingSent()) << address;
    EXPECT_NE(diagnostics.take().find("is no IPv4 address: nothing is forwarded"), std::string::npos) << address;
  }
}
