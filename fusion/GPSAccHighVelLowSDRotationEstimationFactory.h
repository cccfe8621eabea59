/*
 * Creates GPSAccHighVelLowSDRotationEstimation objects with new and keeps no pointer to them, so
 * deleting them is up to the caller; type and name are the same for each.
 */
#ifndef VANTREL_GPSACCHIGHVELLOWSDROTATIONESTIMATIONFACTORY_H
#define VANTREL_GPSACCHIGHVELLOWSDROTATIONESTIMATIONFACTORY_H

#include "GPSAccHighVelLowSDRotationEstimation.h"
#include "IRotationEstimationFactory.h"

class GPSAccHighVelLowSDRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new GPSAccHighVelLowSDRotationEstimation(); }
  std::string getName() override { return "gps+acc at high velocities (low standard deviation)"; }
  Type getType() override { return GPS_ACC_HIGH_VEL_LOW_SD; }
};

#endif
