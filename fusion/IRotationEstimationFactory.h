#ifndef VANTREL_IROTATIONESTIMATIONFACTORY_H
#define VANTREL_IROTATIONESTIMATIONFACTORY_H

#include <string>

class IRotationEstimation;

// Makes the estimators of one type; the type indexes the fusion's thirteen estimator slots.
class IRotationEstimationFactory {
 public:
  enum Type {
    ACC_AND_MAG_AT_0_VELOCITY = 0,
    GPS_AND_ACC_AT_HIGH_VELOCITIES = 1,
    GYRO_ACC_MAG_AT_VNO = 2,
    GPS_ACC_HIGH_VEL_NO_BLUR = 3,
    DELTA_ROTATION = 4,
    GPS_ACC_HIGH_VEL_LOW_SD = 5,
    GPS_ACC_DELTA = 6,
    FIXED_VELOCITY_DELTA_ROTATION = 7,
    DELTA_ROTATION_PARTICLE = 8,
    NO_DELTA_ROTATION = 9,
    UNIT_MATRIX = 10,
    SPEED_AND_GYRO_AND_ACC = 11,
    GROUNDSPEED_AND_GYRO_AND_ACC = 12
  };
  static constexpr int TYPE_COUNT = 13;

  // A new estimator in its initial state, owned by the caller.
  virtual IRotationEstimation* create() = 0;
  // The name the setup screen shows.
  virtual std::string getName() = 0;
  virtual Type getType() = 0;
  virtual ~IRotationEstimationFactory() = default;
};

#endif
