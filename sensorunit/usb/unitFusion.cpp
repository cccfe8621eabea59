/*
 * Builds the fusion that this program runs for the second-generation unit: the registry fills a
 * table with a slot for each estimator type, the settings take fixed tuning values, and both go
 * with the link into a new InternalSensorFusion that the caller owns.
 */
#include "unitFusion.h"

#include "InternalSensorFusion.h"
#include "RotationEstimationRegistry.h"
#include "ThreadInfo.h"

std::unique_ptr<InternalSensorFusion> createUnitFusion(IRawSource* link, bool forceGroundtrack,
                                                       const std::string& calibrationFile) {
  IRotationEstimation* estimators[IRotationEstimationFactory::TYPE_COUNT] = {};
  RotationEstimationRegistry().createAll(estimators);
  FusionSettings settings;
  settings.calibrationFile = calibrationFile;
  settings.timeout = 2000;
  settings.receiveBufferSize = 512;
  settings.slerpPerSecond = 0.7;
  settings.rollContribution = 0.25;
  settings.fallbackSpeed = 102.8888888;
  settings.accSigma = 0.33;
  settings.magSigma = 0.33;
  settings.angularSigma = 1.5;
  settings.useGPSFilter = true;
  settings.maxAcc = 1.0;
  settings.gpsK = 1.0;
  settings.referenceMode = 0;
  settings.estimatorType = IRotationEstimationFactory::SPEED_AND_GYRO_AND_ACC;
  settings.autoCalibFactor = 0.4;
  settings.restAccThreshhold = 1.0;
  settings.restGyrThreshhold = 2.5;
  settings.autoCalibRecoveryTime = 36000.0;
  settings.useAHRS = true;
  // Besides the calibration file this is the one setting the caller decides; the others are the
  // same on every call.
  settings.recommendHeading = forceGroundtrack;
  return std::make_unique<InternalSensorFusion>(link, ThreadInfo::forMainThread(), estimators, settings, nullptr);
}
