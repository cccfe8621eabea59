/*
 * Pins down the byte layout of the radar record, its way back through deserialisation and its
 * printed form. A body starts with 9 bytes: version (1), time stamp (4) and radar count (4). A
 * radar adds 60 bytes, made of seven doubles and an obstacle count, and an obstacle adds eight
 * doubles, or 64 bytes.
 */
#include "DiagnosticsCapture.h"
#include "RadarData.h"
#include "RecordBytes.h"

#include <gtest/gtest.h>

namespace {

// The first coordinate is 10 + i, so obstacles can be told apart and a changed order shows.
RadarData::Radar radarWithObstacles(size_t count) {
  RadarData::Radar radar{{0, 0, 0.5, 0.75}, {1, 2, 3}, {}};
  for (size_t i = 0; i < count; ++i) {
    radar.obstacles.push_back({{10.0 + i, -2, 500}, {0.5, 0.25, 3}, -1.5, 42});
  }
  return radar;
}

TEST(RadarDataRecord, EmptyRecordIsNineBytes) {
  RadarData data;
  EXPECT_EQ(ISensorData::RADAR_DATA, data.getType());
  EXPECT_EQ(Bytes(9, 0), bodyOf(data));
}

TEST(RadarDataRecord, RadarsAndObstaclesTravelInOrder) {
  RadarData data;
  data.version = 1;
  data.timeStamp = 0x01020304;
  data.radars = {radarWithObstacles(2)};
  const Bytes body = bodyOf(data);
  // 9 + 60 + 2 * 64 = 197. The slices below follow from this: orientation starts at byte 9,
  // relative position at 41, the obstacle count at 65 and the first obstacle at 69.
  ASSERT_EQ(197u, body.size());
  EXPECT_EQ(BodyBuilder().add(uint8_t{1}).add(uint32_t{0x01020304}).add(uint32_t{1}).add(0.0).bytes,
            Bytes(body.begin(), body.begin() + 17));
  EXPECT_EQ(BodyBuilder().add(0.75).add(1.0).bytes, Bytes(body.begin() + 33, body.begin() + 49));
  EXPECT_EQ(BodyBuilder().add(uint32_t{2}).add(10.0).bytes, Bytes(body.begin() + 65, body.begin() + 77));
  EXPECT_EQ(BodyBuilder().add(42.0).bytes, Bytes(body.end() - 8, body.end()));

  RadarData copy;
  // Starts with more radars than the body has, so reading must replace the list and not append to
  // it.
  copy.radars = {radarWithObstacles(1), radarWithObstacles(3)};
  ASSERT_TRUE(read(copy, body));
  ASSERT_EQ(1u, copy.radars.size());
  ASSERT_EQ(2u, copy.radars[0].obstacles.size());
  EXPECT_EQ(11.0, copy.radars[0].obstacles[1].pos[0]);
  EXPECT_EQ(body, bodyOf(copy));
}

TEST(RadarDataRecord, BodiesWhoseCountsDisagreeWithTheirSizeChangeNothing) {
  RadarData source;
  source.radars = {radarWithObstacles(2)};
  const Bytes good = bodyOf(source);
  Bytes moreObstacles = good;
  // Byte 65 is the low byte of the obstacle count, which now claims three obstacles where two
  // follow.
  moreObstacles[65] = 3;
  Bytes hugeCount = good;
  // Bytes 5 to 8 are the radar count, now 4294967295.
  hugeCount[5] = hugeCount[6] = hugeCount[7] = hugeCount[8] = 0xFF;
  Bytes trailing = good;
  trailing.push_back(0);
  const Bytes cases[] = {Bytes(good.begin(), good.end() - 1), moreObstacles, hugeCount, trailing,
                         Bytes(good.begin(), good.begin() + 8)};
  for (const Bytes& body : cases) {
    SCOPED_TRACE(body.size());
    RadarData data;
    data.version = 7;
    data.radars = {radarWithObstacles(1)};
    EXPECT_FALSE(read(data, body));
    EXPECT_EQ(7, data.version);
    ASSERT_EQ(1u, data.radars.size());
  }
}

TEST(RadarDataRecord, PrintShowsVectorsInColumnsOfFifteen) {
  RadarData data;
  data.radars = {radarWithObstacles(1)};
  DiagnosticsCapture capture;
  data.print();
  // Vector elements are right-aligned to a width of 15, while the single values radialVelocity and
  // power follow their labels unpadded.
  EXPECT_EQ(
      "RadarData version: 0\n"
      "radar0:\norientation:\n              0\n              0\n            0.5\n           0.75\n"
      "relativePosition:\n              1\n              2\n              3\n"
      "obstacle0:\npos:              10\n             -2\n            500\n"
      "standardDeviation:\n            0.5\n           0.25\n              3\n"
      "radialVelocity: -1.5\npower: 42\n",
      capture.take());
}

}  // namespace
