/*
 * Checks how GDL90 message bytes become typed messages, from the smallest accepted length to the
 * field limits of the standard and vendor kinds. The tests build raw bytes, frame them and feed
 * them through the receiver's own parser, so framing and dispatch are exercised along with the
 * decoders. decodeAs gives null when the decoded kind differs from the one asked for, which is why
 * many tests assert the pointer first. Expected values are in the units the program keeps, such as
 * metres and metres per second, while the bytes hold the units of the wire.
 */
#include "DiagnosticsCapture.h"
#include "FFAHRSMessage.h"
#include "FFIdMessage.h"
#include "GDL90Frames.h"
#include "HeartbeatGDL90Message.h"
#include "LevilAoAMessage.h"
#include "LevilGPSStatus.h"
#include "OwnShipGDL90Message.h"
#include "OwnShipGeoAltGDL90Message.h"
#include "StratuxAHRSMessage.h"
#include "StratuxHeartbeatMessage.h"
#include "TalosAttitudeMessage.h"
#include "TalosCompassMessage.h"
#include "TalosGPSMessage.h"
#include "TalosPressureMessage.h"
#include "TalosTemperatureMessage.h"
#include "TrafficGDL90Message.h"
#include "UATUplinkGDL90Message.h"
#include "UnknownGDL90Message.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using frames::decode;
using frames::decodeAs;

namespace {

// Degrees per unit of a signed 24-bit position field: 180 / 2^23, cut to 15 digits. The exact
// comparisons below depend on these same digits.
const double SCALE = 2.14576721191406e-5;

}  // namespace

// Each message is decoded only when its frame holds every field its decoder reads; a shorter one
// is an unknown message, whatever the buffer held before.
TEST(GDL90DispatchTest, MessagesShorterThanTheirDecoderReadsAreUnknown) {
  const struct {
    Bytes head;  // ID and sub-ids
    size_t length;  // the shortest message that is decoded
    IGDL90Message::Type kind;
  } rows[] = {
      {{0x00}, 7, IGDL90Message::HEARTBEAT},
      {{0x14}, 28, IGDL90Message::TRAFFIC},
      {{0x0A}, 28, IGDL90Message::OWNSHIP},
      {{0x0B}, 5, IGDL90Message::OWNSHIP_GEO_ALT},
      {{0xCC}, 2, IGDL90Message::STRATUX_HEARTBEAT},
      {{0x4C, 0x45, 0x01, 0x01}, 22, IGDL90Message::STRATUX_AHRS},
      {{0x4C, 0x45, 0x02, 0x00}, 25, IGDL90Message::LEVIL_AOA},
      {{0x4C, 0x45, 0x07, 0x33}, 10, IGDL90Message::LEVIL_GPS_STATUS},
      {{0x07}, 436, IGDL90Message::UAT_UPLINK},
      {{0x65, 0x00}, 39, IGDL90Message::FFID},
      {{0x65, 0x01}, 12, IGDL90Message::FFAHRS},
      {{0x3D}, 35, IGDL90Message::TALOS_PRESSURE},
      {{0x41}, 21, IGDL90Message::TALOS_TEMPERATURE},
      {{0x42}, 37, IGDL90Message::TALOS_GPS},
      {{0x3E}, 29, IGDL90Message::TALOS_GYRO},
      {{0x3F}, 29, IGDL90Message::TALOS_ACC},
      {{0x53}, 49, IGDL90Message::TALOS_AOA},
      {{0x47}, 53, IGDL90Message::TALOS_ATTITUDE},
      {{0x48}, 78, IGDL90Message::TALOS_COMPASS},
  };
  for (const auto& row : rows) {
    // The four extra bytes are a flag at each end and two check bytes, so a heartbeat of 7 bytes
    // needs a frame of 11.
    EXPECT_EQ(GDL90Parser::minimumFrameLength(row.kind), row.length + 4) << row.kind;
    GDL90Parser parser;
    // A long frame first leaves bytes in the buffer that a short frame must not be decoded with.
    frames::parse(parser, frames::frame(Bytes(500, 0x42)));
    // Tries one byte too few, then exactly enough. A row's head must fit into the shorter message,
    // or the copy below would overrun it; the row with ID 0xCC just fits, with one byte for both.
    for (size_t length : {row.length - 1, row.length}) {
      Bytes message(length, 0x01);
      std::copy(row.head.begin(), row.head.end(), message.begin());
      const auto decoded = frames::parse(parser, frames::frame(message));
      ASSERT_EQ(decoded.size(), 1u);
      const bool complete = length == row.length;
      EXPECT_EQ(decoded[0]->getType(), complete ? row.kind : IGDL90Message::UNKNOWN) << row.kind << " " << length;
      if (!complete) {
        EXPECT_EQ(static_cast<UnknownGDL90Message&>(*decoded[0]).messageId, row.head[0]);
      }
    }
  }
  // Other IDs and sub-ids are unknown; a frame without a message keeps the unknown ID.
  for (const Bytes& message : {Bytes{0x99, 1, 2}, Bytes(30, 0x65), Bytes{0x4C, 0x45, 0x03, 0x00, 0, 0, 0, 0, 0, 0}}) {
    auto decoded = decodeAs<UnknownGDL90Message>(message);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->messageId, message[0]);
  }
  GDL90Parser empty;
  // Only the two check bytes stand between the flags, so there is no ID byte to read and 0xFF is
  // reported.
  frames::parse(empty, {0x7E, 0x7E, 0x00, 0x00, 0x7E});
  EXPECT_EQ(static_cast<UnknownGDL90Message&>(*empty.createParsedMessage()).messageId, 0xFF);
}

