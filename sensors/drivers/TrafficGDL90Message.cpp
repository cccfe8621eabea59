/*
 * Unpacks the bit fields of a traffic report into scaled values and prints them. Altitude, speed
 * and vertical speed each have a reserved raw value that clears their flag and stores 0 instead.
 * The flags must be read together with the values, as 0 can also be a real reading.
 */
#include "TrafficGDL90Message.h"

#include "GDL90Bytes.h"
#include "GDL90Print.h"
#include "units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t NOT_AVAILABLE_12 = 0xFFF;
constexpr uint32_t VERTICAL_NOT_AVAILABLE = 0x800;

}  // namespace

void TrafficGDL90Message::readFromRaw(const unsigned char* m) {
  trafficAlertStatus = (m[1] >> 4) == 1;
  addressType = std::min(m[1] & 0x0F, 6);
  address = gdl90::bigEndian24(m, 2);
  // The raw values are kept because the position test below looks for a plain zero in both fields,
  // which counts as no position when the integrity category is 0 too.
  const uint32_t rawLatitude = gdl90::bigEndian24(m, 5);
  const uint32_t rawLongitude = gdl90::bigEndian24(m, 8);
  latitude = gdl90::signExtend(rawLatitude, 24) * POSITION_SCALE;
  longitude = gdl90::signExtend(rawLongitude, 24) * POSITION_SCALE;

  // Twelve bits: byte 11 and the upper half of byte 12, whose lower half holds the type and state
  // bits read below.
  const uint32_t altitude = gdl90::bigEndian16(m, 11) >> 4;
  altitudeValid = altitude != NOT_AVAILABLE_12;
  // Steps of 25 feet from -1000 feet: raw 200 gives 4000 feet, or 1219.2 metres.
  pressureAltitude = altitudeValid ? (static_cast<double>(altitude) * 25 - 1000) * units::METRES_PER_FOOT : 0;
  miscId = m[12] & 0x03;
  isExtrapolated = (m[12] & 0x04) != 0;
  isAirborne = (m[12] & 0x08) != 0;
  navigationIntegrityCategory = static_cast<uint8_t>(m[13] >> 4);
  navigationAccuracyCategoryPosition = static_cast<uint8_t>(m[13] & 0x0F);
  // The 24-bit field reaches 180 degrees of latitude; one beyond the poles is no position.
  posAvail =
      (rawLatitude != 0 || rawLongitude != 0 || navigationIntegrityCategory != 0) && std::fabs(latitude) <= 90;

  const uint32_t speed = gdl90::bigEndian16(m, 14) >> 4;
  velocityAvailable = speed != NOT_AVAILABLE_12;
  velocity = velocityAvailable ? speed : 0;
  // Byte 15 is shared: its upper half ends the speed and its lower half begins the vertical speed.
  const uint32_t vertical = gdl90::bigEndian16(m, 15) & 0x0FFF;
  verticalSpeedAvailable = vertical != VERTICAL_NOT_AVAILABLE;
  // One unit is 64 feet per minute, so raw 0xFFF is -1 and gives -0.32512 metres per second.
  verticalSpeed = verticalSpeedAvailable ? gdl90::signExtend(vertical, 12) * 0.32512 : 0;
  // A full turn is 256 steps: 64 gives 90 degrees.
  track = m[17] * 360.0 / 256.0;
  emitterCategory = m[18];
  callSign = gdl90::textField(m, 19, 8);
  emergencyPriorityCode = static_cast<uint8_t>(m[27] >> 4);
}

void TrafficGDL90Message::print() const { printAs("TrafficGDL90Message"); }

void TrafficGDL90Message::printAs(const char* className) const {
  gdl90::FieldPrinter(className)
      .field("trafficAlertStatus", trafficAlertStatus)
      .field("addressType", addressType)
      .field("address", address)
      .field("posAvail", posAvail)
      .field("pos", std::to_string(longitude) + ", " + std::to_string(latitude))
      .field("pressureAltitude", pressureAltitude)
      .field("altitudeValid", altitudeValid)
      .field("miscId", miscId)
      .field("isExtrapolated", isExtrapolated)
      .field("isAirborne", isAirborne)
      .field("navigationIntegrityCategory", static_cast<unsigned>(navigationIntegrityCategory))
      .field("navigationAccuracyCategoryPosition", static_cast<unsigned>(navigationAccuracyCategoryPosition))
      .field("velocity", velocity)
      .field("velocityAvailable", velocityAvailable)
      .field("verticalSpeed", verticalSpeed)
      .field("verticalSpeedAvailable", verticalSpeedAvailable)
      .field("track", track)
      .field("emitterCategory", static_cast<unsigned>(emitterCategory))
      .field("callSign", callSign)
      .field("emergencyPriorityCode", static_cast<unsigned>(emergencyPriorityCode));
}
