/*
 * Serves the main thread's side of a fusion that a worker thread computes; the two meet in one
 * shared FusionExchange. The first successful Update loads the calibration, starts the worker and
 * hands it the corrections; later ones copy its published records into front, from which getData
 * and getWarning answer without a lock. Calibration changes go the other way: written under
 * calibrationLock, marked by a flag and followed by a wake-up. Manual gyro calibration and the
 * quality test run on the calling thread and pause the worker's raw input while they sample.
 */
#include "InternalSensorFusion.h"

#include "IPathResolver.h"
#include "FusionExchange.h"
#include "FusionWorker.h"
#include "IConfigSaveCallback.h"
#include "IFusionScreens.h"
#include "IRawSource.h"
#include "IRotationEstimation.h"
#include "IniFile.h"
#include "Thread.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "mathUtils.h"
#include "syncMaybe.h"
#include "timing.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using Vector = InternalSensorFusion::Vector;

namespace {

constexpr int THREAD_STACK_BYTES = 16777216;
// The thread's set-up and its end are each waited for this long (s of getSecs).
constexpr double READY_LIMIT = 10.0;
constexpr double JOIN_LIMIT = 10.0;
constexpr double INTERNAL_FUSION_GRAVITY = 9.81;
// The manual gyro calibration samples for this long (ms), one sample every 2 ms or so.
constexpr unsigned int CALIBRATION_MS = 9999;
constexpr unsigned int SAMPLE_PAUSE_MS = 2;
// More spread than this in the samples of a manual calibration means the sensor was moved: the
// standard deviation of the rate on any axis (rad/s, half a degree per second) or of the length of
// the acceleration (m/s²).
constexpr double MAX_RATE_DEVIATION = 0.008726646;
constexpr double MAX_ACCELERATION_DEVIATION = 0.2;
// The quality test: 1440 averages of 20 s, judged on means and deviations (rad/s).
constexpr int QUALITY_SAMPLES = 1440;
constexpr double QUALITY_SAMPLE_SECONDS = 20;
// In degrees these limits are 1 degree per second for the mean and 0.13 for the deviation.
constexpr double MAX_MEAN = 0.017453292522222223;
constexpr double MAX_DEVIATION = 0.002268928027888889;
constexpr double SILENT = 1e-8;

const ISensorData::Type SUPPORTED_TYPES[] = {
    ISensorData::GPS,           ISensorData::ATTITUDE,           ISensorData::HEADING,
    ISensorData::ACCELERATION,  ISensorData::POSITION,           ISensorData::ALTITUDE,
    ISensorData::GROUND_SPEED,  ISensorData::VERTICAL_SPEED,     ISensorData::TURN_RATE,
    ISensorData::RAW,           ISensorData::INSIDE_TEMPERATURE, ISensorData::INSIDE_PRESSURE,
    ISensorData::OUTSIDE_PRESSURE, ISensorData::OUTSIDE_TEMPERATURE, ISensorData::AIR_SPEED};

// The desktop's screen turns with the device, so its orientation adds no roll.
double screenOrientationRoll(ThreadInfo*) { return 0; }

// A key that is not in the file counts as 0.0, so a first start without a file runs with zero
// biases and zero angles.
double readNumber(const IniFile& file, const char* key) { return getFromIniSection(file, "", key, 0.0); }

// A value below the minimum stands for no measurement, so its record is withheld. A pressure of -1
// gives null, while 0 is still delivered; a NaN fails the comparison and gives null too.
template <typename Record>
ISensorData* ifAtLeast(Record& record, double value, double minimum) {
  return value >= minimum ? &record : nullptr;
}

}  // namespace

struct InternalSensorFusion::Sampled {
  std::vector<Vector> rates;
  std::vector<double> accelerationLengths;
  Vector meanRate{0, 0, 0};
  double meanAcceleration = 0;
};

