#ifndef VANTREL_FILTEREDGPSDATA_H
#define VANTREL_FILTEREDGPSDATA_H

#include <cstdint>

// One fix as the GPS low-pass filter keeps it.
struct FilteredGPSData {
  FilteredGPSData() = default;
  FilteredGPSData(uint32_t timeStamp, double longitude, double latitude, double altitude, double speedEast,
                  double speedNorth)
      : timeStamp(timeStamp),
        longitude(longitude),
        latitude(latitude),
        altitude(altitude),
        speedEast(speedEast),
        speedNorth(speedNorth) {}

  uint32_t timeStamp = 0;  // milliseconds
  double longitude = 0;
  double latitude = 0;
  double altitude = 0;
  double speedEast = 0;   // knots: ground speed × sin(track)
  double speedNorth = 0;  // knots: ground speed × cos(track)
};

#endif
