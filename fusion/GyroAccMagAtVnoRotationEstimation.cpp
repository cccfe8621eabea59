/*
 * Builds an attitude from the latest blurred sensor values, each of which a null pointer marks as
 * invalid until the next real one. Without acceleration or gyro data an attitude is still written,
 * but calculateRotationMatrix returns false.
 */
#include "GyroAccMagAtVnoRotationEstimation.h"

#include "FusionConstants.h"
#include "fusionFunctions.h"
#include "mathUtils.h"

#include <cmath>

using Vector = irr::core::vector3d<double>;

namespace {

// A blurred acceleration this short (or shorter) gives no tilt worth taking.
constexpr double MIN_ACC_LENGTH = 0.2;

}  // namespace

void GyroAccMagAtVnoRotationEstimation::setBluredAcc_rel(Vector* value, double) {
  accValid = value != nullptr;
  if (!value) return;
  accNorm = value->getLength();
  acc = normalizedUnlessZero(*value);
}

void GyroAccMagAtVnoRotationEstimation::setBluredMag_rel(Vector* value, double) {
  magValid = value != nullptr;
  if (value) mag = normalizedUnlessZero(*value);
}

void GyroAccMagAtVnoRotationEstimation::setBluredGyro_rel(Vector* value, double) {
  gyroValid = value != nullptr;
  if (value) gyro = *value;
}

bool GyroAccMagAtVnoRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  // At 0.1 rad/s and 61.7 m/s, with gravity 9.81, this gives about -0.56 rad, a bank of 32
  // degrees.
  const double bank = gyroValid ? -std::atan2(gyro.Y * fallbackSpeed, fusion::GRAVITY) : 0.0;
  out = Acceleration2RotationMatrix(accValid ? acc : Vector(0, -1, 0)) * createRollMatrix(bank);
  // The heading needs the finished tilt and bank, so this step comes last; without a magnetometer
  // it is skipped and the result can still be valid.
  if (magValid) out = createYawMatrix(RotationAndMag2Heading(out, mag) / DEGREES_PER_RADIAN) * out;
  return accValid && accNorm > MIN_ACC_LENGTH && gyroValid;
}

void GyroAccMagAtVnoRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel) {
  levels[1] = ISensor::WRONG;
  levels[2] = ISensor::WRONG;
  levels[3] = accValid ? ISensor::GOOD : ISensor::WRONG;
}
