/*
 * Keeps the newest sample of each sensor between a service that writes and a fusion that reads.
 * The sample setters take the mutex themselves, store the value and signal the reader. The getters
 * take no lock: they may be called only between receiveAndLockData and unLock, which hold the same
 * mutex across a whole set of reads. A later sample replaces an earlier one, read or not.
 */
#include "InternalRawDataSource.h"

#include "WakeSignal.h"
#include "timing.h"

using Vector = irr::core::vector3d<double>;

// deltaT1 copies deltaT0, which works because deltaT0 is declared first; the rotation interval is
// empty until setMatrices is called.
InternalRawDataSource::InternalRawDataSource(ThreadInfo*, int) : deltaT0(getSecs()), deltaT1(deltaT0) {}

void InternalRawDataSource::setAcc(const Vector& value) {
  std::lock_guard<std::mutex> lock(mutex);
  acc = value;
  accValid = true;
  tell();
}

void InternalRawDataSource::setGyro(const Vector& value) {
  std::lock_guard<std::mutex> lock(mutex);
  gyro = value;
  gyroValid = true;
  tell();
}

void InternalRawDataSource::setMag(const Vector& calibrated, const Vector& uncalibrated) {
  std::lock_guard<std::mutex> lock(mutex);
  mag = calibrated;
  uncalibratedMag = uncalibrated;
  magValid = true;
  tell();
}

void InternalRawDataSource::setPressure(double hectopascal) {
  std::lock_guard<std::mutex> lock(mutex);
  pressure = hectopascal;
  pressureValid = true;
  tell();
}

void InternalRawDataSource::setTemperature(double celsius) {
  std::lock_guard<std::mutex> lock(mutex);
  temperature = celsius;
  temperatureValid = true;
  tell();
}

void InternalRawDataSource::setGPS(const GPS_Data& fix) {
  std::lock_guard<std::mutex> lock(mutex);
  gps = fix;
  tell();
}

void InternalRawDataSource::setMatrices(const Matrix3x3& integrated, const Matrix3x3& delta, double t0, double t1) {
  std::lock_guard<std::mutex> lock(mutex);
  integratedMatrix = integrated;
  deltaMatrix = delta;
  deltaT0 = t0;
  deltaT1 = t1;
  tell();
}

void InternalRawDataSource::setDataSignal(WakeSignal* signal) {
  std::lock_guard<std::mutex> lock(mutex);
  dataSignal = signal;
}

void InternalRawDataSource::dropDataSignal(WakeSignal* signal) {
  std::lock_guard<std::mutex> lock(mutex);
  // Cleared only if it is still the registered one, so a late drop by an earlier reader does not
  // cut off its successor.
  if (dataSignal == signal) dataSignal = nullptr;
}

void InternalRawDataSource::tell() {
  if (dataSignal) dataSignal->signal();
}

// The mutex stays locked on return, so this thread must not call a setter before unLock.
void InternalRawDataSource::receiveAndLockData(ThreadInfo*, unsigned int) { mutex.lock(); }

void InternalRawDataSource::unLock() { mutex.unlock(); }

bool InternalRawDataSource::getAcc(Vector& value) {
  value = acc;
  return accValid;
}

bool InternalRawDataSource::getGyro(Vector& value) {
  value = gyro;
  return gyroValid;
}

bool InternalRawDataSource::getMag(Vector& value) {
  value = mag;
  return magValid;
}

bool InternalRawDataSource::getUnCalibratedMag(Vector& value) {
  value = uncalibratedMag;
  return magValid;
}

bool InternalRawDataSource::getGPS(GPS_Data& fix) {
  fix = gps;
  return true;
}

bool InternalRawDataSource::getIntegratedMatrix(Matrix3x3& m) {
  m = integratedMatrix;
  // The matrices have no flag of their own; the first gyro sample makes them count as valid.
  return gyroValid;
}

bool InternalRawDataSource::getDeltaMatrix(Matrix3x3& delta, double& t0, double& t1) {
  delta = deltaMatrix;
  t0 = deltaT0;
  t1 = deltaT1;
  return gyroValid;
}

bool InternalRawDataSource::getTemperature(double& celsius) {
  celsius = temperature;
  return temperatureValid;
}

bool InternalRawDataSource::getPressure(double& hectopascal) {
  hectopascal = pressure;
  return pressureValid;
}
