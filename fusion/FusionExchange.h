#ifndef VANTREL_FUSIONEXCHANGE_H
#define VANTREL_FUSIONEXCHANGE_H

#include "BluetoothDevice.h"
#include "FusionData.h"
#include "FusionSettings.h"
#include "ISensor.h"
#include "WakeSignal.h"
#include "matrix.h"

#include <vector3d.h>

#include <poll.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class IRawSource;
class IRotationEstimation;

// What a fusion's worker thread and the main thread share: the set-up the thread starts from, the
// estimators, and the exchange areas, each under its own lock (never two held at once). Both sides
// hold it, so that a thread left behind by a bounded join still finds everything it uses.
class FusionExchange {
 public:
  using Vector = irr::core::vector3d<double>;

  // What the main thread hands to the thread's raw-sample source and gyro fusion.
  struct Calibration {
    Vector gyroBias{0, 0, 0};  // rad/s, in the axes of the screen orientation
    double accLenBias = 0;     // m/s²
    // Whole seconds of getSecs of the last manual and rest calibration.
    int64_t manualCalibrationTime = 0;
    int64_t restCalibrationTime = 0;
    bool biasChanged = false;
    Matrix3x3 installationMatrix;
    bool installationMatrixChanged = false;
    // Set while the main thread reads the source uncalibrated: the thread applies nothing meanwhile.
    bool rawInputPaused = false;
  };

  // Takes ownership of the thirteen estimators (null where absent); the given source stays its owner's.
  FusionExchange(const FusionSettings& settings, IRotationEstimation* const* estimators, IRawSource* givenSource);
  ~FusionExchange();
  FusionExchange(const FusionExchange&) = delete;
  FusionExchange& operator=(const FusionExchange&) = delete;

  IRotationEstimation* getEstimator(int type) const;
  // Before a thread starts over this exchange (again, after one that ended): not ready, not asked
  // to end, nothing pending.
  void prepareForThread();

  const FusionSettings settings;
  IRawSource* const givenRawSource;
  // Written on the main thread before the thread starts.
  bool useExternalGps = false;
  bool haveExternalDevice = false;
  BluetoothDevice externalDevice;
  Matrix3x3 screenRotation;
  // The thread's current source: null until it has set up its sources and again before it deletes them.
  std::atomic<IRawSource*> rawSource{nullptr};

  // Records, warning levels, the fallback speed and the hand-over flag.
  std::mutex dataLock;
  FusionData published;
  ISensor::WarningLevel warningsPublished[ISensorData::TYPE_COUNT];
  double fallbackSpeed;
  bool fallbackSpeedChanged = true;
  bool dataTaken = false;

  // Asks the thread to end; it is woken for it.
  void requestExit();
  bool exitRequested();

  // The thread sleeps between passes until a source signals new samples (the sources signal this
  // handle, or one of the sources' own handles turns ready), the main thread hands it something
  // (wakeThread) or the time limit (ms, -1: none) passes. The handles are the sources' poll entries;
  // the wake handle joins them.
  WakeSignal& dataSignal() { return wake; }
  void wakeThread() { wake.signal(); }
  void waitForWork(int limitMs, std::vector<pollfd>& handles);

  void setThreadReady();
  bool isThreadReady();
  // Given when the thread is ready and when it has ended, for the main thread that waits for either.
  WakeSignal& progressSignal() { return progress; }
  // A message not yet taken is replaced.
  void issueMsg(const std::string& text, bool warning, int duration);
  bool takeMessage(std::string& text, int& duration, bool& warning);

  void setSensorDetails(bool gpsAvailable, bool gpsReliable, bool accAvailable, bool gyroAvailable, bool magAvailable,
                        bool pressureAvailable, bool sourceConnected, int satellites, bool groundtrack);
  std::string getSensorDetails();

  std::mutex calibrationLock;
  Calibration calibration;
  // Writes the biases, turned back into the device's axes, into the calibration file. The caller
  // holds calibrationLock or the thread has ended. False, logged, when the file cannot be written.
  bool saveBias();

  // The thread's last act: after it, the thread touches nothing but its own stack (and lets go of
  // its hold on the exchange).
  void markEnded() {
    ended = true;
    progress.signal();
  }
  bool hasEnded() const { return ended; }

 private:
  std::unique_ptr<IRotationEstimation> estimators[IRotationEstimationFactory::TYPE_COUNT];
  std::mutex exitLock;
  bool exit = false;
  std::mutex messageLock;
  bool threadReady = false;
  bool messagePending = false;
  std::string message;
  int messageDuration = 0;
  bool messageWarning = false;
  std::mutex detailsLock;
  std::string details = "-";
  std::atomic<bool> ended{false};
  WakeSignal wake;
  WakeSignal progress;
};

#endif
