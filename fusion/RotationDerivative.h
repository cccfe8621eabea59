#ifndef VANTREL_ROTATIONDERIVATIVE_H
#define VANTREL_ROTATIONDERIVATIVE_H

#include "matrix.h"

#include <vector3d.h>

// The angular rate (rad/s, axis times angle per second, in the frame of the earlier matrix) of a
// sequence of rotation matrices, one per time. The fusion uses it to judge how steady a reference is.
class RotationDerivative {
 public:
  // The rate between the previous matrix and this one. The first matrix gives zero; a matrix not
  // more than a microsecond after the previous one (or earlier) changes nothing.
  irr::core::vector3d<double> update(const Matrix3x3& rotation, double time);
  irr::core::vector3d<double> getAngularRate() const { return angularRate; }
  double getTime() const { return time; }

 private:
  bool initialized = false;
  Matrix3x3 previousTransposed;
  double time = 0;
  irr::core::vector3d<double> angularRate{0, 0, 0};
};

#endif
