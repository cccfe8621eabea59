/*
 * Pins down the byte layout and the printed text of sensor records whose serialised body has one
 * fixed length. A table pairs a factory for each record with its type and its start bytes in hex,
 * and the first three tests walk that table: fresh records written out, patterned bodies read in
 * and written back, bodies of a wrong length refused. The later tests build records by hand for
 * what such a walk cannot show, namely the place of single fields, what the body leaves out,
 * refused content and the text of print. A record added to the table gets the walked checks at
 * once, but its field order and text need cases of their own.
 */
#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "DiagnosticsCapture.h"
#include "Engine_Data.h"
#include "ExtendedHeading_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LocGs_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "RecordBytes.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The factory hands out a new record on every call, so no check sees values left behind by an
// earlier one. The length of the default body also serves as the one length the record accepts.
struct FixedRecord {
  const char* name;
  std::function<std::unique_ptr<ISensorData>()> make;
  ISensorData::Type type;
  const char* defaultBody;
};

// Nine little-endian doubles row by row, where 000000000000f03f is 1.0, so the diagonal holds the
// ones. The reset mode and the time stamp follow with four bytes each, 80 bytes in total.
const char* const IDENTITY_BODY =
    "000000000000f03f 0000000000000000 0000000000000000"
    "0000000000000000 000000000000f03f 0000000000000000"
    "0000000000000000 0000000000000000 000000000000f03f 00000000 00000000";
// One version byte, 13 analog values, the cold junction and eight thermocouples of two bytes each,
// then two counters of nine bytes: 1 + 26 + 2 + 16 + 18 = 63. The first bytes of the two counters
// start as 0 and 1, so a new engine record is not all zeros after its version.
const char* const ENGINE_BODY =
    "01 0000000000000000000000000000000000000000000000000000 0000 00000000000000000000000000000000"
    "00 0000000000000000 01 0000000000000000";

const std::vector<FixedRecord>& fixedRecords() {
  // Built on the first call and shared by the tests after that. Several start values are
  // deliberately not zero: the position reads -10 and -10, the altitude 400, the airspeed -1, and
  // both extended headings are NaN (0000c07f).
  static const std::vector<FixedRecord> records = {
      {"Attitude", [] { return std::make_unique<Attitude_Data>(); }, ISensorData::ATTITUDE, IDENTITY_BODY},
      {"Heading", [] { return std::make_unique<Heading_Data>(); }, ISensorData::HEADING, "0000000000000000 00000000"},
      {"Acceleration", [] { return std::make_unique<Acceleration_Data>(); }, ISensorData::ACCELERATION,
       "0000000000000000 0000000000000000 0000000000000000 00000000"},
      {"Position", [] { return std::make_unique<Position_Data>(); }, ISensorData::POSITION,
       "00000000000024c0 00000000000024c0 00000000"},
      {"Altitude", [] { return std::make_unique<Altitude_Data>(); }, ISensorData::ALTITUDE,
       "0000000000007940 00000000"},
      {"GroundSpeed", [] { return std::make_unique<GroundSpeed_Data>(); }, ISensorData::GROUND_SPEED,
       "0000000000000000 00000000"},
      {"VerticalSpeed", [] { return std::make_unique<VerticalSpeed_Data>(); }, ISensorData::VERTICAL_SPEED,
       "0000000000000000 00000000"},
      {"TurnRate", [] { return std::make_unique<TurnRate_Data>(); }, ISensorData::TURN_RATE,
       "0000000000000000 00000000"},
      {"AirSpeed", [] { return std::make_unique<AirSpeed_Data>(); }, ISensorData::AIR_SPEED,
       "000000000000f0bf 00000000"},
      {"InsidePressure", [] { return std::make_unique<Pressure_Data>(); }, ISensorData::INSIDE_PRESSURE,
       "0000000000c072c0 00000000"},
      {"OutsideTemperature", [] { return std::make_unique<Temperature_Data>(-300, false, 0); },
       ISensorData::OUTSIDE_TEMPERATURE, "0000000000c072c0 00000000"},
      {"Localizer", [] { return std::make_unique<LocGs_Data>(true); }, ISensorData::LOCALIZER, "00000000 00000000"},
      {"AngleOfAttack", [] { return std::make_unique<AngleOfAttack_Data>(); }, ISensorData::ANGLE_OF_ATTACK,
       "00000000 0000803f 00000000 01"},
      {"ExtendedHeading", [] { return std::make_unique<ExtendedHeading_Data>(); },
       ISensorData::TRUE_AND_MAGNETIC_HEADING, "0000c07f 0000c07f 00000000"},
      {"Engine", [] { return std::make_unique<Engine_Data>(); }, ISensorData::ENGINE_DATA, ENGINE_BODY},
  };
  return records;
}

