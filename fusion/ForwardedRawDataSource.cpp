/*
 * Keeps the newest record its owner hands to setData and integrates the angular rate into a delta
 * matrix; the getters copy out the stored values and return the matching flag. Times are taken
 * from getSecs on arrival, not from the record. Reading the delta matrix empties it, so two
 * readers would each get only part of the rotation.
 */
#include "ForwardedRawDataSource.h"

#include "Quaternion.h"
#include "FusionConstants.h"
#include "Raw_Data.h"
#include "timing.h"

using Vector = irr::core::vector3d<double>;

// The delta matrix starts empty at construction: its interval begins there.
ForwardedRawDataSource::ForwardedRawDataSource()
    : deltaT0(getSecs()), deltaT1(deltaT0), lastSampleTime(deltaT0) {}

void ForwardedRawDataSource::setData(const Raw_Data* record) {
  if (!record) return;
  gps = record->gps;
  rawNMEA = record->nmea;
  acc = record->acc;
  accValid = record->accAvail;
  gyro = record->gyr;
  gyroValid = record->gyrAvail;
  mag = record->mag;
  magValid = record->magAvail;
  hasGPS = record->gpsAvail;

  const double t = getSecs();
  const double dt = t - lastSampleTime;
  lastSampleTime = t;
  deltaT1 = t;
  const double rate = gyro.getLength();
  // No rotation means no axis to divide out; the times have already advanced, so the still span
  // counts.
  if (rate == 0) return;
  const Vector axis = gyro / rate;
  // The newest rate is applied to the whole interval: 0.5 rad/s over 0.02 s turns 0.01 rad.
  deltaMatrix = deltaMatrix * Quaternion().fromAngleAxis(axis.X, axis.Y, axis.Z, rate * dt).toMatrix();
}

bool ForwardedRawDataSource::getAcc(Vector& value) {
  value = acc;
  return accValid;
}

bool ForwardedRawDataSource::getGyro(Vector& value) {
  value = gyro;
  return gyroValid;
}

bool ForwardedRawDataSource::getMag(Vector& value) {
  value = mag;
  return magValid;
}

bool ForwardedRawDataSource::getGPS(GPS_Data& fix) {
  fix = gps;
  return hasGPS;
}

bool ForwardedRawDataSource::getIntegratedMatrix(Matrix3x3& m) {
  m = integratedMatrix;
  return gyroValid;
}

bool ForwardedRawDataSource::getDeltaMatrix(Matrix3x3& delta, double& t0, double& t1) {
  delta = deltaMatrix;
  t0 = deltaT0;
  t1 = deltaT1;
  deltaMatrix = Matrix3x3();
  // The next interval starts where this one ended, leaving no gap.
  deltaT0 = deltaT1;
  return gyroValid;
}

bool ForwardedRawDataSource::receiveUnCorrectedAcc(ThreadInfo*, Vector& value) {
  value = Vector(0, -fusion::GRAVITY, 0);
  return accValid;
}
