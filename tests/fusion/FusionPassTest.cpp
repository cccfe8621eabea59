#include "FlightPath.h"
#include "FusionAttitudeStage.h"
#include "FusionFixture.h"
#include "FusionGNSSStage.h"
#include "IniFile.h"
#include "PressureDifferenceCalibration.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace {

// A straight flight north at a speed (m/s) and climb (m/s), one new fix a second.
struct StraightFlight {
  double speed = 30, climb = 0;
  int satellites = 8;
  double pdop = 1.5;

  GPS_Data fixAt(double secondsSinceStart, double clockStart) const {
    GPS_Data fix = goodFix(static_cast<uint32_t>((clockStart + secondsSinceStart) * 1000),
                           47.0 + speed * secondsSinceStart / METRES_PER_DEGREE, 8.0, speed / 0.514444444, 0,
                           500 + climb * secondsSinceStart);
    fix.satelliteCount = satellites;
    fix.pdop = pdop;
    return fix;
  }
};

}  // namespace

TEST_F(FusionPassTest, LevelAtRestPublishesLevelAttitudeAndDetailsOnTheFirstPass) {
  start();
  SampleSet s;
  s.fix = goodFix(100000);
  s.hasFix = true;
  source.set(s);
  run(1);
  EXPECT_NE(exchange->getSensorDetails().find("Raw Gyroscope: available\nRaw Magnetometer: available"),
            std::string::npos);
  run(300);
  const FusionData data = published();
  EXPECT_NEAR(rollOf(data.attitude.matrix), 0, 0.5);
  EXPECT_NEAR(pitchOf(data.attitude.matrix), 0, 0.5);
  EXPECT_EQ(data.attitude.timeStamp, static_cast<uint32_t>((100.0 + 300 * 0.01) * 1000));
}

TEST_F(FusionPassTest, ConnectionLostOnEveryPassAndEstablishedOnce) {
  start();
  SampleSet s;
  s.fix = goodFix(100000);
  s.hasFix = true;
  source.set(s);
  run(5);
  message();
  source.setConnected(false);
  for (int i = 0; i < 2; ++i) {
    run(1);
    std::string text;
    int duration = 0;
    bool warning = false;
    ASSERT_TRUE(exchange->takeMessage(text, duration, warning));
    EXPECT_EQ(text, "Connection lost: Scripted source");
    EXPECT_TRUE(warning);
  }
  source.setConnected(true);
  run(1);
  EXPECT_EQ(message(), "Connection established: Scripted source");
  run(1);
  EXPECT_EQ(message(), "");
}

TEST_F(FusionPassTest, ExitEndsAfterThePublishStepWithoutMessage) {
  start();
  source.setConnected(false);
  run(1);
  message();
  exchange->requestExit();
  const uint32_t before = published().turnRate.timeStamp;
  EXPECT_FALSE(run(1));
  EXPECT_NE(published().turnRate.timeStamp, before);
  EXPECT_EQ(message(), "");
}

// The quality of a fix at rest decides the GPS warning level and the bad-GPS warning.
TEST_F(FusionPassTest, GPSQualityClasses) {
  struct Case {
    const char* what;
    bool filter;
    int satellites;
    double pdop, speedKt;
    ISensor::WarningLevel level;
    bool bad;
  } cases[] = {
      {"4 satellites, PDOP 7.9", true, 4, 7.9, 0, ISensor::GOOD, false},
      {"PDOP 8.0 at 4 kt", true, 4, 8.0, 4, ISensor::MAYBE_WRONG, false},
      {"PDOP 8.0 at 6 kt", true, 4, 8.0, 6, ISensor::MAYBE_WRONG, true},
      {"3 satellites", true, 3, 1.0, 0, ISensor::MAYBE_WRONG, true},
      // Without the filter nothing counts as accepted after the set-up: no fix is current 3 s later.
      {"no filter, at rest", false, 8, 1.0, 0, ISensor::MAYBE_WRONG, false},
      {"no filter, 6 kt", false, 8, 1.0, 6, ISensor::MAYBE_WRONG, true},
  };
  for (const Case& c : cases) {
    settings.useGPSFilter = c.filter;
    start();
    for (int i = 0; i < 40; ++i) {
      SampleSet s;
      s.fix = goodFix(static_cast<uint32_t>(clock.secs() * 1000));
      s.fix.satelliteCount = c.satellites;
      s.fix.pdop = c.pdop;
      s.fix.groundSpeed = c.speedKt;
      s.hasFix = true;
      source.set(s);
      run(1, 0.1);
    }
    EXPECT_EQ(level(ISensorData::GPS), c.level) << c.what;
    EXPECT_EQ(level(ISensorData::POSITION), c.level) << c.what;
    EXPECT_EQ(message().find("Warning: Bad gps / Low pose accuracy.") != std::string::npos, c.bad) << c.what;
    EXPECT_EQ(worker->getGNSSStage().getQuality() == FusionGNSSStage::BAD, c.bad) << c.what;
  }
}