// A body of the record's length whose bytes all differ from the defaults, made acceptable where a
// byte has a meaning (the version of the engine layout, the unit of the angle of attack).
Bytes patternedBody(const FixedRecord& record, size_t length) {
  // 37 is odd, so the values 11, 48, 85 and so on do not repeat within 256 bytes, and a byte that
  // is moved or swapped shows up in the comparison.
  Bytes body(length);
  for (size_t i = 0; i < length; ++i) body[i] = static_cast<unsigned char>(i * 37 + 11);
  // The pattern would put 11 here, a version the engine record refuses.
  if (record.type == ISensorData::ENGINE_DATA) body[0] = 1;
  // The unit follows three four-byte fields. The pattern would give 12 * 37 + 11 = 455, cut to
  // 199, which is no unit; 0 is accepted and still differs from the default 1.
  if (record.type == ISensorData::ANGLE_OF_ATTACK) body[12] = 0;
  return body;
}

TEST(FixedRecords, NewRecordsSerialiseTheirStartValues) {
  for (const FixedRecord& record : fixedRecords()) {
    SCOPED_TRACE(record.name);
    auto data = record.make();
    EXPECT_EQ(record.type, data->getType());
    // Compares bytes and not values, because the NaN headings would be unequal even to themselves.
    EXPECT_EQ(fromHex(record.defaultBody), bodyOf(*data));
  }
}

// The body goes through a record twice. The second pass feeds a record what another record wrote,
// so the written form must itself be acceptable and lose nothing. Fields without a check of their
// own, such as the reset mode of the attitude, have to keep even a meaningless pattern.
TEST(FixedRecords, AnyBodyOfTheRightLengthComesBackByteForByte) {
  for (const FixedRecord& record : fixedRecords()) {
    SCOPED_TRACE(record.name);
    auto data = record.make();
    const Bytes body = patternedBody(record, fromHex(record.defaultBody).size());
    ASSERT_TRUE(read(*data, body));
    EXPECT_EQ(body, bodyOf(*data));
    auto copy = record.make();
    ASSERT_TRUE(read(*copy, bodyOf(*data)));
    EXPECT_EQ(body, bodyOf(*copy));
  }
}

TEST(FixedRecords, BodiesOfAnyOtherLengthChangeNothing) {
  for (const FixedRecord& record : fixedRecords()) {
    SCOPED_TRACE(record.name);
    const Bytes defaults = fromHex(record.defaultBody);
    // One byte longer than the record's body, so that even the largest size claimed below stays
    // inside the buffer.
    Bytes longer = patternedBody(record, defaults.size() + 1);
    // For a body of 12 bytes these are 0, 1, 11, 13, -1 and -12. The negative ones catch a length
    // that is compared as unsigned or by its magnitude.
    for (int size : {0, 1, static_cast<int>(defaults.size()) - 1, static_cast<int>(defaults.size()) + 1, -1,
                     -static_cast<int>(defaults.size())}) {
      SCOPED_TRACE(size);
      // A new record for every size, so a partial write by one refused body cannot be mistaken for
      // the work of another.
      auto data = record.make();
      EXPECT_FALSE(data->deserialize(longer.data(), size));
      EXPECT_EQ(defaults, bodyOf(*data));
    }
    auto data = record.make();
    // The right length does not help when there is no data: a null pointer is refused before
    // anything is read.
    EXPECT_FALSE(data->deserialize(nullptr, static_cast<int>(defaults.size())));
    EXPECT_EQ(defaults, bodyOf(*data));
  }
}

