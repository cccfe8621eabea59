#ifndef VANTREL_GLIDEFIGURES_H
#define VANTREL_GLIDEFIGURES_H

// The figures of the glide computer table: averages over a time window, the sink ratio (height
// lost per distance over the ground, positive descending) and the altitude left over the
// destination. No drawing.

#include <cstdint>
#include <list>
#include <string>
#include <utility>

namespace glidefigures {

// The sink ratio's marker for a ground speed too low to give a ratio.
constexpr double SLOW_MARKER = 10000.0;
// The altitude above the destination that stands for "no value".
constexpr double NO_ALTITUDE = -999999.0;

enum Units { IMPERIAL = 0, METRIC = 1 };

// Value and time stamp (milliseconds).
using Samples = std::list<std::pair<double, uint32_t>>;

// Drops samples older than spanMs, keeps at most one new sample per second, and returns the mean.
double updateAverage(Samples& samples, double value, uint32_t now, int spanMs);

// Height lost per metre over the ground at the vertical speed (m/s, positive climbing) and ground
// speed (knots); SLOW_MARKER below 5 knots.
double sinkRatio(double verticalSpeed, double groundSpeedKnots);

// The altitude in metres left over the destination when gliding there at sinkRatio / factor
// (factor 1, 0.75, 0.5, 0.25); NO_ALTITUDE when the ratio is a climb, level, or the slow marker,
// whatever the factor (a degraded marker is no ratio either).
double altitudeAbove(double sinkRatio, double factor, double altitude, double remainingNM, double elevationFeet);

// "n/A" unless valid and above -999000; metres truncated for METRIC, else truncated feet.
std::wstring altitudeAboveText(bool valid, Units units, double metres);

// prefix + "n/A", "1 : N" or "-1 : N" (climbing).
std::wstring glideRatioText(const std::wstring& prefix, double sinkRatio);

// One decimal in m/s for METRIC, else whole feet per minute.
std::wstring verticalSpeedText(Units units, double metresPerSecond);

// A speed of the aircraft profile in knots: "n/A" unless positive, km/h for METRIC.
std::wstring profileSpeedText(Units units, int knots);

}  // namespace glidefigures

#endif
