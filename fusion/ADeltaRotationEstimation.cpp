/*
 * Collects the GPS and magnetometer input that a derived estimator reads back when it computes an
 * attitude. Speeds and track directions go into time-stamped sample lists, while the magnetometer
 * vector simply replaces the last one. A null speed or vector leaves the stored values as they
 * were.
 */
#include "ADeltaRotationEstimation.h"

#include "mathUtils.h"
#include "timing.h"

#include <cmath>

namespace {

constexpr double DELTA_LIST_SPACING = 0.001;
// Seconds of accelerometer readings and of delta rotations kept.
constexpr double DELTA_ACCELERATION_SPAN = 60.0;
constexpr double DELTA_ROTATION_SPAN = 10.0;

}  // namespace

ADeltaRotationEstimation::ADeltaRotationEstimation(double span)
    : AInertialEstimation(DELTA_ACCELERATION_SPAN, DELTA_ROTATION_SPAN),
      groundspeedSamples(0.0, getSecs(), nullptr, DELTA_LIST_SPACING, span),
      trackDirectionSamples(Vector(0, 0, 1), getSecs(), nullptr, DELTA_LIST_SPACING, span) {}

void ADeltaRotationEstimation::setAverageGroundspeed(double* speed, double t0, double t1) {
  if (speed) groundspeedSamples.addSample(*speed, 0.5 * t0 + 0.5 * t1);
}

void ADeltaRotationEstimation::setBluredMag_rel(Vector* mag, double) {
  if (!mag) return;
  blurredMag = *mag;
  hasMag = true;
}

// A direction vector has no jump at north: blending 359° and 1° as vectors points to 0°, where
// averaging the numbers would give 180°. A track of 90° becomes (1, 0, 0).
void ADeltaRotationEstimation::addTrackDirection(double trackDegrees, double time) {
  const double tau = trackDegrees / DEGREES_PER_RADIAN;
  trackDirectionSamples.addSample(Vector(std::sin(tau), 0, std::cos(tau)), time);
}

void ADeltaRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) {
  // Kept as a member because the derived estimator needs the verdict later.
  gpsGood = gpsLevel == ISensor::GOOD;
  setInertialWarningLevels(levels, gpsLevel, gpsGood && hasDeltaRotation);
}
