/*
 * Provides a constant attitude without reading a measurement, with the same results as
 * UnitMatrixRotationEstimation.
 */
#ifndef VANTREL_UNITMATRIX_ROTATIONESTIMATION_H
#define VANTREL_UNITMATRIX_ROTATIONESTIMATION_H

#include "IRotationEstimation.h"

// The identity, always valid; attitude and heading marked wrong.
class UnitMatrix_RotationEstimation : public IRotationEstimation {
 public:
  bool calculateRotationMatrix(Matrix3x3& out) override {
    out = Matrix3x3();
    return true;
  }
  // Only the levels at 1 and 2 are written; the GPS level has no influence.
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel) override {
    levels[1] = ISensor::WRONG;
    levels[2] = ISensor::WRONG;
  }
};

#endif