// Between fixes the published record is dead-reckoned, unless the vertical speed is implausible.
TEST_F(FusionPassTest, DeadReckoningBetweenFixesGivesUpOnImplausibleClimbs) {
  struct Case {
    double climb;
    bool advances;
  } cases[] = {{3, true}, {35, false}};
  for (const Case& c : cases) {
    start();
    StraightFlight flight;
    flight.climb = c.climb;
    const double clockStart = clock.secs();
    SampleSet s;
    s.hasFix = true;
    for (int second = 0; second < 8; ++second) {
      s.fix = flight.fixAt(second, clockStart);
      source.set(s);
      run(100);
    }
    const double lastFixAltitude = s.fix.altitude;
    const FusionData data = published();
    EXPECT_EQ(data.gps.altitude > lastFixAltitude + 0.5 * c.climb, c.advances) << c.climb << ": " << data.gps.altitude;
    EXPECT_EQ(worker->getGNSSStage().getHistoryCount() == 3, c.advances) << c.climb;
  }
}

// The references of the automatic mode follow the GPS and the airspeed.
TEST_F(FusionPassTest, AutomaticReferencesFollowGPSAndAirspeed) {
  struct Case {
    const char* what;
    bool gps, pitot;
    double airspeedSeconds;  // seconds for which the airspeed has been above 20 m/s
    size_t references;
  } cases[] = {
      {"GPS and airspeed: types 11, 12, 4", true, true, 0, 3},
      {"GPS without airspeed: types 12, 4", true, false, 0, 2},
      {"airspeed, lately low: the bank", false, true, 5, 11},
      {"airspeed above 20 m/s for 10 s: type 11", false, true, 10.5, 1},
      {"neither, no fix: particles", false, false, 0, 50},
  };
  for (const Case& c : cases) {
    start();
    StraightFlight flight;
    const double clockStart = clock.secs();
    SampleSet s;
    s.hasPitotStatic = c.pitot;
    s.staticPressure = 1000;
    s.totalPressure = 1000.1;  // a slow airspeed first
    for (int i = 0; i < 400; ++i) {
      const double t = i * 0.01;
      if (t >= 4 - c.airspeedSeconds) s.totalPressure = 1010;  // about 40 m/s
      s.hasFix = c.gps;
      if (c.gps) s.fix = flight.fixAt(std::floor(t), clockStart);
      source.set(s);
      run(1);
    }
    if (c.airspeedSeconds > 4) {
      s.totalPressure = 1010;
      source.set(s);
      run(static_cast<int>((c.airspeedSeconds - 4) * 100) + 1);
    }
    EXPECT_EQ(worker->getAttitudeStage().getReferences().size(), c.references) << c.what;
  }
}

// Without a reference there is no attitude to publish from it: the record stays and is marked wrong.
TEST_F(FusionPassTest, ReferenceOnlyModeWithoutReferencePublishesNoAttitude) {
  settings.referenceMode = 2;
  settings.estimatorType = IRotationEstimationFactory::NO_DELTA_ROTATION;  // needs a fresh track first
  start();
  SampleSet s;
  source.set(s);
  run(10);
  EXPECT_TRUE(worker->getAttitudeStage().getReferences().empty());
  EXPECT_EQ(level(ISensorData::ATTITUDE), ISensor::WRONG);
  EXPECT_EQ(level(ISensorData::HEADING), ISensor::WRONG);
  EXPECT_EQ(published().attitude.timeStamp, 0u);
}

