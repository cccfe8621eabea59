/*
 * Pins down the byte layout of traffic records and how they are read back. A body is one version
 * byte followed by 53 bytes for each target, so the offsets in the checks are counted from that.
 * The tests fill a record through addTarget, turn it into bytes with bodyOf or elementBody, and
 * read those bytes into a second object to compare. Damaged bodies are judged by the return value,
 * the captured diagnostics and what is left in the record.
 */
#include "DiagnosticsCapture.h"
#include "RecordBytes.h"
#include "Traffic_Data.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Puts a fresh target under the address, replacing one already there, and keeps the map key and
// the element's own address equal. The map owns the target, so the returned pointer dies when that
// entry is replaced or erased.
TrafficElement* addTarget(Traffic_Data& data, uint32_t address) {
  auto& slot = data.traffic[address];
  slot = std::make_unique<TrafficElement>();
  slot->icaoAddress = address;
  return slot.get();
}

// Serializes a lone element, without the version byte, and copies the bytes out using the length
// that serialize reports through its second argument.
Bytes elementBody(TrafficElement& element) {
  unsigned size = 0;
  const unsigned char* body = element.serialize(0, &size);
  return Bytes(body, body + size);
}

// The altitude loses its fraction (1234.9 becomes 1234), and the six letters of the name are
// filled up with three zeros to nine bytes. The sizes add up to 4 + 8 + 8 + 5 * 4 + 4 + 9 = 53.
TEST(TrafficData, ElementBodyHoldsEveryFieldInItsPlace) {
  TrafficElement element;
  element.icaoAddress = 0x80ABCDEF;
  element.longitude = 8.5;
  element.latitude = 47.25;
  element.altitude = 1234.9;
  element.velocity = 120;
  element.climbRate = -500;
  element.squawk = 7000;
  element.capabilityIndex = 1000;
  element.groundTrack = 270.5f;
  element.name = "HB-ABC";
  const Bytes expected = BodyBuilder()
                             .add(uint32_t{0x80ABCDEF})
                             .add(8.5)
                             .add(47.25)
                             .add(int32_t{1234})
                             .add(int32_t{120})
                             .add(int32_t{-500})
                             .add(int32_t{7000})
                             .add(int32_t{1000})
                             .add(270.5f)
                             .addText("HB-ABC")
                             .addZeros(3)
                             .bytes;
  EXPECT_EQ(expected, elementBody(element));
}

// Reading replaces the contents: target 9, present beforehand, is gone after a body that lists no
// targets.
TEST(TrafficData, AnEmptyRecordIsItsVersionByte) {
  Traffic_Data data;
  data.version = 3;
  EXPECT_EQ(ISensorData::TRAFFIC, data.getType());
  EXPECT_EQ(Bytes({3}), bodyOf(data));
  Traffic_Data copy;
  addTarget(copy, 9);
  ASSERT_TRUE(read(copy, Bytes({3})));
  EXPECT_TRUE(copy.traffic.empty());
  EXPECT_EQ(3, copy.version);
}

// The higher address is added first, yet 256 is written first. Its element starts at byte 1, the
// next at 1 + 53 = 54, and the body ends at 107.
TEST(TrafficData, TargetsTravelInAscendingAddressOrder) {
  Traffic_Data data;
  addTarget(data, 512)->name = "SECOND";
  addTarget(data, 256)->name = "FIRST";
  const Bytes body = bodyOf(data);
  ASSERT_EQ(107u, body.size());
  EXPECT_EQ(BodyBuilder().add(uint32_t{256}).bytes, Bytes(body.begin() + 1, body.begin() + 5));
  EXPECT_EQ(BodyBuilder().add(uint32_t{512}).bytes, Bytes(body.begin() + 54, body.begin() + 58));
  Traffic_Data copy;
  ASSERT_TRUE(read(copy, body));
  ASSERT_EQ(2u, copy.traffic.size());
  EXPECT_EQ("FIRST", copy.traffic.at(256)->name);
  EXPECT_EQ("SECOND", copy.traffic.at(512)->name);
  EXPECT_EQ(body, bodyOf(copy));
}

// Address 0 is an ordinary key here and counts among the hundred targets.
TEST(TrafficData, ManyTargetsGrowTheBuffer) {
  Traffic_Data data;
  for (uint32_t address = 0; address < 100; ++address) addTarget(data, address)->latitude = address;
  const Bytes body = bodyOf(data);
  ASSERT_EQ(1u + 53 * 100, body.size());
  Traffic_Data copy;
  ASSERT_TRUE(read(copy, body));
  EXPECT_EQ(100u, copy.traffic.size());
  EXPECT_EQ(99.0, copy.traffic.at(99)->latitude);
}

// An altitude as set, and the whole number expected in the body.
struct AltitudeCase {
  double altitude;
  int32_t sent;
};

// Fractions are cut toward zero, so -50.7 gives -50 and not -51. Values beyond the 32-bit range
// stop at its ends, and NaN, which has no nearest number, becomes the invalid marker.
TEST(TrafficData, AltitudesTravelAsWholeFeetAndSaturate) {
  const AltitudeCase cases[] = {
      {1234.9, 1234},
      {-50.7, -50},
      {1e12, std::numeric_limits<int32_t>::max()},
      {-1e12, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::quiet_NaN(), TrafficElement::invalidInt},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
  };
  for (const AltitudeCase& c : cases) {
    SCOPED_TRACE(c.altitude);
    TrafficElement element;
    element.altitude = c.altitude;
    const Bytes body = elementBody(element);
    // The altitude follows the 4-byte address and two 8-byte coordinates, hence bytes 20 to 23.
    EXPECT_EQ(BodyBuilder().add(c.sent).bytes, Bytes(body.begin() + 20, body.begin() + 24));
    TrafficElement back;
    EXPECT_EQ(53u, back.deserialize(0, body.data(), 53));
    EXPECT_EQ(static_cast<double>(c.sent), back.altitude);
  }
}