// A round trip still succeeds when reading and writing swap the same two fields. Here the expected
// bytes are put together field by field, in the order they must have in the body.
TEST(FixedRecords, FieldsLieInTheirPlaces) {
  // Nine different numbers tell rows from columns; the identity matrix would look the same
  // transposed.
  Matrix3x3 rows(1, 2, 3, 4, 5, 6, 7, 8, 9);
  Attitude_Data attitude(rows);
  attitude.resetMode = Attitude_Data::RESET_ORIENTATION;
  attitude.timeStamp = 0xA1B2C3D4;
  BodyBuilder expectedAttitude;
  for (double d = 1; d <= 9; ++d) expectedAttitude.add(d);
  // The reset mode takes four bytes as a signed number, with RESET_ORIENTATION stored as 3, and
  // comes before the time stamp.
  expectedAttitude.add(int32_t{3}).add(uint32_t{0xA1B2C3D4});
  EXPECT_EQ(expectedAttitude.bytes, bodyOf(attitude));

  Acceleration_Data acceleration(0.5, -9.81, 2.25);
  acceleration.timeStamp = 9;
  EXPECT_EQ(BodyBuilder().add(0.5).add(-9.81).add(2.25).add(uint32_t{9}).bytes, bodyOf(acceleration));

  Position_Data position(8.5, 47.25, 1234);
  EXPECT_EQ(BodyBuilder().add(8.5).add(47.25).add(uint32_t{1234}).bytes, bodyOf(position));

  VerticalSpeed_Data verticalSpeed(-2.5, 77);
  EXPECT_EQ(BodyBuilder().add(-2.5).add(uint32_t{77}).bytes, bodyOf(verticalSpeed));

  LocGs_Data glideslope(false);
  glideslope.amplitude90Hz = 0.25f;
  glideslope.amplitude150Hz = 0.5f;
  // The body ends after the two amplitudes: it carries neither a time stamp nor whether it belongs
  // to a localizer or a glideslope.
  EXPECT_EQ(BodyBuilder().add(0.25f).add(0.5f).bytes, bodyOf(glideslope));

  ExtendedHeading_Data headings(10.5f, 7.25f, 42);
  EXPECT_EQ(BodyBuilder().add(10.5f).add(7.25f).add(uint32_t{42}).bytes, bodyOf(headings));

  Engine_Data engine;
  engine.analog[0] = 0x0102;
  engine.analog[12] = 0x0FFF;
  engine.coldJunctionTemperature = -15;
  engine.thermocouple[0] = 2345;
  engine.thermocouple[7] = -1;
  engine.counters[1] = {1, 0x11223344, 600};
  // The offsets below follow from the field sizes: the analog values start at 1, the cold junction
  // lies at 1 + 13 * 2 = 27, the thermocouples start at 29 and the counters at 29 + 8 * 2 = 45. So
  // analog[12] is at 25, thermocouple[7] at 43 and counters[1] at 54.
  const Bytes body = bodyOf(engine);
  ASSERT_EQ(63u, body.size());
  // 0x0102 is stored with its low byte first.
  EXPECT_EQ(Bytes({0x02, 0x01}), Bytes(body.begin() + 1, body.begin() + 3));
  EXPECT_EQ(Bytes({0xFF, 0x0F}), Bytes(body.begin() + 25, body.begin() + 27));
  EXPECT_EQ(BodyBuilder().add(int16_t{-15}).add(int16_t{2345}).bytes, Bytes(body.begin() + 27, body.begin() + 31));
  EXPECT_EQ(BodyBuilder().add(int16_t{-1}).bytes, Bytes(body.begin() + 43, body.begin() + 45));
  EXPECT_EQ(BodyBuilder().add(uint8_t{1}).add(uint32_t{0x11223344}).add(uint32_t{600}).bytes,
            Bytes(body.begin() + 54, body.end()));
}

// Which side a value was measured on is fixed when the record is made and is not part of the body.
// A receiver therefore has to make the record for the right side before reading; the outside
// pressure read into an inside record takes over value and time but still reports itself as
// inside.
TEST(FixedRecords, InsideOrOutsideStaysWithTheRecordNotTheBody) {
  Pressure_Data outside(1013.25, false, 5);
  EXPECT_EQ(ISensorData::OUTSIDE_PRESSURE, outside.getType());
  Pressure_Data inside(0, true, 0);
  ASSERT_TRUE(read(inside, bodyOf(outside)));
  EXPECT_EQ(ISensorData::INSIDE_PRESSURE, inside.getType());
  EXPECT_EQ(1013.25, inside.pressure);
  EXPECT_EQ(5u, inside.timeStamp);

  Temperature_Data cabin(21.5, true, 3);
  Temperature_Data air(0, false, 0);
  ASSERT_TRUE(read(air, bodyOf(cabin)));
  EXPECT_EQ(ISensorData::OUTSIDE_TEMPERATURE, air.getType());
  EXPECT_EQ(21.5, air.temperature);
  EXPECT_EQ(ISensorData::GLIDESLOPE, LocGs_Data(false).getType());
}

