/*
 * Checks the two outward forms of a GPS_Data record: its 128-byte binary body and its readable
 * text. The body tests compare what bodyOf returns with bytes put together by hand, then go the
 * other way and read bytes back into a record. The text tests cover the degree and minute strings,
 * alone and inside toString, and the copy that print sends to the diagnostics. No state passes
 * between the tests; they build their own records.
 */
#include "DiagnosticsCapture.h"
#include "GPS_Data.h"
#include "RecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(GPSData, NewRecordSerialisesTheStartValues) {
  GPS_Data gps;
  BodyBuilder expected;
  // These four values fill bytes 0 to 15, which puts the time stamp at 16. The order of the calls
  // is the order of the body, and the eight zero bytes at the end are the availability flags at
  // 120 to 127.
  for (int i = 0; i < 4; ++i) expected.add(int32_t{-1});
  expected.add(uint32_t{0}).add(-1.0).add(-1.0).add(int32_t{0}).add(int32_t{-1}).add(-1.0).add(int32_t{1});
  expected.add(-1.0).add(-1.0).add(-1.0).add(int32_t{0});
  for (int i = 0; i < 3; ++i) expected.add(int32_t{-1});
  expected.add(-1.0).add(-1.0).add(-9999.0).addZeros(8);
  EXPECT_EQ(ISensorData::GPS, gps.getType());
  EXPECT_EQ(expected.bytes, bodyOf(gps));
  EXPECT_EQ(128u, expected.bytes.size());
}

TEST(GPSData, FieldsLieAtTheirOffsets) {
  GPS_Data gps;
  gps.timeStamp = 0x01020304;
  gps.latitude = 47.5;
  gps.longitude = 8.25;
  gps.fixType = 3;
  gps.vdop = 1.5;
  gps.year = 2024;
  gps.magneticVariation = 2.75;
  gps.timeAvailable = 1;
  gps.magneticVariationAvailable = 1;
  const Bytes body = bodyOf(gps);
  // Has to stop the test on failure, because `at` does unchecked iterator arithmetic and would run
  // past the end of a shorter body.
  ASSERT_EQ(128u, body.size());
  auto at = [&body](size_t offset, const Bytes& value) {
    return Bytes(body.begin() + offset, body.begin() + offset + value.size()) == value;
  };
  EXPECT_TRUE(at(16, BodyBuilder().add(uint32_t{0x01020304}).bytes));
  EXPECT_TRUE(at(20, BodyBuilder().add(47.5).add(8.25).bytes));
  EXPECT_TRUE(at(52, BodyBuilder().add(int32_t{3}).bytes));
  EXPECT_TRUE(at(72, BodyBuilder().add(1.5).bytes));
  EXPECT_TRUE(at(92, BodyBuilder().add(int32_t{2024}).bytes));
  EXPECT_TRUE(at(112, BodyBuilder().add(2.75).bytes));
  // One byte per flag: time comes first at 120 and magnetic variation last at 127, so these two
  // pin both ends of the group.
  EXPECT_TRUE(at(120, Bytes({1, 0, 0, 0, 0, 0, 0, 1})));
}

TEST(GPSData, AnyBodyOf128BytesComesBackByteForByte) {
  Bytes body(128);
  // Steps of 3 give 128 different bytes, so a swapped or lost one shows. At i = 121 the value is
  // 255 - 363, which the cast wraps to 148; positionAvailable must hold that number, not a flag
  // reduced to 1.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<unsigned char>(255 - i * 3);
  GPS_Data gps;
  ASSERT_TRUE(read(gps, body));
  EXPECT_EQ(body, bodyOf(gps));
  EXPECT_EQ(int{body[121]}, gps.positionAvailable);
}

TEST(GPSData, BodiesOfAnyOtherLengthChangeNothing) {
  const Bytes defaults = bodyOf(*std::make_unique<GPS_Data>());
  const Bytes body(200, 0x11);
  // The buffer has 200 bytes, so no positive size here reaches past it. -128 has the right
  // magnitude but the wrong sign.
  for (int size : {0, 1, 4, 127, 129, 200, -128}) {
    SCOPED_TRACE(size);
    GPS_Data gps;
    EXPECT_FALSE(gps.deserialize(body.data(), size));
    EXPECT_EQ(defaults, bodyOf(gps));
  }
}

struct CoordinateCase {
  double value;
  bool latitude;
  const wchar_t* text;
};

