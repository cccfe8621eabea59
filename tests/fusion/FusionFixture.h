#ifndef VANTREL_TEST_FUSIONFIXTURE_H
#define VANTREL_TEST_FUSIONFIXTURE_H

// A fusion thread's working set run pass by pass on the test's own thread, over a scripted source,
// with the clock driven by hand.

#include "DiagnosticsCapture.h"
#include "FusionExchange.h"
#include "FusionWorker.h"
#include "IRotationEstimation.h"
#include "ManualClock.h"
#include "RotationEstimationRegistry.h"
#include "ScriptedRawSource.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>

// A good fix of a receiver at a position, its speed in knots and track in degrees.
inline GPS_Data goodFix(uint32_t timeStamp, double latitude = 47.0, double longitude = 8.0, double speedKt = 0,
                        double track = 0, double altitude = 500) {
  GPS_Data fix;
  fix.timeStamp = timeStamp;
  fix.utcHour = 12, fix.utcMinute = 0, fix.utcSecond = 0, fix.utcMillisecond = 0;
  fix.latitude = latitude;
  fix.longitude = longitude;
  fix.altitude = altitude;
  fix.fixQuality = 1;
  fix.satelliteCount = 8;
  fix.fixType = 3;
  fix.pdop = 1.5, fix.hdop = 1.0, fix.vdop = 1.2;
  fix.pvtStatus = 1;
  fix.groundSpeed = speedKt;
  fix.groundTrack = track;
  fix.timeAvailable = fix.positionAvailable = fix.altitudeAvailable = fix.dopAvailable = 1;
  fix.speedAvailable = fix.groundTrackAvailable = 1;
  return fix;
}

class FusionPassTest : public TempDirTest {
 protected:
  FusionPassTest() : clock(100.0) { settings.calibrationFile = tmp.file("calibration.ini"); }

  // All thirteen estimators unless told otherwise; the source given to the fusion is the test's.
  void start(bool withEstimators = true) {
    IRotationEstimation* estimators[IRotationEstimationFactory::TYPE_COUNT] = {};
    if (withEstimators) RotationEstimationRegistry().createAll(estimators);
    exchange = std::make_shared<FusionExchange>(settings, estimators, &source);
    worker.reset(new FusionWorker(exchange));
  }
  // Runs passes `step` seconds apart; the last return value of pass().
  bool run(int passes, double step = 0.01) {
    bool going = true;
    for (int i = 0; i < passes; ++i) {
      going = worker->pass();
      clock.advanceSecs(step);
    }
    return going;
  }
  FusionData published() {
    std::lock_guard<std::mutex> lock(exchange->dataLock);
    return exchange->published;
  }
  ISensor::WarningLevel level(ISensorData::Type type) {
    std::lock_guard<std::mutex> lock(exchange->dataLock);
    return exchange->warningsPublished[type];
  }
  std::string message() {
    std::string text;
    int duration = 0;
    bool warning = false;
    exchange->takeMessage(text, duration, warning);
    return text;
  }

  DiagnosticsCapture diagnostics;
  ManualClock clock;
  ScriptedRawSource source;
  FusionSettings settings;
  std::shared_ptr<FusionExchange> exchange;
  std::unique_ptr<FusionWorker> worker;
};

#endif
