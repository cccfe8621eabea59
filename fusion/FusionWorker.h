#ifndef VANTREL_FUSIONWORKER_H
#define VANTREL_FUSIONWORKER_H

#include "ThreadInfo.h"

#include <vector3d.h>

#include <poll.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

class AndroidMagCalib;
class FusionAttitudeStage;
class FusionEstimators;
class FusionExchange;
class FusionGNSSStage;
class FusionSamples;
class GPS_Data;
class GyroFusion;
class IRawSource;
class PressureDifferenceCalibration;
struct FusionPass;

// The working set of a fusion thread and its passes. Constructing it is the thread's set-up: the
// raw-sample sources, the GNSS and attitude stages, the calibrations and the gyro fusion; at its
// end the thread reports that it is ready. Each pass reads one consistent set of samples from the
// locked sources, runs the GNSS stage and the attitude stage and publishes the records. Destroying
// it deletes the sources the thread made (a source given by the owner stays).
class FusionWorker {
 public:
  enum ConnectionState { CONNECTED = 0, NOT_YET_CONNECTED = 1, CONNECTION_LOST = 2 };

  explicit FusionWorker(std::shared_ptr<FusionExchange> exchange);
  ~FusionWorker();
  FusionWorker(const FusionWorker&) = delete;
  FusionWorker& operator=(const FusionWorker&) = delete;

  // One pass at getSecs. False when the exit flag was set at its start: the pass then ran to its
  // publish step and posted no message.
  bool pass();

  // Sleeps until the next pass is due: until woken or a source's handle turns ready; while a
  // verdict that changes with silence alone (a fix grown old) may still change, a pass every
  // SILENT_PASS_MS; and no longer than a source asks.
  void sleep();

  const FusionAttitudeStage& getAttitudeStage() const { return *attitude; }
  const FusionGNSSStage& getGNSSStage() const { return *gnss; }

 private:
  struct Source {
    IRawSource* source;
    std::unique_ptr<IRawSource> owned;
    ConnectionState state;
  };

  static constexpr int SILENT_PASS_MS = 50;

  int sleepLimitMs() const;
  void buildSources();
  void prepareEstimators();
  void prepareMagnetometer();
  void takeFixAndConnections(FusionPass& pass);
  void readCurrentSource(FusionPass& pass);
  void detectRest(double now, const GPS_Data& fix);
  void calibrateAtRest(FusionPass& pass);
  void calibrateMagnetometer(IRawSource& source, FusionPass& pass);
  // A failed save of the file is said once among the pass's messages, until the file is written again.
  void noteSave(FusionPass& pass, bool saved, const char* what, const std::string& file);
  void postMessages(FusionPass& pass);

  std::shared_ptr<FusionExchange> shared;
  FusionExchange& exchange;
  ThreadInfo thread{nullptr};
  double setUpTime;
  std::vector<Source> sources;
  std::vector<pollfd> waitHandles;
  std::unique_ptr<FusionGNSSStage> gnss;
  std::unique_ptr<FusionEstimators> estimators;
  std::unique_ptr<AndroidMagCalib> magnetometerCalibration;
  std::unique_ptr<PressureDifferenceCalibration> pressureCalibration;
  std::unique_ptr<GyroFusion> gyroFusion;
  std::unique_ptr<FusionSamples> samples;
  std::unique_ptr<FusionAttitudeStage> attitude;
  // A completed rest window's gyro offset (rad/s) and accelerometer length error, not applied yet.
  struct RestResult {
    bool pending = false;
    irr::core::vector3d<double> offset{0, 0, 0};
    double accError = 0;
  } rest;
  double lastBiasSave = -300;
  std::set<std::string> unsavedFiles;
  bool detailsChanged = true;
  int satellites = -1;
};

// The body of a fusion thread. The argument is a heap copy of the shared_ptr of its exchange,
// which the thread takes over; it runs passes until the exit flag, each when woken or due.
void* FusionMain(void* argument);

#endif
