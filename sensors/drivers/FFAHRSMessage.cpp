/*
 * Decodes roll, pitch, heading and two airspeeds from the fixed byte offsets of a message and can
 * print them. A field holding its marker is flagged invalid and set to 0, so the flag must be
 * consulted before the value.
 */
#include "FFAHRSMessage.h"

#include "GDL90Bytes.h"
#include "GDL90Print.h"

namespace {

// The marker is compared with the raw unsigned bits, before sign and scale apply: 0xFF9C is -100,
// which at scale 0.1 gives -10.0.
void readSigned(const unsigned char* m, unsigned offset, uint32_t marker, double scale, double& value, bool& valid) {
  valid = gdl90::bigEndian16(m, offset) != marker;
  value = valid ? gdl90::signed16(m, offset) * scale : 0;
}

}  // namespace

void FFAHRSMessage::readFromRaw(const unsigned char* m) {
  // The parser hands only sub-id 1 here.
  if (m[1] != 0x01) return;
  readSigned(m, 2, 0x7FFF, 0.1, roll, rollValid);
  readSigned(m, 4, 0x7FFF, 0.1, pitch, pitchValid);
  const uint32_t rawHeading = gdl90::bigEndian16(m, 6);
  headingValid = rawHeading != 0xFFFF;
  // The top bit tells the kind and the other 15 hold tenths of a degree: 0x8384 is a magnetic
  // heading of 90.0.
  isTrueHeading = headingValid && (rawHeading & 0x8000) == 0;
  heading = headingValid ? (rawHeading & 0x7FFF) / 10.0 : 0;
  readSigned(m, 8, 0xFFFF, 1, indicatedAirspeed, indicatedAirspeedValid);
  readSigned(m, 10, 0xFFFF, 1, trueAirspeed, trueAirspeedValid);
}

void FFAHRSMessage::print() const {
  gdl90::FieldPrinter("FFAHRSMessage")
      .field("roll", roll, rollValid)
      .field("pitch", pitch, pitchValid)
      .field("heading", heading, headingValid)
      .field("isTrueHeading", isTrueHeading)
      .field("indicatedAirspeed", indicatedAirspeed, indicatedAirspeedValid)
      .field("trueAirspeed", trueAirspeed, trueAirspeedValid);
}
