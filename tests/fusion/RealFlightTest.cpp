// Real flights through the fusion thread, recorded with FlightGear 2020.3 in a light aircraft at
// about 38 rows a second at uneven times: 195 s in calm air with four turns and an aileron step,
// and 158 s in 10 kt of wind with two turns and a climb, in which the true heading and the ground
// track differ by the drift angle. The body specific force and rates are the device's
// accelerometer and gyro, one GPS fix a second comes from the position, track and ground speed,
// and the static pressure is the device's barometer. The fusion's published attitude is compared
// with the simulator's true attitude and track.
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
#include <functional>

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

std::vector<FlightRow> recording(const char* name) {
  return readFlightRecording(sourceDir() + "/tests/fusion/fixtures/" + name);
}

// The first row of straight and level flight as the simulator wrote it: wings level, no rotation,
// neither climbing nor sinking, and a load of 1 g, for the whole next second; the end when there is
// none.
size_t firstLevelRow(const std::vector<FlightRow>& rows) {
  const auto level = [](const FlightRow& r) {
    return std::fabs(r.roll) < 1 && std::fabs(r.p) + std::fabs(r.q) + std::fabs(r.r) < 0.01 &&
           std::fabs(r.verticalSpeed) < 0.5 && std::fabs(r.loadFactor + 1) < 0.01;
  };
  for (size_t first = 0; first < rows.size(); ++first) {
    size_t i = first;
    while (i < rows.size() && rows[i].t < rows[first].t + 1 && level(rows[i])) ++i;
    if (i < rows.size() && rows[i].t >= rows[first].t + 1) return first;
  }
  return rows.size();
}

// The attitude the fusion published after each row.
struct Published {
  const FlightRow* row;
  Matrix3x3 attitude;
};

// Flies the recording through the fusion thread, in lockstep with the rows. fixSpeedKnots: the
// ground speed the GPS reports in place of the true one, when not negative.
std::vector<Published> flyThroughTheFusion(const std::vector<FlightRow>& rows, FusionSettings settings,
                                           double fixSpeedKnots = -1) {
  std::vector<Published> published;
  DiagnosticsCapture quiet;
  TempDir tmp;
  settings.calibrationFile = tmp.file("calibration.ini");
  IRotationEstimation* estimators[IRotationEstimationFactory::TYPE_COUNT];
  RotationEstimationRegistry().createAll(estimators);
  ManualClock clock(CLOCK_START + rows.front().t);
  ScriptedRawSource source;
  source.enableLockstep();
  ThreadInfo mainThread;
  InternalSensorFusion fusion(&source, &mainThread, estimators, settings, nullptr);
  std::string message;
  int duration = 0;
  bool warning = false;
  EXPECT_FALSE(fusion.Update(message, duration, warning));  // starts the thread

  const irr::core::vector3d<double> field = earthField(rows.front());
  SampleSet samples;
  samples.hasFix = true;
  samples.hasInsidePressure = true;
  double nextFix = rows.front().t;
  for (size_t i = 0; i < rows.size(); ++i) {
    const FlightRow& row = rows[i];
    source.waitUntilWaiting();
    if (i > 0 && fusion.Update(message, duration, warning))
      published.push_back({&rows[i - 1], static_cast<Attitude_Data*>(fusion.getData(ISensorData::ATTITUDE))->matrix});
    samples.acc = deviceAcceleration(row);
    samples.gyro = deviceRate(row);
    samples.mag = -(trueAttitude(row).getTranspose() * field);
    samples.insidePressure = row.staticPortPressure;
    if (row.t >= nextFix) {
      samples.fix = fixOf(row);
      if (fixSpeedKnots >= 0) samples.fix.groundSpeed = fixSpeedKnots;
      nextFix += 1.0;
    }
    if (i + 1 < rows.size()) clock.setSecs(CLOCK_START + rows[i + 1].t);
    source.release(samples);
  }
  source.waitUntilWaiting();
  source.finish();
  return published;
}

// The mean and root mean square of the published heading's difference from a reference heading.
struct HeadingDifference {
  double sum = 0, sumSquares = 0;
  int count = 0;
  void add(double published, double reference) {
    const double d = fold180(published - reference);
    sum += d, sumSquares += d * d, ++count;
  }
  double mean() const { return sum / count; }
  double rms() const { return std::sqrt(sumSquares / count); }
};

// Rows long after the start and at least 15 s after the last bank of more than 2 degrees, where the
// tilt of every estimator has settled.
std::vector<const Published*> settledLevelRows(const std::vector<Published>& published) {
  std::vector<const Published*> level;
  double lastBank = -1e9;
  for (const Published& p : published) {
    if (std::fabs(p.row->roll) > 2) lastBank = p.row->t;
    if (p.row->t - published.front().row->t >= SETTLING_SECONDS && p.row->t - lastBank >= 15) level.push_back(&p);
  }
  return level;
}

}  // namespace

// The conventions of the recordings' conversion: the gyro alone, integrated from the true attitude,
// follows the true attitude through a turn (within the drift of integrating rates sampled unevenly
// 17 to 50 ms apart), and straight and level flight, found in the file, reads about gravity, negated,
// along the device's vertical.
TEST(RealFlightRecording, BodyRatesTurnTheTrueAttitudeAndLevelFlightReadsGravity) {
  for (const char* name : {"fusion-flight.csv", "fusion-flight-wind.csv"}) {
    const std::vector<FlightRow> rows = recording(name);
    ASSERT_GT(rows.size(), 4000u) << name;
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
      EXPECT_NEAR(fold180(headingOf(attitude) - rows[i].heading), 0, 2.5) << name << " " << rows[i].t;
      EXPECT_NEAR(rollOf(attitude), rows[i].roll, 2.5) << name << " " << rows[i].t;
      EXPECT_NEAR(pitchOf(attitude), rows[i].pitch, 2.5) << name << " " << rows[i].t;
    }
    const size_t level = firstLevelRow(rows);
    ASSERT_LT(level, rows.size()) << name;
    const irr::core::vector3d<double> gravity = deviceAcceleration(rows[level]);
    EXPECT_NEAR(gravity.Y, -9.8, 0.3) << name << " " << rows[level].t;
    EXPECT_NEAR(gravity.X, 0, 0.3) << name << " " << rows[level].t;
  }
}

