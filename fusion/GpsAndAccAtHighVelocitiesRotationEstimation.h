#ifndef VANTREL_GPSANDACCATHIGHVELOCITIESROTATIONESTIMATION_H
#define VANTREL_GPSANDACCATHIGHVELOCITIESROTATIONESTIMATION_H

#include "AInertialEstimation.h"
#include "FIFOBuffer.h"
#include "SampleList.h"

// For flight at speed: the absolute acceleration passed per GPS interval and the accelerometer
// readings averaged over the same intervals, both blurred over a width that follows the GPS rhythm
// (sigmaOverT mean intervals), fix the attitude together with the ground track. The result stands
// for the blurred time and is carried forward to the present with the gyro's delta rotations.
class GpsAndAccAtHighVelocitiesRotationEstimation : public AInertialEstimation {
 public:
  GpsAndAccAtHighVelocitiesRotationEstimation();

  Vector getAxisReliability() override;
  void setAverageAcc_abs(Vector* acc, double t0, double t1) override;
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setGPSFilterResult(GPSFilter::FilterResult result) override { gpsFilterResult = result; }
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
  GPSFilter::FilterResult gpsFilterResult = GPSFilter::REJECTED;
  double sigmaOverT = 3.0;
  double blurWidth = 1.0;
};

#endif
