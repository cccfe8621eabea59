#ifndef VANTREL_TEST_CPRENCODER_H
#define VANTREL_TEST_CPRENCODER_H

// An airborne CPR encoder of the tests' own, and extended squitters that carry its frames.

#include "cpr.h"
#include "ModeSSynth.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace cprtest {

inline double positiveModulo(double value, double divisor) { return value - divisor * std::floor(value / divisor); }

// The 17-bit frame of a position in the even (odd = false) or odd grid.
inline cpr::Frame encode(double latitude, double longitude, bool odd) {
  const int i = odd ? 1 : 0;
  const double latitudeZone = 360.0 / (60 - i);
  const int yz = static_cast<int>(std::floor(cpr::SCALE * positiveModulo(latitude, latitudeZone) / latitudeZone + 0.5));
  const double rounded = latitudeZone * (yz / double(cpr::SCALE) + std::floor(latitude / latitudeZone));
  const int zones = cpr::longitudeZones(rounded) - i;
  const double longitudeZone = 360.0 / (zones > 1 ? zones : 1);
  const int xz = static_cast<int>(std::floor(cpr::SCALE * positiveModulo(longitude, longitudeZone) / longitudeZone + 0.5));
  return {yz % cpr::SCALE, xz % cpr::SCALE};
}

// An airborne position squitter (type 11) with a 25-foot altitude and the frame.
inline std::vector<uint8_t> positionSquitter(uint32_t address, int altitude, cpr::Frame frame, bool odd) {
  const int n = (altitude + 1000) / 25;
  std::vector<uint8_t> data = {0x8D, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address), (11 << 3), 0, 0, 0, 0, 0, 0};
  data[5] = static_cast<uint8_t>(((n >> 4) << 1) | 1);
  data[6] = static_cast<uint8_t>(((n & 15) << 4) | (odd ? 4 : 0) | (frame.latitude >> 15));
  data[7] = static_cast<uint8_t>(frame.latitude >> 7);
  data[8] = static_cast<uint8_t>(((frame.latitude & 127) << 1) | (frame.longitude >> 16));
  data[9] = static_cast<uint8_t>(frame.longitude >> 8);
  data[10] = static_cast<uint8_t>(frame.longitude);
  return synth::withParity(data);
}

}  // namespace cprtest

#endif
