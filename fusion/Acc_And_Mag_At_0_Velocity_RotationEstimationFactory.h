/*
 * Hands out a new Acc_And_Mag_At_0_Velocity_RotationEstimation per create call as a raw pointer;
 * its name and type equal those of AccAndMagAt0VelocityRotationEstimationFactory, so neither tells
 * the two apart.
 */
#ifndef VANTREL_ACC_AND_MAG_AT_0_VELOCITY_ROTATIONESTIMATIONFACTORY_H
#define VANTREL_ACC_AND_MAG_AT_0_VELOCITY_ROTATIONESTIMATIONFACTORY_H

#include "Acc_And_Mag_At_0_Velocity_RotationEstimation.h"
#include "IRotationEstimationFactory.h"

class Acc_And_Mag_At_0_Velocity_RotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new Acc_And_Mag_At_0_Velocity_RotationEstimation(); }
  std::string getName() override { return "acc+mag at v=0"; }
  Type getType() override { return ACC_AND_MAG_AT_0_VELOCITY; }
};

#endif