// The degrees are truncated and get no carry from the minutes: 47.9999999 stays at 47° although
// its 59.999994 minutes print as 60. For -0.25 the whole degrees are 0, so the W has to come from
// the sign of the value itself.
TEST(GPSData, DegreesAndMinutesAreCutNotRounded) {
  const CoordinateCase cases[] = {
      {47.123456, true, L"47° 7.407' N"},
      {-33.5, true, L"33° 30' S"},
      {8.5, false, L"8° 30' E"},
      {-0.25, false, L"0° 15' W"},
      {0, true, L"0° 0' N"},
      {0, false, L"0° 0' E"},
      {47.9999999, true, L"47° 60' N"},
      {-179.99, false, L"179° 59.4' W"},
      {12.0001, true, L"12° 0.006' N"},
  };
  for (const CoordinateCase& c : cases) {
    SCOPED_TRACE(c.value);
    GPS_Data gps;
    gps.latitude = c.value;
    gps.longitude = c.value;
    EXPECT_EQ(std::wstring(c.text), c.latitude ? gps.calcLatitudeString() : gps.calcLongitudeString());
  }
}

TEST(GPSData, CoordinatesFromAHostileBodyStillGiveTexts) {
  GPS_Data gps;
  gps.latitude = std::numeric_limits<double>::quiet_NaN();
  gps.longitude = -1e300;
  // NaN is not less than zero, so it gets the letter of the positive side.
  EXPECT_EQ(L"nan° nan' N", gps.calcLatitudeString());
  const std::wstring longitude = gps.calcLongitudeString();
  // The digits of so large a number are not pinned, just the last three characters.
  EXPECT_EQ(L"' W", longitude.substr(longitude.size() - 3));
  EXPECT_NE(std::string::npos, gps.toString().find("Latitude: nan° nan' N (nan°)"));
}

TEST(GPSData, TextShowsEveryGroupInFourteenLines) {
  GPS_Data fresh;
  const std::string freshText = fresh.toString();
  EXPECT_NE(std::string::npos, freshText.find("\nTime (UTC): -1:-1:-1  Milliseconds: -1\n"));
  EXPECT_NE(std::string::npos, freshText.find("\nAltitude: -1.000000 meters\n"));
  // Taking the text after the last line break also proves that toString ends without one.
  EXPECT_EQ("Magnetic Variation: -9999.000000°", freshText.substr(freshText.rfind('\n') + 1));

  GPS_Data gps;
  gps.utcHour = 12;
  gps.utcMinute = 5;
  gps.utcSecond = 9;
  gps.utcMillisecond = 250;
  gps.timeStamp = 4321;
  gps.day = 24;
  gps.month = 12;
  gps.year = 2024;
  gps.latitude = 47.123456;
  gps.longitude = -8.5;
  gps.fixQuality = 2;
  gps.satelliteCount = 9;
  gps.altitude = 512.25;
  gps.fixType = 3;
  gps.pdop = 1.5;
  gps.hdop = 0.9;
  gps.vdop = 1.2;
  gps.pvtStatus = 1;
  gps.groundSpeed = 101.5;
  gps.groundTrack = 275.25;
  gps.magneticVariation = 2.5;
  // A mix of set and clear flags, so that a flag printed under a neighbour's label shows up.
  gps.timeAvailable = gps.positionAvailable = gps.speedAvailable = 1;
  EXPECT_EQ(
      "Available Data: Time:1 Position:1 Altitude:0 DilutionOfPrecision:0 Date:0 Speed:1 GroundTrack:0 "
      "MagneticVariation:0\n"
      "Time (UTC): 12:5:9  Milliseconds: 250\n"
      "timeStamp: 4321\n"
      "Date: 24.12.2024\n"
      "Latitude: 47° 7.407' N (47.123456°) Longitude: 8° 30' W (-8.500000°)\n"
      "Fix Quality: 2\n"
      "#Satellites: 9\n"
      "Altitude: 512.250000 meters\n"
      "Fix Type: 3\n"
      "PDOP: 1.500000 HDOP: 0.900000 VDOP: 1.200000\n"
      "Position/Velocity/Track Status: 1\n"
      "GroundSpeed: 101.500000 knots\n"
      "GroundTrack: 275.250000°\n"
      "Magnetic Variation: 2.500000°",
      gps.toString());

  DiagnosticsCapture capture;
  gps.print();
  EXPECT_EQ(gps.toString() + "\n", capture.take());
}

}  // namespace
