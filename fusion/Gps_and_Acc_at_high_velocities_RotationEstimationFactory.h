/*
 * Makes a new estimator, owned by the caller, on each create; its name and type equal those of
 * GpsAndAccAtHighVelocitiesRotationEstimationFactory, so neither can be used to tell the two
 * apart.
 */
#ifndef VANTREL_GPS_AND_ACC_AT_HIGH_VELOCITIES_ROTATIONESTIMATIONFACTORY_H
#define VANTREL_GPS_AND_ACC_AT_HIGH_VELOCITIES_ROTATIONESTIMATIONFACTORY_H

#include "Gps_and_Acc_at_high_velocities_RotationEstimation.h"
#include "IRotationEstimationFactory.h"

class Gps_and_Acc_at_high_velocities_RotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new Gps_and_Acc_at_high_velocities_RotationEstimation(); }
  std::string getName() override { return "gps+acc at high velocities"; }
  Type getType() override { return GPS_AND_ACC_AT_HIGH_VELOCITIES; }
};

#endif
