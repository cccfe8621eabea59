#include "oneValueText.h"

#include "convertTo.h"

#include <cmath>

namespace {

std::wstring twoDigits(long value) { return (value < 10 ? L"0" : L"") + std::to_wstring(value); }

}  // namespace

std::wstring roundedText(double value) { return std::to_wstring(std::lround(value)); }

std::wstring roundedToTensText(double value) { return std::to_wstring(std::lround(value / 10.0) * 10); }

std::wstring durationText(long seconds) {
  return twoDigits(seconds / 3600) + L":" + twoDigits((seconds / 60) % 60) + L":" + twoDigits(seconds % 60);
}

std::wstring clockText(long seconds) { return durationText(seconds % (24 * 3600)); }

std::wstring pressureText(double hectopascals, units::PressureUnit unit) {
  const double value = hectopascals * units::UnitConverter::pressureFactors[unit][units::HECTOPASCALS];
  return roundToString<wchar_t>(value, unit == units::INCHES_OF_MERCURY ? 2 : 0);
}
