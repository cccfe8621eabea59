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
