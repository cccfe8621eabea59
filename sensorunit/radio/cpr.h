#ifndef VANTREL_CPR_H
#define VANTREL_CPR_H

// Compact Position Reporting of airborne positions: 17-bit latitude and longitude in an even and an
// odd grid.
namespace cpr {

constexpr int SCALE = 131072;  // 2^17

// The number of longitude zones at a latitude (degrees), from the table of transition latitudes.
int longitudeZones(double latitude);

struct Frame {
  int latitude;
  int longitude;
};

// The position of an even and an odd frame, in degrees (longitude in [-180, 180]), taken from the
// newer frame's grid. False, and nothing written, when their latitudes fall into different numbers
// of longitude zones (the aircraft crossed a zone boundary between them).
bool decodeAirborne(Frame even, Frame odd, bool evenIsNewer, double& latitude, double& longitude);

}  // namespace cpr

#endif