// The GPS+acc DeltaRotation estimator is used again once the GPS is good again.
TEST_F(FusionPassTest, GPSAccDeltaReferenceReturnsWithGoodGPS) {
  settings.referenceMode = 2;
  settings.estimatorType = IRotationEstimationFactory::GPS_ACC_DELTA;
  start();
  StraightFlight flight;
  const double clockStart = clock.secs();
  SampleSet s;
  s.hasFix = true;
  const auto fly = [&](int fromSecond, int toSecond, int satellites) {
    flight.satellites = satellites;
    for (int second = fromSecond; second < toSecond; ++second) {
      s.fix = flight.fixAt(second, clockStart);
      source.set(s);
      run(100);
    }
  };
  fly(0, 6, 8);
  ASSERT_EQ(worker->getAttitudeStage().getReferences().size(), 1u);
  EXPECT_EQ(level(ISensorData::ATTITUDE), ISensor::GOOD);
  fly(6, 9, 3);
  EXPECT_TRUE(worker->getAttitudeStage().getReferences().empty());
  fly(9, 14, 8);
  EXPECT_EQ(worker->getAttitudeStage().getReferences().size(), 1u);
  EXPECT_EQ(level(ISensorData::ATTITUDE), ISensor::GOOD);
}

// While a rest calibration waits to be applied, later ones are dropped; the bias is saved at most
// once in 300 s.
TEST_F(FusionPassTest, RestCalibrationAddsOnceWhilePendingAndSavesRarely) {
  start();
  {
    std::lock_guard<std::mutex> lock(exchange->calibrationLock);
    exchange->calibration.rawInputPaused = true;  // nothing is applied meanwhile
  }
  SampleSet s;
  s.gyro = Vector(0.001, -0.002, 0.0005);
  source.set(s);
  run(1050, 0.01);  // one complete rest window
  Vector bias;
  {
    std::lock_guard<std::mutex> lock(exchange->calibrationLock);
    EXPECT_TRUE(exchange->calibration.biasChanged);
    bias = exchange->calibration.gyroBias;
  }
  EXPECT_NEAR(bias.X, -0.001, 1e-9);
  EXPECT_NEAR(bias.Y, 0.002, 1e-9);
  EXPECT_NE(IniFile(settings.calibrationFile).get("", "GyroBias.X"), "");
  std::remove(settings.calibrationFile.c_str());
  run(1000, 0.01);  // a second window while the first waits
  {
    std::lock_guard<std::mutex> lock(exchange->calibrationLock);
    EXPECT_EQ(exchange->calibration.gyroBias, bias);
  }
  EXPECT_EQ(IniFile(settings.calibrationFile).get("", "GyroBias.X"), "");
}

// A calibration file that cannot be written is said to the user as a warning, once, and again only
// after it was written in between.
TEST_F(FusionPassTest, AFailedCalibrationSaveIsSaidOnceUntilTheFileIsWrittenAgain) {
  namespace fs = std::filesystem;
  const std::string file = PressureDifferenceCalibration::fileNameFor(settings.calibrationFile);
  fs::create_directory(file);  // a folder where the file goes: it cannot be written
  start();
  SampleSet s;
  s.hasPitotStatic = true;
  s.staticPressure = 1000;
  s.totalPressure = 1001;
  s.hasFix = true;
  int told = 0;
  const auto standFor = [&](int seconds) {
    for (int i = 0; i < seconds; ++i) {
      s.fix = goodFix(static_cast<uint32_t>(clock.secs() * 1000));
      source.set(s);
      worker->pass();
      std::string text;
      int duration = 0;
      bool warning = false;
      if (exchange->takeMessage(text, duration, warning) &&
          text.find("Error: the pressure calibration could not be saved to " + file) != std::string::npos) {
        ++told;
        EXPECT_TRUE(warning);
      }
      clock.advanceSecs(1);
    }
  };
  standFor(130);  // two saves due, both failing
  EXPECT_EQ(told, 1);
  EXPECT_NE(diagnostics.take().find("The pressure calibration could not be saved"), std::string::npos);
  fs::remove(file);
  standFor(70);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(fs::is_regular_file(file));
  fs::remove(file);
  fs::create_directory(file);
  standFor(70);
  EXPECT_EQ(told, 2);
}