TEST(GDL90StandardMessagesTest, HeartbeatCarriesStatusTimeAndCount) {
  auto heartbeat = decodeAs<HeartbeatGDL90Message>(frames::documentHeartbeat());
  ASSERT_NE(heartbeat, nullptr);
  EXPECT_EQ(heartbeat->statusByte1, 0x81);
  EXPECT_EQ(heartbeat->statusByte2, 0x41);
  // The time is stored low byte first: 0xDB, 0xD0 reads as 0xD0DB, which is 53467.
  EXPECT_EQ(heartbeat->secondsSinceMidnight, 53467u);
  EXPECT_EQ(heartbeat->messageCount, 0x0208);
  // The top bit of the second status byte is bit 16 of the time, so 0xC1 in place of 0x41 adds
  // 65536. The sum, 119003, exceeds the seconds of a day, and the decoder still returns it
  // unchanged.
  heartbeat = decodeAs<HeartbeatGDL90Message>({0x00, 0x81, 0xC1, 0xDB, 0xD0, 0x08, 0x02});
  EXPECT_EQ(heartbeat->secondsSinceMidnight, 53467u + 65536u);
}

TEST(GDL90StandardMessagesTest, TheDocumentsTrafficReportDecodes) {
  const auto traffic = decodeAs<TrafficGDL90Message>(frames::documentTraffic());
  ASSERT_NE(traffic, nullptr);
  EXPECT_FALSE(traffic->trafficAlertStatus);
  EXPECT_EQ(traffic->addressType, 0);
  EXPECT_EQ(traffic->address, 0xAB4549u);
  EXPECT_TRUE(traffic->posAvail);
  // Within one unit of the position fields of the document's figures.
  EXPECT_NEAR(traffic->latitude, 44.90708, SCALE);
  EXPECT_NEAR(traffic->longitude, -122.99488, SCALE);
  EXPECT_TRUE(traffic->altitudeValid);
  // The 12-bit field is 0x0F0 = 240, in steps of 25 ft from -1000 ft: 240 * 25 - 1000 = 5000.
  EXPECT_DOUBLE_EQ(traffic->pressureAltitude, 5000 * 0.3048);
  EXPECT_EQ(traffic->miscId, 1);  // true track
  EXPECT_TRUE(traffic->isAirborne);
  EXPECT_FALSE(traffic->isExtrapolated);
  EXPECT_EQ(traffic->navigationIntegrityCategory, 10);
  EXPECT_EQ(traffic->navigationAccuracyCategoryPosition, 9);
  EXPECT_DOUBLE_EQ(traffic->velocity, 123);
  // One unit is 64 ft/min, and 64 * 0.3048 / 60 = 0.32512 m/s.
  EXPECT_DOUBLE_EQ(traffic->verticalSpeed, 0.32512);
  // The track byte divides the circle into 256 parts: 0x20 = 32, and 32 * 360 / 256 = 45.
  EXPECT_DOUBLE_EQ(traffic->track, 45);
  EXPECT_EQ(traffic->emitterCategory, 1);
  EXPECT_EQ(traffic->callSign, "N825V");
  EXPECT_EQ(traffic->emergencyPriorityCode, 0);
  // An ownship report has the layout of a traffic report, so changing the ID alone must be enough
  // to decode it.
  Bytes ownship = frames::documentTraffic();
  ownship[0] = 0x0A;
  const auto own = decodeAs<OwnShipGDL90Message>(ownship);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->callSign, "N825V");
}

