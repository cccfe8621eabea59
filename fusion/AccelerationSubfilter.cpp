/*
 * Judges a GPS fix by the acceleration it implies together with the fixes stored before it. While
 * fewer than two are stored, a fix passes untested to fill the history. After that only accepted
 * fixes are stored, so a refused one does not become a reference for the next.
 */
#include "AccelerationSubfilter.h"

#include "FusionConstants.h"
#include "GPS_Data.h"
#include "mathUtils.h"

#include <cmath>

using Vector = irr::core::vector3d<double>;

namespace {

constexpr double TINY_INTERVAL = 1e-8;
// cos 120°: the direction against gravity turned by at least this much.
constexpr double REVERSAL_COSINE = -0.5;

}  // namespace

AccelerationSubfilter::AccelerationSubfilter(double maxAcc, double maxVerticalAcc)
    : maxAcc(maxAcc), maxVerticalAcc(maxVerticalAcc) {}

bool AccelerationSubfilter::accept(double now, GPS_Data* fix) {
  if (fixes.size() < 2) {
    fixes.store(*fix, now);
    return true;
  }
  const GPSFixHistory::Intervals i = fixes.intervals(now);
  if (std::fabs(i.tmt0) <= TINY_INTERVAL || std::fabs(i.t0mt1) <= TINY_INTERVAL || std::fabs(i.tmt) <= TINY_INTERVAL)
    return refuse();
  const Vector d = fixes.acceleration(*fix, i);
  // Horizontal parts opposite to the flat frame, the vertical part as measured.
  const Vector a(-d.X, d.Y, -d.Z);
  const bool plausible = a.getLength() <= maxAcc && std::fabs(a.Y) < maxVerticalAcc;
  const Vector gravity(0, fusion::GRAVITY, 0);
  // With lastAcc zero, an acceleration of (0, 2 * GRAVITY, 0) leaves opposite directions after
  // gravity is subtracted: the cosine is -1 and the fix is refused.
  if (hasLastAcc &&
      normalizedUnlessZero(a - gravity).dotProduct(normalizedUnlessZero(lastAcc - gravity)) <= REVERSAL_COSINE)
    return refuse();
  // Stored before the limits are applied, so an acceleration beyond them still becomes the
  // comparison for the next fix, while one refused as a reversal does not.
  hasLastAcc = true;
  lastAcc = a;
  if (!plausible) return refuse();
  fixes.store(*fix, now);
  return true;
}

bool AccelerationSubfilter::refuse() {
  gpsQualityRating = 0;
  return false;
}
