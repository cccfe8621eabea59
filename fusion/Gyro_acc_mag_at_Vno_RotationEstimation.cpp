/*
 * Builds a reference attitude from low-pass filtered vectors. The setters store each input with
 * its validity. calculateRotationMatrix then takes the tilt from the acceleration, adds a bank
 * derived from the turn rate, and last turns the result to the magnetic heading.
 */
#include "Gyro_acc_mag_at_Vno_RotationEstimation.h"

#include "FusionConstants.h"
#include "fusionFunctions.h"
#include "mathUtils.h"

#include <cmath>

using Vector = irr::core::vector3d<double>;

namespace {

// A blurred acceleration this short (or shorter) gives no tilt worth taking.
constexpr double MIN_ACC_LENGTH = 0.2;

}  // namespace

void Gyro_acc_mag_at_Vno_RotationEstimation::setBluredAcc_rel(Vector* value, double) {
  accValid = value != nullptr;
  if (!value) return;
  accNorm = value->getLength();
  acc = normalizedUnlessZero(*value);
}

void Gyro_acc_mag_at_Vno_RotationEstimation::setBluredMag_rel(Vector* value, double) {
  magValid = value != nullptr;
  if (value) mag = normalizedUnlessZero(*value);
}

void Gyro_acc_mag_at_Vno_RotationEstimation::setBluredGyro_rel(Vector* value, double) {
  gyroValid = value != nullptr;
  if (value) gyro = *value;
}

bool Gyro_acc_mag_at_Vno_RotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  // In a balanced turn tan(bank) = yaw rate * speed / gravity: 0.1 rad/s at 50 m/s gives about 27
  // degrees, negated here.
  const double bank = gyroValid ? -std::atan2(gyro.Y * fallbackSpeed, fusion::GRAVITY) : 0.0;
  out = Acceleration2RotationMatrix(accValid ? acc : Vector(0, -1, 0)) * createRollMatrix(bank);
  if (magValid) out = createYawMatrix(RotationAndMag2Heading(out, mag) / DEGREES_PER_RADIAN) * out;
  // Missing magnetometer data does not fail the estimate, and out has been written even when this
  // is false.
  return accValid && accNorm > MIN_ACC_LENGTH && gyroValid;
}

void Gyro_acc_mag_at_Vno_RotationEstimation::setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel) {
  levels[1] = ISensor::WRONG;
  levels[2] = ISensor::WRONG;
  levels[3] = accValid ? ISensor::GOOD : ISensor::WRONG;
}
