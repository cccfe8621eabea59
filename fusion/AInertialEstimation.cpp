/*
 * Stores gyro rotations and accelerometer readings and grades them for the warning levels. An
 * arrival flag is set before the inertialSampleAdded hook runs and is not cleared here again. Null
 * input changes nothing and does not reach the hook.
 */
#include "AInertialEstimation.h"

void AInertialEstimation::setDeltaRotation(Matrix3x3* delta, double startTime, double endTime) {
  if (!delta) return;
  hasDeltaRotation = true;
  deltaRotations.addSample({*delta, startTime, endTime});
  inertialSampleAdded();
}

void AInertialEstimation::setAcc_rel(Vector* acc, double time) {
  if (!acc) return;
  accWindow.add(*acc, time);
  hasAcc = true;
  inertialSampleAdded();
}

// The array needs at least four entries; entry 0 is left untouched.
void AInertialEstimation::setInertialWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel,
                                                   bool attitudeGood) const {
  levels[2] = gpsLevel;
  if (!hasAcc) {
    levels[3] = ISensor::WRONG;
    levels[1] = ISensor::MAYBE_WRONG;
    return;
  }
  levels[3] = ISensor::GOOD;
  levels[1] = attitudeGood ? ISensor::GOOD : ISensor::MAYBE_WRONG;
}