TEST(GDL90StandardMessagesTest, TrafficFieldsAtTheirLimits) {
  // Overwrites single bytes of the document's report, given as offset and value. The patches leave
  // the ID and the length alone, so the result remains a traffic report and can be dereferenced
  // directly.
  const auto with = [](std::initializer_list<std::pair<size_t, unsigned char>> bytes) {
    Bytes m = frames::documentTraffic();
    for (const auto& b : bytes) m[b.first] = b.second;
    return decodeAs<TrafficGDL90Message>(m);
  };
  // Positions: the decimal scale, both signs and the most negative value.
  EXPECT_DOUBLE_EQ(with({{5, 0x40}, {6, 0}, {7, 0}})->latitude, 4194304 * SCALE);
  // 0xC00000 has its sign bit set and must be extended from 24 bits: it means -4194304, about -90
  // degrees, and not +270.
  EXPECT_DOUBLE_EQ(with({{5, 0xC0}, {6, 0}, {7, 0}})->latitude, -4194304 * SCALE);
  EXPECT_DOUBLE_EQ(with({{8, 0x80}, {9, 0}, {10, 0}})->longitude, -8388608 * SCALE);
  // Zero latitude and longitude count as no position only when the integrity category, the high
  // half of byte 13, is zero as well. The next check leaves that category at 10 and keeps the
  // position.
  const auto nowhere = with({{5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {13, 0x09}});
  EXPECT_FALSE(nowhere->posAvail);
  EXPECT_EQ(nowhere->latitude, 0);
  EXPECT_TRUE(with({{5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}})->posAvail);  // the integrity says there is one
  // The field reaches 180 degrees of latitude; one beyond the poles is no position.
  EXPECT_TRUE(with({{5, 0x40}, {6, 0}, {7, 0}})->posAvail);
  // 0x401000 is 4198400 units, about 90.09 degrees; 0xA00000 below is -135 degrees.
  EXPECT_FALSE(with({{5, 0x40}, {6, 0x10}, {7, 0}})->posAvail);
  EXPECT_FALSE(with({{5, 0xA0}, {6, 0}, {7, 0}})->posAvail);

  // An altitude field of 0 is a real value, -1000 ft or -304.8 m. The marker for no altitude is
  // 0xFFF, tested next; the 9 in the low half of byte 12 belongs to other fields.
  const auto lowest = with({{11, 0x00}, {12, 0x09}});
  EXPECT_TRUE(lowest->altitudeValid);
  EXPECT_DOUBLE_EQ(lowest->pressureAltitude, -304.8);
  const auto noAltitude = with({{11, 0xFF}, {12, 0xF9}});
  EXPECT_FALSE(noAltitude->altitudeValid);
  EXPECT_EQ(noAltitude->pressureAltitude, 0);

  // Byte 15 is shared: its high half ends the ground speed, and its low half begins a signed
  // 12-bit climb rate. So 0xFFF is -1 unit, 0x7FF is 2047 units, and 0x800 marks a missing rate.
  const struct {
    unsigned char b15, b16;
    bool available;
    double metresPerSecond;
  } vertical[] = {{0xBF, 0xFF, true, -0.32512}, {0xB8, 0x00, false, 0}, {0xB7, 0xFF, true, 2047 * 0.32512}};
  for (const auto& v : vertical) {
    const auto traffic = with({{15, v.b15}, {16, v.b16}});
    EXPECT_EQ(traffic->verticalSpeedAvailable, v.available) << int(v.b15);
    EXPECT_DOUBLE_EQ(traffic->verticalSpeed, v.metresPerSecond) << int(v.b15);
  }
  const auto noSpeed = with({{14, 0xFF}, {15, 0xF0}});
  EXPECT_FALSE(noSpeed->velocityAvailable);

  // Trailing spaces are cut and a zero byte ends the name early, so the B after it is dropped. A
  // name that fills all eight bytes has no terminator and must not be read past the field.
  EXPECT_EQ(with({{19, 'D'}, {20, 'E'}, {21, 'A'}, {22, 'B'}, {23, 'C'}, {24, 'D'}, {25, ' '}, {26, ' '}})->callSign, "DEABCD");
  EXPECT_EQ(with({{19, 'A'}, {20, 0}, {21, 'B'}})->callSign, "A");
  EXPECT_EQ(with({{19, 0}, {20, 0}, {21, 0}, {22, 0}, {23, 0}, {24, 0}, {25, 0}, {26, 0}})->callSign, "");
  EXPECT_EQ(with({{19, 'L'}, {20, 'O'}, {21, 'N'}, {22, 'G'}, {23, 'N'}, {24, 'A'}, {25, 'M'}, {26, 'E'}})->callSign,
            "LONGNAME");
  // Byte 1 holds two fields: the high half 1 raises the alert, and the low half 9 is reported as
  // type 6.
  EXPECT_EQ(with({{1, 0x19}})->addressType, 6);
  EXPECT_TRUE(with({{1, 0x19}})->trafficAlertStatus);
  EXPECT_EQ(with({{27, 0x5F}})->emergencyPriorityCode, 5);
}

TEST(GDL90StandardMessagesTest, GeometricAltitudeAndUplink) {
  // 0xFFF6 is -10 in steps of 5 ft. In the last two bytes 0x7FFF marks a missing figure of merit,
  // though the number itself is kept.
  const auto altitude = decodeAs<OwnShipGeoAltGDL90Message>({0x0B, 0xFF, 0xF6, 0x7F, 0xFF});
  ASSERT_NE(altitude, nullptr);
  EXPECT_DOUBLE_EQ(altitude->altitude, -10 * 5 * 0.3048);
  EXPECT_FALSE(altitude->vfomAvailable);
  EXPECT_EQ(altitude->vfom, 32767);
  // The top bit of 0x800A is the warning, and the remaining 15 bits give 10.
  const auto warning = decodeAs<OwnShipGeoAltGDL90Message>({0x0B, 0x01, 0x00, 0x80, 0x0A});
  EXPECT_DOUBLE_EQ(warning->altitude, 256 * 5 * 0.3048);
  EXPECT_TRUE(warning->vfomAvailable);
  EXPECT_TRUE(warning->vfomWarning);
  EXPECT_EQ(warning->vfom, 10);

  Bytes uplink(436, 0);
  uplink[0] = 0x07;
  // Three bytes of 0xFF mean no time of reception. Clearing only byte 3 below leaves 0x00FFFF,
  // which shows that the field is sent low byte first.
  uplink[1] = uplink[2] = uplink[3] = 0xFF;
  // Neighbouring payload bytes differ, so a payload copied from the wrong offset would not compare
  // equal. It starts after the ID and the three time bytes: 436 - 4 = 432.
  for (size_t i = 4; i < uplink.size(); ++i) uplink[i] = static_cast<unsigned char>(i);
  auto decoded = decodeAs<UATUplinkGDL90Message>(uplink);
  ASSERT_NE(decoded, nullptr);
  EXPECT_FALSE(decoded->torvalid);
  EXPECT_EQ(decoded->payloadLength, 432u);
  EXPECT_EQ(decoded->payload, Bytes(uplink.begin() + 4, uplink.end()));
  uplink[3] = 0x00;
  decoded = decodeAs<UATUplinkGDL90Message>(uplink);
  EXPECT_TRUE(decoded->torvalid);
  EXPECT_EQ(decoded->timeOfReception, 0xFFFFu);
}

TEST(GDL90VendorMessagesTest, AttitudeReportsAndTheirMarkers) {
  Bytes ahrs(22, 0);
  std::copy_n(Bytes{0x4C, 0x45, 0x01, 0x01}.begin(), 4, ahrs.begin());
  const auto stratux = [&ahrs](size_t offset, unsigned char high, unsigned char low) {
    Bytes m = ahrs;
    m[offset] = high;
    m[offset + 1] = low;
    return decodeAs<StratuxAHRSMessage>(m);
  };
  // 0x7FFF marks a missing roll, which then reads 0, while 0xFFFF is an ordinary -1 in tenths of a
  // degree.
  EXPECT_FALSE(stratux(4, 0x7F, 0xFF)->rollValid);
  EXPECT_EQ(stratux(4, 0x7F, 0xFF)->roll, 0);
  EXPECT_DOUBLE_EQ(stratux(4, 0xFF, 0xFF)->roll, -0.1);
  // The pressure altitude has a different marker: 0x7FFF is a value here and 0xFFFF means missing,
  // so one shared validity test would not serve both fields.
  EXPECT_TRUE(stratux(18, 0x7F, 0xFF)->pressureAltitudeValid);
  EXPECT_FALSE(stratux(18, 0xFF, 0xFF)->pressureAltitudeValid);
  // 0x1388 is 5000, and the field is offset by 5000.5 ft: the result is -0.5 ft, or -0.1524 m.
  EXPECT_NEAR(stratux(18, 0x13, 0x88)->pressureAltitude, -0.1524, 1e-9);
  // The load is sent in tenths of g and kept as an acceleration: 10 tenths times 9.81.
  EXPECT_DOUBLE_EQ(stratux(14, 0x00, 0x0A)->gLoad, 9.810000000000001);
  EXPECT_DOUBLE_EQ(stratux(20, 0x00, 0x64)->verticalSpeed, 0.508);

  // The top bit says that the heading is not a true one and must be removed before scaling: 0x8384
  // and 0x0384 both leave 900 tenths, or 90 degrees. 0xFFFF has that bit set too, so the marker
  // for no heading has to be recognised separately.
  const struct {
    unsigned char high, low;
    bool valid, isTrue;
    double heading;
  } headings[] = {{0x03, 0x84, true, true, 90.0}, {0x83, 0x84, true, false, 90.0}, {0xFF, 0xFF, false, false, 0}};
  for (const auto& h : headings) {
    const auto foreFlight = decodeAs<FFAHRSMessage>({0x65, 0x01, 0x00, 0x64, 0xFF, 0x9C, h.high, h.low, 0xFF, 0xFF, 0x00, 0x78});
    ASSERT_NE(foreFlight, nullptr);
    EXPECT_EQ(foreFlight->headingValid, h.valid) << int(h.high);
    EXPECT_EQ(foreFlight->isTrueHeading, h.isTrue) << int(h.high);
    EXPECT_DOUBLE_EQ(foreFlight->heading, h.heading) << int(h.high);
    EXPECT_DOUBLE_EQ(foreFlight->roll, 10.0);
    EXPECT_DOUBLE_EQ(foreFlight->pitch, -10.0);
    EXPECT_FALSE(foreFlight->indicatedAirspeedValid);
    EXPECT_DOUBLE_EQ(foreFlight->trueAirspeed, 120);
  }
}

TEST(GDL90VendorMessagesTest, IdentificationHeartbeatAndLevilMessages) {
  Bytes id(39, 0);
  id[0] = 0x65;
  // Byte 10 is the lowest byte of the serial number, so 0x2A alone gives 42.
  id[10] = 0x2A;
  std::memcpy(&id[11], " Box", 4);
  // The long name fills its 16 bytes without a terminator. The short one shows that a leading
  // space and the zero padding are dropped.
  std::memcpy(&id[19], "Traffic Box 2000", 16);
  id[38] = 0x01;
  const auto identity = decodeAs<FFIdMessage>(id);
  ASSERT_NE(identity, nullptr);
  EXPECT_EQ(identity->serialNumber, 42u);
  EXPECT_EQ(identity->deviceName, "Box");
  EXPECT_EQ(identity->deviceLongName, "Traffic Box 2000");
  EXPECT_TRUE(identity->isOwnShipMSLAltitude);

  // In 0x07 the two lowest bits are the validity flags, and the bits above them leave protocol
  // version 1.
  const auto heartbeat = decodeAs<StratuxHeartbeatMessage>({0xCC, 0x07});
  EXPECT_TRUE(heartbeat->isGPSValid);
  EXPECT_TRUE(heartbeat->isAHRSValid);
  EXPECT_EQ(heartbeat->protocolVersion, 1);

  Bytes air(25, 0);
  // The angle of attack is in hundredths, so 0x32 = 50 gives 0.5. The offsets are signed: 0xFF38
  // is -200, and 0xFB in the last byte is -5.
  std::copy_n(Bytes{0x4C, 0x45, 0x02, 0x00, 0x32, 0xFF, 0x00, 0xFF, 0x38, 0x01, 0x2C}.begin(), 11, air.begin());
  air[24] = 0xFB;
  const auto levil = decodeAs<LevilAoAMessage>(air);
  ASSERT_NE(levil, nullptr);
  EXPECT_TRUE(levil->aoaValid);
  EXPECT_FLOAT_EQ(levil->aoa, 0.5f);
  EXPECT_FALSE(levil->outsideTempValid);
  EXPECT_FLOAT_EQ(levil->altitudeOffset, -200);
  EXPECT_FLOAT_EQ(levil->turbineSpeed, 300);
  EXPECT_FLOAT_EQ(levil->speedOffset, -5);

  const auto status = decodeAs<LevilGPSStatus>({0x4C, 0x45, 0x07, 0x00, 0x03, 0x0C, 0x01, 0x2C, 0x05, 0x00});
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->sbasValid);
  EXPECT_EQ(status->numSats, 12);
  // The power is sent in tenths: 0x012C = 300 gives 30.0.
  EXPECT_FLOAT_EQ(status->power, 30.0f);
  EXPECT_EQ(status->outputRate, 5);
}

