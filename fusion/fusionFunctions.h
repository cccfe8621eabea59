#ifndef VANTREL_FUSIONFUNCTIONS_H
#define VANTREL_FUSIONFUNCTIONS_H

#include "matrix.h"

#include <vector3d.h>

#include <cstdint>

class GPS_Data;

// The attitude a measured acceleration implies (device frame, y up when level): rows u × p, u and
// p with u = -acc and p an axis perpendicular to it chosen reproducibly. Its heading is arbitrary.
Matrix3x3 Acceleration2RotationMatrix(const irr::core::vector3d<double>& acc);
// The magnetic heading in [0, 360) degrees of an attitude and a magnetometer vector.
double RotationAndMag2Heading(Matrix3x3 rotation, const irr::core::vector3d<double>& mag);
// Writes into `out` the time stamp and UTC time of `in` advanced by ms milliseconds; when the hour
// passes midnight and `in` carries a date, the date advances as well. Nothing else of `out` changes.
void extrapolateTime(GPS_Data& out, const GPS_Data& in, uint32_t ms);

// Half of a rotation: the spherical interpolation from the identity to it by one half.
Matrix3x3 halfRotation(const Matrix3x3& rotation);
// The kinematic acceleration (device frame) of a window of dt seconds in which the aircraft turned by
// twice `half` and its speed along the longitudinal axis went from speed0 to speed1: the axis at the
// start and at the end, seen in the attitude of the window's middle, scaled by the speeds and
// differenced. Zero when dt is 0.
irr::core::vector3d<double> velocityChangeAcceleration(const Matrix3x3& half, const Matrix3x3& halfTransposed,
                                                       double speed0, double speed1, double dt);

#endif
