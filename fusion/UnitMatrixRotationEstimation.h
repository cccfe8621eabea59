/*
 * Provides a constant attitude that depends on no measurement and reports success on each call.
 */
#ifndef VANTREL_UNITMATRIXROTATIONESTIMATION_H
#define VANTREL_UNITMATRIXROTATIONESTIMATION_H

#include "IRotationEstimation.h"

// The identity, always valid; attitude and heading marked wrong.
class UnitMatrixRotationEstimation : public IRotationEstimation {
 public:
  bool calculateRotationMatrix(Matrix3x3& out) override {
    out = Matrix3x3();
    return true;
  }
  // The GPS level is ignored, and levels[0] and levels[3] keep what the caller put there.
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel) override {
    levels[1] = ISensor::WRONG;
    levels[2] = ISensor::WRONG;
  }
};

#endif
