#ifndef VANTREL_IROTATIONESTIMATION_H
#define VANTREL_IROTATIONESTIMATION_H

#include "GPSFilter.h"
#include "ISensor.h"
#include "matrix.h"

#include <vector3d.h>

#include <iosfwd>

// A reference-attitude estimator. Every fusion iteration feeds every estimator the same
// measurements; the selected ones then compute a reference rotation. A null pointer handed to a
// setter means the value is not available in this iteration: the estimator clears the matching
// validity flag and keeps the old value. Vectors are in the device frame (x pitch, y yaw, z roll
// axis), headings and tracks in degrees, speeds in m/s, times in seconds of the fusion clock.
class IRotationEstimation {
 public:
  // How far the estimate can be relied on about each axis (x pitch, y heading, z roll), 0 to 1.
  virtual irr::core::vector3d<double> getAxisReliability() { return irr::core::vector3d<double>(0, 0, 0); }
  // Receives the estimator's diagnostic lines; null for none.
  virtual void setDebugStream(std::stringstream* stream) {}
  // The gyro-integrated rotation of this iteration and the interval it covers.
  virtual void setDeltaRotation(Matrix3x3* delta, double startTime, double endTime) {}
  // Earth-frame acceleration averaged over the latest GPS interval [t0, t1].
  virtual void setAverageAcc_abs(irr::core::vector3d<double>* acc, double t0, double t1) {}
  // Earth-frame velocity averaged over the latest GPS interval; t0 is the older bound.
  virtual void setAverageVel_abs(irr::core::vector3d<double>* vel, double t0, double t1) {}
  // Ground speed averaged over the latest GPS interval; t0 is the newer bound.
  virtual void setAverageGroundspeed(double* speed, double t0, double t1) {}
  virtual void setTrueAirspeed(double* tas, double time) {}
  virtual void setAcc_rel(irr::core::vector3d<double>* acc, double time) {}
  virtual void setMag_rel(irr::core::vector3d<double>* mag, double time) {}
  virtual void setGyro_rel(irr::core::vector3d<double>* gyro, double time) {}
  // Low-pass filtered vectors and the time each stands for.
  virtual void setBluredAcc_rel(irr::core::vector3d<double>* acc, double time) {}
  virtual void setBluredMag_rel(irr::core::vector3d<double>* mag, double time) {}
  virtual void setBluredGyro_rel(irr::core::vector3d<double>* gyro, double time) {}
  // The speed to assume while none is measured.
  virtual void setFallbackSpeed(double speed) {}
  // Ground track of the latest GPS interval; t0 is the newer bound.
  virtual void setAverageGroundtrack(double* track, double t0, double t1) {}
  virtual void setGPSFilterResult(GPSFilter::FilterResult result) {}
  virtual void setGPSFilterRating(GPSFilter::QualityRating rating) {}
  virtual void setGPSSigmaOverT(double value) {}
  virtual void setIterationTime(double now) {}
  // True when `out` is a usable reference rotation.
  virtual bool calculateRotationMatrix(Matrix3x3& out) = 0;
  // Once per iteration after all inputs are set, before any calculateRotationMatrix.
  virtual void calculateMultiPassConstants() {}
  // Writes the estimator's verdict on attitude (1), heading (2) and acceleration (3) into the
  // levels indexed by record type, never the GPS level (0), which is passed as gpsLevel.
  virtual void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) = 0;
  virtual bool usableForGyroCalibration() { return false; }
  virtual void setCustomData(void* data) {}
  // Whether the fusion recommends the ground track as heading, and the magnetic variation in degrees.
  virtual void setHeadingRecommendation(bool recommendHeading, double magneticVariation) {}
  virtual ~IRotationEstimation() = default;
};

#endif
