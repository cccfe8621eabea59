/*
 * Decodes a simulator datagram by walking a cursor over its bytes, and judges whether the numbers
 * can be a flight. Decoding itself rejects nothing, so the plausibility test is a separate call on
 * the result.
 */
#include "FlightGearData.h"

#include "diagnostics.h"

#include <cmath>
#include <cstring>

namespace {

class BigEndianReader {
 public:
  explicit BigEndianReader(const unsigned char* at) : at(at) {}
  // Each step moves the earlier bytes up by eight bits, so 01 02 becomes 258 on any host. The
  // cursor advances and nothing checks the end of the buffer.
  uint64_t bits(int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | *at++;
    return value;
  }
  double real() {
    const uint64_t raw = bits(8);
    double value;
    // Copies the bit pattern unchanged; a cast would convert the integer's numeric value instead.
    std::memcpy(&value, &raw, sizeof value);
    return value;
  }
  int32_t integer() { return static_cast<int32_t>(static_cast<uint32_t>(bits(4))); }

 private:
  const unsigned char* at;
};

}  // namespace

// The order of the reads is the wire format: 16 doubles, 6 integers and 2 doubles make 128 + 24 +
// 16 = 168 bytes. Moving one read shifts every field after it.
FlightGearData FlightGearData::decode(const unsigned char* bytes) {
  BigEndianReader in(bytes);
  FlightGearData d;
  for (double& v : d.rotation) v = in.real();
  for (double& v : d.rate) v = in.real();
  for (double& v : d.acceleration) v = in.real();
  for (double* v :
       {&d.groundTrack, &d.groundSpeed, &d.altitude, &d.latitude, &d.longitude, &d.verticalSpeed, &d.temperature})
    *v = in.real();
  for (int32_t* v : {&d.utcHour, &d.utcMinute, &d.utcSecond, &d.date1, &d.date2, &d.date3}) *v = in.integer();
  d.pressure = in.real();
  d.indicatedAirspeed = in.real();
  return d;
}

// The negated comparison below also rejects NaN, for which every comparison is false. The time and
// date integers take no part in the test.
bool FlightGearData::isFlight() const {
  const double values[] = {rotation[0],  rotation[1],     rotation[2],  rate[0],        rate[1],
                           rate[2],      acceleration[0], acceleration[1], acceleration[2], groundTrack,
                           groundSpeed,  altitude,        latitude,     longitude,      verticalSpeed,
                           temperature,  pressure,        indicatedAirspeed};
  // No flight has a number of a million or more in these units; such numbers overflow what is
  // computed from them (a heading in degrees, pixels on the instruments).
  for (const double v : values)
    if (!(std::fabs(v) < 1e6)) return false;
  return std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
}

void FlightGearData::print() const {
  diag("rotation: %f %f %f\nrate: %f %f %f\nacceleration: %f %f %f\n", rotation[0], rotation[1], rotation[2], rate[0],
       rate[1], rate[2], acceleration[0], acceleration[1], acceleration[2]);
  diag(
      "groundTrack: %f\ngroundSpeed: %f\naltitude: %f\nlatitude: %f\nlongitude: %f\nverticalSpeed: %f\n"
      "temperature: %f\n",
      groundTrack, groundSpeed, altitude, latitude, longitude, verticalSpeed, temperature);
  diag("UTC: %d:%d:%d\ndate: %d %d %d\npressure: %f\nindicatedAirspeed: %f\n", utcHour, utcMinute, utcSecond, date1,
       date2, date3, pressure, indicatedAirspeed);
}
