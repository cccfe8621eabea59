/*
 * Creates GPSAccHighVelLowSD_RotationEstimation objects with new, keeping no pointer; its type and
 * name equal those of GPSAccHighVelLowSDRotationEstimationFactory, so neither tells the two
 * factories apart.
 */
#ifndef VANTREL_GPSACCHIGHVELLOWSD_ROTATIONESTIMATIONFACTORY_H
#define VANTREL_GPSACCHIGHVELLOWSD_ROTATIONESTIMATIONFACTORY_H

#include "GPSAccHighVelLowSD_RotationEstimation.h"
#include "IRotationEstimationFactory.h"

class GPSAccHighVelLowSD_RotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new GPSAccHighVelLowSD_RotationEstimation(); }
  std::string getName() override { return "gps+acc at high velocities (low standard deviation)"; }
  Type getType() override { return GPS_ACC_HIGH_VEL_LOW_SD; }
};

#endif
