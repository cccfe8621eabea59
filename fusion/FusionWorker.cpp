/*
 * Runs the fusion thread: set-up in the constructor, then passes and sleeps in turn until the exit
 * flag is seen. In a pass the sources are locked as they receive, the current one is read into the
 * samples, and they are unlocked before the rest calibration and the two stages work on the
 * copies. FusionPass carries the fix, messages and flags from step to step, and the exchange links
 * the thread to its owner. Set-up follows a fixed order, because later objects use earlier ones.
 */
#include "FusionWorker.h"

#include "AndroidMagCalib.h"
#include "ExternalRawDataSource.h"
#include "FusionAttitudeStage.h"
#include "FusionEstimators.h"
#include "FusionExchange.h"
#include "FusionGNSSStage.h"
#include "FusionPass.h"
#include "FusionSamples.h"
#include "GyroFusion.h"
#include "IRotationEstimation.h"
#include "InternalRawDataSource.h"
#include "PressureDifferenceCalibration.h"
#include "diagnostics.h"
#include "redrawRequest.h"
#include "timing.h"

#include <cstdint>
#include <sstream>

namespace {

// The rest calibration's bias is written to the calibration file at most this often (s).
constexpr double BIAS_SAVE_INTERVAL = 300;

}  // namespace

// The sources come first because the magnetometer step reads exchange.rawSource, and the attitude
// stage comes last because it is handed the estimators and the gyro fusion. Readiness is reported
// only when all of these exist.
FusionWorker::FusionWorker(std::shared_ptr<FusionExchange> exchangeHandle)
    : shared(std::move(exchangeHandle)), exchange(*shared), setUpTime(getSecs()) {
  buildSources();
  gnss.reset(new FusionGNSSStage(exchange.settings, setUpTime));
  estimators.reset(new FusionEstimators(exchange));
  prepareEstimators();
  prepareMagnetometer();
  pressureCalibration.reset(
      new PressureDifferenceCalibration(PressureDifferenceCalibration::fileNameFor(exchange.settings.calibrationFile)));
  const FusionSettings& s = exchange.settings;
  gyroFusion.reset(new GyroFusion(s.autoCalibFactor, s.restAccThreshhold, s.restGyrThreshhold, s.autoCalibRecoveryTime));
  samples.reset(new FusionSamples(s));
  attitude.reset(new FusionAttitudeStage(exchange, *estimators, *gyroFusion, &thread, setUpTime));
  exchange.setThreadReady();
}

FusionWorker::~FusionWorker() {
  // The main thread's calibrations and probe read the current source: it goes before the sources do.
  exchange.rawSource = nullptr;
  // The signal belongs to the exchange, and a source given by the owner outlives this worker, so
  // each source must let go of it here. The owned sources are deleted afterwards, with the vector.
  for (Source& s : sources) s.source->dropDataSignal(&exchange.dataSignal());
}

void FusionWorker::buildSources() {
  const FusionSettings& s = exchange.settings;
  if (exchange.givenRawSource) {
    sources.push_back({exchange.givenRawSource, nullptr, CONNECTED});
    exchange.rawSource = exchange.givenRawSource;
    exchange.givenRawSource->setDataSignal(&exchange.dataSignal());
    return;
  }
  if (exchange.useExternalGps) {
    const BluetoothDevice device = exchange.haveExternalDevice ? exchange.externalDevice : BluetoothDevice();
    auto* external = new ExternalRawDataSource(device, &thread, s.receiveBufferSize, s.timeout, 2 * s.timeout);
    // The external device stands ahead of the internal source, so it is asked for a fix first.
    // Starting as NOT_YET_CONNECTED makes its first contact produce a message, while the internal
    // source starts as CONNECTED and produces none.
    sources.push_back({external, std::unique_ptr<IRawSource>(external), NOT_YET_CONNECTED});
  }
  auto* internal = new InternalRawDataSource(&thread, 2 * s.timeout);
  sources.push_back({internal, std::unique_ptr<IRawSource>(internal), CONNECTED});
  exchange.rawSource = internal;
  for (Source& source : sources) source.source->setDataSignal(&exchange.dataSignal());
}

void FusionWorker::prepareEstimators() {
  std::lock_guard<std::mutex> lock(exchange.dataLock);
  const double speed = exchange.fallbackSpeed, gpsK = exchange.settings.gpsK;
  estimators->forEach([speed, gpsK](IRotationEstimation& e) {
    e.setFallbackSpeed(speed);
    e.setGPSSigmaOverT(gpsK);
  });
}

void FusionWorker::prepareMagnetometer() {
  IRawSource* source = exchange.rawSource;
  source->setMagCalibration(&thread, 0, 0, 0);
  magnetometerCalibration.reset(
      new AndroidMagCalib(AndroidMagCalib::fileNameFor(exchange.settings.calibrationFile)));
  const auto bias = magnetometerCalibration->getBias();
  // The correction is the negated bias: a bias of (3, 1, -2) is handed over as (-3, -1, 2). A
  // source that wants no calibration keeps the zeros set above.
  if (source->shallCalibrateMagnetometer()) source->setMagCalibration(&thread, -bias.X, -bias.Y, -bias.Z);
}

