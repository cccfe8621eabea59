/*
 * Creates the estimator that assumes an unaccelerated aircraft and reports its name and type; each
 * create call allocates a new object, which the caller has to delete.
 */
#ifndef VANTREL_ACCANDMAGAT0VELOCITYROTATIONESTIMATIONFACTORY_H
#define VANTREL_ACCANDMAGAT0VELOCITYROTATIONESTIMATIONFACTORY_H

#include "AccAndMagAt0VelocityRotationEstimation.h"
#include "IRotationEstimationFactory.h"

class AccAndMagAt0VelocityRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new AccAndMagAt0VelocityRotationEstimation(); }
  std::string getName() override { return "acc+mag at v=0"; }
  Type getType() override { return ACC_AND_MAG_AT_0_VELOCITY; }
};

#endif
