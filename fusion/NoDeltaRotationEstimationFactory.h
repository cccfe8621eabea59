/*
 * Makes NoDeltaRotationEstimation objects for code that knows only the factory interface; create
 * returns a new one per call and keeps no pointer to it.
 */
#ifndef VANTREL_NODELTAROTATIONESTIMATIONFACTORY_H
#define VANTREL_NODELTAROTATIONESTIMATIONFACTORY_H

#include "NoDeltaRotationEstimation.h"
#include "IRotationEstimationFactory.h"

class NoDeltaRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new NoDeltaRotationEstimation(); }
  std::string getName() override { return "No DeltaRotations"; }
  Type getType() override { return NO_DELTA_ROTATION; }
};

#endif
