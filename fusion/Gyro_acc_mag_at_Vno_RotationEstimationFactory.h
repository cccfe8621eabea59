/*
 * Creates a new estimator on each create call and keeps no pointer to it, so deleting it falls to
 * the caller; also reports its name and type.
 */
#ifndef VANTREL_GYRO_ACC_MAG_AT_VNO_ROTATIONESTIMATIONFACTORY_H
#define VANTREL_GYRO_ACC_MAG_AT_VNO_ROTATIONESTIMATIONFACTORY_H

#include "Gyro_acc_mag_at_Vno_RotationEstimation.h"
#include "IRotationEstimationFactory.h"

class Gyro_acc_mag_at_Vno_RotationEstimationFactory : public IRotationEstimationFactory {
 public:
  IRotationEstimation* create() override { return new Gyro_acc_mag_at_Vno_RotationEstimation(); }
  std::string getName() override { return "gyro+acc+mag at Vno"; }
  Type getType() override { return GYRO_ACC_MAG_AT_VNO; }
};

#endif
