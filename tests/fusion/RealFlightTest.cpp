// A real flight through the fusion thread: 195 s of a FlightGear 2020.3 flight of a light aircraft
// (calm air, four turns and an aileron step, about 38 rows a second at uneven times), its body
// specific force and rates as the device's accelerometer and gyro, one GPS fix a second from its
// position, track and ground speed, and its static pressure as the device's barometer. The fusion's
// published attitude is compared with the simulator's true attitude.
//
// FlightGear has no magnetometer. The field the magnetometer reads is the magnetic model's at the
// start of the flight for its inclination, turned about the vertical so that its declination is the
// recording's magnetic variation (true heading minus magnetic heading, as FlightGear models it);
// the device reads it, negated as the fusion expects, in the true attitude of each row.

#include "DiagnosticsCapture.h"
#include "FlightPath.h"
#include "FlightRecording.h"
#include "InternalSensorFusion.h"
#include "ManualClock.h"
#include "RotationEstimationRegistry.h"
#include "ScriptedRawSource.h"
#include "TempDir.h"
#include "ThreadInfo.h"
#include "diagnostics.h"
#include "magneticModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The fusion clock runs from here, so that every time of the recording is well past the start.
constexpr double CLOCK_START = 1000;
constexpr double SETTLING_SECONDS = 30;

struct ErrorFigures {
  double sumRoll = 0, sumPitch = 0, sumHeading = 0;
  double maxRoll = 0, maxPitch = 0, maxHeading = 0;
  int count = 0;

  void add(const Matrix3x3& published, const FlightRow& truth) {
    const double roll = rollOf(published) - truth.roll, pitch = pitchOf(published) - truth.pitch;
    const double heading = fold180(headingOf(published) - truth.heading);
    sumRoll += roll * roll, sumPitch += pitch * pitch, sumHeading += heading * heading;
    maxRoll = std::max(maxRoll, std::fabs(roll));
    maxPitch = std::max(maxPitch, std::fabs(pitch));
    maxHeading = std::max(maxHeading, std::fabs(heading));
    ++count;
  }
  double rms(double sum) const { return std::sqrt(sum / count); }
};

irr::core::vector3d<double> earthField(const FlightRow& start) {
  const auto frame = createMagTransform({start.longitude, start.latitude}, start.altitude);
  const double vertical = frame(2, 1), level = std::sqrt(1 - vertical * vertical);
  const double declination = start.variation / DEGREES_PER_RADIAN;
  return irr::core::vector3d<double>(level * std::sin(declination), vertical, level * std::cos(declination));
}

GPS_Data fixOf(const FlightRow& row) {
  GPS_Data fix;
  const double seconds = 19 * 3600 + row.t;
  fix.timeStamp = static_cast<uint32_t>(std::llround((CLOCK_START + row.t) * 1000));
  fix.utcHour = static_cast<int>(seconds / 3600);
  fix.utcMinute = static_cast<int>(std::fmod(seconds, 3600) / 60);
  fix.utcSecond = static_cast<int>(std::fmod(seconds, 60));
  fix.utcMillisecond = static_cast<int>(std::fmod(seconds, 1) * 1000);
  fix.latitude = row.latitude;
  fix.longitude = row.longitude;
  fix.altitude = row.altitude;
  fix.fixQuality = 1;
  fix.satelliteCount = 9;
  fix.fixType = 3;
  fix.pdop = 1.4, fix.hdop = 0.9, fix.vdop = 1.1;
  fix.pvtStatus = 1;
  fix.groundSpeed = row.groundSpeed;
  fix.groundTrack = row.track;
  fix.timeAvailable = fix.positionAvailable = fix.altitudeAvailable = fix.dopAvailable = 1;
  fix.speedAvailable = fix.groundTrackAvailable = 1;
  return fix;
}

class RealFlight : public ::testing::Test {
 protected:
  RealFlight() : rows(readFlightRecording(sourceDir() + "/tests/fusion/fixtures/fusion-flight.csv")) {}

  std::vector<FlightRow> rows;
};

}  // namespace

