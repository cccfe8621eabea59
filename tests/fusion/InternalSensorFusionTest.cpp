#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "FusionFixture.h"
#include "HomePaths.h"
#include "IConfigSaveCallback.h"
#include "IFusionScreens.h"
#include "IniFile.h"
#include "InternalSensorFusion.h"
#include "ThreadStates.h"
#include "UnitMatrixRotationEstimation.h"
#include "atomicWrite.h"
#include "mathUtils.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

using Vector = irr::core::vector3d<double>;

namespace {

class RecordingScreens : public IFusionScreens {
 public:
  bool chooseGpsSource(GpsSourceChoice&, IConfigSaveCallback*) override { return true; }
  void showMessage(const std::wstring& text) override {
    messages.push_back(text);
    if (onMessage) onMessage();
  }
  void printMessage(const std::wstring&) override {
    if (onPrint) onPrint();
  }
  void waitSeconds(const std::wstring&, int) override {}
  void keepResponsive() override {}

  std::vector<std::wstring> messages;
  std::function<void()> onMessage, onPrint;
};

class CountingCallback : public IConfigSaveCallback {
 public:
  void OnConfigSaved() override { ++saves; }
  int saves = 0;
};

// Tells when the estimators of a fusion go, which is when the last holder of its exchange lets go.
class WatchedEstimator : public UnitMatrixRotationEstimation {
 public:
  explicit WatchedEstimator(std::atomic<bool>& gone) : gone(gone) {}
  ~WatchedEstimator() override { gone = true; }

 private:
  std::atomic<bool>& gone;
};

// Advances the hand-driven clock from a thread of its own while a test waits on it.
class ClockTicker {
 public:
  ClockTicker(ManualClock& clock, double secondsPerMillisecond) : worker([this, &clock, secondsPerMillisecond] {
    while (!stop) {
      clock.advanceSecs(secondsPerMillisecond);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }) {}
  ~ClockTicker() {
    stop = true;
    worker.join();
  }

 private:
  std::atomic<bool> stop{false};
  std::thread worker;
};

class InternalSensorFusionTest : public TempDirTest {
 protected:
  InternalSensorFusionTest() : clock(100.0) { settings.calibrationFile = tmp.file("calibration.ini"); }

  InternalSensorFusion* make(IRotationEstimation** estimators = nullptr) {
    IRotationEstimation* none[IRotationEstimationFactory::TYPE_COUNT] = {};
    fusion.reset(new InternalSensorFusion(&source, &mainThread, estimators ? estimators : none, settings, &callback));
    fusion->setScreens(&screens);
    return fusion.get();
  }
  bool update() {
    message.clear();
    return fusion->Update(message, duration, warning);
  }

