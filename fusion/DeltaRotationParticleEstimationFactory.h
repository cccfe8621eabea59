/*
 * Supplies particle estimations through the common factory interface, together with their display
 * name and type.
 */
#ifndef VANTREL_DELTAROTATIONPARTICLEESTIMATIONFACTORY_H
#define VANTREL_DELTAROTATIONPARTICLEESTIMATIONFACTORY_H

#include "DeltaRotationParticleEstimation.h"
#include "IRotationEstimationFactory.h"

class DeltaRotationParticleEstimationFactory : public IRotationEstimationFactory {
 public:
  /* Each call allocates a new object, and nothing here keeps or deletes it. */
  IRotationEstimation* create() override { return new DeltaRotationParticleEstimation(); }
  std::string getName() override { return "Particle DeltaRotations: acc+gps+mag+gyro"; }
  Type getType() override { return DELTA_ROTATION_PARTICLE; }
};

#endif
