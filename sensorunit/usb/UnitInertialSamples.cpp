/*
 * Scales each raw sample, checks it, turns it by the calibration matrix and folds it into averages
 * weighted by the time since the sample before. The gyroscope's rate also multiplies into delta,
 * which closePass moves into the integrated rotation and the snapshot. Reading an average zeroes
 * its accumulated time but keeps its value, so a read with no new sample repeats the last one.
 */
#include "UnitInertialSamples.h"

#include "Quaternion.h"
#include "diagnostics.h"

#include <cmath>

namespace {

// 6 g over the converter's 32768 counts.
constexpr double kAccPerCount = 0.0017956512451171875;
constexpr double kGyroCountsPerDegree = 65.536;
constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kMagPerCount = 0.00625;
// A raw reading of 128000 is zero field: 128000 * 0.00625 - 800.
constexpr double kMagZero = 800.0;

}  // namespace

UnitInertialSamples::UnitInertialSamples(double now)
    : accCheck(3, -240.0, 240.0, 24000.0),
      rateCheck(3, -2000.0, 2000.0, 200000.0),
      magCheck(3, -800.0, 800.0, 800000.0),
      deltaStart(now),
      snapshotStart(now),
      snapshotEnd(now) {}

// A mean of 2 over 4 ms and a value of 5 for 2 ms give 3; with no time at all the value stands
// alone, which avoids a division by zero.
void UnitInertialSamples::average(Vector& mean, const Vector& value, double accumulated, double dt) const {
  if (accumulated + dt <= 0.0) {
    mean = value;
    return;
  }
  mean = (mean * accumulated + value * dt) / (accumulated + dt);
}

void UnitInertialSamples::takeIMU(const unitproc::IMUSample& sample) {
  Vector a(-sample.accX * kAccPerCount, -sample.accY * kAccPerCount, sample.accZ * kAccPerCount);
  const Vector degrees(-sample.gyroX / kGyroCountsPerDegree, -sample.gyroY / kGyroCountsPerDegree,
                       sample.gyroZ / kGyroCountsPerDegree);
  Vector body;
  Matrix3x3 c;
  {
    std::lock_guard<std::mutex> lock(calibrationMutex);
    const double length = a.getLength();
    // Lengthens the vector along its own direction, 9.7 to 9.8 for an offset of 0.1; a near-zero
    // vector has no usable direction.
    if (length > 0.0001) a += a * (accelerationOffset / length);
    body = calibration * (degrees / kDegreesPerRadian + gyroBias);
    c = calibration;
  }
  const double accValues[3] = {a.X, a.Y, a.Z};
  const double rateValues[3] = {degrees.X, degrees.Y, degrees.Z};
  // Both checks run whatever the other says, since each keeps its own time base and count of
  // rejections.
  const bool accOk = accCheck.accept(accValues, sample.timeUs);
  const bool rateOk = rateCheck.accept(rateValues, sample.timeUs);
  if (!accOk || !rateOk) {
    implausible.refuse("a sample whose %s fails the sanity check", accOk ? "rotation rate" : "acceleration");
    return;
  }
  // Unsigned subtraction survives the stamp's wrap: from 4294967000 to 704 is 1000 µs. Refused
  // samples leave the previous stamp alone, so the next good one covers their time too.
  const double dt = static_cast<uint32_t>(sample.timeUs - previousInertialUs) / 1000000.0;
  previousInertialUs = sample.timeUs;
  if (firstInertial) {
    // The first sample has no predecessor to measure a period or a rotation from.
    firstInertial = false;
    accUnrotated = a;
    accRotated = c * a;
    gyroRotated = body;
    return;
  }
  period = dt;
  periodValid = true;
  average(accUnrotated, a, inertialTime, dt);
  average(accRotated, c * a, inertialTime, dt);
  average(gyroRotated, body, inertialTime, dt);
  inertialTime += dt;
  const double rate = body.getLength();
  // Without rotation there is no axis, and the division below would be by zero.
  if (rate <= 0.000001) return;
  Quaternion turn;
  turn.fromAngleAxis(body.X / rate, body.Y / rate, body.Z / rate, rate * dt);
  delta = delta * turn.toMatrix();
}

void UnitInertialSamples::takeMag(const unitproc::MagSample& sample) {
  const Vector m(-(sample.rawX * kMagPerCount - kMagZero), sample.rawY * kMagPerCount - kMagZero,
                 sample.rawZ * kMagPerCount - kMagZero);
  const double values[3] = {m.X, m.Y, m.Z};
  if (!magCheck.accept(values, sample.timeUs)) return;
  Vector calibrated;
  {
    std::lock_guard<std::mutex> lock(calibrationMutex);
    calibrated = calibration * (m + magOffset);
  }
  const double dt = static_cast<uint32_t>(sample.timeUs - previousMagUs) / 1000000.0;
  previousMagUs = sample.timeUs;
  average(magCalibrated, calibrated, magTime, dt);
  average(magRaw, m, magTime, dt);
  magTime += dt;
}

void UnitInertialSamples::setBias(double x, double y, double z, double offset) {
  std::lock_guard<std::mutex> lock(calibrationMutex);
  gyroBias.set(x, y, z);
  accelerationOffset = offset;
}

void UnitInertialSamples::setMagOffset(double x, double y, double z) {
  std::lock_guard<std::mutex> lock(calibrationMutex);
  magOffset.set(x, y, z);
}

void UnitInertialSamples::setCalibrationMatrix(const Matrix3x3& m) {
  std::lock_guard<std::mutex> lock(calibrationMutex);
  calibration = m;
}

// The pass's delta multiplies on the right, as the single turns did in takeIMU, which keeps them
// in order of time. The next delta starts at the moment this one ends, so successive snapshots
// leave no gap.
void UnitInertialSamples::closePass(double now) {
  integratedRotation = integratedRotation * delta;
  snapshot = delta;
  snapshotStart = deltaStart;
  snapshotEnd = now;
  delta = Matrix3x3();
  deltaStart = now;
}

// Acceleration and rate share one accumulated time, so this read restarts both averages; read both
// before the next takeIMU.
UnitInertialSamples::Vector UnitInertialSamples::takeAcc() {
  inertialTime = 0.0;
  return accRotated;
}

UnitInertialSamples::Vector UnitInertialSamples::takeGyro() {
  inertialTime = 0.0;
  return gyroRotated;
}

UnitInertialSamples::Vector UnitInertialSamples::takeMag() {
  magTime = 0.0;
  return magCalibrated;
}

UnitInertialSamples::Vector UnitInertialSamples::takeUnCalibratedMag() {
  magTime = 0.0;
  return magRaw;
}

void UnitInertialSamples::deltaSnapshot(Matrix3x3& m, double& start, double& end) const {
  m = snapshot;
  start = snapshotStart;
  end = snapshotEnd;
}

bool UnitInertialSamples::samplePeriod(double& seconds) const {
  seconds = period;
  return periodValid;
}
