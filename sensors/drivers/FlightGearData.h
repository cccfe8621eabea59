#ifndef VANTREL_FLIGHTGEARDATA_H
#define VANTREL_FLIGHTGEARDATA_H

#include <cstdint>

// One datagram of the FlightGear flight simulator's output as the program defines it: 168 bytes,
// big-endian, sixteen doubles, six 32-bit integers and two doubles, decoded into host order.
struct FlightGearData {
  static constexpr int SIZE = 168;

  double rotation[3] = {};      // pitch, heading, roll; radians
  double rate[3] = {};          // body rates, not used
  double acceleration[3] = {};  // m/s², -x, +y, -z of the specific force at the pilot
  double groundTrack = 0;       // degrees
  double groundSpeed = 0;       // knots
  double altitude = 0;          // metres
  double latitude = 0;          // degrees
  double longitude = 0;         // degrees
  double verticalSpeed = 0;     // metres per second
  double temperature = 0;       // °C
  int32_t utcHour = 0;
  int32_t utcMinute = 0;
  int32_t utcSecond = 0;
  int32_t date1 = 0;             // day
  int32_t date2 = 0;             // month
  int32_t date3 = 0;             // year
  double pressure = 0;           // hPa
  double indicatedAirspeed = 0;  // knots

  // The datagram of SIZE bytes at `bytes`.
  static FlightGearData decode(const unsigned char* bytes);
  // Whether the values can describe a flight: every number finite and below a million, and the
  // position on the globe. Any bytes of the right size decode; only such a datagram moves the
  // instruments.
  bool isFlight() const;
  // Every value, one per line, to the diagnostics.
  void print() const;
};

#endif