// The returned block belongs to the record and is written anew by the next call, so a caller that
// still needs the earlier bytes has to copy them first. The size is 8 bytes of speed and 4 of
// time.
TEST(FixedRecords, SerialiseReusesTheRecordsOwnBlockWithTheLatestValues) {
  AirSpeed_Data speed(80, 1);
  int firstSize = 0, secondSize = 0;
  const void* first = speed.serialize(&firstSize);
  speed.airSpeed = 95.5;
  const void* second = speed.serialize(&secondSize);
  EXPECT_EQ(first, second);
  EXPECT_EQ(12, secondSize);
  EXPECT_EQ(BodyBuilder().add(95.5).add(uint32_t{1}).bytes, bodyOf(speed));
}

TEST(FixedRecords, AnotherEngineLayoutVersionChangesOnlyTheVersion) {
  Engine_Data engine;
  engine.analog[3] = 99;
  Bytes body = bodyOf(engine);
  body[0] = 2;
  // Byte 7 is the low byte of analog[3], at 1 + 3 * 2. Had the body been taken over, the value
  // would be 0x55 = 85 instead of 99.
  body[7] = 0x55;
  EXPECT_FALSE(read(engine, body));
  // The foreign version is kept although the read fails, so the caller can tell which layout
  // arrived.
  EXPECT_EQ(2, engine.version);
  EXPECT_EQ(99, engine.analog[3]);
}

TEST(FixedRecords, AnAngleOfAttackUnitOtherThanDegreesOrPartsIsRefused) {
  AngleOfAttack_Data source(5.5f, 15, AngleOfAttack_Data::DEGREES, 1234);
  Bytes body = bodyOf(source);
  AngleOfAttack_Data read0;
  ASSERT_TRUE(read(read0, body));
  EXPECT_EQ(5.5f, read0.angle);
  EXPECT_EQ(15.0f, read0.maxAngle);
  EXPECT_EQ(AngleOfAttack_Data::DEGREES, read0.unit);
  EXPECT_EQ(1234u, read0.timeStamp);
  // 0 and 1 are the accepted units, so 2 is the first value past them. The unit has to be judged
  // before the other fields are stored, since the refused record must still show its start values.
  body[12] = 2;
  AngleOfAttack_Data refused;
  EXPECT_FALSE(read(refused, body));
  EXPECT_EQ(AngleOfAttack_Data::PARTS, refused.unit);
  EXPECT_EQ(0.0f, refused.angle);
}

// The closures refer to records that live in the test, so a case must not outlast them.
struct PrintCase {
  const char* name;
  std::function<void()> print;
  const char* text;
};

