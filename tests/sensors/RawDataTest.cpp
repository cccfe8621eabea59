/*
 * Checks the raw sensor record: its byte layout, copying, buffer growth, rejection of bad bodies
 * and text form. A body is a GNSS length and body (4 + 128 bytes), a text length and the text,
 * then a fixed tail of nine doubles, four flag bytes, two matrices and two times. Everything after
 * the text shifts with its length, so a wrong length misplaces the whole tail. The tests build
 * such bodies by hand, or take one from a record, and compare bytes.
 */
#include "DiagnosticsCapture.h"
#include "RecordBytes.h"
#include "Raw_Data.h"

#include <gtest/gtest.h>

namespace {

Bytes identityMatrix() {
  BodyBuilder b;
  // In row order the diagonal of a 3x3 matrix has the indices 0, 4 and 8, the multiples of 4.
  for (int i = 0; i < 9; ++i) b.add(i % 4 == 0 ? 1.0 : 0.0);
  return b.bytes;
}

// A body as the layout describes it, with the lengths given explicitly so that they can lie.
Bytes rawBody(int32_t gpsLength, const Bytes& gpsBody, int32_t textLength, const std::string& text,
              const Bytes& flags = {0, 0, 0, 0}) {
  BodyBuilder b;
  b.add(gpsLength).addBytes(gpsBody).add(textLength).addText(text);
  // The nine values land in acc (1, 2, 3), gyr (4, 5, 6) and mag (7, 8, 9).
  for (double v = 1; v <= 9; ++v) b.add(v);
  b.addBytes(flags).addBytes(identityMatrix()).addBytes(identityMatrix()).add(0.25).add(0.5);
  return b.bytes;
}

Raw_Data filledRecord() {
  Raw_Data raw;
  raw.gps.latitude = 47.5;
  raw.gps.positionAvailable = 1;
  raw.nmea = "$GPGGA,1*00";
  raw.acc.set(1, 2, 3);
  raw.gyr.set(0.1, 0.2, 0.3);
  raw.mag.set(-20, 5, 40);
  // gyrAvail stays false, so a mix-up among the three flags would show.
  raw.accAvail = raw.magAvail = true;
  raw.m = Matrix3x3(1, 2, 3, 4, 5, 6, 7, 8, 9);
  raw.deltaT0 = 1.5;
  raw.deltaT1 = 2.5;
  return raw;
}

TEST(RawData, NewRecordSerialisesTo372Bytes) {
  Raw_Data raw;
  EXPECT_EQ(ISensorData::RAW, raw.getType());
  const Bytes body = bodyOf(raw);
  GPS_Data gps;
  BodyBuilder expected;
  // The zeros cover the nine sensor doubles (72 bytes) and the four flag bytes. The two matrices
  // that follow are identities in a new record, not zeros.
  expected.add(int32_t{128}).addBytes(bodyOf(gps)).add(int32_t{0}).addZeros(72 + 4);
  expected.addBytes(identityMatrix()).addBytes(identityMatrix()).add(0.0).add(0.0);
  EXPECT_EQ(372u, body.size());
  EXPECT_EQ(expected.bytes, body);
}

TEST(RawData, TheNmeaTextMovesTheRestOfTheBody) {
  Raw_Data raw = filledRecord();
  raw.nmea = "0123456789";
  const Bytes body = bodyOf(raw);
  // 372 bytes without text plus the ten characters. The text length is at byte 132, the text at
  // 136, and so the first double starts at 146.
  ASSERT_EQ(382u, body.size());
  EXPECT_EQ(BodyBuilder().add(int32_t{10}).addText("0123456789").add(1.0).bytes,
            Bytes(body.begin() + 132, body.begin() + 154));
  // The flag bytes come 72 bytes after the start of the doubles, in the order acc, gyr, mag; the
  // fourth byte is 0.
  EXPECT_EQ(Bytes({1, 0, 1, 0}), Bytes(body.begin() + 146 + 72, body.begin() + 146 + 76));
}

TEST(RawData, BodyComesBackIntoEveryMember) {
  Raw_Data source = filledRecord();
  Raw_Data copy;
  ASSERT_TRUE(read(copy, bodyOf(source)));
  EXPECT_EQ(47.5, copy.gps.latitude);
  EXPECT_EQ(1, copy.gps.positionAvailable);
  EXPECT_EQ("$GPGGA,1*00", copy.nmea);
  EXPECT_EQ(irr::core::vector3d<double>(-20, 5, 40), copy.mag);
  EXPECT_TRUE(copy.accAvail);
  EXPECT_FALSE(copy.gyrAvail);
  // The matrix is filled row by row and indexed from 0, so m12 is the sixth value.
  EXPECT_EQ(6.0, copy.m.m12);
  EXPECT_EQ(2.5, copy.deltaT1);
  EXPECT_EQ(bodyOf(source), bodyOf(copy));
}

TEST(RawData, ACopyHasItsOwnBufferAndTheSameBody) {
  Raw_Data source = filledRecord();
  source.reAllocate(4000);
  Raw_Data copy(source);
  // A copy takes over the enlarged capacity as well as the contents.
  EXPECT_EQ(4000, copy.capacity());
  Raw_Data assigned;
  assigned = source;
  const Bytes sourceBody = bodyOf(source);
  EXPECT_EQ(sourceBody, bodyOf(copy));
  EXPECT_EQ(sourceBody, bodyOf(assigned));
  int a = 0, b = 0;
  // With a shared buffer, serialising one record would overwrite the body of the other.
  EXPECT_NE(source.serialize(&a), copy.serialize(&b));
  Raw_Data& alias = assigned;
  // Self-assignment must keep the contents; an operator that gave up its buffer before copying
  // from it would fail here.
  assigned = alias;
  EXPECT_EQ(sourceBody, bodyOf(assigned));
}

TEST(RawData, TheBufferGrowsOnlyWhenTheBodyNeedsIt) {
  Raw_Data raw;
  raw.nmea.assign(2000, 'x');
  EXPECT_EQ(2372u, bodyOf(raw).size());
  // The buffer grows to exactly the size needed, 372 + 2000. The shorter body of 372 + 5 bytes
  // then fits, and the capacity does not shrink.
  EXPECT_EQ(2372, raw.capacity());
  raw.nmea = "short";
  EXPECT_EQ(377u, bodyOf(raw).size());
  EXPECT_EQ(2372, raw.capacity());
}

TEST(RawData, AGnssLengthBeyondTheBodyIsReportedAndChangesNothing) {
  Raw_Data raw = filledRecord();
  const Bytes before = bodyOf(raw);
  Bytes body(400, 0);
  // Little-endian, so F4 01 00 00 is 500, which is more than the 400 bytes of the body.
  body[0] = 0xF4;  // 500
  body[1] = 0x01;
  DiagnosticsCapture capture;
  EXPECT_FALSE(read(raw, body));
  EXPECT_EQ("Length error len: 400 length: 500\n", capture.take());
  EXPECT_EQ(before, bodyOf(raw));
  body[0] = 0xFF;
  // The length is signed. A negative one passes a plain "greater than the body" test and needs its
  // own check.
  body[1] = body[2] = body[3] = 0xFF;  // -1
  EXPECT_FALSE(read(raw, body));
  EXPECT_EQ("Length error len: 400 length: -1\n", capture.take());
  EXPECT_EQ(before, bodyOf(raw));
}

TEST(RawData, ATextLengthOfZeroOrLessMeansNoText) {
  const Bytes gps = bodyOf(*std::make_unique<GPS_Data>());
  // Both lengths come with no text bytes, so the tail starts right after the length. A reader that
  // moved on by -5 would misread acc.
  for (int32_t length : {0, -5}) {
    SCOPED_TRACE(length);
    Raw_Data raw = filledRecord();
    ASSERT_TRUE(read(raw, rawBody(128, gps, length, "")));
    EXPECT_EQ("", raw.nmea);
    EXPECT_EQ(irr::core::vector3d<double>(1, 2, 3), raw.acc);
    EXPECT_EQ(0.5, raw.deltaT1);
  }
}

TEST(RawData, BodiesWhoseLengthsDisagreeWithTheirSizeChangeNothing) {
  const Bytes gps = bodyOf(*std::make_unique<GPS_Data>());
  const Bytes good = rawBody(128, gps, 3, "abc");
  Bytes longer = good;
  longer.push_back(0);
  const Bytes cases[] = {
      rawBody(128, gps, 4, "abc"),           // the text runs into the tail, the tail past the end
      rawBody(128, gps, 0x7FFFFFFF, "abc"),  // a text far past the end
      Bytes(good.begin(), good.end() - 1),   // the tail cut short
      longer,                                // a byte after the tail
      rawBody(100, Bytes(gps.begin(), gps.begin() + 100), 3, "abc"),  // a GNSS body of another length
      rawBody(128, gps, 3, "abc", {0, 2, 0, 0}),                      // a flag that is no flag
      Bytes(good.begin(), good.begin() + 2),                          // not even the first length
  };
  for (const Bytes& body : cases) {
    SCOPED_TRACE(body.size());
    // A fresh record for each case keeps the result of one body from hiding that of the next.
    Raw_Data raw = filledRecord();
    const Bytes before = bodyOf(raw);
    DiagnosticsCapture capture;
    EXPECT_FALSE(read(raw, body));
    EXPECT_EQ(before, bodyOf(raw));
  }
  // The undamaged body is accepted, which shows that the cases above fail because of their damage.
  Raw_Data raw;
  EXPECT_TRUE(read(raw, good));
  EXPECT_EQ("abc", raw.nmea);
}

TEST(RawData, TextShowsVectorsFlagsMatricesAndTimes) {
  Raw_Data raw;
  EXPECT_EQ(
      "acc: 0, 0, 0\ngyr: 0, 0, 0\nmag: 0, 0, 0\naccAvail: 0,  gyrAvail: 0,  magAvail: 0\n"
      "m: \n/1, 0, 0\\\n|0, 1, 0|\n\\0, 0, 1/\n\ndelta: \n/1, 0, 0\\\n|0, 1, 0|\n\\0, 0, 1/\n\n"
      "deltaT0: 0 deltaT1: 0",
      raw.toString());
  Raw_Data filled = filledRecord();
  // Position 0 means the text begins with these lines; the matrices and times after them are not
  // compared here.
  EXPECT_EQ(0u, filled.toString().find("acc: 1, 2, 3\ngyr: 0.1, 0.2, 0.3\nmag: -20, 5, 40\n"
                                       "accAvail: 1,  gyrAvail: 0,  magAvail: 1\n"));
  DiagnosticsCapture capture;
  filled.print();
  EXPECT_EQ(filled.toString() + "\n", capture.take());
}

}  // namespace
