#ifndef VANTREL_INTERNALRAWDATASOURCE_H
#define VANTREL_INTERNALRAWDATASOURCE_H

#include "IRawSource.h"

#include <mutex>

// The device's own inertial, magnetic, pressure and GNSS sensors. The platform's sensor service
// writes each new sample with the setters below; the fusion holds the lock from receiveAndLockData
// to unLock, so it reads one consistent set. Without such a service (as on the desktop) the source
// reports no inertial, pressure or temperature sample and offers the empty fix.
class InternalRawDataSource : public IRawSource {
 public:
  // Both arguments are not used: the fusion passes its thread and twice its time-out.
  InternalRawDataSource(ThreadInfo* thread, int timeoutMs);

  void setAcc(const irr::core::vector3d<double>& value);
  void setGyro(const irr::core::vector3d<double>& value);
  void setMag(const irr::core::vector3d<double>& calibrated, const irr::core::vector3d<double>& uncalibrated);
  void setPressure(double hectopascal);
  void setTemperature(double celsius);
  void setGPS(const GPS_Data& fix);
  // The attitude the platform integrates and its rotation between the times t0 and t1 (getSecs).
  void setMatrices(const Matrix3x3& integrated, const Matrix3x3& delta, double t0, double t1);

  void receiveAndLockData(ThreadInfo* thread, unsigned int nowMs) override;
  void unLock() override;
  bool getCompatibility() override { return true; }
  bool getAcc(irr::core::vector3d<double>& value) override;
  bool getGyro(irr::core::vector3d<double>& value) override;
  bool getMag(irr::core::vector3d<double>& value) override;
  bool getUnCalibratedMag(irr::core::vector3d<double>& value) override;
  bool getGPS(GPS_Data& fix) override;
  bool getIntegratedMatrix(Matrix3x3& m) override;
  bool getTemperature(double& celsius) override;
  bool getPressure(double& hectopascal) override;
  bool shallCalibrateMagnetometer() const override { return false; }
  // Nothing is reset: the platform keeps its own accumulation.
  bool getDeltaMatrix(Matrix3x3& delta, double& t0, double& t1) override;
  std::string getRawNMEA() override { return std::string(); }
  void setInterpolatedMatrix(ThreadInfo*, const Matrix3x3&) override {}
  void setCalibrationBias(ThreadInfo*, double, double, double, double) override {}
  void setMagCalibration(ThreadInfo*, double, double, double) override {}
  void setCalibrationMatrix(ThreadInfo*, const Matrix3x3&) override {}
  bool receiveUnCorrectedAcc(ThreadInfo*, irr::core::vector3d<double>&) override { return false; }
  bool getConnectivity() override { return true; }
  std::string getName() override { return "Internal Sensors"; }
  void setDataSignal(WakeSignal* signal) override;
  void dropDataSignal(WakeSignal* signal) override;

 private:
  // The caller holds the lock.
  void tell();

  WakeSignal* dataSignal = nullptr;
  std::mutex mutex;
  irr::core::vector3d<double> acc{0, 0, 0};
  bool accValid = false;
  irr::core::vector3d<double> gyro{0, 0, 0};
  bool gyroValid = false;
  irr::core::vector3d<double> mag{0, 0, 0};
  bool magValid = false;
  double pressure = 0;
  bool pressureValid = false;
  double temperature = 0;
  bool temperatureValid = false;
  irr::core::vector3d<double> uncalibratedMag{0, 0, 0};
  GPS_Data gps;
  Matrix3x3 integratedMatrix;
  Matrix3x3 deltaMatrix;
  double deltaT0;
  double deltaT1;
};

#endif
