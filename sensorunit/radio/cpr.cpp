/*
 * Turns an even and an odd frame into one position in degrees, without keeping any state between
 * calls. The two raw latitudes together give a zone index, from which a latitude is worked out in
 * each grid. The longitude zone count at those latitudes must agree before the longitudes are
 * solved in the same way. Both outputs are written only after that check has passed.
 */
#include "cpr.h"

#include <algorithm>
#include <cmath>

namespace cpr {

namespace {

// The latitudes below which there are 59, 58, ... 2 longitude zones; 1 from 87 degrees on.
const double TRANSITION_LATITUDES[] = {
    10.47047130, 14.82817437, 18.18626357, 21.02939493, 23.54504487, 25.82924707, 27.93898710, 29.91135686,
    31.77209708, 33.53993436, 35.22899598, 36.85025108, 38.41241892, 39.92256684, 41.38651832, 42.80914012,
    44.19454951, 45.54626723, 46.86733252, 48.16039128, 49.42776439, 50.67150166, 51.89342469, 53.09516153,
    54.27817472, 55.44378444, 56.59318756, 57.72747354, 58.84763776, 59.95459277, 61.04917774, 62.13216659,
    63.20427479, 64.26616523, 65.31845310, 66.36171008, 67.39646774, 68.42322022, 69.44242631, 70.45451075,
    71.45986473, 72.45884545, 73.45177442, 74.43893416, 75.42056257, 76.39684391, 77.36789461, 78.33374083,
    79.29428225, 80.24923213, 81.19801349, 82.13956981, 83.07199445, 83.99173563, 84.89166191, 85.75541621,
    86.53536998, 87.00000000};

// The remainder in [0, divisor).
int positiveModulo(int value, int divisor) {
  const int remainder = value % divisor;
  return remainder < 0 ? remainder + divisor : remainder;
}

// The index may be negative and wraps around: -1 of 60 zones becomes 59, so raw 0 gives 354
// degrees, returned as -6.
double latitudeOf(int zoneIndex, int zones, int raw) {
  const double latitude = (360.0 / zones) * (positiveModulo(zoneIndex, zones) + static_cast<double>(raw) / SCALE);
  return latitude >= 270.0 ? latitude - 360.0 : latitude;
}

}  // namespace

int longitudeZones(double latitude) {
  const double absolute = std::fabs(latitude);
  int zones = 59;
  for (double transition : TRANSITION_LATITUDES) {
    // A latitude equal to a transition already counts as beyond it, so 87.0 gives 1 zone.
    if (absolute < transition) return zones;
    --zones;
  }
  return 1;
}

bool decodeAirborne(Frame even, Frame odd, bool evenIsNewer, double& latitude, double& longitude) {
  // Adding 0.5 before the floor rounds to the nearest index, also below zero. At 9 degrees the raw
  // values are 65536 and 62259, so 29.5 - 28.5 gives j = 1 and 6 * 1.5 = 9.
  const int j = static_cast<int>(std::floor((59.0 * even.latitude - 60.0 * odd.latitude) / SCALE + 0.5));
  const double latitudeEven = latitudeOf(j, 60, even.latitude);
  const double latitudeOdd = latitudeOf(j, 59, odd.latitude);
  const int zones = longitudeZones(latitudeEven);
  if (zones != longitudeZones(latitudeOdd)) return false;
  const int m = static_cast<int>(std::floor(((zones - 1.0) * even.longitude - zones * odd.longitude) / SCALE + 0.5));
  // The odd grid has one zone fewer; near the poles that would be 0, and the lower limit of 1
  // keeps the division and the modulo defined.
  const int n = evenIsNewer ? std::max(zones, 1) : std::max(zones - 1, 1);
  const int raw = evenIsNewer ? even.longitude : odd.longitude;
  longitude = (360.0 / n) * (positiveModulo(m, n) + static_cast<double>(raw) / SCALE);
  if (longitude > 180.0) longitude -= 360.0;
  latitude = evenIsNewer ? latitudeEven : latitudeOdd;
  return true;
}

}  // namespace cpr