InternalSensorFusion::InternalSensorFusion(const IPathResolver* paths, ThreadInfo* threadInfo,
                                           IRotationEstimation* const* estimators, const FusionSettings& settings,
                                           bool askForGpsSource, bool useExternalGps, IConfigSaveCallback* callback)
    : threadInfo(threadInfo), callback(callback), askForGpsSource(askForGpsSource) {
  init(estimators, settings, nullptr);
  exchange->useExternalGps = exchange->haveExternalDevice = useExternalGps;
  if (useExternalGps) loadExternalReceiver(paths);
}

// Runs during construction, when no worker exists yet, so externalDevice needs no lock. A report
// of a damaged file is only kept in damageToTell; startUp shows it, as the constructor is given no
// screens.
void InternalSensorFusion::loadExternalReceiver(const IPathResolver* paths) {
  const std::string name = "data/extSensorConfig.ini";
  const std::string file = paths ? paths->getAbsolutePath(name) : name;
  IniFile config;
  const IniRecovery read = readKeepingDamage(file, config, static_cast<std::time_t>(getEpochSecs()));
  exchange->externalDevice = BluetoothDevice(config.get("", "btDevice"), config.get("", "btAddress"));
  if (read.outcome != IniRecovery::RESTORED && read.outcome != IniRecovery::DAMAGED) return;
  const char* used = read.outcome == IniRecovery::RESTORED
                         ? "The last good copy of the settings is used."
                         : "There is no good copy: the settings that could be read are used.";
  damageToTell = convertUtf8ToWString(recoveryReport("external receiver settings", file, read, used));
}

InternalSensorFusion::InternalSensorFusion(IRawSource* rawSource, ThreadInfo* threadInfo,
                                           IRotationEstimation* const* estimators, const FusionSettings& settings,
                                           IConfigSaveCallback* callback)
    : threadInfo(threadInfo), callback(callback), askForGpsSource(false) {
  init(estimators, settings, rawSource);
}

void InternalSensorFusion::init(IRotationEstimation* const* estimators, const FusionSettings& settings,
                                IRawSource* givenSource) {
  exchange = std::make_shared<FusionExchange>(settings, estimators, givenSource);
  supportedTypes.assign(std::begin(SUPPORTED_TYPES), std::end(SUPPORTED_TYPES));
  std::fill(std::begin(warningsFront), std::end(warningsFront), ISensor::WRONG);
}

// The worker has to be stopped first, so that the bias no longer changes while it is saved.
// Without a loaded calibration nothing is saved, as the exchange then holds no values that came
// from the file.
InternalSensorFusion::~InternalSensorFusion() {
  if (threadExists) joinSensorThread();
  if (calibrationLoaded) {
    std::lock_guard<std::mutex> lock(exchange->calibrationLock);
    exchange->saveBias();
  }
  if (callback) callback->OnConfigSaved();
}

// A successful start still returns false, because front holds nothing published yet; the first
// data comes with the next call. After a failed start, started stays false and the next call tries
// the whole start again.
bool InternalSensorFusion::Update(std::string& message, int& duration, bool& warning) {
  if (!started) {
    startUp();
    return false;
  }
  handOver(message, duration, warning);
  return true;
}

// The choices are written into the exchange before startThread, while this thread is its only
// user. As long as chooseGpsSource returns false the start ends there, without a message, and the
// next Update asks again.
bool InternalSensorFusion::startUp() {
  if (askForGpsSource && screens) {
    IFusionScreens::GpsSourceChoice choice{exchange->useExternalGps, exchange->haveExternalDevice,
                                           exchange->externalDevice};
    if (!screens->chooseGpsSource(choice, callback)) return false;
    exchange->useExternalGps = choice.useExternalGps;
    exchange->haveExternalDevice = choice.haveExternalDevice;
    exchange->externalDevice = choice.device;
  }
  if (!damageToTell.empty()) showMessage(damageToTell);
  damageToTell.clear();
  loadCalibration();
  if (!startThread() || !waitUntilReady()) {
    showMessage(L"Error: Sensor thread init failed.");
    if (threadExists) joinSensorThread();
    return false;
  }
  started = true;
  // loadCalibration keeps the installation only as angles and sets no changed flag for the biases.
  // These two calls build the matrix and raise the flags, so that the worker can take both over.
  handOverInstallation();
  handOverStoredBiases();
  return true;
}

