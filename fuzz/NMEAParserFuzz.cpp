// The byte stream of an NMEA receiver, fed character by character to the parser; the first byte
// picks the parser's version. Whatever arrives, the fix holds only finite numbers and a bounded
// satellite count, and a valid GGA sentence after the stream is still read.
#include "FuzzSupport.h"
#include "NMEA_Parser.h"
#include "nmeaChecksum.h"

#include <cmath>

namespace {

bool isFinite(const GPS_Data& gps) {
  for (double v : {gps.latitude, gps.longitude, gps.altitude, gps.hdop, gps.pdop, gps.vdop, gps.groundSpeed,
                   gps.groundTrack})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto version = static_cast<NMEA_Parser::NMEA_VERSION>(data[0] % 4);
  NMEA_Parser parser(version, 5000);
  for (size_t i = 1; i < size; ++i) parser.doStep(static_cast<char>(data[i]));
  const GPS_Data gps = parser.getGPSData();
  if (!isFinite(gps)) fuzzFailure("a fix with a number that is not finite");
  if (gps.satelliteCount > 256) fuzzFailure("an unbounded satellite count");

  const std::string talker = version == NMEA_Parser::NMEA_GP ? "GP" : "GN";
  const std::string sentence =
      "\n" + appendNMEAChecksum("$" + talker + "GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*") + "\r\n";
  bool accepted = false;
  for (char c : sentence) accepted = parser.doStep(c);
  if (!accepted || std::fabs(parser.getGPSData().latitude - 48.1173) > 1e-9)
    fuzzFailure("a valid sentence after the stream was not read");
  return 0;
}
