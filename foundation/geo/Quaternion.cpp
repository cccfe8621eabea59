/*
 * Builds rotations from matrices and axis-angle pairs, blends them and takes them apart again.
 * Setters overwrite *this and return it for chaining; the blends take a and b by value, so the
 * target may itself be an operand. slerpByAngle turns its angle limit into a fraction for slerp,
 * which uses lerp for close rotations and ends in normalize. Angles come from acos, which is right
 * for unit quaternions only.
 */
#include "Quaternion.h"

#include "mathUtils.h"
#include "matrix.h"

#include <cmath>

namespace {

// Below this a vector part or rotation vector counts as zero.
constexpr double TINY_LENGTH = 1e-9;
// Twice the smallest normal double: in effect, an angle that is not positive.
constexpr double NO_ANGLE = 4.450147717014403e-308;

// Rotation angle of a unit quaternion's scalar part.
double angleOfScalar(double w) { return 2.0 * std::acos(clampUnit(w)); }

}  // namespace

Quaternion::Quaternion() : x(0), y(0), z(0), w(1) {}

Quaternion::Quaternion(double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}

Quaternion::Quaternion(const Matrix3x3& m) {
  const double trace = m.m00 + m.m11 + m.m22;
  // For a rotation matrix trace + 1 is 4w², so s is 4w. The identity has trace 3, hence s = 4 and
  // w = 1.
  if (trace + 1.0 > 0.0) {
    const double s = 2.0 * std::sqrt(trace + 1.0);
    *this = Quaternion((m.m21 - m.m12) / s, (m.m02 - m.m20) / s, (m.m10 - m.m01) / s, s / 4.0);
  } else if (m.m00 > m.m11 && m.m00 > m.m22) {
    // A rotation matrix gets here with w = 0, a half turn; the largest diagonal entry gives a
    // nonzero divisor. For diag(1, -1, -1), s = 4 and x = 1.
    const double s = 2.0 * std::sqrt(1.0 + m.m00 - m.m11 - m.m22);
    *this = Quaternion(s / 4.0, (m.m01 + m.m10) / s, (m.m02 + m.m20) / s, (m.m21 - m.m12) / s);
  } else if (m.m11 > m.m22) {
    const double s = 2.0 * std::sqrt(1.0 + m.m11 - m.m00 - m.m22);
    *this = Quaternion((m.m01 + m.m10) / s, s / 4.0, (m.m12 + m.m21) / s, (m.m02 - m.m20) / s);
  } else {
    const double s = 2.0 * std::sqrt(1.0 + m.m22 - m.m00 - m.m11);
    *this = Quaternion((m.m02 + m.m20) / s, (m.m12 + m.m21) / s, s / 4.0, (m.m10 - m.m01) / s);
  }
  normalize();
}

Quaternion& Quaternion::fromAngleAxis(double ax, double ay, double az, double angle) {
  const double s = std::sin(angle / 2.0);
  *this = Quaternion(ax * s, ay * s, az * s, std::cos(angle / 2.0));
  return *this;
}

void Quaternion::toAngleAxis(double& ax, double& ay, double& az, double& angle) const {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length < TINY_LENGTH) {
    ax = 0;
    ay = 1;
    az = 0;
    angle = 0;
    return;
  }
  angle = angleOfScalar(w);
  ax = x / length;
  ay = y / length;
  az = z / length;
}

Quaternion& Quaternion::normalize() {
  const double squared = dotProduct(*this);
  // Zero would divide by zero.
  if (squared == 1.0 || squared == 0.0) return *this;
  *this = *this * (1.0 / std::sqrt(squared));
  return *this;
}

Matrix3x3 Quaternion::toMatrix() const {
  return Matrix3x3(1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * z * w, 2 * x * z + 2 * y * w,  //
                   2 * x * y + 2 * z * w, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * x * w,  //
                   2 * x * z - 2 * y * w, 2 * y * z + 2 * x * w, 1 - 2 * x * x - 2 * y * y);
}

double Quaternion::dotProduct(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }

Quaternion& Quaternion::lerp(Quaternion a, Quaternion b, double t) {
  *this = a * (1.0 - t) + b * t;
  return *this;
}

Quaternion& Quaternion::slerp(Quaternion a, Quaternion b, double t, double threshold) {
  double d = a.dotProduct(b);
  if (d < 0.0) {  // the short way round
    // q and -q are the same rotation, so at t = 0 the result can be -a.
    a = a * -1.0;
    d = -d;
  }
  // At d = 1 there is no angle to divide by, whatever the threshold.
  if (d <= 1.0 - threshold && d < 1.0) {
    const double theta = std::acos(clampUnit(d));
    const double sinTheta = std::sin(theta);
    *this = a * (std::sin((1.0 - t) * theta) / sinTheta) + b * (std::sin(t * theta) / sinTheta);
  } else {
    lerp(a, b, t);
  }
  // The linear blend cuts across the arc and comes out shorter than one.
  return normalize();
}

Quaternion& Quaternion::slerpByAngle(Quaternion a, Quaternion b, double maxAngle, double threshold) {
  if (maxAngle <= NO_ANGLE) {
    *this = a;
    return *this;
  }
  const double d = std::fabs(a.dotProduct(b));
  // Rounding can lift the dot product of equal unit quaternions just above 1, where acos gives
  // NaN.
  if (d > 1.0) {
    *this = b;
    return *this;
  }
  // acos gives half the rotation angle; fabs takes the same short way as slerp. Rotations 1.2
  // apart with a limit of 0.3 give t = 0.25.
  const double theta = 2.0 * std::acos(d);
  if (maxAngle >= theta || theta <= NO_ANGLE) {
    *this = b;
    return *this;
  }
  return slerp(a, b, maxAngle / theta, threshold);
}

// The conjugate, equal to the inverse at unit length only.
Quaternion Quaternion::getInverse() const { return Quaternion(-x, -y, -z, w); }

double Quaternion::angleWith(const Quaternion& other) const { return angleOfScalar(std::fabs(dotProduct(other))); }

Quaternion Quaternion::subtractRotationAround(double ax, double ay, double az) {
  normalize();
  double vx = 0, vy = 0, vz = 0;
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length >= TINY_LENGTH) {
    // Axis times angle, a rotation vector, from which the part along the given axis can be
    // subtracted.
    const double scale = angleOfScalar(w) / length;
    vx = x * scale;
    vy = y * scale;
    vz = z * scale;
  }
  // With the z axis, (0.3, 0, 0.4) leaves (0.3, 0, 0).
  const double along = vx * ax + vy * ay + vz * az;
  vx -= along * ax;
  vy -= along * ay;
  vz -= along * az;
  const double angle = std::sqrt(vx * vx + vy * vy + vz * vz);
  // Nothing is left but the turn about the axis, and the division below needs a nonzero angle.
  if (angle < TINY_LENGTH) return Quaternion();
  const double s = std::sin(angle / 2.0) / angle;
  return Quaternion(vx * s, vy * s, vz * s, std::cos(angle / 2.0));
}

Quaternion Quaternion::operator+(const Quaternion& o) const { return Quaternion(x + o.x, y + o.y, z + o.z, w + o.w); }

Quaternion Quaternion::operator*(double f) const { return Quaternion(x * f, y * f, z * f, w * f); }