void InternalSensorFusion::loadCalibration() {
  const std::string& path = exchange->settings.calibrationFile;
  IniFile file;
  const IniRecovery read = readKeepingDamage(path, file, static_cast<std::time_t>(getEpochSecs()));
  if (read.outcome == IniRecovery::RESTORED || read.outcome == IniRecovery::DAMAGED) {
    const char* used = read.outcome == IniRecovery::RESTORED
                           ? "The last good copy of the calibration is used."
                           : "There is no good copy: the values that could be read are used, none for the others.";
    showMessage(convertUtf8ToWString(recoveryReport("sensor calibration", path, read, used)));
  }
  const Vector bias(readNumber(file, "GyroBias.X"), readNumber(file, "GyroBias.Y"), readNumber(file, "GyroBias.Z"));
  installation = savedInstallation =
      Vector(readNumber(file, "Pitch"), readNumber(file, "Yaw"), readNumber(file, "Roll"));
  calibrationLoaded = true;
  // The file holds the bias in the device's axes, the fusion works in those of the screen.
  if (!exchange->givenRawSource) exchange->screenRotation = createRollMatrix(screenOrientationRoll(threadInfo));
  std::lock_guard<std::mutex> lock(exchange->calibrationLock);
  exchange->calibration.gyroBias = exchange->screenRotation * bias;
  exchange->calibration.accLenBias = readNumber(file, "AccLenBias");
}

// The worker gets its own shared_ptr on the heap, so the exchange stays alive for it even when
// this object drops its reference or is destroyed. Once the thread exists, the handle is no longer
// this method's to delete; if the creation fails, it still is.
bool InternalSensorFusion::startThread() {
  exchange->prepareForThread();
  diag("Creating Fusion Thread...\n");
  auto* handle = new std::shared_ptr<FusionExchange>(exchange);
  if (!createThread(threadHandle, FusionMain, handle, true, THREAD_STACK_BYTES)) {
    delete handle;
    diag("The fusion thread could not be created.\n");
    return false;
  }
  threadExists = true;
  return true;
}

bool InternalSensorFusion::waitUntilReady() {
  return exchange->progressSignal().waitFor([this] { return exchange->isThreadReady(); }, getSecs() + READY_LIMIT);
}

// Copies everything under one lock, so the worker cannot publish halfway through. The copies are
// overwritten in place: a pointer from getData stays valid but shows the new values afterwards.
void InternalSensorFusion::handOver(std::string& message, int& duration, bool& warning) {
  exchange->takeMessage(message, duration, warning);
  std::lock_guard<std::mutex> lock(exchange->dataLock);
  std::copy(std::begin(exchange->warningsPublished), std::end(exchange->warningsPublished), warningsFront);
  front = exchange->published;
  exchange->dataTaken = true;
}

void InternalSensorFusion::joinSensorThread() {
  diag("joinSensorThread called\n");
  exchange->requestExit();
  exchange->progressSignal().waitFor([this] { return exchange->hasEnded(); }, getSecs() + JOIN_LIMIT);
  threadExists = false;
  // Asked again instead of using the result of the wait, so a thread that ends right at the limit
  // is still joined. Joining one that has not ended could block without bound, so that one is
  // detached.
  if (exchange->hasEnded()) {
    joinThread(threadHandle);
    return;
  }
  diag("Error: the fusion thread did not end within %g s of being asked to; it is left running on its own data.\n",
       JOIN_LIMIT);
  detachThread(threadHandle);
  replaceAbandonedExchange();
}

void InternalSensorFusion::replaceAbandonedExchange() {
  // The estimators stay with the thread left behind: a later thread runs without them.
  IRotationEstimation* none[IRotationEstimationFactory::TYPE_COUNT] = {};
  auto fresh = std::make_shared<FusionExchange>(exchange->settings, none, exchange->givenRawSource);
  fresh->useExternalGps = exchange->useExternalGps;
  fresh->haveExternalDevice = exchange->haveExternalDevice;
  fresh->externalDevice = exchange->externalDevice;
  fresh->screenRotation = exchange->screenRotation;
  {
    // The thread left behind may still be using the old exchange, so its calibration is copied
    // under the old lock; the fresh exchange is not shared with any thread yet.
    std::lock_guard<std::mutex> lock(exchange->calibrationLock);
    fresh->calibration = exchange->calibration;
  }
  exchange = fresh;
}

