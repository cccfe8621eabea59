#ifndef VANTREL_HIGHVELOCITYBASIS_H
#define VANTREL_HIGHVELOCITYBASIS_H

#include "ISensor.h"
#include "matrix.h"

#include <vector3d.h>

// What the three high-velocity GPS+acc estimators share. The relative acceleration is the
// accelerometer's (device frame, (0, -9.81, 0) level at rest), the absolute one the GPS-derived
// acceleration plus (0, 9.81, 0) (earth frame): the same vector seen in two frames. With the track
// direction it fixes the attitude.

// A vertical component below this makes a basis degenerate.
constexpr double DEGENERATE_VERTICAL = 0.02;

// The device's up direction: minus the relative acceleration, as a unit vector.
irr::core::vector3d<double> upFromRelative(const irr::core::vector3d<double>& relative);
// The rotation turning the device's up direction and its longitudinal axis into the absolute
// acceleration and the track direction (degrees). False, with `out` untouched, when the up
// direction is degenerate; the caller has checked the absolute acceleration's vertical component.
bool highVelocityAttitude(const irr::core::vector3d<double>& up, const irr::core::vector3d<double>& absolute,
                          double trackDegrees, Matrix3x3& out);
// Whether the GPS filter let the fix through (accepted or a duplicate).
bool gpsFixPassed(int filterResult);
// (1, 1, 1) for a fix that passed, (0.1, 0, 0) otherwise.
irr::core::vector3d<double> highVelocityReliability(int filterResult);
// Attitude good only with acceleration and a good GPS; heading the GPS level; acceleration by its presence.
void setHighVelocityWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel, bool accReceived);

#endif