  DiagnosticsCapture diagnostics;
  ManualClock clock;
  ScriptedRawSource source;
  ThreadInfo mainThread;
  FusionSettings settings;
  RecordingScreens screens;
  CountingCallback callback;
  std::unique_ptr<InternalSensorFusion> fusion;
  std::string message;
  int duration = 0;
  bool warning = false;
};

}  // namespace

TEST_F(InternalSensorFusionTest, FreshObjectAndItsFirstFrames) {
  make();
  EXPECT_EQ(fusion->getSensorDetails(), "-");
  EXPECT_FALSE(fusion->manualGyroCalibrationDone());
  EXPECT_EQ(fusion->getCalibrationVersion(), 0);
  EXPECT_EQ(fusion->doGenericOp(3, nullptr), -1);
  for (int type = 0; type < ISensorData::TYPE_COUNT; ++type)
    EXPECT_EQ(fusion->getWarning(static_cast<ISensorData::Type>(type)), ISensor::WRONG) << type;
  const std::vector<ISensorData::Type> expected = {ISensorData::GPS,          ISensorData::ATTITUDE,
                                                   ISensorData::HEADING,      ISensorData::ACCELERATION,
                                                   ISensorData::POSITION,     ISensorData::ALTITUDE,
                                                   ISensorData::GROUND_SPEED, ISensorData::VERTICAL_SPEED,
                                                   ISensorData::TURN_RATE,    ISensorData::RAW,
                                                   ISensorData::INSIDE_TEMPERATURE, ISensorData::INSIDE_PRESSURE,
                                                   ISensorData::OUTSIDE_PRESSURE,  ISensorData::OUTSIDE_TEMPERATURE,
                                                   ISensorData::AIR_SPEED};
  EXPECT_EQ(fusion->getSupportedDataTypes(), expected);

  source.enableLockstep();
  EXPECT_FALSE(update());  // starts the thread, which now waits in its first pass
  source.waitUntilWaiting();
  EXPECT_TRUE(update());
  // Two messages posted between frames: only the second reaches the caller.
  source.setConnected(false);
  source.release(SampleSet());
  source.waitUntilWaiting();
  source.setConnected(true);
  source.release(SampleSet());
  source.waitUntilWaiting();
  EXPECT_TRUE(update());
  EXPECT_EQ(message.rfind("Connection established: Scripted source", 0), 0u) << message;
  message = "kept";
  EXPECT_TRUE(fusion->Update(message, duration, warning));
  EXPECT_EQ(message, "kept");
  EXPECT_NE(fusion->getSensorDetails(), "-");
  source.finish();
}

// The thread passes only when something is new: once the silence has settled (no fix for longer
// than any currency limit) it sleeps until a source signals, a new sample set is processed at once,
// and a stop wakes it and is over promptly.
TEST_F(InternalSensorFusionTest, TheThreadSleepsUntilASourceSignals) {
  const std::set<pid_t> before = threadstates::threadIds();
  make();
  EXPECT_FALSE(update());
  const pid_t worker = threadstates::startedSince(before);
  ASSERT_NE(worker, 0);
  clock.advanceSecs(60);
  ASSERT_TRUE(threadstates::waitUntilAsleepForGood(worker));

  SampleSet s;
  s.hasFix = true;
  s.fix.satelliteCount = 9;
  source.set(s);
  EXPECT_TRUE(boundedwait::waitUntil([&] { return fusion->getSensorDetails().find("GPS: available") != std::string::npos; }))
      << fusion->getSensorDetails() << diagnostics.take();
  EXPECT_TRUE(threadstates::waitUntilAsleepForGood(worker));

  const auto stopStart = std::chrono::steady_clock::now();
  fusion.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - stopStart, std::chrono::seconds(2));
  EXPECT_EQ(diagnostics.take().find("did not end"), std::string::npos);
}

// The external receiver over this platform's Bluetooth never connects: once the silence has
// settled, every thread of the fusion (its own and the link's) sleeps without a time limit instead
// of trying again every second, and a stop still ends them at once.
TEST_F(InternalSensorFusionTest, AnExternalReceiverThatCannotConnectLetsTheThreadsSleep) {
  const std::set<pid_t> before = threadstates::threadIds();
  IRotationEstimation* none[IRotationEstimationFactory::TYPE_COUNT] = {};
  fusion.reset(new InternalSensorFusion(nullptr, &mainThread, none, settings, false, true, &callback));
  fusion->setScreens(&screens);
  EXPECT_FALSE(update());
  std::set<pid_t> started;
  for (pid_t id : threadstates::threadIds())
    if (!before.count(id)) started.insert(id);
  ASSERT_EQ(started.size(), 2u) << "the fusion's thread and the link's worker";
  clock.advanceSecs(60);
  for (pid_t id : started) EXPECT_TRUE(threadstates::waitUntilAsleepForGood(id)) << id;

  const auto stopStart = std::chrono::steady_clock::now();
  fusion.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - stopStart, std::chrono::seconds(2));
  EXPECT_EQ(diagnostics.take().find("did not end"), std::string::npos);
}

// A stop waits for the thread's end asleep, not on a short timer, and is over once the thread's
// pass is let go.
TEST_F(InternalSensorFusionTest, AStopSleepsUntilTheThreadHasEnded) {
  make();
  source.enableLockstep();
  EXPECT_FALSE(update());  // starts the thread, which now waits in its first pass
  source.waitUntilWaiting();
  const pid_t stopping = threadstates::currentThreadId();
  std::atomic<bool> sawSleep{false};
  std::thread letGo([&] {
    sawSleep = threadstates::waitUntilAsleepLongerThan(stopping, 5000);
    source.finish();
  });
  fusion.reset();
  letGo.join();
  EXPECT_TRUE(sawSleep);
  EXPECT_EQ(diagnostics.take().find("did not end"), std::string::npos);
}