void InternalSensorFusion::setFallbackSpeed(double speed) {
  std::lock_guard<std::mutex> lock(exchange->dataLock);
  exchange->fallbackSpeed = speed;
  exchange->fallbackSpeedChanged = true;
  exchange->wakeThread();
}

double InternalSensorFusion::getFallbackSpeed() const {
  std::lock_guard<std::mutex> lock(exchange->dataLock);
  return exchange->fallbackSpeed;
}

// Hands out pointers into front, which belongs to the main thread, so no lock is needed. The first
// ten types always give a record, even before the first handOver.
ISensorData* InternalSensorFusion::getData(ISensorData::Type type) {
  switch (type) {
    case ISensorData::GPS: return &front.gps;
    case ISensorData::ATTITUDE: return &front.attitude;
    case ISensorData::HEADING: return &front.heading;
    case ISensorData::ACCELERATION: return &front.acceleration;
    case ISensorData::POSITION: return &front.position;
    case ISensorData::ALTITUDE: return &front.altitude;
    case ISensorData::GROUND_SPEED: return &front.groundSpeed;
    case ISensorData::VERTICAL_SPEED: return &front.verticalSpeed;
    case ISensorData::TURN_RATE: return &front.turnRate;
    case ISensorData::RAW: return &front.raw;
    case ISensorData::AIR_SPEED: return ifAtLeast(front.airSpeed, front.airSpeed.airSpeed, 0);
    case ISensorData::INSIDE_PRESSURE: return ifAtLeast(front.insidePressure, front.insidePressure.pressure, 0);
    case ISensorData::OUTSIDE_PRESSURE: return ifAtLeast(front.outsidePressure, front.outsidePressure.pressure, 0);
    case ISensorData::INSIDE_TEMPERATURE:
      return ifAtLeast(front.insideTemperature, front.insideTemperature.temperature, -273.15);
    case ISensorData::OUTSIDE_TEMPERATURE:
      return ifAtLeast(front.outsideTemperature, front.outsideTemperature.temperature, -273.15);
    default: return nullptr;
  }
}

ISensor::WarningLevel InternalSensorFusion::getWarning(ISensorData::Type type) {
  return type >= 0 && type < ISensorData::TYPE_COUNT ? warningsFront[type] : ISensor::WRONG;
}

std::string InternalSensorFusion::getSensorDetails() { return exchange->getSensorDetails(); }

// Before a successful start, or without a source, all four stay false. Otherwise they repeat what
// the getters return for one locked set; the internal source answers true for GPS even while its
// fix is empty.
void InternalSensorFusion::checkAvailable(bool& gyro, bool& acc, bool& mag, bool& gps) {
  gyro = acc = mag = gps = false;
  IRawSource* source = started ? exchange->rawSource.load() : nullptr;
  if (!source) {
    diag("source n/A\n");
    return;
  }
  source->receiveAndLockData(threadInfo, static_cast<unsigned int>(getMilliSecs()));
  Vector scratch;
  GPS_Data fix;
  acc = source->getAcc(scratch);
  gyro = source->getGyro(scratch);
  mag = source->getMag(scratch);
  gps = source->getGPS(fix);
  source->unLock();
}

// Expects degrees, with pitch in X, yaw in Y and roll in Z. The order of the factors matters: for
// a vector multiplied from the right, roll acts first, then pitch, then yaw.
Matrix3x3 InternalSensorFusion::installationMatrix(const Vector& pitchYawRoll) {
  return createYawMatrix(pitchYawRoll.Y / DEGREES_PER_RADIAN) * createPitchMatrix(pitchYawRoll.X / DEGREES_PER_RADIAN) *
         createRollMatrix(pitchYawRoll.Z / DEGREES_PER_RADIAN);
}

