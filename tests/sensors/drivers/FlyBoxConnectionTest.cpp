#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "FlyBoxConnection.h"
#include "FlyBoxParser.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LoopbackBox.h"
#include "ManualClock.h"
#include "NMEATestSentences.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "ThreadStates.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "airData.h"
#include "mathUtils.h"
#include "matrix.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>

namespace {

const std::string EXAMPLE_VALUES = "10,5,90,2,1000,500,1013.25,80,0.1";

// What the parser makes of one line, fed through the NMEA parser it hooks into.
struct Parsed {
  bool taken;
  FlyBoxParser box;
};
Parsed parseLine(const std::string& line) {
  Parsed result{false, {}};
  NMEAParser nmea(NMEAParser::NMEA_ANY_TALKER, 5000);
  nmea.setAdditionalParser(&result.box);
  for (char c : line) result.taken = nmea.doStep(c) || result.taken;
  return result;
}

void expectSameMatrix(const Matrix3x3& a, const Matrix3x3& b) {
  const double ea[] = {a.m00, a.m01, a.m02, a.m10, a.m11, a.m12, a.m20, a.m21, a.m22};
  const double eb[] = {b.m00, b.m01, b.m02, b.m10, b.m11, b.m12, b.m20, b.m21, b.m22};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(ea[i], eb[i], 1e-12) << i;
}

Matrix3x3 attitudeOf(double headingDeg, double pitchDeg, double rollDeg) {
  return createYawMatrix(headingDeg / DEGREES_PER_RADIAN) * createPitchMatrix(pitchDeg / DEGREES_PER_RADIAN) *
         createRollMatrix(rollDeg / DEGREES_PER_RADIAN);
}

}  // namespace

TEST(FlyBoxParser, TakesBothSentenceKindsWithTheirCheckedChecksumOnly) {
  const Parsed fbx = parseLine(nmeaSentence("FBX," + EXAMPLE_VALUES));
  ASSERT_TRUE(fbx.taken);
  EXPECT_TRUE(fbx.box.newSample);
  EXPECT_NEAR(fbx.box.roll * DEGREES_PER_RADIAN, 10, 1e-12);
  EXPECT_NEAR(fbx.box.pitch * DEGREES_PER_RADIAN, 5, 1e-12);
  EXPECT_NEAR(fbx.box.heading * DEGREES_PER_RADIAN, 92, 1e-12);
  EXPECT_NEAR(fbx.box.altitude, 304.8, 1e-9);
  EXPECT_NEAR(fbx.box.verticalSpeed, 2.54, 1e-12);
  EXPECT_EQ(fbx.box.seaLevelPressure, 1013.25);
  EXPECT_EQ(fbx.box.airSpeed, 80);
  EXPECT_EQ(fbx.box.lateralAcceleration, 0.1);
  const Parsed pfbx = parseLine(nmeaSentence("PFBX," + EXAMPLE_VALUES + ",77"));
  ASSERT_TRUE(pfbx.taken);
  EXPECT_NEAR(pfbx.box.roll * DEGREES_PER_RADIAN, 5, 1e-12);
  EXPECT_NEAR(pfbx.box.pitch * DEGREES_PER_RADIAN, 10, 1e-12);

  // A damaged line is never taken, whatever it says; nor is anything but nine values of a Flybox.
  const std::string good = nmeaSentence("FBX," + EXAMPLE_VALUES);
  std::string wrongChecksum = good;
  wrongChecksum[wrongChecksum.size() - 3] = wrongChecksum[wrongChecksum.size() - 3] == '0' ? '1' : '0';
  const std::string refused[] = {wrongChecksum,
                                 "$FBX," + EXAMPLE_VALUES + "\r\n",
                                 nmeaSentence("FBX,10,5,90,2,1000,500,1013.25,80"),
                                 nmeaSentence("GPFBX," + EXAMPLE_VALUES),
                                 nmeaSentence("FBX,0,0,1e308,1e308,0,0,0,0,0")};
  for (const std::string& line : refused) {
    const Parsed parsed = parseLine(line);
    EXPECT_FALSE(parsed.taken) << line;
    EXPECT_FALSE(parsed.box.newSample) << line;
    EXPECT_EQ(parsed.box.seaLevelPressure, 1013.25) << line;
  }
  // A value that is no number reads as 0.
  const Parsed words = parseLine(nmeaSentence("FBX,ten,5,90,x,1000,500,1013.25,80,0.1"));
  ASSERT_TRUE(words.taken);
  EXPECT_EQ(words.box.roll, 0);
  EXPECT_NEAR(words.box.heading * DEGREES_PER_RADIAN, 90, 1e-12);
}

