/*
 * Creates the unblurred high-speed estimator for code that knows only the factory interface; the
 * factory keeps no pointer, so the caller has to delete each result.
 */
#ifndef VANTREL_GPSACCHIGHVELNOBLURROTATIONESTIMATIONFACTORY_H
#define VANTREL_GPSACCHIGHVELNOBLURROTATIONESTIMATIONFACTORY_H

#include "GPSAccHighVelNoBlurRotationEstimation.h"
#include "IRotationEstimationFactory.h"

class GPSAccHighVelNoBlurRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new GPSAccHighVelNoBlurRotationEstimation(); }
  std::string getName() override { return "unblured gps+acc at high velocities"; }
  Type getType() override { return GPS_ACC_HIGH_VEL_NO_BLUR; }
};

#endif
