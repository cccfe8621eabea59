/*
 * Pairs each GPS interval's absolute acceleration with the mean accelerometer reading over the
 * same interval, so that both lists hold samples for the same mid times. setAverageAcc_abs drives
 * this and adapts the blur width to the spacing of the intervals. calculateRotationMatrix then
 * blurs both lists, builds the attitude with the latest ground track and applies the delta
 * rotations. Accelerometer readings must therefore arrive before the interval that covers them is
 * passed.
 */
#include "GpsAndAccAtHighVelocitiesRotationEstimation.h"

#include "highVelocityBasis.h"
#include "mathUtils.h"
#include "timing.h"

#include <algorithm>
#include <cmath>

using Vector = GpsAndAccAtHighVelocitiesRotationEstimation::Vector;

namespace {

constexpr double SPACING = 0.001;
constexpr double HIGH_VELOCITY_EMPTY_INTERVAL = 1e-8;
constexpr double HIGH_VELOCITY_MIN_RELATIVE = 0.2;
// Seconds of accelerometer readings and of delta rotations kept.
constexpr double HIGH_VELOCITY_ACCELERATION_SPAN = 60.0;
constexpr double HIGH_VELOCITY_DELTA_ROTATION_SPAN = 10.0;

}  // namespace

GpsAndAccAtHighVelocitiesRotationEstimation::GpsAndAccAtHighVelocitiesRotationEstimation()
    : AInertialEstimation(HIGH_VELOCITY_ACCELERATION_SPAN, HIGH_VELOCITY_DELTA_ROTATION_SPAN),
      absAcc(Vector(0, 9.81, 0), getSecs() - 1, nullptr, SPACING, 1.0),
      relAcc(Vector(0, -9.81, 0), getSecs() - 1, nullptr, SPACING, 1.0) {}

Vector GpsAndAccAtHighVelocitiesRotationEstimation::getAxisReliability() {
  return highVelocityReliability(gpsFilterResult);
}

void GpsAndAccAtHighVelocitiesRotationEstimation::setAverageGroundtrack(double* track, double, double) {
  if (track) groundtrack = *track;
}

void GpsAndAccAtHighVelocitiesRotationEstimation::setGPSSigmaOverT(double value) {
  sigmaOverT = std::max(0.1, value);
}

double GpsAndAccAtHighVelocitiesRotationEstimation::trackGPSRhythm(double mid) {
  // The first call fills in three earlier times one second apart, so a first mid time of 100 gives
  // (100 - 97) / 3 = 1 s; a next one at 100.25 gives (100.25 - 98) / 3 = 0.75 s.
  if (!gpsTimesFilled) {
    for (double t : {mid - 3, mid - 2, mid - 1}) gpsTimes.push(t);
    gpsTimesFilled = true;
  }
  gpsTimes.push(mid);
  return (gpsTimes[0] - gpsTimes[3]) / 3;
}

void GpsAndAccAtHighVelocitiesRotationEstimation::setAverageAcc_abs(Vector* acc, double t0, double t1) {
  if (!acc) return;
  const double lo = std::min(t0, t1), hi = std::max(t0, t1);
  if (hi <= lo + HIGH_VELOCITY_EMPTY_INTERVAL) return;
  const double mid = 0.5 * (lo + hi);
  absAcc.addSample(*acc, mid);
  // An interval without a usable mean still gets a sample, which keeps the two lists in step.
  Vector average = relAcc.newest().value;
  if (accWindow.mean(lo, hi, average)) accWindow.eraseUsed(lo, hi);
  relAcc.addSample(average, mid);
  const double sigma = sigmaOverT * trackGPSRhythm(mid);
  // Intervals of no length give no width to blur over: the last one stays.
  if (!(sigma > 0)) return;
  blurWidth = sigma;
  for (SampleList<Vector>* list : {&absAcc, &relAcc}) {
    list->setBlurWidth(sigma);
    list->setMinTimeStep(SPACING);
    // With a one-second rhythm and sigmaOverT at 3 this allows about 9000 samples, three blur
    // widths at the smallest spacing.
    list->setCapacity(static_cast<int>(3 * sigma / SPACING));
  }
}

bool GpsAndAccAtHighVelocitiesRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  const Vector absolute = normalizedUnlessZero(absAcc.calcLastValueBlured());
  const double blurredTime = absAcc.getBlurredTime();
  // The vector has been normalized, so the limit applies to its vertical share and not to m/s2.
  if (std::fabs(absolute.Y) < DEGENERATE_VERTICAL) return false;
  const Vector relative = relAcc.calcLastValueBlured();
  if (!highVelocityAttitude(upFromRelative(relative), absolute, groundtrack, out)) return false;
  if (!deltaRotations.empty())
    out = out * deltaRotations.integrate(blurredTime, deltaRotations.getLast().endTime + 1.0, blurredTime);
  return relative.getLength() > HIGH_VELOCITY_MIN_RELATIVE && gpsFixPassed(gpsFilterResult);
}

void GpsAndAccAtHighVelocitiesRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels,
                                                                         ISensor::WarningLevel gpsLevel) {
  setHighVelocityWarningLevels(levels, gpsLevel, hasAcc);
}