// A connection to a box on this machine, its passes run by the test at the times it sets.
class FlyBoxConnectionTest : public ::testing::Test {
 protected:
  FlyBoxConnectionTest() : connection(FlyBoxConnection::Peers{{"127.0.0.1"}, box.port()}) {}

  // Passes until the box has taken the connection.
  void connect() {
    connection.runPass();
    ASSERT_TRUE(box.accept());
    connection.runPass();
  }
  // The box sends, and passes run until the records reach `into`.
  bool deliver(const std::string& bytes) {
    box.send(bytes);
    return stepUntil([this] { connection.runPass(); }, [this] { return collect(); });
  }
  bool collect() {
    data.clearNew();
    return connection.collect(data, connected, seaLevelPressure);
  }
  double heading() const { return data.record<Heading_Data>(ISensorData::HEADING).heading; }
  double turnRate() const { return data.record<TurnRate_Data>(ISensorData::TURN_RATE).turnRate; }
  static std::string sample(double headingDeg) {
    return nmeaSentence("FBX,0,0," + std::to_string(headingDeg) + ",0,1000,0,1013.25,80,0");
  }
  static std::string rmc(double track) {
    return nmeaSentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4," + std::to_string(track) + ",230394,003.1,W");
  }

  ManualClock clock{50.0};
  LoopbackBox box;
  FlyBoxConnection connection;
  FlyBoxData data;
  bool connected = false;
  double seaLevelPressure = 0;
};

TEST_F(FlyBoxConnectionTest, ASampleGivesAttitudeHeadingAirDataAndPressure) {
  connect();
  clock.advanceMs(100);
  ASSERT_TRUE(deliver(nmeaSentence("FBX," + EXAMPLE_VALUES)));
  EXPECT_TRUE(connected);
  const auto stamp = static_cast<uint32_t>(getMilliSecs());
  expectSameMatrix(data.record<Attitude_Data>(ISensorData::ATTITUDE).matrix, attitudeOf(92, 5, 10));
  EXPECT_EQ(data.record<Attitude_Data>(ISensorData::ATTITUDE).timeStamp, stamp);
  EXPECT_NEAR(heading(), 92, 1e-9);
  EXPECT_NEAR(data.record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED).verticalSpeed, 2.54, 1e-12);
  EXPECT_EQ(data.record<AirSpeed_Data>(ISensorData::AIR_SPEED).airSpeed, 80);
  const auto& acceleration = data.record<Acceleration_Data>(ISensorData::ACCELERATION);
  EXPECT_NEAR(acceleration.x, 0.981, 1e-12);
  EXPECT_EQ(acceleration.y, -9.81);
  EXPECT_EQ(acceleration.z, 0);
  const auto& pressure = data.record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE);
  EXPECT_NEAR(pressure.pressure, calcPressureFromAltitude(304.8, 1013.25), 1e-9);
  EXPECT_EQ(pressure.getType(), ISensorData::OUTSIDE_PRESSURE);
  EXPECT_EQ(seaLevelPressure, 1013.25);
  // The sample makes no fix.
  EXPECT_FALSE(data.isNew(ISensorData::GPS));
  EXPECT_TRUE(data.isNew(ISensorData::TURN_RATE));

  // Without a usable sea-level pressure there is no outside pressure, but the value is passed on.
  clock.advanceMs(100);
  ASSERT_TRUE(deliver(nmeaSentence("PFBX,10,5,90,2,1000,500,99,80,0.1")));
  EXPECT_EQ(data.record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE).pressure, -300);
  expectSameMatrix(data.record<Attitude_Data>(ISensorData::ATTITUDE).matrix, attitudeOf(92, 10, 5));
  ASSERT_TRUE(stepUntil([this] { connection.runPass(); }, [this] {
    collect();
    return seaLevelPressure == 99;
  }));
}