TEST(GDL90VendorMessagesTest, TalosValidityAndTime) {
  DiagnosticsCapture diagnostics;
  // Wings level and north are angles like any other.
  const auto level = decodeAs<TalosAttitudeMessage>(frames::talos(0x47, 1, 12.5, {0, 0, 0}, 53));
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->isValidMsg());
  EXPECT_TRUE(level->isTimeStampAvail());
  EXPECT_EQ(level->getTimeStampIfAvail(), 12.5);
  EXPECT_TRUE(decodeAs<TalosCompassMessage>(frames::talos(0x48, 1, 1, {0, 0}, 78))->isValidMsg());
  // Taken before the invalid messages below, so it shows that the valid ones with zero angles
  // wrote no diagnostics.
  EXPECT_EQ(diagnostics.take(), "");

  // Each rejected value lies just outside its range: 6.3 is more than a full turn in radians
  // (about 6.283), -361 is more than one in degrees, and -274 is below absolute zero in Celsius.
  EXPECT_FALSE(decodeAs<TalosAttitudeMessage>(frames::talos(0x47, 1, 1, {0, 6.3f, 0}, 53))->isValidMsg());
  EXPECT_FALSE(decodeAs<TalosCompassMessage>(frames::talos(0x48, 1, 1, {-361, 0}, 78))->isValidMsg());
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(decodeAs<TalosTemperatureMessage>(frames::talos(0x41, 1, 1, {notANumber}, 21))->isValidMsg());
  EXPECT_FALSE(decodeAs<TalosTemperatureMessage>(frames::talos(0x41, 1, 1, {-274}, 21))->isValidMsg());
  // Status 2 rejects otherwise usable values, while the next message passes with status 1 although
  // its second value is not a number: that value does not decide validity.
  EXPECT_FALSE(decodeAs<TalosPressureMessage>(frames::talos(0x3D, 2, 1, {1013, 0, 30}, 35))->isValidMsg());
  EXPECT_TRUE(decodeAs<TalosPressureMessage>(frames::talos(0x3D, 1, 1, {1013, notANumber, 30}, 35))->isValidMsg());

  Bytes fix = frames::talos(0x42, 1, 1, {47.5f, 11.25f, 500, 50, 90}, 37);
  fix[2] = 1;
  fix[3] = 9;
  fix[7] = 0xE7;
  fix[8] = 0x03;
  auto gps = decodeAs<TalosGPSMessage>(fix);
  ASSERT_NE(gps, nullptr);
  EXPECT_TRUE(gps->isValidMsg());
  EXPECT_TRUE(gps->hasFix);
  EXPECT_EQ(gps->numberOfSatellites, 9);
  EXPECT_FALSE(gps->timeKnown);
  EXPECT_EQ(gps->milliseconds, 999u);  // 0xE7 + 256 * 0x03
  // The milliseconds alone did not make the time known; a non-zero seconds byte does.
  fix[6] = 30;
  gps = decodeAs<TalosGPSMessage>(fix);
  EXPECT_TRUE(gps->timeKnown);
  EXPECT_EQ(gps->seconds, 30);
  EXPECT_FALSE(decodeAs<TalosGPSMessage>(frames::talos(0x42, 1, 1, {91, 0, 0, 0, 0}, 37))->isValidMsg());
}

TEST(GDL90MessagesPrintTest, EveryKindPrintsItsName) {
  DiagnosticsCapture diagnostics;
  // The enumerator serves directly as the index into type2Name, so the table must keep the order
  // of the enum.
  IGDL90Message::Type kinds[] = {IGDL90Message::HEARTBEAT, IGDL90Message::TRAFFIC, IGDL90Message::TALOS_GPS};
  decode(frames::documentHeartbeat())->print();
  decode(frames::documentTraffic())->print();
  // With status 2 the print stops at the word invalid instead of listing fields.
  decode(frames::talos(0x42, 2, 1, {}, 37))->print();
  const std::string printed = diagnostics.take();
  EXPECT_NE(printed.find("HeartbeatGDL90Message: messageCount: 520 secondsSinceMidnight: 53467\n"), std::string::npos);
  EXPECT_NE(printed.find("TrafficGDL90Message:\n"), std::string::npos);
  EXPECT_NE(printed.find("\tcallSign: N825V\n"), std::string::npos);
  EXPECT_NE(printed.find("TalosGPSMessage:\n\tinvalid\n"), std::string::npos);
  EXPECT_EQ(std::string(IGDL90Message::type2Name[kinds[2]]), "TALOS_GPS");
}