TEST(RealFlight, PublishedAttitudeFollowsTheTruth) {
  const std::vector<FlightRow> rows = recording("fusion-flight.csv");
  ASSERT_GT(rows.size(), 7000u);
  ErrorFigures errors;
  for (const Published& p : flyThroughTheFusion(rows, FusionSettings())) {
    if (p.row->t - rows.front().t >= SETTLING_SECONDS) errors.add(p.attitude, *p.row);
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

// In wind the automatic mode's references (ground speed and DeltaRotations) take the heading from
// the GNSS ground track once the aircraft moves: the published heading is the track, which differs
// from the true heading by the drift angle. Roll and pitch stay as close to the truth as in calm
// air.
TEST(RealFlight, InWindThePublishedHeadingIsTheGroundTrack) {
  const std::vector<FlightRow> rows = recording("fusion-flight-wind.csv");
  ASSERT_GT(rows.size(), 4000u);
  ErrorFigures errors;
  HeadingDifference fromTrack, fromTrue, drift;
  for (const Published& p : flyThroughTheFusion(rows, FusionSettings())) {
    if (p.row->t - rows.front().t < SETTLING_SECONDS) continue;
    errors.add(p.attitude, *p.row);
    fromTrack.add(headingOf(p.attitude), p.row->track);
    fromTrue.add(headingOf(p.attitude), p.row->heading);
    drift.add(p.row->track, p.row->heading);
  }
  diag("Flight in wind, %d passes: RMS roll %.2f, pitch %.2f degrees, largest %.2f, %.2f; heading minus track: "
       "mean %.2f, RMS %.2f; minus true heading: mean %.2f (drift %.2f)\n",
       errors.count, errors.rms(errors.sumRoll), errors.rms(errors.sumPitch), errors.maxRoll, errors.maxPitch,
       fromTrack.mean(), fromTrack.rms(), fromTrue.mean(), drift.mean());
  ASSERT_GT(errors.count, 4000);
  EXPECT_LT(errors.rms(errors.sumRoll), 2.0);
  EXPECT_LT(errors.rms(errors.sumPitch), 2.0);
  EXPECT_LT(errors.maxRoll, 10.0);
  EXPECT_LT(errors.maxPitch, 10.0);
  EXPECT_LT(std::fabs(drift.mean()), 10.0);
  ASSERT_GT(std::fabs(drift.mean()), 3.0);
  EXPECT_LT(std::fabs(fromTrack.mean()), 1.0);
  EXPECT_LT(fromTrack.rms(), 3.0);
  EXPECT_NEAR(fromTrue.mean(), drift.mean(), 1.0);
}

// Where the magnetometer decides, the published heading follows it instead of the track: in the
// automatic mode while the GNSS ground speed stays at or below 2 kt (the track is no heading yet),
// the magnetometer heading corrected by the variation, so the true heading; with the estimator at
// assumed cruise speed made the only reference, the uncorrected magnetometer heading, so the
// magnetic heading. Compared in straight flight, where every estimator's tilt has settled.
TEST(RealFlight, WhereTheMagnetometerDecidesTheHeadingFollowsIt) {
  const std::vector<FlightRow> rows = recording("fusion-flight-wind.csv");
  FusionSettings cruise;
  cruise.referenceMode = 1;
  cruise.estimatorType = IRotationEstimationFactory::GYRO_ACC_MAG_AT_VNO;
  // The heading that is followed, and the other one it must differ from (in this flight the
  // variation, 4.9 degrees, and the drift, 4.6 degrees, nearly cancel: the magnetic heading is
  // close to the track).
  const auto trueHeading = [](const FlightRow& r) { return r.heading; };
  const auto magneticHeading = [](const FlightRow& r) { return r.magneticHeading; };
  const auto track = [](const FlightRow& r) { return r.track; };
  const struct {
    const char* what;
    FusionSettings settings;
    double fixSpeedKnots;
    std::function<double(const FlightRow&)> followed, other;
  } cases[] = {
      {"automatic, GNSS at 2 kt", FusionSettings(), 2.0, trueHeading, track},
      {"estimator at cruise speed", cruise, -1, magneticHeading, trueHeading},
  };
  for (const auto& c : cases) {
    HeadingDifference fromFollowed, fromOther;
    const std::vector<Published> published = flyThroughTheFusion(rows, c.settings, c.fixSpeedKnots);
    for (const Published* p : settledLevelRows(published)) {
      fromFollowed.add(headingOf(p->attitude), c.followed(*p->row));
      fromOther.add(headingOf(p->attitude), c.other(*p->row));
    }
    diag("%s, %d straight passes: heading minus the one followed: mean %.2f, RMS %.2f; minus the other: mean %.2f\n",
         c.what, fromFollowed.count, fromFollowed.mean(), fromFollowed.rms(), fromOther.mean());
    ASSERT_GT(fromFollowed.count, 1000) << c.what;
    EXPECT_LT(fromFollowed.rms(), 2.0) << c.what;
    EXPECT_GT(std::fabs(fromOther.mean()), 2.5) << c.what;
  }
}
