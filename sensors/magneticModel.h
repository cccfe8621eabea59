#ifndef VANTREL_MAGNETICMODEL_H
#define VANTREL_MAGNETICMODEL_H

#include "ChartPosition.h"
#include "FixedSizeMatrix.h"
#include "WorldMagneticModel.h"

// The direction of the Earth's magnetic field from the World Magnetic Model of the date of the
// first call (the date does not advance during a run; the first call prints it). Safe to call
// from any thread.

// The coefficient file of the model for a decimal year: WMM2025 from 2025.0, WMM2020 before it
// (earlier dates extrapolate WMM2020 backwards).
const char* const* wmmCoefficientsFor(double decimalYear);
// That model moved to the decimal year. A date past the model's validity is reported, since the
// field is then extrapolated.
WorldMagneticModel magneticModelFor(double decimalYear);

// The field frame in the local flat frame's axes (x east, y up, z north): row 2 is the unit
// vector of the field, row 1 the upward direction made perpendicular to it, row 0 their cross
// product (row 1 x row 2). Position in degrees, height in metres above the WGS-84 ellipsoid.
// Where the field is vertical (the dip poles) row 1 is taken as north.
Matrix<3, 3, double> createMagTransform(const ChartPosition& position, double height);
// The field frame of a field vector (see createMagTransform); the identity for a zero vector.
Matrix<3, 3, double> magneticFieldFrame(const GeomagneticVector& field);
// The declination of a field frame in radians, east positive.
double calcMagneticVariation(const Matrix<3, 3, double>& frame);
// The inclination of a field frame in radians, positive when the field points upward (the
// negative of the usual dip).
double calcMagneticInclination(const Matrix<3, 3, double>& frame);
// A magnetic heading in degrees as a true heading at the position (height 0), not brought into
// 0 to 360.
double calcTrueHeading(const ChartPosition& position, double magneticHeading);

#endif
