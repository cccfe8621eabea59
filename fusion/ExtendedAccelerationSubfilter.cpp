/*
 * Checks each GPS fix against the accelerometer. The new fix and the stored ones yield an
 * acceleration, which is turned into a specific force, smoothed over its history and compared in
 * length with the mean accelerometer vector. Only an accepted fix is stored; a refused one leaves
 * the stored fixes alone, is taken out of the history and sets the rating to 0. Accelerometer
 * samples must therefore arrive before the fix they are to judge.
 */
#include "ExtendedAccelerationSubfilter.h"

#include "FusionConstants.h"
#include "GPS_Data.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>

using Vector = irr::core::vector3d<double>;

namespace {

// Samples older than this before the newest are dropped.
constexpr double ACC_MEMORY_SECONDS = 60.0;
constexpr double ACC_MIN_SPACING = 0.001;
// A specific force shorter than a quarter of gravity (near free fall) has no direction worth judging.
constexpr double MIN_DIRECTION_LENGTH = fusion::GRAVITY / 4;
constexpr double DOUBTFUL_TURN_DEGREES = 60.0;
constexpr double SUBFILTER_TINY_INTERVAL = 1e-8;

}  // namespace

ExtendedAccelerationSubfilter::ExtendedAccelerationSubfilter(double maxAcc)
    : maxAcc(maxAcc), gpsAccHistory(Vector(0, 0, 0), 0.0, nullptr, 0.05, 1.0) {}

void ExtendedAccelerationSubfilter::setRelativeAcceleration(Vector acc, double time) {
  // A sample less than a millisecond after the last, or earlier than it, is skipped, which keeps
  // the times ascending for the integration.
  if (relativeAccSamples.empty() || time >= relativeAccSamples.back().time + ACC_MIN_SPACING)
    relativeAccSamples.push_back({acc, time});
  while (!relativeAccSamples.empty() && relativeAccSamples.front().time < time - ACC_MEMORY_SECONDS)
    relativeAccSamples.pop_front();
}

bool ExtendedAccelerationSubfilter::accept(double now, GPS_Data* fix) {
  // The period runs from the previous call, even if that one was refused.
  const double gpsPeriod = now - lastCallTime;
  lastCallTime = now;
  // Cleared before any refusal, so that refuse cannot remove a sample that an earlier call added.
  appended = false;
  // The first two fixes are taken unjudged, because an acceleration needs three.
  if (fixes.size() < 2) {
    fixes.store(*fix, now);
    return true;
  }
  const GPSFixHistory::Intervals i = fixes.intervals(now);
  if (std::fabs(i.tmt0) <= SUBFILTER_TINY_INTERVAL || std::fabs(i.t0mt1) <= SUBFILTER_TINY_INTERVAL || std::fabs(i.tmt) <= SUBFILTER_TINY_INTERVAL ||
      std::fabs(i.tmt1) <= SUBFILTER_TINY_INTERVAL) {
    diag("Time invalid: tmt0: %f, t0mt1: %f, tmt: %f, t-t1: %f, t: %f, t0: %f, t1: %f\n", i.tmt0, i.t0mt1, i.tmt,
         i.tmt1, i.t, i.t0, i.t1);
    return refuse();
  }
  const Vector a = fixes.acceleration(*fix, i);
  // With no GPS acceleration this gives (0, -GRAVITY, 0), whose length is what an accelerometer
  // shows at rest.
  appended = gpsAccHistory.addSample(Vector(a.X, -a.Y - fusion::GRAVITY, a.Z), now);
  const Vector blurred = gpsAccHistory.calcLastValueBlured();
  const double e = blurred.getLength();
  // The comparison runs between the midpoints of the two fix intervals: fixes at 8, 9 and 10 give
  // 8.5 to 9.5. Samples before the later midpoint are dropped, as the next interval starts there
  // once this fix is stored.
  const double m1 = (i.t1 + i.t0) / 2, m2 = (i.t0 + i.t) / 2;
  const double v = meanAccelerometerLength(std::min(m1, m2), std::max(m1, m2), m2);
  // The tolerance shrinks with the square of the period: a maxAcc of 8 allows 2 m/s² at 2 s and 32
  // at 0.5 s.
  const double allowed = maxAcc / (gpsPeriod * gpsPeriod);
  if (std::fabs(e - v) > allowed) {
    diagText("Acceleration difference too high: " + convertToString(std::fabs(e - v)) + " m/s^2, allowed:" +
             convertToString(allowed) + " m/s^2 gpsPeriod:" + convertToString(gpsPeriod) + "\n");
    return refuse();
  }
  if (e >= MIN_DIRECTION_LENGTH) judgeDirection(blurred, e);
  fixes.store(*fix, now);
  return true;
}

bool ExtendedAccelerationSubfilter::refuse() {
  if (appended) gpsAccHistory.popLastSample();
  gpsQualityRating = 0;
  return false;
}

double ExtendedAccelerationSubfilter::meanAccelerometerLength(double from, double to, double consumedBefore) {
  auto first = std::find_if(relativeAccSamples.begin(), relativeAccSamples.end(),
                            [from](const AccSample& s) { return s.time >= from; });
  // Without samples from the interval's start on, or with an empty interval, the device is taken
  // to be at rest.
  if (to - from < SUBFILTER_TINY_INTERVAL || first == relativeAccSamples.end()) {
    relativeAccSamples.erase(relativeAccSamples.begin(), first);
    return fusion::GRAVITY;
  }
  // Before the first sample its value holds, after the last one the last value.
  Vector integral = first->value * (first->time - from);
  auto last = first;
  for (auto next = std::next(first); next != relativeAccSamples.end() && next->time <= to; last = next++)
    integral += (last->value + next->value) * (0.5 * (next->time - last->time));
  // If the first sample lies past the end, this term is negative and corrects the sum: over 0 to 1
  // with a sample v at 3, 3v - 2v leaves v.
  integral += last->value * (to - last->time);
  const double length = (integral / (to - from)).getLength();
  relativeAccSamples.erase(relativeAccSamples.begin(),
                           std::find_if(relativeAccSamples.begin(), relativeAccSamples.end(),
                                        [consumedBefore](const AccSample& s) { return s.time >= consumedBefore; }));
  return length;
}

void ExtendedAccelerationSubfilter::judgeDirection(const Vector& blurred, double length) {
  const Vector u = blurred / length;
  if (hasDirection) {
    const double c = u.dotProduct(lastDirection);
    // The absolute value folds the angle into 0 to 90 degrees, so turns of 60 to 120 degrees rate
    // 1 and the others 2. The range check keeps a rounded cosine beyond 1 out of acos.
    const bool turned = c >= -1 && c <= 1 && std::acos(std::fabs(c)) * DEGREES_PER_RADIAN >= DOUBTFUL_TURN_DEGREES;
    gpsQualityRating = turned ? 1 : 2;
  }
  // The first direction has nothing to be compared with, so it leaves the rating as it was.
  hasDirection = true;
  lastDirection = u;
}

void ExtendedAccelerationSubfilter::reset() {
  fixes.clear();
  hasDirection = false;
}
