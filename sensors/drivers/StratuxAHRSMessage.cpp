/*
 * Decodes the report's big-endian 16-bit fields into scaled values, each with a validity flag.
 * readFromRaw overwrites every value and flag, so an object can be reused. It checks neither
 * length nor ID: the caller must supply MESSAGE_LENGTH bytes, as the last field takes bytes 20 and
 * 21.
 */
#include "StratuxAHRSMessage.h"

#include "GDL90Bytes.h"
#include "GDL90Print.h"
#include "units.h"

namespace {

// A signed 16-bit field times the scale, unless it holds the not-available marker.
void readScaled(const unsigned char* m, unsigned offset, double scale, double offsetValue, uint32_t marker,
                double& value, bool& valid) {
  // The marker is compared with the unsigned bits, since 0xFFFF read as signed would be -1 and
  // never match.
  valid = gdl90::bigEndian16(m, offset) != marker;
  value = valid ? gdl90::signed16(m, offset) * scale + offsetValue : 0;
}

constexpr uint32_t NOT_AVAILABLE = 0x7FFF;

}  // namespace

void StratuxAHRSMessage::readFromRaw(const unsigned char* m) {
  // A raw 0xFF9C is -100 and gives -10 degrees; 0x7FFF gives 0 with rollValid false.
  readScaled(m, 4, 0.1, 0, NOT_AVAILABLE, roll, rollValid);
  readScaled(m, 6, 0.1, 0, NOT_AVAILABLE, pitch, pitchValid);
  readScaled(m, 8, 0.1, 0, NOT_AVAILABLE, heading, headingValid);
  readScaled(m, 10, 0.01, 0, NOT_AVAILABLE, slipSkid, slipSkidValid);
  readScaled(m, 12, 0.1, 0, NOT_AVAILABLE, yawRate, yawRateValid);
  // Tenths of g.
  readScaled(m, 14, 0.9810000000000001, 0, NOT_AVAILABLE, gLoad, gLoadValid);
  // Stays in knots, unlike the altitude and vertical speed below, which become metric.
  readScaled(m, 16, 1, 0, NOT_AVAILABLE, indicatedAirspeed, indicatedAirspeedValid);
  // Feet above -5000 ft, whose marker is 0xFFFF.
  readScaled(m, 18, units::METRES_PER_FOOT, -5000.5 * units::METRES_PER_FOOT, 0xFFFF, pressureAltitude,
             pressureAltitudeValid);
  // Feet per minute.
  readScaled(m, 20, units::METRES_PER_FOOT / 60, 0, NOT_AVAILABLE, verticalSpeed, verticalSpeedValid);
}

void StratuxAHRSMessage::print() const {
  gdl90::FieldPrinter("StratuxAHRSMessage")
      .field("roll", roll, rollValid)
      .field("pitch", pitch, pitchValid)
      .field("heading", heading, headingValid)
      .field("slipSkid", slipSkid, slipSkidValid)
      .field("yawRate", yawRate, yawRateValid)
      .field("gLoad", gLoad, gLoadValid)
      .field("indicatedAirspeed", indicatedAirspeed, indicatedAirspeedValid)
      .field("pressureAltitude", pressureAltitude, pressureAltitudeValid)
      .field("verticalSpeed", verticalSpeed, verticalSpeedValid);
}
