/*
 * Hands out the high-speed estimators that blur over GPS intervals, through the common factory
 * interface; each call to create makes a new object that the caller has to delete.
 */
#ifndef VANTREL_GPSANDACCATHIGHVELOCITIESROTATIONESTIMATIONFACTORY_H
#define VANTREL_GPSANDACCATHIGHVELOCITIESROTATIONESTIMATIONFACTORY_H

#include "GpsAndAccAtHighVelocitiesRotationEstimation.h"
#include "IRotationEstimationFactory.h"

class GpsAndAccAtHighVelocitiesRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new GpsAndAccAtHighVelocitiesRotationEstimation(); }
  std::string getName() override { return "gps+acc at high velocities"; }
  Type getType() override { return GPS_AND_ACC_AT_HIGH_VELOCITIES; }
};

#endif
