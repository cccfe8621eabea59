/*
 * Creates the coordinated-turn estimator for code that knows only the factory interface; the
 * factory keeps no pointer, so the caller owns each result.
 */
#ifndef VANTREL_GYROACCMAGATVNOROTATIONESTIMATIONFACTORY_H
#define VANTREL_GYROACCMAGATVNOROTATIONESTIMATIONFACTORY_H

#include "GyroAccMagAtVnoRotationEstimation.h"
#include "IRotationEstimationFactory.h"

class GyroAccMagAtVnoRotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new GyroAccMagAtVnoRotationEstimation(); }
  std::string getName() override { return "gyro+acc+mag at Vno"; }
  Type getType() override { return GYRO_ACC_MAG_AT_VNO; }
};

#endif
