#ifndef VANTREL_QUATERNION_H
#define VANTREL_QUATERNION_H

#include "matrix.h"

// A rotation as (x, y, z) vector part and w scalar part; (0, 0, 0, 1) is the identity. Angles are radians.
class Quaternion {
 public:
  Quaternion();
  Quaternion(double x, double y, double z, double w);
  // The rotation of the matrix, normalised.
  explicit Quaternion(const Matrix3x3& m);

  // Sets (axis sin(angle/2), cos(angle/2)) for the axis as given (not normalised).
  Quaternion& fromAngleAxis(double ax, double ay, double az, double angle);
  // Unit axis and angle; the identity gives the axis (0, 1, 0) and the angle 0.
  void toAngleAxis(double& ax, double& ay, double& az, double& angle) const;
  // Divides by the norm, unless the squared norm is exactly 1 (or 0: no rotation to scale to).
  Quaternion& normalize();
  // The rotation matrix of this unit quaternion.
  Matrix3x3 toMatrix() const;
  double dotProduct(const Quaternion& other) const;

  // (1 - t) a + t b, component by component, not normalised.
  Quaternion& lerp(Quaternion a, Quaternion b, double t);
  // Spherical interpolation the short way round; close rotations (dot product above 1 - threshold) are
  // interpolated linearly. The result is normalised.
  Quaternion& slerp(Quaternion a, Quaternion b, double t, double threshold);
  // a turned toward b by at most maxAngle.
  Quaternion& slerpByAngle(Quaternion a, Quaternion b, double maxAngle, double threshold);

  Quaternion getInverse() const;
  // The rotation angle between this and the other rotation.
  double angleWith(const Quaternion& other) const;
  // This rotation without its part about the given unit axis. Normalises this quaternion in place first.
  Quaternion subtractRotationAround(double ax, double ay, double az);

  Quaternion operator+(const Quaternion& other) const;
  Quaternion operator*(double factor) const;

  double x, y, z, w;
};

#endif