TEST_F(FlyBoxConnectionTest, TheHeadingTurnsWithTheTrackOfTheLastFix) {
  connect();
  struct Step {
    std::string bytes;
    double heading;  // -1: a fix
  } steps[] = {{sample(90), 90}, {rmc(100), -1}, {sample(95), 105}, {sample(80), 90},
               {rmc(358), -1},   {sample(85), 3}, {sample(70), 348}};
  for (const Step& step : steps) {
    clock.advanceMs(200);
    ASSERT_TRUE(deliver(step.bytes)) << step.bytes;
    if (step.heading >= 0) {
      EXPECT_NEAR(heading(), step.heading, 1e-9) << step.bytes;
      continue;
    }
    ASSERT_TRUE(data.isNew(ISensorData::GPS));
    const auto& fix = data.record<GPS_Data>(ISensorData::GPS);
    EXPECT_NEAR(data.record<Position_Data>(ISensorData::POSITION).latitude, 48.1173, 1e-9);
    EXPECT_NEAR(data.record<Position_Data>(ISensorData::POSITION).longitude, 11.516666666666667, 1e-9);
    EXPECT_EQ(data.record<GroundSpeed_Data>(ISensorData::GROUND_SPEED).groundSpeed, 22.4);
    EXPECT_EQ(data.record<GroundSpeed_Data>(ISensorData::GROUND_SPEED).timeStamp, fix.timeStamp);
    EXPECT_TRUE(data.isNew(ISensorData::ALTITUDE));
    EXPECT_FALSE(data.isNew(ISensorData::HEADING));
  }
}

TEST_F(FlyBoxConnectionTest, TheTurnRateIsSmoothedOverTheTimeBetweenBlocks) {
  connect();
  clock.advanceMs(1000);
  // The first heading of a connection has nothing to turn from.
  ASSERT_TRUE(deliver(sample(90)));
  EXPECT_EQ(turnRate(), 0);
  // Two sentences of one block share its time: the second moves the filter no further.
  clock.advanceMs(1000);
  ASSERT_TRUE(deliver(sample(100) + sample(130)));
  EXPECT_NEAR(turnRate(), 10, 1e-12);
  EXPECT_NEAR(heading(), 130, 1e-9);
  // A second later the old rate keeps a quarter of its weight; through north the short way.
  clock.advanceMs(1000);
  ASSERT_TRUE(deliver(sample(150)));
  EXPECT_NEAR(turnRate(), 0.75 * 20 + 0.25 * 10, 1e-12);
  clock.advanceMs(500);
  ASSERT_TRUE(deliver(sample(140)));
  const double w = std::exp(-std::log(4.0) * 0.5);
  EXPECT_NEAR(turnRate(), (1 - w) * -20 + w * 17.5, 1e-12);
}

TEST_F(FlyBoxConnectionTest, PackagesGoToTheBoxAndASilentBoxIsLookedForAgain) {
  FlyBoxConnection::Packages packages;
  packages[0] = "$GPRMC\n";
  packages[1] = "$GPRMB\n";
  // Without a box the packages come back unsent at a later exchange.
  connection.exchangePackages(packages);
  connection.runPass();  // takes them, then connects
  ASSERT_TRUE(box.accept());
  connection.runPass();  // leaves them for the sensor: they were taken while there was no box
  connection.exchangePackages(packages);
  EXPECT_EQ(packages[0], "$GPRMC\n");
  EXPECT_EQ(box.receive(50), "");
  // Handed over again, they are sent in the pass that takes them.
  connection.exchangePackages(packages);
  connection.runPass();
  EXPECT_EQ(box.receive(), "$GPRMC\n$GPRMB\n");
  EXPECT_FALSE(collect());  // nothing came from the box
  EXPECT_TRUE(connected);

  // Four seconds of silence end the connection; the next attempt comes more than two seconds later.
  clock.advanceMs(4000);
  connection.runPass();
  EXPECT_FALSE(box.closedByClient(200));
  clock.advanceMs(1);
  connection.runPass();
  EXPECT_TRUE(box.closedByClient());
  connection.runPass();
  collect();
  EXPECT_FALSE(connected);
  clock.advanceMs(2000);
  connection.runPass();
  EXPECT_FALSE(box.hasCaller(100));
  clock.advanceMs(1);
  connection.runPass();
  EXPECT_TRUE(box.accept(1000));
}

