#ifndef VANTREL_FUSIONSETTINGS_H
#define VANTREL_FUSIONSETTINGS_H

#include "IRotationEstimationFactory.h"

#include <string>

// How one fusion is set up: its calibration file and the tuning values of its sensor's settings.
// The reference mode: 0 automatic, 1 the gyro fused with the chosen estimator, 2 the chosen
// estimator alone, 3 particle search, 4 DeltaRotations only, 5 airspeed particles.
struct FusionSettings {
  std::string calibrationFile;
  int timeout = 2000;  // ms: the sources' time-out and the GPS currency test
  int receiveBufferSize = 512;
  double slerpPerSecond = 0.7;
  double rollContribution = 0.25;
  double fallbackSpeed = 61.73333328;  // m/s
  double accSigma = 0.33;              // s
  double magSigma = 0.33;
  double angularSigma = 1.5;
  bool useGPSFilter = true;
  double maxAcc = 1.0;  // g
  double gpsK = 1.0;
  int referenceMode = 0;
  IRotationEstimationFactory::Type estimatorType = IRotationEstimationFactory::ACC_AND_MAG_AT_0_VELOCITY;
  double autoCalibFactor = 0.4;
  double restAccThreshhold = 0.1;
  double restGyrThreshhold = 0.24;
  double autoCalibRecoveryTime = 36000;  // s
  // False for the GPS-only set-ups: attitude and heading then follow the GPS track.
  bool useAHRS = true;
  // Take the heading reference from the ground track from the start.
  bool recommendHeading = false;
};

#endif
