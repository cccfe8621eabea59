#ifndef VANTREL_INTERNALSENSORFUSION_H
#define VANTREL_INTERNALSENSORFUSION_H

#include "FusionData.h"
#include "FusionSettings.h"
#include "ISensorFusion.h"

#include <memory>
#include <string>
#include <vector>

class IPathResolver;
class FusionExchange;
class IConfigSaveCallback;
class IFusionScreens;
class IRawSource;
class IniFile;
class IRotationEstimation;
class ThreadInfo;

// The attitude and heading fusion of this computer. Its first Update starts the fusion thread
// (after the GPS source dialog, when asked for) and waits up to 10 s for it to report ready; from
// then on every Update hands the thread's latest records, warning levels and message to the main
// thread. It also runs the installation and gyro calibrations the owning sensor asks for. Stopping
// the thread is bounded: a thread that does not end in time is reported and left with what it uses.
class InternalSensorFusion : public ISensorFusion {
 public:
  using Vector = irr::core::vector3d<double>;

  // Over the device's own sources, optionally with the external Bluetooth GPS of
  // "data/extSensorConfig.ini" (as the paths, when given, resolve it). The estimators (13, by type,
  // null where absent) are taken over; the callback, when given, is told of every file the fusion
  // writes on the main thread.
  InternalSensorFusion(const IPathResolver* paths, ThreadInfo* threadInfo, IRotationEstimation* const* estimators,
                       const FusionSettings& settings, bool askForGpsSource, bool useExternalGps,
                       IConfigSaveCallback* callback);
  // Over one given source, which stays its owner's.
  InternalSensorFusion(IRawSource* rawSource, ThreadInfo* threadInfo, IRotationEstimation* const* estimators, const FusionSettings& settings,
                       IConfigSaveCallback* callback);
  ~InternalSensorFusion() override;
  InternalSensorFusion(const InternalSensorFusion&) = delete;
  InternalSensorFusion& operator=(const InternalSensorFusion&) = delete;

  // The dialogs and progress screens; without them the fusion asks nothing and reports to the log.
  void setScreens(IFusionScreens* screens) { this->screens = screens; }

  void setFallbackSpeed(double speed) override;
  // The speed (m/s) the references assume where none is measured.
  double getFallbackSpeed() const;
  ISensorData* getData(ISensorData::Type type) override;
  bool isDataTypeSupported(ISensorData::Type type) override { return getData(type) != nullptr; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes; }
  ISensor::WarningLevel getWarning(ISensorData::Type type) override;
  std::string getSensorDetails() override;
  int getCalibrationVersion() override { return 0; }
  Vector getInstallationCalibration() override { return installation; }
  void OnCalibrationEvent(CALIBRATION_EVENT event, double* values, unsigned int count) override;
  bool Update(std::string& message, int& duration, bool& warning) override;
  bool manualGyroCalibrationDone() override { return gyroCalibrationDone; }

  // Which of gyroscope, accelerometer, magnetometer and GPS the current source delivers; all false
  // ("source n/A") before the thread runs or without a source.
  void checkAvailable(bool& gyro, bool& acc, bool& mag, bool& gps);
  // The manual gyro rate calibration at rest; the angles are the installation's, in degrees.
  void gyroCalibration(double yaw, double pitch, double roll);
  // The mean rate (rad/s) the source delivers with its calibration switched off, over some seconds.
  Vector getUnCalibratedAverageGyro(double seconds);
  // Eight hours of 20-second averages, judged against limits for an AHRS and reported.
  void measureGyroQuality();
  // Hands an installation matrix to the thread.
  void setCalibration(const Matrix3x3& matrix);
  void setCalibrationBias(double x, double y, double z, double accLenBias, int64_t manualTime, int64_t restTime);

  // The report of the quality test over its averages (rad/s): means, extremes and deviations in
  // degrees per second, and the verdict against the limits.
  static std::wstring gyroQualityReport(const std::vector<Vector>& averages);
  // The installation rotation of pitch, yaw and roll in degrees: yaw × pitch × roll.
  static Matrix3x3 installationMatrix(const Vector& pitchYawRoll);

 private:
  struct Sampled;

  void init(IRotationEstimation* const* estimators, const FusionSettings& settings, IRawSource* givenSource);
  bool startUp();
  // The paired external receiver; a file that cannot be read whole is kept aside, and told at the
  // start-up (readKeepingDamage).
  void loadExternalReceiver(const IPathResolver* paths);
  void loadCalibration();
  bool startThread();
  bool waitUntilReady();
  void handOver(std::string& message, int& duration, bool& warning);
  // Asks the thread to end and waits a bounded time; a thread that does not end is reported and
  // left with the exchange it holds, and a fresh exchange takes its place.
  void joinSensorThread();
  void replaceAbandonedExchange();
  void handOverInstallation();
  void handOverStoredBiases();
  void saveInstallation();
  // Reads the uncalibrated source for about ten seconds; false with the reason when it refuses.
  bool sampleAtRest(Sampled& sampled, std::wstring& reason);
  void storeGyroCalibration(const Sampled& sampled);
  void showMessage(const std::wstring& text);
  void printMessage(const std::wstring& text);
  // Writes the calibration file; a failure is shown, what it holds stays in use.
  void storeCalibrationFile(const IniFile& file, const std::wstring& what);
  void configSaved();

  ThreadInfo* threadInfo;
  IConfigSaveCallback* callback;
  IFusionScreens* screens = nullptr;
  bool askForGpsSource;
  std::shared_ptr<FusionExchange> exchange;
  unsigned long threadHandle = 0;
  bool threadExists = false;
  bool started = false;
  bool calibrationLoaded = false;
  bool gyroCalibrationDone = false;
  // Told at the next start-up: a settings file that could not be read whole.
  std::wstring damageToTell;
  // Pitch, yaw and roll in degrees, current and as last saved.
  Vector installation{0, 0, 0};
  Vector savedInstallation{0, 0, 0};
  std::vector<ISensorData::Type> supportedTypes;
  FusionData front;
  ISensor::WarningLevel warningsFront[ISensorData::TYPE_COUNT];
};

#endif