TEST_F(FusionPassTest, PressuresTemperaturesAirspeedAndThePitotCheck) {
  struct Case {
    const char* what;
    bool pitot;
    double staticPressure, totalPressure, groundSpeedKt;
    double airspeedKt;  // -1: not published
    bool pitotWarning;
  } cases[] = {
      {"no pitot-static pair", false, 1000, 1002, 0, -1, false},
      {"total below static", true, 1000, 999, 0, 0, false},
      {"2 hPa of dynamic pressure", true, 1000, 1002, 0, 35.13, false},
      {"fast over ground without airspeed", true, 1000, 1000, 45, 0, true},
  };
  for (const Case& c : cases) {
    start();
    SampleSet s;
    s.hasPitotStatic = c.pitot;
    s.staticPressure = c.staticPressure;
    s.totalPressure = c.totalPressure;
    s.hasTemperature = true;
    s.temperature = -273.15;
    s.hasFix = true;
    s.fix = goodFix(static_cast<uint32_t>(clock.secs() * 1000), 47, 8, c.groundSpeedKt);
    source.set(s);
    run(2);
    const FusionData data = published();
    EXPECT_NEAR(data.airSpeed.airSpeed, c.airspeedKt, 0.01) << c.what;
    EXPECT_EQ(data.outsidePressure.pressure, c.pitot ? c.staticPressure : -300) << c.what;
    EXPECT_EQ(data.insidePressure.pressure, -300) << c.what;
    EXPECT_EQ(data.insideTemperature.temperature, -273.15) << c.what;
    EXPECT_EQ(data.outsideTemperature.temperature, -300) << c.what;
    EXPECT_EQ(message().find("Warning: Check pitot static connection. High groundspeed + no airspeed.") !=
                  std::string::npos,
              c.pitotWarning)
        << c.what;
    EXPECT_EQ(level(ISensorData::AIR_SPEED), c.pitot ? ISensor::GOOD : ISensor::WRONG) << c.what;
  }
}

// Rolling lowers the gyro's recovery towards the references once the first 20 s are over:
// 1 degree per second keeps it, 2.25 takes 45 % off, 3.5 or more 90 %.
TEST_F(FusionPassTest, SlerpFactorFallsWithTheLevelRotationRate) {
  struct Case {
    double degreesPerSecond, factor;
  } cases[] = {{1.0, 1.0}, {2.25, 0.55}, {3.5, 0.1}, {5.0, 0.1}};
  for (const Case& c : cases) {
    start();
    SampleSet s;
    s.gyro = Vector(0, 0, c.degreesPerSecond / DEGREES_PER_RADIAN);
    s.hasFix = true;
    s.fix = goodFix(static_cast<uint32_t>(clock.secs() * 1000), 47, 8, 60);  // moving: no rest calibration
    source.set(s);
    run(1000);
    EXPECT_DOUBLE_EQ(worker->getAttitudeStage().getSlerp(), 0.7) << c.degreesPerSecond << ": not yet";
    run(1500);
    EXPECT_NEAR(worker->getAttitudeStage().getSlerp(), 1 - 0.3 * c.factor, 1e-3) << c.degreesPerSecond;
  }
}

// The GPS-only set-up faces along the track, marks the attitude wrong and turns with the track.
TEST_F(FusionPassTest, GPSOnlySetUpFollowsTheTrack) {
  settings.useAHRS = false;
  start();
  SampleSet s;
  s.hasAcc = s.hasGyro = s.hasMag = false;
  s.hasFix = true;
  for (int second = 0; second < 5; ++second) {
    s.fix = goodFix(static_cast<uint32_t>(clock.secs() * 1000), 47, 8, 60, 90 + 3 * second);
    source.set(s);
    run(100);
  }
  const FusionData data = published();
  EXPECT_EQ(level(ISensorData::ATTITUDE), ISensor::WRONG);
  // The track as the GPS low-pass filter leaves it.
  EXPECT_NEAR(headingOf(data.attitude.matrix), 102, 0.1);
  EXPECT_NEAR(data.heading.heading, headingOf(data.attitude.matrix), 1e-9);
  EXPECT_NEAR(data.turnRate.turnRate, 3, 1e-6);
}
