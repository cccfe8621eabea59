/*
 * Keeps ground and vertical speed samples of the last 30 seconds, takes a time-weighted mean of
 * each, and turns the means into a glide ratio and display texts. Each frame needs sample() first,
 * because getGlideRatio() and texts() read the means it stored.
 */
#include "GlideAverages.h"

#include "convertTo.h"

#include <cmath>

namespace {

constexpr double SPACING = 0.1;
constexpr double WINDOW = 30.0;

// "+" or "-", then the magnitude rounded.
std::wstring signedWhole(double value, double factor) {
  // The sign is taken before rounding, so -0.3 shows as "-0".
  return (value >= 0 ? L"+" : L"-") + convertToWString(static_cast<int>(std::fabs(value) * factor + 0.5));
}

std::wstring glideAltitude(double distance, double altitude, double ratio, double factor) {
  // Height lost on the way is distance / ratio: from 1000 m, 20000 m away at 1:40, 500 m remain,
  // "+1640" in feet.
  return signedWhole(altitude - distance / ratio, factor);
}

}  // namespace

double GlideAverages::addAndAverage(Samples& samples, double value, double t) {
  // A value arriving sooner than 0.1 s after the last stored one is not kept, which bounds the
  // list at about 300 entries.
  if (samples.empty() || t - samples.back().second >= SPACING) samples.emplace_back(value, t);
  const double t0 = t - WINDOW;
  while (!samples.empty() && samples.front().second < t0) samples.pop_front();
  if (samples.empty()) return value;
  // Until the window is full, the oldest value is taken to have held since its start. With 0 at 0
  // s and 6 at 10 s, the area is 20 * 0 + 3 * 10 = 30 and the mean is 1.
  double area = (samples.front().second - t0) * samples.front().first;
  for (auto previous = samples.begin(), next = std::next(previous); next != samples.end(); previous = next++)
    area += (previous->first + next->first) / 2.0 * (next->second - previous->second);
  area += (t - samples.back().second) * samples.back().first;
  return area / WINDOW;
}

void GlideAverages::sample(double groundSpeed, double verticalSpeed, double t) {
  meanGroundSpeed = addAndAverage(groundSpeedSamples, groundSpeed, t);
  meanVerticalSpeed = addAndAverage(verticalSpeedSamples, verticalSpeed, t);
}

double GlideAverages::getGlideRatio() const {
  // Near-level flight would divide by almost zero, so it gives 0, which texts() shows as "-". 25
  // m/s forward and 1 m/s down give 25, "+1:25".
  return std::fabs(meanVerticalSpeed) >= 0.0001 ? -meanGroundSpeed / meanVerticalSpeed : 0.0;
}

GlideInfoTexts GlideAverages::texts(double distance, double altitude, int fixedRatio, const GlideInfoUnits& units) const {
  GlideInfoTexts out;
  const bool located = distance != 0.0 && altitude != 0.0;
  out.altitudeWithFixedRatio =
      located && fixedRatio > 0 ? glideAltitude(distance, altitude, fixedRatio, units.altitudeFactor) : L"n/A";
  const double ratio = getGlideRatio();
  out.glideRatio = ratio == 0.0 ? L"-" : (ratio >= 0 ? L"+1:" : L"-1:") + convertToWString(static_cast<int>(std::fabs(ratio) + 0.5));
  // While climbing the ratio is negative and no arrival altitude can be given.
  out.altitudeWithGlideRatio =
      located && ratio > 0.0001 ? glideAltitude(distance, altitude, ratio, units.altitudeFactor) : L"n/A";
  const double vs = meanVerticalSpeed;
  out.averageVerticalSpeed = units.verticalSpeedInMetres
                                 ? (vs >= 0 ? L"+" : L"-") + roundToString<wchar_t>(std::fabs(vs), 1)
                                 : signedWhole(vs, units.verticalSpeedFactor);
  return out;
}
