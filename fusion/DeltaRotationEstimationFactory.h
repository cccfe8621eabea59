/*
 * Hands out a new DeltaRotationEstimation per create call as a raw pointer that the caller has to
 * delete, and reports a fixed name and type.
 */
#ifndef VANTREL_DELTAROTATIONESTIMATIONFACTORY_H
#define VANTREL_DELTAROTATIONESTIMATIONFACTORY_H

#include "DeltaRotationEstimation.h"
#include "IRotationEstimationFactory.h"

class DeltaRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new DeltaRotationEstimation(); }
  std::string getName() override { return "DeltaRotations: acc+gps+mag+gyro"; }
  Type getType() override { return DELTA_ROTATION; }
};

#endif