TEST(FixedRecords, PrintWritesEachRecordsText) {
  Attitude_Data attitude;
  attitude.timeStamp = 12;
  // None of the three named reset modes has this value, and it prints as no reset.
  attitude.resetMode = 7;
  Attitude_Data unitReset;
  unitReset.resetMode = Attitude_Data::RESET_TO_UNIT;
  Attitude_Data installationReset;
  installationReset.resetMode = Attitude_Data::RESET_INSTALLATION;
  Attitude_Data orientationReset;
  orientationReset.resetMode = Attitude_Data::RESET_ORIENTATION;
  // Some records print six significant digits, so this heading becomes 123.457, while others print
  // six decimals, as in -1.500000 for the vertical speed.
  Heading_Data heading(123.456789, 5);
  Acceleration_Data acceleration(0.5, -9.81, 1e-7);
  acceleration.timeStamp = 6;
  Position_Data position(8.5, -47.125, 7);
  Altitude_Data altitude(1234.5, 8);
  GroundSpeed_Data groundSpeed(101.25, 9);
  VerticalSpeed_Data verticalSpeed(-1.5, 10);
  // The time stamp is printed as a signed number in this text: 4000000000 - 4294967296 =
  // -294967296.
  TurnRate_Data turnRate(3, 4000000000u);
  AirSpeed_Data airSpeed(88.125, 11);
  Pressure_Data inside(1013.25, true, 13);
  Pressure_Data outside(950, false, 14);
  Temperature_Data cabin(21.5, true, 15);
  Temperature_Data air(-5.25, false, 16);
  LocGs_Data localizer(true);
  localizer.amplitude90Hz = 0.25f;
  localizer.amplitude150Hz = 0.5f;
  LocGs_Data glideslope(false);
  AngleOfAttack_Data degrees(5.5f, 15, AngleOfAttack_Data::DEGREES, 1234);
  AngleOfAttack_Data parts;
  ExtendedHeading_Data headings(10.5f, 7.25f, 42);
  ExtendedHeading_Data unmeasured;
  Engine_Data engine;

  const std::vector<PrintCase> cases = {
      {"Attitude", [&] { attitude.print(); }, "/1, 0, 0\\\n|0, 1, 0|\n\\0, 0, 1/\n\ntimeStamp: 12\nNo Reset\n"},
      {"Reset to unit", [&] { unitReset.print(); }, "\\0, 0, 1/\n\ntimeStamp: 0\nReset to Unit Matrices\n"},
      {"Reset installation", [&] { installationReset.print(); }, "timeStamp: 0\nReset Installation Matrix\n"},
      {"Reset orientation", [&] { orientationReset.print(); }, "timeStamp: 0\nReset Orientation Matrix\n"},
      {"Heading", [&] { heading.print(); }, "Heading: 123.457°  timeStamp: 5\n"},
      {"Acceleration", [&] { acceleration.print(); }, "Acceleration: X=0.5, Y=-9.81, Z=1e-07  timeStamp: 6\n"},
      {"Position", [&] { position.print(); }, "Longitude: 8.5 Latitude: -47.125 timeStamp: 7\n"},
      {"Altitude", [&] { altitude.print(); }, "Altitude: 1234.5meters above MSL   timeStamp: 8\n"},
      {"GroundSpeed", [&] { groundSpeed.print(); }, "GroundSpeed: 101.25Knots  timeStamp: 9\n"},
      {"VerticalSpeed", [&] { verticalSpeed.print(); }, "Vertical Speed: -1.500000 m/s    timeStamp: 10\n"},
      {"TurnRate", [&] { turnRate.print(); }, "TurnRate: 3.000000 °/s    timeStamp: -294967296\n"},
      {"AirSpeed", [&] { airSpeed.print(); }, "AirSpeed: 88.125000 Knots    timeStamp: 11\n"},
      {"InsidePressure", [&] { inside.print(); }, "InsidePressure: 1013.250000 mbars    timeStamp: 13\n"},
      {"OutsidePressure", [&] { outside.print(); }, "OutsidePressure: 950.000000 mbars    timeStamp: 14\n"},
      {"InsideTemperature", [&] { cabin.print(); }, "InsideTemperature: 21.500000 °C    timeStamp: 15\n"},
      {"OutsideTemperature", [&] { air.print(); }, "OutsideTemperature: -5.250000 °C    timeStamp: 16\n"},
      {"Localizer", [&] { localizer.print(); }, "Localizer data: amplitude90Hz: 0.250000, amplitude150Hz: 0.500000\n"},
      {"Glideslope", [&] { glideslope.print(); },
       "Glideslope data: amplitude90Hz: 0.000000, amplitude150Hz: 0.000000\n"},
      {"AngleOfAttack degrees", [&] { degrees.print(); }, "AngleOfAttack: 5.5° maxAngle: 15°  timeStamp: 1234\n"},
      {"AngleOfAttack parts", [&] { parts.print(); }, "AngleOfAttack: 0 parts maxAngle: 1 parts  timeStamp: 0\n"},
      {"ExtendedHeading", [&] { headings.print(); }, "True Heading: 10.5°  Magnetic Heading: 7.25°  timeStamp: 42\n"},
      {"ExtendedHeading unmeasured", [&] { unmeasured.print(); },
       "True Heading: nan°  Magnetic Heading: nan°  timeStamp: 0\n"},
      {"Engine", [&] { engine.print(); }, "Engine Data package\n"},
  };
  // Must exist before the first print, and its text is taken after each case so that the next one
  // starts empty.
  DiagnosticsCapture capture;
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.print();
    const std::string text = capture.take();
    const std::string expected = c.text;
    // Without this stop a shorter text would make the unsigned difference below wrap round, and
    // substr would throw instead of reporting the mismatch.
    ASSERT_GE(text.size(), expected.size());
    // Attitude cases give the tail only where the matrix is the identity already shown above.
    EXPECT_EQ(expected, text.substr(text.size() - expected.size()));
    // True for names that do not begin with "Reset". The name thus decides how strict a case is,
    // and a new case named that way would have only its tail compared.
    if (std::string(c.name).rfind("Reset", 0) != 0) {
      EXPECT_EQ(expected, text);
    }
  }
}

}  // namespace
