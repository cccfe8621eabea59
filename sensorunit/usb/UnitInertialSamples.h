#ifndef VANTREL_UNITINERTIALSAMPLES_H
#define VANTREL_UNITINERTIALSAMPLES_H

#include "RefusedInputReport.h"
#include "UnitSampleCheck.h"
#include "matrix.h"
#include "unitProcedures.h"

#include <vector3d.h>

#include <cstdint>
#include <mutex>

// The sensor unit's inertial and magnetic samples turned into what the fusion reads once per pass:
// time-weighted averages since its last read, in the sensors' frame turned by the installation's
// calibration matrix, and the rotation the gyroscope integrated since the last pass. Implausible
// samples are dropped. The owner's data lock guards everything but the calibration, which has its
// own lock because the fusion hands it over from outside a pass.
class UnitInertialSamples {
 public:
  using Vector = irr::core::vector3d<double>;

  explicit UnitInertialSamples(double now);

  void takeIMU(const unitproc::IMUSample& sample);
  void takeMag(const unitproc::MagSample& sample);

  // The calibration the fusion hands back: gyro bias (rad/s) and acceleration magnitude offset (m/s²),
  // magnetic offsets, the installation matrix.
  void setBias(double x, double y, double z, double accelerationOffset);
  void setMagOffset(double x, double y, double z);
  void setCalibrationMatrix(const Matrix3x3& m);

  // Ends a fusion pass: the integrated rotation takes the pass's delta, which starts over.
  void closePass(double now);
  // Averages since the last read; each read starts a new average.
  Vector takeAcc();
  Vector takeGyro();
  Vector takeMag();
  Vector takeUnCalibratedMag();
  Vector uncorrectedAcc() const { return accUnrotated; }
  const Matrix3x3& integrated() const { return integratedRotation; }
  void setIntegrated(const Matrix3x3& m) { integratedRotation = m; }
  void deltaSnapshot(Matrix3x3& delta, double& start, double& end) const;
  bool samplePeriod(double& seconds) const;

 private:
  void average(Vector& mean, const Vector& value, double accumulated, double dt) const;

  std::mutex calibrationMutex;
  Vector gyroBias{0, 0, 0};
  double accelerationOffset = 0.0;
  Vector magOffset{0, 0, 0};
  Matrix3x3 calibration;

  UnitSampleCheck accCheck;
  UnitSampleCheck rateCheck;
  UnitSampleCheck magCheck;
  RefusedInputReport implausible{"Sensor unit inertial samples"};

  Vector accRotated{0, -9.81, 0};
  Vector accUnrotated{0, -9.81, 0};
  Vector gyroRotated{0, 0, 0};
  double inertialTime = 0.0;
  uint32_t previousInertialUs = 0;
  bool firstInertial = true;
  bool periodValid = false;
  double period = 0.002;

  Vector magCalibrated{0, 0, 40};
  Vector magRaw{0, 0, 40};
  double magTime = 0.0;
  uint32_t previousMagUs = 0;

  Matrix3x3 delta;
  double deltaStart;
  Matrix3x3 snapshot;
  double snapshotStart;
  double snapshotEnd;
  Matrix3x3 integratedRotation;
};

#endif
