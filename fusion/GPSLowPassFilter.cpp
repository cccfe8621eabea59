/*
 * Averages recent GPS fixes with weights that fall with age and puts the results into the newest
 * record. filter adds a fix and popLast removes the newest again; the averages are always
 * recomputed from the stored samples, so a removed fix leaves no trace in them.
 */
#include "GPSLowPassFilter.h"

#include "diagnostics.h"
#include "mathUtils.h"

#include <cmath>

using Vector = irr::core::vector3d<double>;

GPSLowPassFilter::GPSLowPassFilter(double sigma) : sigma(sigma), windowMs(static_cast<int>(3 * sigma * 1000)) {}

GPS_Data GPSLowPassFilter::filter(GPS_Data* fix) {
  if (fix->timeStamp == output.timeStamp) return output;
  output = *fix;
  if (!samples.empty() && fix->timeStamp < samples.back().timeStamp) {
    diag("GPS Lowpass filter cleared.\n");
    samples.clear();
  }
  if (samples.empty() || fix->timeStamp > samples.back().timeStamp) {
    const double track = fix->groundTrack / DEGREES_PER_RADIAN;
    samples.emplace_back(fix->timeStamp, fix->longitude, fix->latitude, fix->altitude,
                         fix->groundSpeed * std::sin(track), fix->groundSpeed * std::cos(track));
  }
  recalculateLowPass();
  return output;
}

GPS_Data GPSLowPassFilter::popLast() {
  if (samples.empty()) return output;
  samples.pop_back();
  if (samples.empty()) {
    output.timeStamp = 0;
  } else {
    // With the earlier stamp in the output, filter no longer takes the removed fix for a repeat.
    output.timeStamp = samples.back().timeStamp;
    recalculateLowPass();
  }
  return output;
}

void GPSLowPassFilter::recalculateLowPass() {
  const uint32_t newest = samples.back().timeStamp;
  const uint32_t window = static_cast<uint32_t>(windowMs);
  // Time stamps are unsigned, so a window longer than the newest stamp must give 0 instead of
  // wrapping round.
  const uint32_t cutoff = window >= newest ? 0 : newest - window;
  while (samples.front().timeStamp < cutoff) samples.pop_front();
  Vector position(0, 0, 0);
  double weights = 0, altitude = 0, east = 0, north = 0;
  for (const FilteredGPSData& s : samples) {
    const double w = gauss((newest - s.timeStamp) / 1000.0, sigma);
    weights += w;
    position += calcVectorFromChartPositionf64(s.longitude, s.latitude) * w;
    altitude += w * s.altitude;
    east += w * s.speedEast;
    north += w * s.speedNorth;
  }
  calcChartPositionFromVector(position / weights, output.longitude, output.latitude);
  output.altitude = altitude / weights;
  east /= weights;
  north /= weights;
  output.groundSpeed = std::sqrt(east * east + north * north);
  // East as the first argument makes north 0 and east 90; west comes out as -90 and becomes 270.
  const double track = std::fmod(std::atan2(east, north) * DEGREES_PER_RADIAN, 360.0);
  output.groundTrack = track < 0 ? track + 360.0 : track;
}
