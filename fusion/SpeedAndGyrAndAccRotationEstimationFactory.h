/*
 * Lets one estimator class serve two entries of the registry: the flag given at construction
 * decides the variant created as well as the name and type reported, so the three stay consistent.
 */
#ifndef VANTREL_SPEEDANDGYRANDACCROTATIONESTIMATIONFACTORY_H
#define VANTREL_SPEEDANDGYRANDACCROTATIONESTIMATIONFACTORY_H

#include "IRotationEstimationFactory.h"
#include "SpeedAndGyrAndAccRotationEstimation.h"

// Makes the airspeed variant (type 11) or the ground-speed variant (type 12).
class SpeedAndGyrAndAccRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  explicit SpeedAndGyrAndAccRotationEstimationFactory(bool airspeedVariant) : airspeedVariant(airspeedVariant) {}
  // The caller owns the new estimator.
  IRotationEstimation* create() override { return new SpeedAndGyrAndAccRotationEstimation(airspeedVariant); }
  std::string getName() override { return airspeedVariant ? "SpeedAndGyroAndAcc" : "GroundspeedAndGyroAndAcc"; }
  // The registry files the estimator under this value, so the two variants must report different
  // types.
  Type getType() override { return airspeedVariant ? SPEED_AND_GYRO_AND_ACC : GROUNDSPEED_AND_GYRO_AND_ACC; }

 private:
  bool airspeedVariant;
};

#endif