// Values outside their valid range read as absent: -1 airspeed, -300 pressures and temperatures.
TEST_F(InternalSensorFusionTest, RecordsInAndOutOfTheirRange) {
  make();
  SampleSet s;
  s.hasPitotStatic = true;
  s.staticPressure = 1000;
  s.totalPressure = 999;  // airspeed exactly 0
  s.hasTemperature = true;
  s.temperature = -273.15;
  source.set(s);
  source.enableLockstep();
  update();
  for (int i = 0; i < 2; ++i) {
    source.waitUntilWaiting();
    source.release(s);
  }
  source.waitUntilWaiting();
  ASSERT_TRUE(update());
  EXPECT_NE(fusion->getData(ISensorData::AIR_SPEED), nullptr);
  EXPECT_NE(fusion->getData(ISensorData::INSIDE_TEMPERATURE), nullptr);
  EXPECT_NE(fusion->getData(ISensorData::OUTSIDE_PRESSURE), nullptr);
  EXPECT_EQ(fusion->getData(ISensorData::INSIDE_PRESSURE), nullptr);
  EXPECT_EQ(fusion->getData(ISensorData::OUTSIDE_TEMPERATURE), nullptr);
  EXPECT_EQ(fusion->getData(ISensorData::TRAFFIC), nullptr);
  EXPECT_TRUE(fusion->isDataTypeSupported(ISensorData::ATTITUDE));
  EXPECT_FALSE(fusion->isDataTypeSupported(ISensorData::OUTSIDE_TEMPERATURE));
  source.finish();
}

// A thread ready only after 10.5 s: the start-up gives up, says so, joins it, and the next frame
// starts a new thread.
TEST_F(InternalSensorFusionTest, SlowSetUpFailsTheStartAndTheNextFrameStartsAgain) {
  std::atomic<bool> blocked{true};
  source.onSetMagCalibration = [&] { boundedwait::waitUntil([&] { return !blocked; }); };
  screens.onMessage = [&] { blocked = false; };
  make();
  {
    ClockTicker ticker(clock, 0.1);
    EXPECT_FALSE(update());
  }
  ASSERT_EQ(screens.messages.size(), 1u);
  EXPECT_EQ(screens.messages[0], L"Error: Sensor thread init failed.");
  EXPECT_NE(diagnostics.take().find("joinSensorThread called"), std::string::npos);
  source.onSetMagCalibration = nullptr;
  EXPECT_FALSE(update());
  EXPECT_TRUE(update());
  EXPECT_EQ(screens.messages.size(), 1u);
}

// A thread whose set-up never finishes is reported and left behind; what it uses outlives the
// fusion object, and the thread ends cleanly once it gets going again.
TEST_F(InternalSensorFusionTest, ThreadStuckInItsSetUpIsLeftBehindSafely) {
  std::atomic<bool> blocked{true}, estimatorsGone{false};
  source.onSetMagCalibration = [&] { boundedwait::waitUntil([&] { return !blocked; }); };
  IRotationEstimation* estimators[IRotationEstimationFactory::TYPE_COUNT] = {};
  estimators[IRotationEstimationFactory::UNIT_MATRIX] = new WatchedEstimator(estimatorsGone);
  make(estimators);
  {
    ClockTicker ticker(clock, 0.1);
    EXPECT_FALSE(update());
  }
  EXPECT_NE(diagnostics.take().find("did not end"), std::string::npos);
  fusion.reset();
  EXPECT_FALSE(estimatorsGone);
  blocked = false;
  EXPECT_TRUE(boundedwait::waitUntil([&] { return estimatorsGone.load(); }));
}

