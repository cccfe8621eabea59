/*
 * Describes the constant-speed gyro estimator by type and display name, and makes a new heap
 * instance on each create call; nothing here keeps the pointer, so the caller owns it.
 */
#ifndef VANTREL_FIXEDVELOCITYDELTAROTATIONESTIMATIONFACTORY_H
#define VANTREL_FIXEDVELOCITYDELTAROTATIONESTIMATIONFACTORY_H

#include "FixedVelocityDeltaRotationEstimation.h"
#include "IRotationEstimationFactory.h"

class FixedVelocityDeltaRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new FixedVelocityDeltaRotationEstimation(); }
  std::string getName() override { return "Fixed Velocity DeltaRotations: acc+gps+mag+gyro"; }
  Type getType() override { return FIXED_VELOCITY_DELTA_ROTATION; }
};

#endif
