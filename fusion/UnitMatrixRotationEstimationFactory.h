/*
 * Connects the constant identity estimator to the registry, which files it under the type given
 * here.
 */
#ifndef VANTREL_UNITMATRIXROTATIONESTIMATIONFACTORY_H
#define VANTREL_UNITMATRIXROTATIONESTIMATIONFACTORY_H

#include "IRotationEstimationFactory.h"
#include "UnitMatrixRotationEstimation.h"

class UnitMatrixRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  /* The caller owns the new estimator. */
  IRotationEstimation* create() override { return new UnitMatrixRotationEstimation(); }
  std::string getName() override { return "unit matrix"; }
  Type getType() override { return UNIT_MATRIX; }
};

#endif