TEST_F(InternalSensorFusionTest, InstallationSetRestoredAndSaved) {
  IniFile stored;
  stored.set("", "Pitch", "2");
  stored.set("", "Yaw", "-3");
  stored.set("", "Roll", "4");
  stored.set("", "GyroBias.X", "0.5");
  ASSERT_TRUE(stored.save(settings.calibrationFile));
  make();
  update();
  EXPECT_EQ(fusion->getInstallationCalibration(), Vector(2, -3, 4));
  double level[3] = {0, 0, 0};
  fusion->OnCalibrationEvent(ISensorFusion::SET_INSTALLATION, level, 3);
  EXPECT_TRUE(boundedwait::waitUntil([&] {
    const auto seen = source.calibrationMatricesSeen();
    return !seen.empty() && std::fabs(seen.back().m00 - 1) < 1e-12 && std::fabs(seen.back().m12) < 1e-12;
  }));
  double tooFew[2] = {9, 9};
  fusion->OnCalibrationEvent(ISensorFusion::SET_INSTALLATION, tooFew, 2);
  fusion->OnCalibrationEvent(static_cast<ISensorFusion::CALIBRATION_EVENT>(7), nullptr, 0);
  EXPECT_EQ(fusion->getInstallationCalibration(), Vector(0, 0, 0));
  fusion->OnCalibrationEvent(ISensorFusion::RESTORE_INSTALLATION, nullptr, 0);
  EXPECT_EQ(fusion->getInstallationCalibration(), Vector(2, -3, 4));
  EXPECT_EQ(TempDir::read(settings.calibrationFile), stored.toString());
  level[0] = 1.5;
  fusion->OnCalibrationEvent(ISensorFusion::SET_INSTALLATION, level, 3);
  fusion->OnCalibrationEvent(ISensorFusion::SAVE_INSTALLATION, nullptr, 0);
  const IniFile saved(settings.calibrationFile);
  EXPECT_EQ(saved.get("", "Pitch"), "1.5");
  EXPECT_EQ(saved.get("", "Yaw"), "0");
  EXPECT_EQ(saved.get("", "GyroBias.X"), "0.5");
  EXPECT_EQ(callback.saves, 1);
}

// With the calibration file unwritable, the installation and the manual gyro calibration are
// used all the same and the user is told that they were not stored.
TEST_F(InternalSensorFusionTest, AFailedStoreOfTheInstallationOrGyroCalibrationIsShownAndTheValuesKept) {
  static std::string unwritable;
  unwritable = settings.calibrationFile;
  struct Refusal {
    Refusal() { atomicwrite::setWriteRefusal([](const std::string& target) { return target == unwritable; }); }
    ~Refusal() { atomicwrite::setWriteRefusal(nullptr); }
  } refusal;
  SampleSet s;
  s.gyro = Vector(0.001, -0.002, 0.0005);
  source.set(s);
  make();
  update();
  double level[3] = {1.5, 0, 0};
  fusion->OnCalibrationEvent(ISensorFusion::SET_INSTALLATION, level, 3);
  fusion->OnCalibrationEvent(ISensorFusion::SAVE_INSTALLATION, nullptr, 0);
  ASSERT_EQ(screens.messages.size(), 1u);
  EXPECT_EQ(screens.messages[0], L"Error: the installation could not be saved to " +
                                     convertUtf8ToWString(settings.calibrationFile) +
                                     L". It is used until the program ends.");
  fusion->OnCalibrationEvent(ISensorFusion::RESTORE_INSTALLATION, nullptr, 0);
  EXPECT_EQ(fusion->getInstallationCalibration(), Vector(1.5, 0, 0));

  screens.onPrint = [&] { clock.advanceSecs(0.1); };
  fusion->OnCalibrationEvent(ISensorFusion::CALIBRATE_GYRO, nullptr, 0);
  EXPECT_TRUE(fusion->manualGyroCalibrationDone());
  ASSERT_EQ(screens.messages.size(), 2u);
  EXPECT_EQ(screens.messages[1].rfind(L"Error: the gyro calibration could not be saved to ", 0), 0u);
  EXPECT_EQ(callback.saves, 0);
  EXPECT_TRUE(boundedwait::waitUntil([&] {
    const auto biases = source.biasesSeen();
    return !biases.empty() && (biases.back() - Vector(-0.001, 0.002, -0.0005)).getLength() < 1e-9;
  }));
}

