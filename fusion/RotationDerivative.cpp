/*
 * Derives an angular rate from successive rotation matrices, keeping the transpose of the last one
 * used and its time.
 */
#include "RotationDerivative.h"

#include "Quaternion.h"

namespace {

constexpr double DERIVATIVE_MIN_INTERVAL = 0.000001;

}  // namespace

irr::core::vector3d<double> RotationDerivative::update(const Matrix3x3& rotation, double t) {
  if (!initialized) {
    previousTransposed = rotation.getTranspose();
    time = t;
    initialized = true;
    return angularRate;
  }
  const double dt = t - time;
  if (dt <= DERIVATIVE_MIN_INTERVAL) return angularRate;
  time = t;
  // The transpose undoes the previous rotation, which leaves the turn since then: 0.02 rad in 0.01
  // s gives 2 rad/s.
  const Matrix3x3 step = previousTransposed * rotation;
  previousTransposed = rotation.getTranspose();
  double x = 0, y = 0, z = 0, angle = 0;
  Quaternion(step).toAngleAxis(x, y, z, angle);
  angularRate = irr::core::vector3d<double>(x, y, z) * (angle / dt);
  return angularRate;
}