bool FusionWorker::pass() {
  FusionPass pass;
  // The estimators are given a stream inside this local pass, so the pointer must be taken back
  // before returning, also on the exit path.
  estimators->setDebugStream(&pass.debug);
  const bool exit = exchange.exitRequested();
  if (exit) diag("FusionMain mExit true\n");
  pass.now = getSecs();
  pass.nowMs = static_cast<uint32_t>(getMilliSecs());
  takeFixAndConnections(pass);
  pass.rawFix = pass.fix;
  pass.fix = gnss->lowPass(pass.fix);
  readCurrentSource(pass);
  for (Source& s : sources) s.source->unLock();
  calibrateAtRest(pass);

  gnss->run(pass, *samples, *estimators);
  samples->updateLists(pass.fix, pass.now);
  {
    std::lock_guard<std::mutex> lock(exchange.dataLock);
    gnss->publishFix(exchange.published.gps, pass);
  }
  const bool usable = gnss->judgeUsable(pass);
  if (attitude->updateHeadingRecommendation(usable, pass.fix.groundSpeed)) pass.detailsChanged = true;
  if (usable) gnss->whileUsable(pass, *samples);
  // Without a usable fix the step gets a null pointer. It is given the pressures as read, since
  // the corrected ones already have the calibration's own offset removed.
  pressureCalibration->step(pass.now, usable ? &pass.fix : nullptr, samples->uncorrectedTotal,
                            samples->uncorrectedStatic);
  noteSave(pass, !pressureCalibration->isSaveFailing(), "pressure calibration",
           PressureDifferenceCalibration::fileNameFor(exchange.settings.calibrationFile));
  attitude->run(pass, *samples, *gnss);
  attitude->publish(pass, *samples, *gnss);
  // The sensor hub takes the fused values without being asked: its loop is woken for them.
  wakeLoop();
  estimators->setDebugStream(nullptr);
  if (exit) return false;
  postMessages(pass);
  gnss->endPass(pass);
  return true;
}

void FusionWorker::sleep() {
  waitHandles.clear();
  for (Source& s : sources) s.source->addWaitHandles(waitHandles);
  exchange.waitForWork(sleepLimitMs(), waitHandles);
}

// Gives the smallest limit in milliseconds, with -1 for none. Unsettled silence starts at 50: a
// source asking for 20 lowers it to 20, one asking for 200 leaves it. Settled silence starts at
// -1, so a request for 200 becomes the limit. Negative answers are ignored.
int FusionWorker::sleepLimitMs() const {
  const auto nowMs = static_cast<unsigned int>(getMilliSecs());
  int limit = gnss->isSilenceSettled(getSecs(), nowMs) ? -1 : SILENT_PASS_MS;
  for (const Source& s : sources) {
    const int asked = s.source->lookAgainWithinMs(nowMs);
    if (asked >= 0 && (limit < 0 || asked < limit)) limit = asked;
  }
  return limit;
}

void FusionWorker::takeFixAndConnections(FusionPass& pass) {
  for (Source& s : sources) {
    s.source->receiveAndLockData(&thread, pass.nowMs);
    // The first source in the list with a fix wins, and later ones are not asked. The NMEA text is
    // that of the source with the fix, or of the last source when none has one.
    if (!pass.fixObtained) {
      if (s.source->getGPS(pass.fix)) {
        pass.fixObtained = true;
        pass.gpsSource = s.source;
      }
      pass.rawNMEA = s.source->getRawNMEA();
    }
    if (!s.source->getConnectivity()) {
      pass.messages << "Connection lost: " << s.source->getName() << "\n";
      s.state = CONNECTION_LOST;
      pass.allConnected = false;
      attitude->onConnectionLost();
      pass.warning = true;
      continue;
    }
    if (s.state != CONNECTED) {
      pass.messages << "Connection established: " << s.source->getName() << "\n";
      attitude->onConnectionEstablished(pass.now);
    }
    s.state = CONNECTED;
  }
  if (pass.fix.satelliteCount != satellites) pass.detailsChanged = true;
  satellites = pass.fix.satelliteCount;
}

void FusionWorker::readCurrentSource(FusionPass& pass) {
  IRawSource* source = exchange.rawSource;
  // Without a connected source the samples keep their last values and intakeTime stands still,
  // while the gyro fusion's averages are reset.
  if (!source || !source->getConnectivity()) {
    gyroFusion->resetAverages(pass.now);
    return;
  }
  samples->read(*source, pass.now, *pressureCalibration);
  if (samples->accAvailable && samples->gyroAvailable) detectRest(pass.now, pass.fix);
  calibrateMagnetometer(*source, pass);
  samples->intakeTime = pass.now;
}