// A calibration file that cannot be read whole (here there but giving no byte: a folder in its
// place reads as no permission does) is told and kept; the pilot's installation comes from its last
// good copy rather than being taken as none and written over.
TEST_F(InternalSensorFusionTest, ACalibrationFileThatCannotBeReadIsToldAndKept) {
  tmp.write("calibration.ini/inside", "x");
  tmp.write("calibration.ini.bak", "Pitch = 1.5\nRoll = 0\nYaw = 0\n");
  make();
  update();
  EXPECT_EQ(fusion->getInstallationCalibration(), Vector(1.5, 0, 0));
  ASSERT_EQ(screens.messages.size(), 1u);
  const std::wstring path = convertUtf8ToWString(settings.calibrationFile);
  EXPECT_EQ(screens.messages[0].rfind(L"Error: the sensor calibration file " + path +
                                          L" could not be read whole (nothing could be read: Is a directory). It is kept as " +
                                          path + L".damaged-",
                                      0),
            0u)
      << convertWStringToUtf8String(screens.messages[0]);
  EXPECT_NE(screens.messages[0].find(L"The last good copy of the calibration is used."), std::wstring::npos);
  EXPECT_EQ(TempDir::read(settings.calibrationFile), "Pitch = 1.5\nRoll = 0\nYaw = 0\n");
}

// The same for the settings of the paired external receiver, told at the start-up.
TEST_F(InternalSensorFusionTest, ExternalReceiverSettingsThatCannotBeReadAreToldAndKept) {
  const std::string copy = "btAddress = 00:11:22:33:44:55\nbtDevice = Receiver\nmode = 1\n";
  tmp.write("data/extSensorConfig.ini/inside", "x");
  tmp.write("data/extSensorConfig.ini.bak", copy);
  const HomePaths home(tmp.path());
  IRotationEstimation* none[IRotationEstimationFactory::TYPE_COUNT] = {};
  fusion.reset(new InternalSensorFusion(&home, &mainThread, none, settings, false, true, &callback));
  fusion->setScreens(&screens);
  update();
  ASSERT_FALSE(screens.messages.empty());
  EXPECT_NE(screens.messages[0].find(L"Error: the external receiver settings file "), std::wstring::npos);
  EXPECT_NE(screens.messages[0].find(L"It is kept as "), std::wstring::npos);
  EXPECT_NE(screens.messages[0].find(L"The last good copy of the settings is used."), std::wstring::npos);
  EXPECT_EQ(TempDir::read(tmp.file("data/extSensorConfig.ini")), copy);
  fusion.reset();
}

TEST_F(InternalSensorFusionTest, ManualGyroCalibrationStoresTheMeanRateAndAccelerationLength) {
  SampleSet s;
  s.gyro = Vector(0.001, -0.002, 0.0005);
  s.acc = Vector(0, -9.79, 0);
  source.set(s);
  make();
  update();
  screens.onPrint = [&] { clock.advanceSecs(0.1); };
  fusion->OnCalibrationEvent(ISensorFusion::CALIBRATE_GYRO, nullptr, 0);
  EXPECT_TRUE(fusion->manualGyroCalibrationDone());
  EXPECT_TRUE(screens.messages.empty());
  const IniFile saved(settings.calibrationFile);
  EXPECT_EQ(saved.get("", "GyroBias.X"), "-0.001");
  EXPECT_EQ(saved.get("", "GyroBias.Y"), "0.002");
  EXPECT_EQ(saved.get("", "GyroBias.Z"), "-0.0005");
  EXPECT_EQ(saved.get("", "AccLenBias"), "0.02");
  EXPECT_EQ(callback.saves, 1);
}

