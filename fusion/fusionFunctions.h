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

#endif
