/*
 * Creates the constant estimator UnitMatrix_RotationEstimation under the same name and type as
 * UnitMatrixRotationEstimationFactory, so the two factories would claim one slot in an array filed
 * by type.
 */
#ifndef VANTREL_UNITMATRIX_ROTATIONESTIMATIONFACTORY_H
#define VANTREL_UNITMATRIX_ROTATIONESTIMATIONFACTORY_H

#include "IRotationEstimationFactory.h"
#include "UnitMatrix_RotationEstimation.h"

class UnitMatrix_RotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new UnitMatrix_RotationEstimation(); }
  std::string getName() override { return "unit matrix"; }
  Type getType() override { return UNIT_MATRIX; }
};

#endif
