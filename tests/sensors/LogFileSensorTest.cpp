/*
 * Checks the playback of recorded sensor data: opening a file, stepping, seeking, looping,
 * pausing, stopping, and files that are missing or damaged. Typically a test builds a small
 * recording in memory, writes it to a temporary directory, opens it in a LogFileSensor, then moves
 * a manual clock and calls Update. Play time counts milliseconds from the first record, so a
 * record stamped 3000 in a file starting at 1000 is due at 2000. A fake host supplies the state,
 * speed and loop setting, which tests change between steps.
 */
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "DiagnosticsCapture.h"
#include "Heading_Data.h"
#include "LogFileForwarder.h"
#include "LogFileSensor.h"
#include "ManualClock.h"
#include "RecordingBytes.h"
#include "ScriptedRecordSensor.h"
#include "SensorDataFactories.h"
#include "TempDir.h"
#include "calculateLogIndex.h"

#include <gtest/gtest.h>

#include <memory>

using namespace recordingbytes;

namespace {

// Plays the part of the playback window. Tests write the public fields directly and the sensor
// reads them through the getters, so a change counts from the next time it asks; the counters tell
// one notice from a repeated one.
class FakeReplayHost : public IReplayHost {
 public:
  FakeReplayHost() { factories.addStandardFactories(); }
  PlaybackState getPlaybackState() override { return state; }
  float getPlaybackSpeed() override { return speed; }
  bool getPlaybackLoop() override { return loop; }
  ISensorData* createSensorData(ISensorData::Type type) override { return factories.createSensorData(type); }
  void registerSeekableSensor(ISeekableSensor* sensor) override { registered = sensor; }
  void showPlaybackGUI() override { ++playbackGUIShown; }
  void showReplayNotice() override { ++noticesShown; }

  PlaybackState state = PLAYING;
  float speed = 1.0f;
  bool loop = true;
  ISeekableSensor* registered = nullptr;
  int playbackGUIShown = 0;
  int noticesShown = 0;

 private:
  SensorDataFactories factories;
};

// A recorded step: the time stamp, the altitude it carries, and the reset mode of an attitude
// record written before it (none when negative).
struct Step {
  uint32_t time;
  double altitude;
  int attitude = -1;
};

constexpr int RESET = Attitude_Data::RESET_INSTALLATION;

class LogFileSensorTest : public TempDirTest {
 protected:
  LogFileSensorTest() : clock(200.0) {}

  // Writes the steps as a recording (indexed unless told otherwise) and opens it.
  LogFileSensor& replay(const std::vector<Step>& steps, bool indexed = true) {
    std::string bytes = header();
    for (const Step& step : steps) {
      // The attitude goes into the file ahead of the altitude with the same time stamp, so both
      // belong to one step of the playback.
      if (step.attitude >= 0) {
        Attitude_Data attitude;
        attitude.resetMode = step.attitude;
        appendRecord(bytes, step.time, attitude);
      }
      Altitude_Data altitude(step.altitude, step.time);
      appendRecord(bytes, step.time, altitude);
    }
    const std::string path = tmp.write("replay.dat", bytes);
    // Left out, the file ends right after its last record, with no index behind it.
    if (indexed) calculateLogIndex(path);
    sensor = std::make_unique<LogFileSensor>(path, &host, ISensor::MAYBE_WRONG);
    return *sensor;
  }

  // A missing record reads as -1, an altitude no recording here contains, so it cannot pass for
  // the valid altitude 0.
  double altitude() {
    auto* record = static_cast<Altitude_Data*>(sensor->getData(ISensorData::ALTITUDE));
    return record != nullptr ? record->altitude : -1;
  }
  // Advances the clock and runs one step.
  bool stepAfter(uint64_t ms) {
    // The clock moves first so that Update sees the elapsed time. With 0 ms the step only carries
    // out what was requested before it, such as a seek.
    clock.advanceMs(ms);
    return sensor->Update();
  }