// A name of exactly nine bytes fills its field with no room for a terminator and must still come
// back whole. Longer names are cut, and a zero byte inside ends the name: the explicit length 5
// keeps that byte in the test string, which reads back as AB.
TEST(TrafficData, NamesTravelUpToNineBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"D-0A0B0", "D-0A0B0"},     {"ABCDEFGHIJK", "ABCDEFGHI"},     {"", ""},
      {"123456789", "123456789"}, {std::string("AB\0CD", 5), "AB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    TrafficElement element;
    element.name = c.first;
    const Bytes body = elementBody(element);
    TrafficElement back;
    back.deserialize(0, body.data(), 53);
    EXPECT_EQ(c.second, back.name);
  }
}

TEST(TrafficData, ABodyEndingWithinATargetKeepsTheTargetsBeforeIt) {
  Traffic_Data source;
  addTarget(source, 77)->name = "ONE";
  Bytes body = bodyOf(source);
  // Six stray bytes make 1 + 53 + 6 = 60, too few for a second element.
  body.insert(body.end(), 6, 0xAA);
  Traffic_Data data;
  DiagnosticsCapture capture;
  EXPECT_FALSE(read(data, body));
  EXPECT_EQ("Error: Wrong traffic format.\n", capture.take());
  ASSERT_EQ(1u, data.traffic.size());
  EXPECT_EQ("ONE", data.traffic.at(77)->name);
  // No half-read target may remain under the default address 0.
  EXPECT_EQ(0u, data.traffic.count(0));
}

// These calls are refused before anything is touched, so the old version and target survive,
// unlike a body that breaks off later.
TEST(TrafficData, AnEmptyOrMissingBodyIsNotRead) {
  Traffic_Data data;
  data.version = 4;
  addTarget(data, 5);
  const unsigned char byte = 9;
  EXPECT_FALSE(data.deserialize(&byte, 0));
  EXPECT_FALSE(data.deserialize(nullptr, 54));
  EXPECT_FALSE(data.deserialize(&byte, -3));
  EXPECT_EQ(4, data.version);
  EXPECT_EQ(1u, data.traffic.size());
}

TEST(TrafficData, ALaterTargetUnderTheSameAddressReplacesTheEarlier) {
  Traffic_Data first, second;
  addTarget(first, 42)->name = "OLD";
  addTarget(second, 42)->name = "NEW";
  Bytes body = bodyOf(first);
  const Bytes more = bodyOf(second);
  // The second body's version byte is skipped, since a body carries just one, at its start.
  body.insert(body.end(), more.begin() + 1, more.end());
  Traffic_Data data;
  ASSERT_TRUE(read(data, body));
  ASSERT_EQ(1u, data.traffic.size());
  EXPECT_EQ("NEW", data.traffic.at(42)->name);
}

// The top bit of the address marks a Flarm target, but not when the squawk has its top bit set
// too. A position needs both coordinates, and a latitude within a tiny distance of the default
// -360 still counts as unset.
TEST(TrafficData, FlarmIdentitiesAndPositions) {
  TrafficElement element;
  element.icaoAddress = 0x80000001;
  EXPECT_TRUE(element.isFlarm());
  element.squawk = static_cast<int32_t>(0x80000000u);
  EXPECT_FALSE(element.isFlarm());
  element.icaoAddress = 0x00ABCDEF;
  element.squawk = 0;
  EXPECT_FALSE(element.isFlarm());

  TrafficElement target;
  EXPECT_FALSE(target.hasPosition());
  target.longitude = 8.5;
  EXPECT_FALSE(target.hasPosition());
  target.latitude = -360 + 1e-9;
  EXPECT_FALSE(target.hasPosition());
  target.latitude = 47;
  EXPECT_TRUE(target.hasPosition());
}

// One byte short of an element. The return value is the offered length, 52, so it doesn't reveal
// the failure by itself; the message and the untouched defaults do.
TEST(TrafficData, AShortElementBodyIsReportedAndChangesNothing) {
  TrafficElement element;
  const Bytes body(52, 0x11);
  DiagnosticsCapture capture;
  EXPECT_EQ(52u, element.deserialize(0, body.data(), 52));
  EXPECT_EQ("Error: Wrong traffic format.\n", capture.take());
  EXPECT_EQ(0u, element.icaoAddress);
  EXPECT_EQ(-360.0, element.longitude);
}

// Target 5 is added last but printed first, in address order. Its line shows the defaults of
// fields that were not set.
TEST(TrafficData, PrintShowsTheVersionAndEveryTarget) {
  Traffic_Data data;
  data.version = 2;
  TrafficElement* target = addTarget(data, 0x80000010);
  target->name = "GLIDER";
  target->longitude = 8.5;
  target->latitude = 47.25;
  target->altitude = 3000;
  target->velocity = 60;
  target->climbRate = 200;
  addTarget(data, 5);
  DiagnosticsCapture capture;
  data.print();
  EXPECT_EQ(
      "Traffic data version: 2\n"
      "-> name: , icaoAddress: 5, longitude: -360.000000, latitude: -360.000000, altitude: -100000.000000, "
      "velocity: -100000, climbRate: -100000, squawk: 0, capabilityIndex: 100000\n"
      "-> name: GLIDER, icaoAddress: -2147483632, longitude: 8.500000, latitude: 47.250000, altitude: 3000.000000, "
      "velocity: 60, climbRate: 200, squawk: 0, capabilityIndex: 100000\n",
      capture.take());
}

}  // namespace
