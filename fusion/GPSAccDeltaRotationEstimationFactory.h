/*
 * Creates GPSAccDeltaRotationEstimation objects with new and keeps no pointer to them, so deleting
 * them is up to the caller; type and name are fixed.
 */
#ifndef VANTREL_GPSACCDELTAROTATIONESTIMATIONFACTORY_H
#define VANTREL_GPSACCDELTAROTATIONESTIMATIONFACTORY_H

#include "GPSAccDeltaRotationEstimation.h"
#include "IRotationEstimationFactory.h"

class GPSAccDeltaRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new GPSAccDeltaRotationEstimation(); }
  std::string getName() override { return "gps+acc DeltaRotations"; }
  Type getType() override { return GPS_ACC_DELTA; }
};

#endif
