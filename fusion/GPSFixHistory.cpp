/*
 * Derives the acceleration implied by two stored fixes and a new one; the three times must differ,
 * because their intervals are divisors.
 */
#include "GPSFixHistory.h"

#include "GPS_Data.h"
#include "mathUtils.h"

using Vector = irr::core::vector3d<double>;

void GPSFixHistory::store(const GPS_Data& fix, double now) {
  previous = newest;
  newest = {{fix.longitude, fix.latitude}, fix.altitude, now};
  if (count < 2) ++count;
}

GPSFixHistory::Intervals GPSFixHistory::intervals(double now) const {
  const double t = now, t0 = newest.time, t1 = previous.time;
  return {t, t0, t1, t - t0, t0 - t1, (t + t0) / 2 - (t0 + t1) / 2, t - t1};
}

Vector GPSFixHistory::acceleration(const GPS_Data& fix, const Intervals& i) const {
  const ChartPosition position{fix.longitude, fix.latitude};
  const Vector d0 = ChartPosition2Vector3df64(newest.position, position, 0.0, DEFAULT_FRAME_HALF_SIZE);
  const Vector d1 = ChartPosition2Vector3df64(previous.position, position, 0.0, DEFAULT_FRAME_HALF_SIZE);
  // Both offsets run to the new position, so d0 - d1 is the older step with its sign reversed and
  // is added.
  const double east = (d0.X / i.tmt0 + (d0.X - d1.X) / i.t0mt1) / i.tmt;
  const double north = (d0.Z / i.tmt0 + (d0.Z - d1.Z) / i.t0mt1) / i.tmt;
  // Altitudes of 100, 101 and 104 at one-second steps give climb rates of 1 and 3, and so an
  // acceleration of 2.
  const double up =
      ((fix.altitude - newest.altitude) / i.tmt0 - (newest.altitude - previous.altitude) / i.t0mt1) / i.tmt;
  return Vector(east, up, north);
}