// Takes calibrationLock itself, so callers must not hold it: a std::mutex cannot be locked twice
// by one thread.
void InternalSensorFusion::setCalibration(const Matrix3x3& matrix) {
  std::lock_guard<std::mutex> lock(exchange->calibrationLock);
  exchange->calibration.installationMatrix = matrix;
  exchange->calibration.installationMatrixChanged = true;
  exchange->wakeThread();
}

void InternalSensorFusion::setCalibrationBias(double x, double y, double z, double accLenBias, int64_t manualTime,
                                              int64_t restTime) {
  std::lock_guard<std::mutex> lock(exchange->calibrationLock);
  FusionExchange::Calibration& calibration = exchange->calibration;
  calibration.gyroBias = Vector(x, y, z);
  calibration.accLenBias = accLenBias;
  calibration.manualCalibrationTime = manualTime;
  calibration.restCalibrationTime = restTime;
  calibration.biasChanged = true;
  exchange->wakeThread();
}

void InternalSensorFusion::handOverInstallation() { setCalibration(installationMatrix(installation)); }

// Changes no bias, only marks the stored ones for the worker. Both times are set one recovery time
// before zero: with a recovery time of 600 s they become -600, so from getSecs 0 on at least 600 s
// have already passed and neither calibration looks recent.
void InternalSensorFusion::handOverStoredBiases() {
  std::lock_guard<std::mutex> lock(exchange->calibrationLock);
  FusionExchange::Calibration& calibration = exchange->calibration;
  calibration.biasChanged = true;
  calibration.manualCalibrationTime = calibration.restCalibrationTime =
      -static_cast<int64_t>(exchange->settings.autoCalibRecoveryTime);
  exchange->wakeThread();
}

void InternalSensorFusion::OnCalibrationEvent(CALIBRATION_EVENT event, double* values, unsigned int count) {
  switch (event) {
    // installation holds pitch, yaw, roll while gyroCalibration takes yaw, pitch, roll, hence the
    // order Y, X, Z.
    case CALIBRATE_GYRO: gyroCalibration(installation.Y, installation.X, installation.Z); return;
    case SET_INSTALLATION:
      if (count < 3 || !values) return;
      installation = Vector(values[0], values[1], values[2]);
      handOverInstallation();
      return;
    case RESTORE_INSTALLATION:
      installation = savedInstallation;
      handOverInstallation();
      return;
    case SAVE_INSTALLATION: saveInstallation(); return;
    default: return;
  }
}

void InternalSensorFusion::saveInstallation() {
  // Set before the file is written, so RESTORE_INSTALLATION returns to these angles even when
  // saving fails. Only the keys of the angles are set here; storeGyroCalibration sets the bias
  // keys of the same file.
  savedInstallation = installation;
  const std::string& path = exchange->settings.calibrationFile;
  IniFile file(path);
  file.set("", "Pitch", convertToString(installation.X));
  file.set("", "Yaw", convertToString(installation.Y));
  file.set("", "Roll", convertToString(installation.Z));
  storeCalibrationFile(file, L"installation");
}

// Pauses the worker's raw input, samples, stores the result or puts the old corrections back, then
// lets the worker go on. The done flag is set at the start and stays set when the calibration
// fails. The calling thread is blocked for the whole sampling, about ten seconds.
void InternalSensorFusion::gyroCalibration(double yaw, double pitch, double roll) {
  gyroCalibrationDone = true;
  {
    std::lock_guard<std::mutex> lock(exchange->calibrationLock);
    exchange->calibration.rawInputPaused = true;
  }
  if (screens) screens->waitSeconds(L"The gyro rate calibration is", 5);
  Sampled sampled;
  std::wstring reason;
  if (sampleAtRest(sampled, reason)) {
    storeGyroCalibration(sampled);
    setCalibration(installationMatrix(Vector(pitch, yaw, roll)));
  } else {
    // The source's calibration was switched off for the samples: the stored one goes back.
    setCalibration(installationMatrix(Vector(pitch, yaw, roll)));
    handOverStoredBiases();
    showMessage(reason);
  }
  // The pause is lifted last, when the matrix and the biases are already marked as changed;
  // earlier, the worker could read samples with the corrections still switched off.
  std::lock_guard<std::mutex> lock(exchange->calibrationLock);
  exchange->calibration.rawInputPaused = false;
  exchange->wakeThread();
}