void FusionWorker::detectRest(double now, const GPS_Data& fix) {
  const GyroFusion::RestState state =
      gyroFusion->detectRest(samples->acc, samples->mag, samples->gyro, fix.groundSpeed, now);
  if (state != GyroFusion::REST_WINDOW_COMPLETE) return;
  gyroFusion->getRestParams(rest.offset, rest.accError);
  rest.pending = true;
}

// Applied once the sources are unlocked, so that the calibration lock is never taken inside a
// source's lock (the calibration step hands the biases to the source under the calibration lock).
void FusionWorker::calibrateAtRest(FusionPass& pass) {
  if (!rest.pending) return;
  const double now = pass.now;
  rest.pending = false;
  std::lock_guard<std::mutex> lock(exchange.calibrationLock);
  FusionExchange::Calibration& calibration = exchange.calibration;
  // Offsets found while an earlier calibration waits to be applied are dropped.
  if (!calibration.biasChanged) {
    std::ostringstream text;
    text << "Rest calib offset: " << rest.offset.X << ", " << rest.offset.Y << ", " << rest.offset.Z << "\n";
    diagText(text.str());
    calibration.biasChanged = true;
    calibration.gyroBias += rest.offset;
    calibration.accLenBias += rest.accError;
    // The negative time puts the manual calibration at least the recovery time before a now of
    // zero or later: -36000 with the default setting.
    calibration.manualCalibrationTime = -static_cast<int64_t>(exchange.settings.autoCalibRecoveryTime);
    calibration.restCalibrationTime = static_cast<int64_t>(now);
  }
  // After a save at 1000 s the next is possible just past 1300 s. lastBiasSave starts at -300, so
  // the first result after time zero is written at once. A failed save waits the same interval,
  // since the time is noted either way.
  if (now - lastBiasSave <= BIAS_SAVE_INTERVAL) return;
  noteSave(pass, exchange.saveBias(), "gyro calibration", exchange.settings.calibrationFile);
  lastBiasSave = now;
}

void FusionWorker::calibrateMagnetometer(IRawSource& source, FusionPass& pass) {
  FusionSamples::Vector raw;
  if (!samples->magAvailable || !source.shallCalibrateMagnetometer() || !source.getUnCalibratedMag(raw)) return;
  if (!magnetometerCalibration->update(pass.now, raw)) return;
  noteSave(pass, magnetometerCalibration->save(), "magnetometer calibration",
           AndroidMagCalib::fileNameFor(exchange.settings.calibrationFile));
  const auto bias = magnetometerCalibration->getBias();
  source.setMagCalibration(&thread, -bias.X, -bias.Y, -bias.Z);
}

// unsavedFiles holds the files whose last save failed, so the sequence failure, failure, success,
// failure gives two messages, not three.
void FusionWorker::noteSave(FusionPass& pass, bool saved, const char* what, const std::string& file) {
  if (saved) {
    unsavedFiles.erase(file);
    return;
  }
  if (!unsavedFiles.insert(file).second) return;
  pass.messages << "Error: the " << what << " could not be saved to " << file
                << ". It is used until the program ends.\n";
  pass.warning = true;
}

void FusionWorker::postMessages(FusionPass& pass) {
  std::string text = pass.messages.str();
  if (!text.empty()) {
    if (text.back() == '\n') text.pop_back();
    exchange.issueMsg(text, pass.warning, gnss->getMessageDuration());
  }
  // The member flag starts true, so the first pass that posts sends the details even if nothing
  // changed in it.
  if (pass.detailsChanged || detailsChanged) {
    exchange.setSensorDetails(pass.fixObtained, gnss->getQuality() != FusionGNSSStage::BAD, samples->accAvailable,
                              samples->gyroAvailable, samples->magAvailable, samples->insidePressureAvailable,
                              pass.allConnected, pass.fix.satelliteCount, attitude->getHeadingRecommendation());
  }
  detailsChanged = false;
}

void* FusionMain(void* argument) {
  std::shared_ptr<FusionExchange> exchange;
  {
    // The unique_ptr frees the heap handle at the end of this block, once the shared_ptr in it has
    // been copied.
    std::unique_ptr<std::shared_ptr<FusionExchange>> handle(static_cast<std::shared_ptr<FusionExchange>*>(argument));
    exchange = *handle;
  }
  {
    // The worker is destroyed at the end of this block, so markEnded comes only after its own
    // sources are deleted. The local shared_ptr keeps the exchange alive until then.
    FusionWorker worker(exchange);
    // An owner that stopped waiting for the set-up has already asked for the end: no pass runs.
    if (!exchange->exitRequested()) {
      while (worker.pass()) worker.sleep();
    }
  }
  exchange->markEnded();
  return nullptr;
}
