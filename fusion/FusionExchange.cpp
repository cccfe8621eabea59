/*
 * Carries settings, requests and results between the fusion worker and the main thread. Flags,
 * messages and details sit behind separate, briefly held locks, and two wake signals tell a
 * sleeping side to look again. A run begins with prepareForThread; the worker then sleeps in
 * waitForWork and learns from exitRequested whether to go on.
 */
#include "FusionExchange.h"

#include "IRotationEstimation.h"
#include "IniFile.h"
#include "iniLastGoodCopy.h"
#include "diagnostics.h"
#include "convertTo.h"
#include "syncMaybe.h"

#include <algorithm>

namespace {

// Without a wake handle (the system had none left) the thread looks this often (ms).
constexpr int NO_HANDLE_PACE_MS = 10;

}  // namespace

FusionExchange::FusionExchange(const FusionSettings& settings, IRotationEstimation* const* given,
                               IRawSource* givenSource)
    : settings(settings), givenRawSource(givenSource), fallbackSpeed(settings.fallbackSpeed) {
  // Levels start at WRONG, so a reader that comes before the thread has stored a level does not
  // take a sensor for good.
  std::fill(std::begin(warningsPublished), std::end(warningsPublished), ISensor::WRONG);
  for (int type = 0; type < IRotationEstimationFactory::TYPE_COUNT; ++type) estimators[type].reset(given[type]);
  // Dating both calibrations one recovery time before zero lets that time count as over at the
  // start: with 60 s the stored time is -60.
  const int64_t longAgo = -static_cast<int64_t>(settings.autoCalibRecoveryTime);
  calibration.manualCalibrationTime = calibration.restCalibrationTime = longAgo;
}

// Defined here because deleting through the unique_ptr array needs the complete
// IRotationEstimation, which the header only forward-declares.
FusionExchange::~FusionExchange() = default;

IRotationEstimation* FusionExchange::getEstimator(int type) const {
  return type >= 0 && type < IRotationEstimationFactory::TYPE_COUNT ? estimators[type].get() : nullptr;
}

// Has to finish before the thread starts: an exit flag left true by the last run would end the new
// one at once.
void FusionExchange::prepareForThread() {
  {
    std::lock_guard<std::mutex> lock(exitLock);
    exit = false;
  }
  {
    std::lock_guard<std::mutex> lock(messageLock);
    threadReady = false;
    messagePending = false;
  }
  ended = false;
}

void FusionExchange::requestExit() {
  {
    std::lock_guard<std::mutex> lock(exitLock);
    exit = true;
  }
  // The flag is set before the signal, so a thread woken by it finds the request.
  wakeThread();
}

void FusionExchange::waitForWork(int limitMs, std::vector<pollfd>& handles) {
  // The entry stays in the caller's vector, so the vector has to be rebuilt before the next wait.
  // poll skips an entry whose handle is negative.
  handles.push_back({wake.handle(), POLLIN, 0});
  // Without a wake handle only the limit ends the wait: a wait without one would never end.
  poll(handles.data(), handles.size(), wake.handle() < 0 && limitMs < 0 ? NO_HANDLE_PACE_MS : limitMs);
  // The caller looks at the flags only after this, so a request set before the clearing is still
  // noticed.
  wake.clear();
}

bool FusionExchange::exitRequested() {
  std::lock_guard<std::mutex> lock(exitLock);
  return exit;
}

void FusionExchange::setThreadReady() {
  {
    std::lock_guard<std::mutex> lock(messageLock);
    threadReady = true;
  }
  progress.signal();
}

bool FusionExchange::isThreadReady() {
  std::lock_guard<std::mutex> lock(messageLock);
  return threadReady;
}

void FusionExchange::issueMsg(const std::string& text, bool warning, int duration) {
  std::lock_guard<std::mutex> lock(messageLock);
  messagePending = true;
  message = text;
  messageWarning = warning;
  messageDuration = duration;
}

bool FusionExchange::takeMessage(std::string& text, int& duration, bool& warning) {
  std::lock_guard<std::mutex> lock(messageLock);
  if (!messagePending) return false;
  // Taking empties the slot, so a message is delivered once; on false the caller's variables stay
  // untouched.
  messagePending = false;
  text = message;
  duration = messageDuration;
  warning = messageWarning;
  return true;
}

namespace {

const char* availability(bool available) { return available ? "available" : "not available"; }

}  // namespace

void FusionExchange::setSensorDetails(bool gpsAvailable, bool gpsReliable, bool accAvailable, bool gyroAvailable,
                                      bool magAvailable, bool pressureAvailable, bool sourceConnected,
                                      int satellites, bool groundtrack) {
  std::string text;
  if (useExternalGps && haveExternalDevice) text += "external Bluetooth Sensor: " + externalDevice.name + "\n";
  if (!sourceConnected) text += "CONNECTION FAILURE\n";
  text += std::string("Raw Accelerometer: ") + availability(accAvailable) + "\n";
  text += std::string("Raw Gyroscope: ") + availability(gyroAvailable) + "\n";
  text += std::string("Raw Magnetometer: ") + availability(magAvailable) + "\n";
  text += std::string("Pressure Sensor: ") + availability(pressureAvailable) + "\n";
  text += "GPS: ";
  if (gpsAvailable) {
    text += gpsReliable ? "available and reliable\n" : "available but not reliable\n";
  } else {
    text += "not available\n";
  }
  text += "#Satellites: " + std::to_string(satellites) + "\n";
  text += groundtrack ? "Groundtrack usable\n" : "Compass in use\n";
  // The text is built before locking; the lock covers just the assignment, so readers wait
  // briefly.
  std::lock_guard<std::mutex> lock(detailsLock);
  details = text;
}

std::string FusionExchange::getSensorDetails() {
  std::lock_guard<std::mutex> lock(detailsLock);
  return details;
}

bool FusionExchange::saveBias() {
  // gyroBias is held in screen axes; the transpose of a rotation is its inverse and turns the bias
  // back.
  const Vector bias = screenRotation.getTranspose() * calibration.gyroBias;
  IniFile file(settings.calibrationFile);
  file.set("", "GyroBias.X", convertToString(bias.X));
  file.set("", "GyroBias.Y", convertToString(bias.Y));
  file.set("", "GyroBias.Z", convertToString(bias.Z));
  file.set("", "AccLenBias", convertToString(calibration.accLenBias));
  if (!saveKeepingCopy(file, settings.calibrationFile)) {
    diag("The gyro calibration could not be saved to %s\n", settings.calibrationFile.c_str());
    return false;
  }
  syncMaybe();
  return true;
}