namespace {

template <typename Value>
Value meanOf(const std::vector<Value>& values) {
  Value sum = Value(0);
  for (const Value& v : values) sum += v;
  return values.empty() ? sum : sum / static_cast<double>(values.size());
}

// Divides by the count, not by the count less one: 1 and 3 with mean 2 give the root of 2 / 2, so
// 1.
double deviationOf(const std::vector<double>& values, double mean) {
  double sum = 0;
  for (double v : values) sum += (v - mean) * (v - mean);
  return values.empty() ? 0 : std::sqrt(sum / values.size());
}

std::vector<double> axis(const std::vector<Vector>& values, double Vector::*component) {
  std::vector<double> out;
  out.reserve(values.size());
  for (const Vector& v : values) out.push_back(v.*component);
  return out;
}

// The spread is measured about the mean, so a constant bias does not count as movement; one axis
// past the limit is enough.
bool moved(const std::vector<Vector>& rates, const Vector& mean) {
  return deviationOf(axis(rates, &Vector::X), mean.X) > MAX_RATE_DEVIATION ||
         deviationOf(axis(rates, &Vector::Y), mean.Y) > MAX_RATE_DEVIATION ||
         deviationOf(axis(rates, &Vector::Z), mean.Z) > MAX_RATE_DEVIATION;
}

}  // namespace

// Returns true only when both kinds of sample came and stayed steady. On false, reason holds the
// text for the user, and the source may be left without its corrections, so the caller must hand
// them over again.
bool InternalSensorFusion::sampleAtRest(Sampled& sampled, std::wstring& reason) {
  const std::wstring noSamples =
      L"Gyro rate calibration not possible:\nThe sensors deliver no samples. Nothing was changed.";
  const uint64_t start = getMilliSecs();
  IRawSource* source = exchange->rawSource;
  if (!source) {
    reason = noSamples;
    return false;
  }
  // With the old corrections in place the mean would show only the remaining error, and storing it
  // would replace the full bias by that remainder.
  source->setCalibrationMatrix(threadInfo, Matrix3x3());
  source->setCalibrationBias(threadInfo, 0, 0, 0, 0);
  unsigned int elapsed = TimeDiff(static_cast<unsigned int>(getMilliSecs()), static_cast<unsigned int>(start));
  while (elapsed <= CALIBRATION_MS) {
    source->receiveAndLockData(threadInfo, static_cast<unsigned int>(getMilliSecs()));
    Vector acc, rate;
    if (source->getAcc(acc)) sampled.accelerationLengths.push_back(acc.getLength());
    if (source->getGyro(rate)) sampled.rates.push_back(rate);
    source->unLock();
    delay(SAMPLE_PAUSE_MS);
    // elapsed is at most 9999 here, so the countdown does not go below zero: 4400 ms gives 10 - 4
    // = 6, and 9999 ms gives 10 - 10 = 0.
    const long remaining = 10 - std::lround(elapsed / 1000.0);
    printMessage(L"Gyro rate calibration in progress...\nDo not touch, move or rotate the sensor.\n" +
                 std::to_wstring(remaining) + L" seconds remaining...");
    elapsed = TimeDiff(static_cast<unsigned int>(getMilliSecs()), static_cast<unsigned int>(start));
  }
  if (sampled.rates.empty() || sampled.accelerationLengths.empty()) {
    reason = noSamples;
    return false;
  }
  sampled.meanRate = meanOf(sampled.rates);
  sampled.meanAcceleration = meanOf(sampled.accelerationLengths);
  if (moved(sampled.rates, sampled.meanRate) ||
      deviationOf(sampled.accelerationLengths, sampled.meanAcceleration) > MAX_ACCELERATION_DEVIATION) {
    reason = L"Gyro rate calibration failed:\nThe sensor was moved during the calibration. Nothing was changed.\n"
             L"Please repeat it without touching the device.";
    return false;
  }
  return true;
}

