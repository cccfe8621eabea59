#ifndef VANTREL_TEST_FLIGHTPATH_H
#define VANTREL_TEST_FLIGHTPATH_H

// A flight through the local flat frame (x east, y up, z north) and what a device fixed level in the
// aircraft measures on it, in the fusion's conventions: the attitude maps device vectors (x right,
// y up, z forward) to the earth frame; the accelerometer reads gravity minus the kinematic
// acceleration, (0, -9.81, 0) level at rest; the magnetometer reads the negated field.

#include "IRotationEstimation.h"
#include "Quaternion.h"
#include "mathUtils.h"

#include <cmath>

using Vector = irr::core::vector3d<double>;

// The bank (degrees, right wing down positive), pitch (degrees, nose up) and heading of an attitude.
inline double rollOf(const Matrix3x3& m) { return std::atan2(-m.m10, m.m11) * DEGREES_PER_RADIAN; }
inline double pitchOf(const Matrix3x3& m) { return std::asin(clampUnit(m.m12)) * DEGREES_PER_RADIAN; }
inline double headingOf(const Matrix3x3& m) { return wrap360(std::atan2(m.m02, m.m22) * DEGREES_PER_RADIAN); }

// A level flight at constant bank and speed: a coordinated turn, or straight with bank 0, where
// the speed may change at a constant rate.
class FlightPath {
 public:
  FlightPath(double speed, double bankDegrees, double headingDegrees, double speedRate = 0)
      : speed0(speed), bank(bankDegrees / DEGREES_PER_RADIAN), heading0(headingDegrees), speedRate(speedRate) {}

  double speed(double t) const { return speed0 + speedRate * t; }
  // Heading in degrees; a coordinated turn turns at g tan(bank) / speed.
  double heading(double t) const { return heading0 + turnRate() * t * DEGREES_PER_RADIAN; }
  Matrix3x3 attitude(double t) const {
    return createYawMatrix(heading(t) / DEGREES_PER_RADIAN) * createRollMatrix(-bank);
  }
  Vector velocity(double t) const { return along(t) * speed(t); }
  Vector acceleration(double t) const {
    const double h = heading(t) / DEGREES_PER_RADIAN;
    return along(t) * speedRate + Vector(std::cos(h), 0, -std::sin(h)) * (speed(t) * turnRate());
  }
  Vector accelerometer(double t) const {
    return attitude(t).getTranspose() * (Vector(0, -9.81, 0) - acceleration(t));
  }
  Vector magnetometer(double t) const {
    const double dip = 60 / DEGREES_PER_RADIAN;
    return attitude(t).getTranspose() * -Vector(0, -std::sin(dip), std::cos(dip));
  }
  // The rotation of the device from t0 to t1, in its own frame, and the rate that gives it.
  Matrix3x3 deltaRotation(double t0, double t1) const { return attitude(t0).getTranspose() * attitude(t1); }
  Vector gyro(double t0, double t1) const {
    double x = 0, y = 0, z = 0, angle = 0;
    Quaternion(deltaRotation(t0, t1)).toAngleAxis(x, y, z, angle);
    return Vector(x, y, z) * (angle / (t1 - t0));
  }

 private:
  double turnRate() const { return speedRate == 0 ? 9.81 * std::tan(bank) / speed0 : 0; }
  Vector along(double t) const {
    const double h = heading(t) / DEGREES_PER_RADIAN;
    return Vector(std::sin(h), 0, std::cos(h));
  }

  double speed0, bank, heading0, speedRate;
};

// Feeds an estimator along a path as the fusion thread does, every `step` seconds, with GPS
// averages every gpsInterval seconds, and asks for its reference every step as the fusion does for
// a selected estimator; the fusion clock is the path's time plus `origin`.
struct EstimatorFeed {
  EstimatorFeed(const FlightPath& path, double origin = 1000) : path(path), origin(origin) {}

  void run(IRotationEstimation& e, double until, double step = 0.01) {
    for (; t <= until + 1e-9; t += step) {
      const double now = origin + t;
      if (t >= nextGPS - 1e-9) {
        gpsAverages(e, now);
        nextGPS += gpsInterval;
      }
      e.setIterationTime(now);
      e.setHeadingRecommendation(trackAsHeading, 0);
      Vector acc = path.accelerometer(t), mag = path.magnetometer(t), gyro = path.gyro(t - step, t);
      Matrix3x3 delta = path.deltaRotation(t - step, t);
      e.setAcc_rel(&acc, now);
      e.setBluredAcc_rel(&acc, now);
      e.setMag_rel(&mag, now);
      e.setBluredMag_rel(&mag, now);
      e.setGyro_rel(&gyro, now);
      e.setBluredGyro_rel(&gyro, now);
      e.setDeltaRotation(&delta, now - step, now);
      if (airspeed) {
        double tas = path.speed(t);
        e.setTrueAirspeed(&tas, now);
      }
      e.calculateMultiPassConstants();
      Matrix3x3 reference;
      e.calculateRotationMatrix(reference);
    }
    t -= step;
  }

  void gpsAverages(IRotationEstimation& e, double now) {
    e.setGPSFilterResult(GPSFilter::ACCEPTED);
    e.setGPSFilterRating(GPSFilter::GOOD);
    const double mid = t - 0.5 * gpsInterval, before = now - gpsInterval;
    Vector absolute = path.acceleration(mid) + Vector(0, 9.81, 0), velocity = path.velocity(mid);
    double track = wrap360(path.heading(mid)), speed = path.speed(mid);
    e.setAverageAcc_abs(&absolute, before, now);
    e.setAverageVel_abs(&velocity, before, now);
    e.setAverageGroundtrack(&track, now, before);
    e.setAverageGroundspeed(&speed, now, before);
  }

  const FlightPath& path;
  double origin;
  double t = 0;
  double gpsInterval = 1.0;
  double nextGPS = 1.0;
  bool trackAsHeading = false;
  bool airspeed = true;
};

#endif