// The worker on its own, its connection's time set by a manual clock: it sleeps on the link and its
// wake handle, with no timer, and tells the main loop of news through the announcement handle.
class FlyBoxWorkerTest : public ::testing::Test {
 protected:
  FlyBoxWorkerTest() {
    const std::set<pid_t> before = threadstates::threadIds();
    connection->start();
    worker = threadstates::startedSince(before);
  }
  // Waits (bounded) until the worker announces something, then collects it.
  bool announcedAndCollected() {
    pollfd announcement{connection->announcementHandle(), POLLIN, 0};
    if (poll(&announcement, 1, 5000) != 1) return false;
    data.clearNew();
    connection->collect(data, connected, seaLevelPressure);
    return true;
  }
  bool announcementWaits(int waitMs) const {
    pollfd announcement{connection->announcementHandle(), POLLIN, 0};
    return poll(&announcement, 1, waitMs) == 1;
  }

  ManualClock clock{50.0};
  LoopbackBox box;
  std::unique_ptr<FlyBoxConnection> connection =
      std::make_unique<FlyBoxConnection>(FlyBoxConnection::Peers{{"127.0.0.1"}, box.port()});
  pid_t worker = 0;
  FlyBoxData data;
  bool connected = false;
  double seaLevelPressure = 0;
};

TEST_F(FlyBoxWorkerTest, SleepsUntilTheBoxSendsAndTellsTheMainLoop) {
  ASSERT_NE(worker, 0);
  ASSERT_TRUE(box.accept());
  ASSERT_TRUE(announcedAndCollected());
  EXPECT_TRUE(connected);
  EXPECT_FALSE(announcementWaits(0));

  // Nothing comes: the worker sleeps through, and nothing wakes the main loop.
  ASSERT_TRUE(threadstates::waitUntilAsleep(worker));
  const long sleeps = threadstates::sleepsOf(worker);
  EXPECT_FALSE(announcementWaits(50));
  EXPECT_EQ(threadstates::sleepsOf(worker), sleeps);

  box.send(nmeaSentence("FBX," + EXAMPLE_VALUES));
  ASSERT_TRUE(announcedAndCollected());
  EXPECT_TRUE(data.isNew(ISensorData::ATTITUDE));
  EXPECT_NEAR(data.record<Heading_Data>(ISensorData::HEADING).heading, 92, 1e-9);
  EXPECT_EQ(seaLevelPressure, 1013.25);

  // The silence limit passes: the worker, woken by the moved clock or by the sensor's side finding
  // the limit passed, drops the box. The main loop is told, unless the collect here already took it.
  clock.advanceMs(FlyBoxConnection::SILENCE_MS + 1);
  connection->collect(data, connected, seaLevelPressure);
  EXPECT_TRUE(box.closedByClient(5000));
  if (connected) {
    ASSERT_TRUE(announcedAndCollected());
  }
  EXPECT_FALSE(connected);
  // The next attempt is not due yet: the worker sleeps again.
  ASSERT_TRUE(threadstates::waitUntilAsleep(worker));
  EXPECT_FALSE(box.hasCaller(0));
}

TEST_F(FlyBoxWorkerTest, ABoxThatClosesIsDroppedAtOnceAndStopIsPrompt) {
  ASSERT_TRUE(box.accept());
  ASSERT_TRUE(announcedAndCollected());
  ASSERT_TRUE(connected);
  // Without dropping it, the closed link would stay readable and keep the worker awake.
  box.drop();
  ASSERT_TRUE(announcedAndCollected());
  EXPECT_FALSE(connected);
  ASSERT_TRUE(threadstates::waitUntilAsleep(worker));

  const auto start = std::chrono::steady_clock::now();
  connection.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(threadstates::stateOf(worker), 0);
}