void InternalSensorFusion::storeGyroCalibration(const Sampled& sampled) {
  const Vector& g = sampled.meanRate;
  const double accLenBias = INTERNAL_FUSION_GRAVITY - sampled.meanAcceleration;
  {
    std::lock_guard<std::mutex> lock(exchange->calibrationLock);
    FusionExchange::Calibration& calibration = exchange->calibration;
    calibration.gyroBias = -g;
    calibration.accLenBias = accLenBias;
    calibration.manualCalibrationTime = static_cast<int64_t>(getSecs());
    calibration.restCalibrationTime = -static_cast<int64_t>(exchange->settings.autoCalibRecoveryTime);
    calibration.biasChanged = true;
  }
  exchange->wakeThread();
  // A rotation's transpose is its inverse, so this turns the rate from the screen's axes back into
  // the device's, and loadCalibration applies the rotation again. The lock is already released, so
  // writing the file does not hold up the worker.
  const Vector v = exchange->screenRotation.getTranspose() * g;
  const std::string& path = exchange->settings.calibrationFile;
  IniFile file(path);
  file.set("", "GyroBias.X", convertToString(-v.X));
  file.set("", "GyroBias.Y", convertToString(-v.Y));
  file.set("", "GyroBias.Z", convertToString(-v.Z));
  file.set("", "AccLenBias", convertToString(accLenBias));
  storeCalibrationFile(file, L"gyro calibration");
}

// Averages the rate with the source's corrections switched off, blocking for the given seconds,
// and returns zero when there is no source. The stored bias is not touched, so marking it as
// changed is enough to hand it over again.
Vector InternalSensorFusion::getUnCalibratedAverageGyro(double seconds) {
  {
    std::lock_guard<std::mutex> lock(exchange->calibrationLock);
    exchange->calibration.rawInputPaused = true;
  }
  std::vector<Vector> rates;
  IRawSource* source = exchange->rawSource;
  if (source) {
    source->setCalibrationMatrix(threadInfo, Matrix3x3());
    source->setCalibrationBias(threadInfo, 0, 0, 0, 0);
  }
  const double start = getSecs();
  for (double now = start; source && seconds >= now - start; now = getSecs()) {
    source->receiveAndLockData(threadInfo, static_cast<unsigned int>(getMilliSecs()));
    Vector rate;
    source->getGyro(rate);
    rates.push_back(rate);
    source->unLock();
    delay(SAMPLE_PAUSE_MS);
    if (screens) screens->keepResponsive();
    // Read anew each round, so the loop follows a change of the source; null ends it with the
    // samples gathered so far.
    source = exchange->rawSource;
  }
  handOverInstallation();
  std::lock_guard<std::mutex> lock(exchange->calibrationLock);
  exchange->calibration.biasChanged = true;
  exchange->calibration.rawInputPaused = false;
  exchange->wakeThread();
  return meanOf(rates);
}

// Takes 1440 times 20 s, so eight hours, on the calling thread. The countdown starts at 480 min
// and shows 0.3 before the last average; each round pauses the worker and lets it go on again.
void InternalSensorFusion::measureGyroQuality() {
  if (screens) screens->waitSeconds(L"The quality measurements are", 5);
  std::vector<Vector> averages;
  for (int k = QUALITY_SAMPLES; k >= 1; --k) {
    printMessage(L"Quality measurements in progress...\nTime remaining: " +
                 roundToString<wchar_t>(k * QUALITY_SAMPLE_SECONDS / 60, 1) + L"min");
    averages.push_back(getUnCalibratedAverageGyro(QUALITY_SAMPLE_SECONDS));
  }
  const std::wstring report = gyroQualityReport(averages);
  showMessage(report);
  diagText(convertWStringToUtf8String(report));
}