// Without valid samples, or with the sensor moved, the calibration changes nothing and says why;
// the source gets its stored calibration back.
TEST_F(InternalSensorFusionTest, ManualGyroCalibrationRefusesWithoutSamplesOrWithMovement) {
  struct Case {
    const char* what;
    bool samples;
    double wobble;  // rad/s, alternating from sample to sample
    const wchar_t* reason;
  } cases[] = {{"no samples", false, 0, L"deliver no samples"}, {"moved", true, 0.05, L"was moved"}};
  for (const Case& c : cases) {
    IniFile stored;
    stored.set("", "GyroBias.Y", "0.25");
    ASSERT_TRUE(stored.save(settings.calibrationFile));
    SampleSet s;
    s.hasAcc = s.hasGyro = c.samples;
    s.hasFix = true;
    s.fix = goodFix(100000, 47, 8, 60);  // moving: the thread calibrates nothing at rest meanwhile
    source.set(s);
    make();
    update();
    int count = 0;
    screens.messages.clear();
    screens.onPrint = [&] {
      clock.advanceSecs(0.1);
      s.gyro = Vector(0, (++count % 2 ? 1 : -1) * c.wobble, 0);
      source.set(s);
    };
    fusion->OnCalibrationEvent(ISensorFusion::CALIBRATE_GYRO, nullptr, 0);
    ASSERT_EQ(screens.messages.size(), 1u) << c.what;
    EXPECT_NE(screens.messages[0].find(c.reason), std::wstring::npos) << c.what;
    EXPECT_EQ(TempDir::read(settings.calibrationFile), stored.toString()) << c.what;
    EXPECT_EQ(callback.saves, 0) << c.what;
    if (c.samples) {
      EXPECT_TRUE(boundedwait::waitUntil([&] {
        const auto biases = source.biasesSeen();
        return !biases.empty() && biases.back() == Vector(0, 0.25, 0);
      })) << c.what;
    }
    screens.onPrint = nullptr;
    fusion.reset();
    callback.saves = 0;
  }
}

TEST_F(InternalSensorFusionTest, AvailabilityProbeAndAnUnstartedObject) {
  make();
  bool gyro = true, acc = true, mag = true, gps = true;
  fusion->checkAvailable(gyro, acc, mag, gps);
  EXPECT_FALSE(gyro || acc || mag || gps);
  EXPECT_NE(diagnostics.take().find("source n/A"), std::string::npos);
  SampleSet s;
  s.hasMag = false;
  s.hasFix = true;
  s.fix.satelliteCount = 9;
  source.set(s);
  update();
  fusion->checkAvailable(gyro, acc, mag, gps);
  EXPECT_TRUE(gyro && acc && gps);
  EXPECT_FALSE(mag);
  fusion.reset();
  // An object that never ran its first frame leaves the calibration file alone.
  settings.calibrationFile = tmp.file("untouched.ini");
  make();
  fusion.reset();
  EXPECT_EQ(TempDir::read(settings.calibrationFile), "");
}

// Means and spreads of the gyro's uncalibrated averages against the limits of an AHRS.
TEST(GyroQualityReport, VerdictByMeanAndSpread) {
  const double d = 1 / DEGREES_PER_RADIAN;
  struct Case {
    const char* what;
    double mean, spread;  // degrees per second
    const wchar_t* verdict;
  } cases[] = {
      {"both within", 0.5, 0.05, L"Result: Sensors are likely good enough for AHRS."},
      {"spread outside", 0.5, 0.2, L"Variance is outside predefined limits."},
      {"mean outside", 1.5, 0.05, L"Average Bias is outside predefined limits."},
      {"silent gyro", 0, 0, L"Result: Your sensors may cause"},
  };
  for (const Case& c : cases) {
    std::vector<Vector> averages;
    for (int i = 0; i < 100; ++i) {
      const double v = (c.mean + (i % 2 ? c.spread : -c.spread)) * d;
      averages.push_back(Vector(v, v, v));
    }
    const std::wstring report = InternalSensorFusion::gyroQualityReport(averages);
    EXPECT_NE(report.find(c.verdict), std::wstring::npos) << c.what;
    EXPECT_EQ(report.rfind(L"Please keep in mind that you get a better accuracy with calibrated sensors.\n"),
              report.size() - 76)
        << c.what;
  }
  EXPECT_NE(InternalSensorFusion::gyroQualityReport({}).find(L"Max. Bias: -57295.8, -57295.8, -57295.8; Min. Bias: "
                                                            L"57295.8"),
            std::wstring::npos);
}
