#ifndef VANTREL_GPS_AND_ACC_AT_HIGH_VELOCITIES_ROTATIONESTIMATION_H
#define VANTREL_GPS_AND_ACC_AT_HIGH_VELOCITIES_ROTATIONESTIMATION_H

#include "AInertialEstimation.h"
#include "FIFOBuffer.h"
#include "SampleList.h"

// For flight at speed: the absolute acceleration passed per GPS interval and the accelerometer
// readings averaged over the same intervals, both blurred over a width that follows the GPS rhythm
// (sigmaOverT mean intervals), fix the attitude together with the ground track. The result stands
// for the blurred time and is carried forward to the present with the gyro's delta rotations.
class Gps_and_Acc_at_high_velocities_RotationEstimation : public AInertialEstimation {
 public:
  Gps_and_Acc_at_high_velocities_RotationEstimation();

  Vector getAxisReliability() override;
  void setAverageAcc_abs(Vector* acc, double t0, double t1) override;
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setGPSFilterResult(GPS_Filter::FilterResult result) override { gpsFilterResult = result; }
  void setGPSSigmaOverT(double value) override;
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;

  // The blur width of the two lists (seconds).
  double getBlurWidth() const { return blurWidth; }
  int getListCapacity() const { return absAcc.getCapacity(); }

 private:
  // The mean interval of the last four GPS intervals (seconds).
  double trackGPSRhythm(double mid);

  SampleList<Vector> absAcc;
  SampleList<Vector> relAcc;
  FIFOBuffer<double> gpsTimes{4, 0.0};
  bool gpsTimesFilled = false;
  double groundtrack = 0;
  GPS_Filter::FilterResult gpsFilterResult = GPS_Filter::REJECTED;
  double sigmaOverT = 3.0;
  double blurWidth = 1.0;
};

#endif
