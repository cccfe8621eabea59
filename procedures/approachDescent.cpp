#include "approachDescent.h"

#include "convertTo.h"
#include "mathUtils.h"
#include "units.h"

#include <cmath>

int fixAltitudeFor(double distanceNm, int descentRate, double elevationFeet) {
  return static_cast<int>(std::lround((elevationFeet + descentRate * distanceNm) / 100.0)) * 100;
}

bool descentRateFor(double altitudeFeet, double elevationFeet, double distanceNm, int& descentRate) {
  if (!(distanceNm > 0.0)) return false;
  descentRate = static_cast<int>(std::lround((altitudeFeet - elevationFeet) * 0.1 / distanceNm)) * 10;
  return true;
}

std::wstring descentRateLine(int descentRate) {
  const double angle =
      std::atan(descentRate * units::METRES_PER_FOOT / units::METRES_PER_NAUTICAL_MILE) * DEGREES_PER_RADIAN;
  return L"=> Descent Rate: " + convertToWString<int>(descentRate) + L" ft/NM (" + roundToString<wchar_t>(angle, 1) +
         L"°)";
}

std::wstring noDescentRateLine() { return L"=> Descent Rate: --"; }