namespace {

struct AxisStatistics {
  double mean = 0, deviation = 0, minimum = 1000, maximum = -1000;
};

AxisStatistics statisticsOf(const std::vector<double>& values) {
  AxisStatistics s;
  if (values.empty()) return s;
  double squares = 0;
  for (double v : values) {
    s.mean += v;
    squares += v * v;
    s.minimum = std::min(s.minimum, v);
    s.maximum = std::max(s.maximum, v);
  }
  s.mean /= values.size();
  // The mean of the squares less the square of the mean: for 1 and 3 it is 5 - 4 = 1. With nearly
  // equal values rounding can bring it slightly below zero, where the root would be NaN, hence the
  // max.
  s.deviation = std::sqrt(std::max(0.0, squares / values.size() - s.mean * s.mean));
  return s;
}

// Too quiet is refused as well: the internal source gives exact zeros before its first gyro
// sample, and those must not pass as a good sensor.
bool within(double value, double limit) { return std::fabs(value) > SILENT && std::fabs(value) < limit; }

std::wstring degreesOf(double a, double b, double c) {
  std::wostringstream text;
  text << a * DEGREES_PER_RADIAN << L", " << b * DEGREES_PER_RADIAN << L", " << c * DEGREES_PER_RADIAN;
  return text.str();
}

}  // namespace

std::wstring InternalSensorFusion::gyroQualityReport(const std::vector<Vector>& averages) {
  const AxisStatistics x = statisticsOf(axis(averages, &Vector::X));
  const AxisStatistics y = statisticsOf(axis(averages, &Vector::Y));
  const AxisStatistics z = statisticsOf(axis(averages, &Vector::Z));
  const bool meanGood = within(x.mean, MAX_MEAN) && within(y.mean, MAX_MEAN) && within(z.mean, MAX_MEAN);
  const bool spreadGood =
      within(x.deviation, MAX_DEVIATION) && within(y.deviation, MAX_DEVIATION) && within(z.deviation, MAX_DEVIATION);
  std::wstring report = L"Average Bias [°/s]: " + degreesOf(x.mean, y.mean, z.mean) + L"\n";
  report += L"Max. Bias: " + degreesOf(x.maximum, y.maximum, z.maximum) + L"; Min. Bias: " +
            degreesOf(x.minimum, y.minimum, z.minimum) + L"\n";
  report += L"Bias Std. Deviation [°/s]: " + degreesOf(x.deviation, y.deviation, z.deviation) + L"\n";
  const wchar_t* mayCause =
      L"Result: Your sensors may cause an inaccurate attitude estimation. Although it may still be sufficient.\n";
  if (meanGood && spreadGood) {
    report += L"Result: Sensors are likely good enough for AHRS.\n";
  } else if (meanGood) {
    report += std::wstring(L"Variance is outside predefined limits.\n") + mayCause;
  } else if (spreadGood) {
    report += std::wstring(L"Average Bias is outside predefined limits.\n") + mayCause;
  } else {
    report += mayCause;
  }
  return report + L"Please keep in mind that you get a better accuracy with calibrated sensors.\n";
}

void InternalSensorFusion::showMessage(const std::wstring& text) {
  if (screens) {
    screens->showMessage(text);
  } else {
    diagText(convertWStringToUtf8String(text) + "\n");
  }
}

void InternalSensorFusion::printMessage(const std::wstring& text) {
  if (screens) {
    screens->printMessage(text);
  } else {
    diagText(convertWStringToUtf8String(text) + "\n");
  }
}

void InternalSensorFusion::storeCalibrationFile(const IniFile& file, const std::wstring& what) {
  const std::string& path = exchange->settings.calibrationFile;
  if (!saveKeepingCopy(file, path)) {
    // What was measured stays in use; only the next start goes without it.
    showMessage(L"Error: the " + what + L" could not be saved to " + convertUtf8ToWString(path) +
                L". It is used until the program ends.");
    return;
  }
  // Reached only after a successful save, so a failed one ends with the message and without
  // telling the callback.
  syncMaybe();
  configSaved();
}

void InternalSensorFusion::configSaved() {
  if (callback) callback->OnConfigSaved();
}
