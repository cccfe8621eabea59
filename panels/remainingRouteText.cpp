/*
 * Writes a remaining distance, converted and rounded for the chosen units, and appends the time
 * when it lies in the accepted range.
 */
#include "remainingRouteText.h"

#include "UnitConverter.h"
#include "convertTo.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double UNKNOWN_BELOW = -0.00000001;
constexpr int LONGEST_ETE_SECONDS = 604799;

std::wstring twoDigits(int value) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%02d", value);
  return text;
}

}  // namespace

std::wstring remainingRouteText(double lengthNauticalMiles, int eteSeconds, const units::UnitConverter* units,
                                bool carried) {
  // The negated comparison also catches NaN, while a rounding error just below zero still counts
  // as a known length.
  if (!(lengthNauticalMiles > UNKNOWN_BELOW)) return L"";
  const units::UnitConverter aviation(true);
  const units::UnitConverter& shown = units ? *units : aviation;
  const units::LengthUnit unit = units::lengthUnitOf(&shown, units::DISTANCE, units::NAUTICAL_MILES);
  const double length = lengthNauticalMiles * units::UnitConverter::lengthFactors[unit][units::NAUTICAL_MILES];
  // The limit is tested before rounding, so 9.97 is written as 10.0.
  std::wstring text = length < 10.0 ? roundToString<wchar_t>(length, 1) : convertToWString(std::lround(length));
  text += shown.getDefaultUnitLabel(units::DISTANCE);
  if (eteSeconds < 0 || eteSeconds > LONGEST_ETE_SECONDS) return text;
  const int rounded = eteSeconds / 60 + (eteSeconds % 60 > 30 ? 1 : 0);
  const int hours = carried ? rounded / 60 : eteSeconds / 3600;
  // Uncarried, 3599 s gives 0 hours and 59 + 1 minutes; carried, the 60 rounded minutes divide
  // into 1 hour and 0.
  const int minutes = carried ? rounded % 60 : eteSeconds % 3600 / 60 + (eteSeconds % 60 > 30 ? 1 : 0);
  return text + L" " + twoDigits(hours) + L":" + twoDigits(minutes) + L"h";
}
