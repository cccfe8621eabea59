/*
 * Creates GPSAccDelta_RotationEstimation objects with new, keeping no pointer; its type and name
 * equal those of GPSAccDeltaRotationEstimationFactory, so neither tells the two apart.
 */
#ifndef VANTREL_GPSACCDELTA_ROTATIONESTIMATIONFACTORY_H
#define VANTREL_GPSACCDELTA_ROTATIONESTIMATIONFACTORY_H

#include "GPSAccDelta_RotationEstimation.h"
#include "IRotationEstimationFactory.h"

class GPSAccDelta_RotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new GPSAccDelta_RotationEstimation(); }
  std::string getName() override { return "gps+acc DeltaRotations"; }
  Type getType() override { return GPS_ACC_DELTA; }
};

#endif
