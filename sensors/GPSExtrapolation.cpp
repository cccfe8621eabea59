/*
 * Dead reckoning between satellite fixes. Each new fix goes into short histories, newest entry at
 * index 0, from which a filtered velocity and an acceleration are derived. The calls in between
 * only read these together with the time since that fix, so one prediction never builds on
 * another.
 */
#include "GPSExtrapolation.h"

#include "Altitude_Data.h"
#include "units.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Position_Data.h"
#include "mathUtils.h"
#include "timing.h"

#include <algorithm>
#include <cmath>

using Vector = irr::core::vector3d<double>;

namespace {

// The acceleration decays by 0.85 per second: time constant -1 / ln 0.85.
constexpr double TAU = 6.153129380622034;
constexpr double LN_10 = 2.3025850929940455;
constexpr double MAX_GOOD_PDOP = 5.0;
constexpr int MIN_GOOD_SATELLITES = 4;
// Without a track, a fix moving faster than this (knots) still tells its direction.
constexpr double MIN_TRACKLESS_SPEED_KT = 5.0;
constexpr int GOOD_FIXES_NEEDED = 3;

}  // namespace

GPSExtrapolation::GPSExtrapolation()
    : lastFixTime(getSecs()),
      positions(3, ChartPosition{0, 0}),
      altitudes(3, 0.0),
      tracks(3, 0.0),
      speeds(3, 0.0),
      fixTimes(3, lastFixTime),
      velocities(2, Vector(0, 0, 0)),
      velocityTimes(2, lastFixTime),
      velocityFilter(LN_10, 0.001) {}

bool GPSExtrapolation::update(bool newFix, GPS_Data* gps, Position_Data* position, GroundSpeed_Data* groundSpeed,
                              Altitude_Data* altitude) {
  if (newFix) {
    takeFix(*gps);
    return false;
  }
  if (goodFixCount < GOOD_FIXES_NEEDED) return false;
  extrapolate(*gps, position, groundSpeed, altitude);
  return true;
}

// The limits are strict: a PDOP of 5.0 fails, and so does exactly 5 knots without a track. A newly
// made record fails through its fix quality of 0.
bool GPSExtrapolation::isGoodFix(const GPS_Data& fix) {
  return fix.pdop < MAX_GOOD_PDOP && fix.fixQuality != 0 && fix.satelliteCount >= MIN_GOOD_SATELLITES &&
         fix.pvtStatus != 0 && fix.altitudeAvailable && fix.positionAvailable &&
         (fix.groundTrackAvailable || fix.groundSpeed > MIN_TRACKLESS_SPEED_KT);
}

void GPSExtrapolation::takeFix(const GPS_Data& fix) {
  const double t = getSecs();
  lastFixTime = t;
  // One bad fix sets the count back to 0, yet its values still enter the histories below.
  goodFixCount = isGoodFix(fix) ? std::min(goodFixCount + 1, GOOD_FIXES_NEEDED) : 0;
  if (fixCount < 2) ++fixCount;
  positions.push({fix.longitude, fix.latitude});
  altitudes.push(fix.altitude);
  tracks.push(fix.groundTrack);
  speeds.push(fix.groundSpeed);
  fixTimes.push(t);

  const double speed = speeds[0] * units::METRES_PER_SECOND_PER_KNOT;
  const double track = tracks[0] / DEGREES_PER_RADIAN;
  const double dt = fixTimes[0] - fixTimes[1];
  // The first fix has only the initial zero altitude to compare with, and two fixes at the same
  // clock reading would divide by zero; both give a climb rate of 0.
  const double vertical = fixCount < 2 || dt == 0 ? 0.0 : (altitudes[0] - altitudes[1]) / dt;
  // The velocity stands for the middle of the two fixes before the newest.
  velocityTimes.push(0.5 * fixTimes[1] + 0.5 * fixTimes[2]);
  // Track runs clockwise from north, so the sine gives east: 10 knots at 90° is about 5.14 m/s in
  // X and almost 0 in Z.
  velocities.push(velocityFilter.update(Vector(speed * std::sin(track), vertical, speed * std::cos(track)),
                                        velocityTimes[0]));
  const double span = velocityTimes[0] - velocityTimes[1];
  acceleration = fixCount < 2 || span == 0 ? Vector(0, 0, 0) : (velocities[0] - velocities[1]) / span;
}

void GPSExtrapolation::extrapolate(GPS_Data& gps, Position_Data* position, GroundSpeed_Data* groundSpeed,
                                   Altitude_Data* altitude) const {
  const double dt = getSecs() - lastFixTime;
  const double e = std::exp(-dt / TAU);
  const Vector& v = velocities[0];
  const Vector a = acceleration;
  // This is the integral over dt of the velocity computed below. With v = 50, a = 1 and dt = 1, e
  // is 0.85, so the way is 56.153 - 5.679 = 50.474 m and the velocity 50.923 m/s. For a long dt
  // the velocity levels off at v + a * TAU.
  const Vector displacement = (v + a * TAU) * dt + a * (TAU * TAU * (e - 1));
  const double height = altitudes[0] + displacement.Y;
  const ChartPosition now = Vector3df642ChartPosition(positions[0], Vector(displacement.X, height, displacement.Z));
  const Vector velocity = v + a * (TAU * (1 - e));
  const double speedKt =
      std::sqrt(velocity.X * velocity.X + velocity.Z * velocity.Z) / units::METRES_PER_SECOND_PER_KNOT;
  const uint32_t stamp = static_cast<uint32_t>(getMilliSecs());
  // The predicted speed goes only into the separate record; gps keeps the ground speed it came
  // with.
  gps.timeStamp = stamp;
  gps.latitude = now.latitude;
  gps.longitude = now.longitude;
  gps.altitude = height;
  if (position) {
    position->timeStamp = stamp;
    position->longitude = now.longitude;
    position->latitude = now.latitude;
  }
  if (groundSpeed) {
    groundSpeed->timeStamp = stamp;
    groundSpeed->groundSpeed = speedKt;
  }
  if (altitude) {
    altitude->timeStamp = stamp;
    altitude->altitude = height;
  }
}