// The conventions of the recording's conversion: the gyro alone, integrated from the true attitude,
// follows the true attitude through the first turn (within the drift of integrating rates sampled
// unevenly 17 to 50 ms apart).
TEST_F(RealFlight, BodyRatesTurnTheTrueAttitude) {
  ASSERT_GT(rows.size(), 7000u);
  size_t first = 0;
  while (rows[first].t < 30) ++first;
  Matrix3x3 attitude = trueAttitude(rows[first]);
  for (size_t i = first + 1; i < rows.size() && rows[i].t < 50; ++i) {
    const irr::core::vector3d<double> rate = (deviceRate(rows[i - 1]) + deviceRate(rows[i])) * 0.5;
    const double angle = rate.getLength() * (rows[i].t - rows[i - 1].t);
    if (angle > 0) {
      const irr::core::vector3d<double> axis = rate / rate.getLength();
      attitude = attitude * Quaternion().fromAngleAxis(axis.X, axis.Y, axis.Z, angle).toMatrix();
    }
    EXPECT_NEAR(fold180(headingOf(attitude) - rows[i].heading), 0, 2.5) << rows[i].t;
    EXPECT_NEAR(rollOf(attitude), rows[i].roll, 2.5) << rows[i].t;
    EXPECT_NEAR(pitchOf(attitude), rows[i].pitch, 2.5) << rows[i].t;
  }
  // Level flight reads about gravity, negated, along the device's vertical.
  EXPECT_NEAR(deviceAcceleration(rows[first]).Y, -9.8, 0.3);
}

TEST_F(RealFlight, PublishedAttitudeFollowsTheTruth) {
  ASSERT_GT(rows.size(), 7000u);
  ErrorFigures errors;
  {
    DiagnosticsCapture quiet;
    TempDir tmp;
    FusionSettings settings;
    settings.calibrationFile = tmp.file("calibration.ini");
    IRotationEstimation* estimators[IRotationEstimationFactory::TYPE_COUNT];
    RotationEstimationRegistry().createAll(estimators);
    ManualClock clock(CLOCK_START + rows.front().t);
    ScriptedRawSource source;
    source.enableLockstep();
    ThreadInfo mainThread;
    InternalSensorFusion fusion(nullptr, &source, &mainThread, estimators, settings, nullptr);
    std::string message;
    int duration = 0;
    bool warning = false;
    ASSERT_FALSE(fusion.Update(message, duration, warning));  // starts the thread

    const irr::core::vector3d<double> field = earthField(rows.front());
    SampleSet samples;
    samples.hasFix = true;
    samples.hasInsidePressure = true;
    double nextFix = rows.front().t;
    for (size_t i = 0; i < rows.size(); ++i) {
      const FlightRow& row = rows[i];
      source.waitUntilWaiting();
      if (i > 0 && fusion.Update(message, duration, warning) && rows[i - 1].t - rows.front().t >= SETTLING_SECONDS)
        errors.add(static_cast<Attitude_Data*>(fusion.getData(ISensorData::ATTITUDE))->matrix, rows[i - 1]);
      samples.acc = deviceAcceleration(row);
      samples.gyro = deviceRate(row);
      samples.mag = -(trueAttitude(row).getTranspose() * field);
      samples.insidePressure = row.staticPortPressure;
      if (row.t >= nextFix) {
        samples.fix = fixOf(row);
        nextFix += 1.0;
      }
      if (i + 1 < rows.size()) clock.setSecs(CLOCK_START + rows[i + 1].t);
      source.release(samples);
    }
    source.waitUntilWaiting();
    source.finish();
  }
  diag("Real flight after %g s of settling, %d passes: RMS roll %.2f, pitch %.2f, heading %.2f degrees; "
       "largest roll %.2f, pitch %.2f, heading %.2f degrees\n",
       SETTLING_SECONDS, errors.count, errors.rms(errors.sumRoll), errors.rms(errors.sumPitch),
       errors.rms(errors.sumHeading), errors.maxRoll, errors.maxPitch, errors.maxHeading);
  ASSERT_GT(errors.count, 6000);
  EXPECT_LT(errors.rms(errors.sumRoll), 2.0);
  EXPECT_LT(errors.rms(errors.sumPitch), 2.0);
  EXPECT_LT(errors.rms(errors.sumHeading), 5.0);
  EXPECT_LT(errors.maxRoll, 10.0);
  EXPECT_LT(errors.maxPitch, 10.0);
  EXPECT_LT(errors.maxHeading, 10.0);
}
