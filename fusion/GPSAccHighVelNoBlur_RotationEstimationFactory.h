/*
 * Makes a new estimator, owned by the caller, on each create; its name and type equal those of
 * GPSAccHighVelNoBlurRotationEstimationFactory, so neither tells the two apart.
 */
#ifndef VANTREL_GPSACCHIGHVELNOBLUR_ROTATIONESTIMATIONFACTORY_H
#define VANTREL_GPSACCHIGHVELNOBLUR_ROTATIONESTIMATIONFACTORY_H

#include "GPSAccHighVelNoBlur_RotationEstimation.h"
#include "IRotationEstimationFactory.h"

class GPSAccHighVelNoBlur_RotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new GPSAccHighVelNoBlur_RotationEstimation(); }
  std::string getName() override { return "unblured gps+acc at high velocities"; }
  Type getType() override { return GPS_ACC_HIGH_VEL_NO_BLUR; }
};

#endif
