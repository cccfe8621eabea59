/*
 * Converts between the altitude at a distance from the runway and a descent rate, and formats the
 * rate for display.
 */
#include "approachDescent.h"

#include "convertTo.h"
#include "mathUtils.h"
#include "units.h"

#include <cmath>

namespace {

// Feet per nautical mile.
constexpr double STEEPEST_DESCENT_RATE = 1000000.0;

}  // namespace

int fixAltitudeFor(double distanceNm, int descentRate, double elevationFeet) {
  // 5 NM at 500 ft/NM above 430 ft gives 2930, rounded to 2900.
  return static_cast<int>(std::lround((elevationFeet + descentRate * distanceNm) / 100.0)) * 100;
}

bool descentRateFor(double altitudeFeet, double elevationFeet, double distanceNm, int& descentRate) {
  if (!(distanceNm > 0.0)) return false;
  const double rate = std::round((altitudeFeet - elevationFeet) * 0.1 / distanceNm) * 10.0;
  // No descent of a usable approach comes near this; an elevation the chart data garbled may.
  if (!(std::fabs(rate) <= STEEPEST_DESCENT_RATE)) return false;
  descentRate = static_cast<int>(rate);
  return true;
}

std::wstring descentRateLine(int descentRate) {
  // 320 ft/NM is 97.5 m over 1852 m, about 3.0 degrees.
  const double angle =
      std::atan(descentRate * units::METRES_PER_FOOT / units::METRES_PER_NAUTICAL_MILE) * DEGREES_PER_RADIAN;
  return L"=> Descent Rate: " + convertToWString<int>(descentRate) + L" ft/NM (" + roundToString<wchar_t>(angle, 1) +
         L"°)";
}

std::wstring noDescentRateLine() { return L"=> Descent Rate: --"; }