  // Members are destroyed in reverse order, so the sensor goes before the host it was given a
  // pointer to.
  ManualClock clock;
  DiagnosticsCapture diagnostics;
  FakeReplayHost host;
  std::unique_ptr<LogFileSensor> sensor;
};

// Record i is stamped 1000 + i * spacing and carries altitude i, so an altitude tells which record
// was read. Eleven records 1000 ms apart run from 1000 to 11000 and last 10000 ms.
std::vector<Step> evenSteps(int count, uint32_t spacing, int attitude = -1) {
  std::vector<Step> steps;
  for (int i = 0; i < count; ++i)
    steps.push_back({1000 + static_cast<uint32_t>(i) * spacing, static_cast<double>(i), attitude});
  return steps;
}

TEST_F(LogFileSensorTest, ReplaysARecordedFlightWrittenByTheRecorderAndSeeksInIt) {
  ScriptedRecordSensor source;
  auto& recorded = source.record<Altitude_Data>(ISensorData::ALTITUDE);
  auto forwarder = std::make_unique<LogFileForwarder>(tmp.file("flight.dat"),
                                                      std::map<ISensorData::Type, ISensor*>{{ISensorData::ALTITUDE, &source}});
  // 61 records, one second apart, give a length of 60000 ms and the altitude 100 * n at second n.
  for (int second = 0; second <= 60; ++second) {
    clock.advanceMs(1000);
    recorded.altitude = 100.0 * second;
    source.touch(ISensorData::ALTITUDE, static_cast<uint32_t>(second + 1));
    forwarder->forward(&source);
  }
  // The recorder is destroyed before the sensor opens the file it was writing.
  forwarder.reset();

  sensor = std::make_unique<LogFileSensor>(tmp.file("flight.dat"), &host, ISensor::GOOD);
  EXPECT_EQ(sensor.get(), host.registered);
  EXPECT_TRUE(sensor->isConnected());
  EXPECT_EQ("LogFile: " + tmp.file("flight.dat"), sensor->getName());
  EXPECT_EQ(0.0, altitude());
  EXPECT_EQ(0u, sensor->lastTimeUpdated(ISensorData::ALTITUDE));  // shown, but not new
  // At 400 ms the first record is still the nearest. The next step ends at 1500 ms, halfway
  // between two records, and the later one, with altitude 200, is expected.
  EXPECT_FALSE(stepAfter(400));
  EXPECT_EQ(1, host.noticesShown);
  EXPECT_TRUE(stepAfter(1100));
  EXPECT_EQ(200.0, altitude());
  EXPECT_NE(0u, sensor->lastTimeUpdated(ISensorData::ALTITUDE));

  sensor->setPlayPosition(0.5f);
  EXPECT_EQ(30000u, sensor->getPlayTime());
  EXPECT_FLOAT_EQ(0.5f, sensor->getPlayPosition());
  // The seek has already moved the play time, but the data follows only in this step, which needs
  // no time to pass.
  EXPECT_TRUE(stepAfter(0));
  EXPECT_EQ(3000.0, altitude());
  sensor->setPlayPosition(0.1f);
  EXPECT_TRUE(stepAfter(0));
  EXPECT_EQ(600.0, altitude());
  EXPECT_EQ(1, host.noticesShown);
  EXPECT_TRUE(sensor->OnCalibrate());
  EXPECT_EQ(1, host.playbackGUIShown);
}

TEST_F(LogFileSensorTest, PlayPositionFollowsTheClockTimesTheSpeed) {
  replay(evenSteps(101, 100));
  // 1000 ms at double speed is 2000 ms, where record 20 lies at a spacing of 100 ms. Half speed
  // then adds 500 ms, and a negative speed counts as standing still, not as playing backwards.
  host.speed = 2.0f;
  stepAfter(1000);
  EXPECT_EQ(2000u, sensor->getPlayTime());
  EXPECT_EQ(20.0, altitude());
  host.speed = 0.5f;
  stepAfter(1000);
  EXPECT_EQ(2500u, sensor->getPlayTime());
  host.speed = -3.0f;
  stepAfter(1000);
  EXPECT_EQ(2500u, sensor->getPlayTime());
}

TEST_F(LogFileSensorTest, WithoutLoopThePlayPositionStaysAtTheEnd) {
  replay(evenSteps(11, 1000));
  host.loop = false;
  // 25000 ms is far past the length of 10000 ms, so the position is held at the last record. The
  // following step finds nothing new there and returns false.
  stepAfter(25000);
  EXPECT_EQ(10000u, sensor->getPlayTime());
  EXPECT_FLOAT_EQ(1.0f, sensor->getPlayPosition());
  EXPECT_EQ(10.0, altitude());
  EXPECT_FALSE(stepAfter(1000));
  EXPECT_EQ(10.0, altitude());
}

TEST_F(LogFileSensorTest, LoopingWrapsAndGoingBackRequestsAnAttitudeReset) {
  replay(evenSteps(11, 1000, Attitude_Data::NO_RESET));
  stepAfter(9600);
  EXPECT_EQ(10.0, altitude());
  // The pointer is fetched once and read again after the wrap, so the test also relies on the
  // sensor updating the same object.
  auto* attitude = static_cast<Attitude_Data*>(sensor->getData(ISensorData::ATTITUDE));
  ASSERT_NE(nullptr, attitude);
  EXPECT_EQ(Attitude_Data::NO_RESET, attitude->resetMode);
  // 9600 + 900 = 10500 ms wraps to 500 ms. The file holds only NO_RESET, so the reset mode
  // expected below comes from the sensor itself, because playback jumped back.
  EXPECT_TRUE(stepAfter(900));
  EXPECT_EQ(500u, sensor->getPlayTime());
  EXPECT_EQ(1.0, altitude());
  EXPECT_EQ(Attitude_Data::RESET_TO_UNIT, attitude->resetMode);
}

TEST_F(LogFileSensorTest, StoppingReturnsToTheStartAndPausingKeepsDataAvailable) {
  replay(evenSteps(61, 1000));
  stepAfter(30000);
  EXPECT_EQ(30.0, altitude());
  host.state = IReplayHost::PAUSED;
  // A minute of pause is well beyond the 5 s after which a type without new records is dropped
  // during playback.
  for (int i = 0; i < 60; ++i) stepAfter(1000);
  EXPECT_EQ(30000u, sensor->getPlayTime());
  EXPECT_TRUE(sensor->isDataTypeSupported(ISensorData::ALTITUDE));
  EXPECT_EQ(30.0, altitude());

  host.state = IReplayHost::STOPPED;
  EXPECT_TRUE(stepAfter(10));
  EXPECT_EQ(0u, sensor->getPlayTime());
  EXPECT_EQ(0.0, altitude());

  // Playing on without new altitude records for more than 5 s: the type is gone.
  host.state = IReplayHost::PLAYING;
  // Speed 0 keeps the position at the start while the state is PLAYING, so time passes without any
  // record being read.
  host.speed = 0.0f;
  stepAfter(5100);
  EXPECT_FALSE(sensor->isDataTypeSupported(ISensorData::ALTITUDE));
  EXPECT_EQ(nullptr, sensor->getData(ISensorData::ALTITUDE));
}

TEST_F(LogFileSensorTest, ReadsRecordsOfOneTimeTogetherFirstOneFirst) {
  replay({{1000, 1}, {2000, 2, RESET}, {2000, 3}, {2000, 4}, {3000, 5}});
  // 1200 ms is nearest to the records stamped 2000, which are read in file order, so altitude 4 is
  // the one left. The attitude before the first of them must not be lost.
  EXPECT_TRUE(stepAfter(1200));
  EXPECT_EQ(4.0, altitude());
  EXPECT_EQ(Attitude_Data::RESET_INSTALLATION,
            static_cast<Attitude_Data*>(sensor->getData(ISensorData::ATTITUDE))->resetMode);
}

TEST_F(LogFileSensorTest, ASeekNeverPassesOverAnAttitudeReset) {
  // Reset records at 2 s, 5 s and 8 s; the one at 2 s counts as passed until playback went round.
  replay({{0, 0}, {1000, 1}, {2000, 2, RESET}, {3000, 3}, {4000, 4}, {5000, 5, RESET}, {6000, 6}, {7000, 7},
          {8000, 8, RESET}, {9000, 9}, {10000, 10}});
  EXPECT_TRUE(stepAfter(3000));
  EXPECT_EQ(3.0, altitude());
  // 0.95 asks for 9500 ms, but the seek ends at the reset at 5000 ms. Asking again from there
  // reaches the one at 8000 ms.
  sensor->setPlayPosition(0.95f);
  EXPECT_TRUE(stepAfter(0));
  EXPECT_EQ(5000u, sensor->getPlayTime());
  EXPECT_EQ(5.0, altitude());
  sensor->setPlayPosition(0.95f);
  EXPECT_TRUE(stepAfter(0));
  EXPECT_EQ(8000u, sensor->getPlayTime());
  EXPECT_EQ(8.0, altitude());
  // The reset at 2 s lies behind: nothing stops the jump to the end.
  sensor->setPlayPosition(1.0f);
  EXPECT_TRUE(stepAfter(0));
  EXPECT_EQ(10000u, sensor->getPlayTime());
  EXPECT_EQ(10.0, altitude());
}

TEST_F(LogFileSensorTest, IndexesARecordingWhoseRecorderWasKilled) {
  // Without the index in the file, the sensor must still connect and find record 2 at 2000 ms.
  replay(evenSteps(5, 1000), false);
  EXPECT_TRUE(sensor->isConnected());
  EXPECT_TRUE(stepAfter(2000));
  EXPECT_EQ(2.0, altitude());
}

TEST_F(LogFileSensorTest, ARecordingOfOneInstantEndsEveryStep) {
  // First and last time are equal, so the length is 0: the position must read 0, and neither
  // looping nor stopping at the end may hang on it.
  replay({{500, 1}, {500, 2}, {500, 3}});
  EXPECT_EQ(3.0, altitude());
  EXPECT_FLOAT_EQ(0.0f, sensor->getPlayPosition());
  sensor->setPlayPosition(1.0f);
  EXPECT_FALSE(stepAfter(100000));
  host.loop = false;
  EXPECT_FALSE(stepAfter(100000));
  EXPECT_EQ(0u, sensor->getPlayTime());
}

TEST_F(LogFileSensorTest, AMissingOrDamagedFileDeliversNothing) {
  sensor = std::make_unique<LogFileSensor>(tmp.file("none.dat"), &host, ISensor::WRONG);
  EXPECT_NE(std::string::npos, diagnostics.take().find("ERROR: File " + tmp.file("none.dat") + " does not exist.\n"));
  EXPECT_FALSE(sensor->isConnected());
  // The type list is full even though there is no file to play.
  EXPECT_EQ(25u, sensor->getSupportedDataTypes().size());
  EXPECT_FALSE(stepAfter(1000));
  EXPECT_EQ(nullptr, sensor->getData(ISensorData::ALTITUDE));
  EXPECT_FLOAT_EQ(0.0f, sensor->getPlayPosition());

  std::string bytes = header();
  Altitude_Data record(1, 1);
  appendRecord(bytes, 1, record);
  putU32(bytes, 7);  // an index claiming seven records
  // The explicit length 4 is needed, since a string built from the literal alone would end at its
  // first zero byte.
  bytes.replace(4, 4, std::string("\x88\0\0\0", 4));
  sensor = std::make_unique<LogFileSensor>(tmp.write("damaged.dat", bytes), &host, ISensor::WRONG);
  EXPECT_FALSE(sensor->isConnected());
  EXPECT_FALSE(stepAfter(1000));
  EXPECT_EQ(nullptr, sensor->getData(ISensorData::ALTITUDE));
  // Refusing the file must leave its bytes as they were.
  EXPECT_EQ(bytes, TempDir::read(tmp.file("damaged.dat")));
}

}  // namespace
