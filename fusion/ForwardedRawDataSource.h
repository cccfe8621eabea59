#ifndef VANTREL_FORWARDEDRAWDATASOURCE_H
#define VANTREL_FORWARDEDRAWDATASOURCE_H

#include "FusionConstants.h"
#include "IRawSource.h"

class Raw_Data;

// Raw samples that its owner feeds from recorded or received raw records. It has no lock:
// setData must not run while the fusion reads the source.
class ForwardedRawDataSource : public IRawSource {
 public:
  ForwardedRawDataSource();

  // Takes the record's fix, NMEA text, vectors and their flags, and integrates the angular rate
  // since the previous record into the delta matrix. Null changes nothing.
  void setData(const Raw_Data* record);

  void receiveAndLockData(ThreadInfo*, unsigned int) override {}
  void unLock() override {}
  bool getCompatibility() override { return true; }
  bool getAcc(irr::core::vector3d<double>& value) override;
  bool getGyro(irr::core::vector3d<double>& value) override;
  bool getMag(irr::core::vector3d<double>& value) override;
  bool getUnCalibratedMag(irr::core::vector3d<double>&) override { return false; }
  bool getGPS(GPS_Data& fix) override;
  bool getIntegratedMatrix(Matrix3x3& m) override;
  // The rotation since the last call, over the times of the records it spans; then starts afresh.
  bool getDeltaMatrix(Matrix3x3& delta, double& t0, double& t1) override;
  std::string getRawNMEA() override { return rawNMEA; }
  void setInterpolatedMatrix(ThreadInfo*, const Matrix3x3& m) override { integratedMatrix = m; }
  void setCalibrationBias(ThreadInfo*, double, double, double, double) override {}
  void setMagCalibration(ThreadInfo*, double, double, double) override {}
  void setCalibrationMatrix(ThreadInfo*, const Matrix3x3&) override {}
  // Gravity of a level device, whatever the records hold.
  bool receiveUnCorrectedAcc(ThreadInfo*, irr::core::vector3d<double>& acc) override;
  bool getConnectivity() override { return true; }
  std::string getName() override { return "ForwardedRawDataSource"; }

 private:
  irr::core::vector3d<double> acc{0, -fusion::GRAVITY, 0};
  bool accValid = true;
  irr::core::vector3d<double> gyro{0, 0, 0};
  bool gyroValid = true;
  irr::core::vector3d<double> mag{0, 0, 1.0};
  bool magValid = true;
  std::string rawNMEA;
  GPS_Data gps;
  bool hasGPS = true;
  Matrix3x3 integratedMatrix;
  Matrix3x3 deltaMatrix;
  double deltaT0;
  double deltaT1;
  double lastSampleTime;
};

#endif
