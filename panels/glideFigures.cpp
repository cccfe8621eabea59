/*
 * Turns speeds, distances and altitudes into glide figures and their texts. Missing values travel
 * as markers: sinkRatio gives SLOW_MARKER, altitudeAbove turns that into NO_ALTITUDE, and the text
 * functions show either as n/A. The caller owns the sample list that updateAverage trims and
 * extends.
 */
#include "glideFigures.h"

#include "convertTo.h"
#include "mathUtils.h"
#include "units.h"

#include <cmath>

namespace glidefigures {

namespace {

constexpr double KNOT = units::METRES_PER_SECOND_PER_KNOT;
constexpr double FOOT = units::METRES_PER_FOOT;

}  // namespace

double updateAverage(Samples& samples, double value, uint32_t now, int spanMs) {
  const auto age = [now](const std::pair<double, uint32_t>& sample) {
    return static_cast<long long>(TimeDiff(now, sample.second));
  };
  while (!samples.empty() && age(samples.front()) > spanMs) samples.pop_front();
  // A value that comes within a second of the newest sample is dropped. An empty list takes the
  // value at once, so the division below never has a zero count.
  if (samples.empty() || age(samples.back()) > 999) samples.emplace_back(value, now);
  double sum = 0.0;
  for (const auto& sample : samples) sum += sample.first;
  return sum / static_cast<double>(samples.size());
}

double sinkRatio(double verticalSpeed, double groundSpeedKnots) {
  if (groundSpeedKnots < 5.0) return SLOW_MARKER;
  // Sinking 2 m/s at 40 knots (20.6 m/s) gives 0.097, shown as 1 : 10.
  return -verticalSpeed / (groundSpeedKnots * KNOT);
}

double altitudeAbove(double ratio, double factor, double altitude, double remainingNM, double elevationFeet) {
  // Tested before the division: with a factor of 0.5 the marker would become 20000 and pass for a
  // ratio.
  if (ratio == SLOW_MARKER) return NO_ALTITUDE;
  const double scaled = ratio / factor;
  if (scaled < 0.001) return NO_ALTITUDE;
  return altitude - remainingNM * units::METRES_PER_NAUTICAL_MILE * scaled - elevationFeet * FOOT;
}

std::wstring altitudeAboveText(bool valid, Units units, double metres) {
  if (metres < -999000.0 || !valid) return L"n/A";
  int value = static_cast<int>(metres);
  // Starts from the truncated metres: 100.9 m becomes 100 and then 328 feet.
  if (units != METRIC) value = static_cast<int>(value / FOOT);
  return convertToWString(value);
}

std::wstring glideRatioText(const std::wstring& prefix, double ratio) {
  // The lower limit keeps 1 / ratio finite and the shown number at 1000 or less.
  if (ratio == SLOW_MARKER || std::fabs(ratio) < 0.001) return prefix + L"n/A";
  const int inverse = static_cast<int>(std::fabs(1.0 / ratio) + 0.5);
  return prefix + (ratio < 0 ? L"-1 : " : L"1 : ") + convertToWString(inverse);
}

std::wstring verticalSpeedText(Units units, double metresPerSecond) {
  if (units == METRIC) return roundToString<wchar_t>(metresPerSecond, 1);
  return roundToString<wchar_t>(metresPerSecond / FOOT * 60.0, 0);
}

std::wstring profileSpeedText(Units units, int knots) {
  if (knots <= 0) return L"n/A";
  if (units == METRIC) return convertToWString(static_cast<int>(knots * units::METRES_PER_NAUTICAL_MILE / 1000.0 + 0.5));
  return convertToWString(knots);
}

}  // namespace glidefigures
