/*
 * Checks the binary recordings that LogFileForwarder writes, byte by byte and through their index.
 * A scripted sensor supplies records, touch gives them new stamps, and the clock moves when a test
 * says so, which makes frame times exact. A recording is complete once the forwarder has been
 * destroyed, because its destructor writes the index; the tests therefore reset the pointer before
 * they read the file.
 */
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "DiagnosticsCapture.h"
#include "Heading_Data.h"
#include "LogFileForwarder.h"
#include "ManualClock.h"
#include "RecordingBytes.h"
#include "ScriptedRecordSensor.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace recordingbytes;

namespace {

// One recorded sensor on a hand-driven clock, with the frame offsets a test can check.
class LogFileForwarderTest : public TempDirTest {
 protected:
  LogFileForwarderTest() : clock(100.0) {}

  // The forwarder is returned to the test body, where it is destroyed before the fixture's
  // members. The sensor and clock it works with thus outlive it.
  std::unique_ptr<LogFileForwarder> record(const std::string& name,
                                           std::map<ISensorData::Type, ISensor*> sensors) {
    return std::make_unique<LogFileForwarder>(tmp.file(name), sensors);
  }

  ManualClock clock;
  DiagnosticsCapture diagnostics;
  ScriptedRecordSensor sensor;
};

TEST_F(LogFileForwarderTest, WritesHeaderFirstPassAndIndexOfARecordedFlight) {
  sensor.record<Altitude_Data>(ISensorData::ALTITUDE).altitude = 1500;
  sensor.touch(ISensorData::ALTITUDE, 1);
  // Construction already makes the first pass, at 100000 ms. Heading has no record yet, so that
  // pass writes altitude alone.
  auto forwarder = record("flight.dat", {{ISensorData::ALTITUDE, &sensor}, {ISensorData::HEADING, &sensor}});
  EXPECT_FALSE(forwarder->fail());
  EXPECT_EQ("Flight Recording: " + tmp.file("flight.dat"), forwarder->getName());

  clock.advanceMs(50);
  sensor.record<Heading_Data>(ISensorData::HEADING).heading = 90;
  sensor.touch(ISensorData::HEADING, 2);
  sensor.touch(ISensorData::ALTITUDE, 2);
  forwarder->forward(&sensor);
  forwarder.reset();
  EXPECT_EQ("Writing Logfile index...Complete\n", diagnostics.take());

  const std::string bytes = TempDir::read(tmp.file("flight.dat"));
  // The first 8 bytes are left out of the comparison and checked separately, since bytes 4 to 7
  // hold the offset of the index, which depends on the frames written.
  EXPECT_EQ(header().substr(8), bytes.substr(8, 104));
  EXPECT_EQ(1u, u32At(bytes, 0));
  // The first pass at the start, then altitude and heading in ascending type order.
  const uint32_t frame = 12 + 12;
  EXPECT_EQ(100000u, u32At(bytes, 112));
  EXPECT_EQ(5u, u32At(bytes, 116));
  EXPECT_EQ(12u, u32At(bytes, 120));
  EXPECT_EQ(100050u, u32At(bytes, 112 + frame));
  EXPECT_EQ(2u, u32At(bytes, 112 + frame + 4));
  EXPECT_EQ(5u, u32At(bytes, 112 + 2 * frame + 4));
  EXPECT_EQ(112 + 3 * frame, u32At(bytes, 4));
  const Index index = readIndex(bytes);
  // Frames carry the absolute clock time, but the index counts from the start of the recording:
  // 100050 becomes 50.
  EXPECT_EQ((std::vector<uint32_t>{0, 50, 50}), index.times);
  EXPECT_EQ((std::vector<uint32_t>{112, 112 + frame, 112 + 2 * frame}), index.offsets);
  EXPECT_TRUE(index.resets.empty());
  // The index is a frame count, 8 bytes per frame for time and offset, and a reset count. Here
  // that is 184 + 4 + 24 + 4 = 216 bytes.
  EXPECT_EQ(u32At(bytes, 4) + 4 + 3 * 8 + 4, bytes.size());
}

TEST_F(LogFileForwarderTest, AnEmptyRecordingHoldsHeaderAndEmptyIndex) {
  record("empty.dat", {{ISensorData::ALTITUDE, &sensor}}).reset();
  const std::string bytes = TempDir::read(tmp.file("empty.dat"));
  // The 112-byte header is followed by nothing but the two counts of the index, both zero.
  ASSERT_EQ(112u + 8u, bytes.size());
  EXPECT_EQ(112u, u32At(bytes, 4));
  EXPECT_EQ(0u, u32At(bytes, 112));
  EXPECT_EQ(0u, u32At(bytes, 116));
}

TEST_F(LogFileForwarderTest, WritesEachSensorAtMostOncePerPeriodAndOnlyNewValues) {
  sensor.record<Altitude_Data>(ISensorData::ALTITUDE);
  auto forwarder = record("period.dat", {{ISensorData::ALTITUDE, &sensor}});
  uint32_t stamp = 1;
  // Moves the clock first and always sets a fresh stamp, so a pass that writes nothing was not
  // held back for lack of a new value.
  const auto passAfter = [&](int ms) {
    clock.advanceMs(ms);
    sensor.touch(ISensorData::ALTITUDE, ++stamp);
    forwarder->forward(&sensor);
  };
  for (int i = 0; i < 4; ++i) passAfter(15);  // 15 ms is not more than 20: every second pass
  for (int i = 0; i < 3; ++i) passAfter(36);
  clock.advanceMs(36);
  forwarder->forward(&sensor);  // due, but nothing new
  // The next pass is given a new value, so the pause is what has to keep it out.
  forwarder->setPause(true);
  passAfter(36);
  forwarder.reset();
  EXPECT_EQ((std::vector<uint32_t>{0, 30, 66, 102, 138}), readIndex(TempDir::read(tmp.file("period.dat"))).times);
}

TEST_F(LogFileForwarderTest, NeverOverwritesAnEarlierRecordingOfTheSameName) {
  const std::string earlier = tmp.write("flight.dat", "earlier recording");
  tmp.write("flight-2.dat", "second earlier recording");
  auto forwarder = record("flight.dat", {{ISensorData::ALTITUDE, &sensor}});
  EXPECT_EQ(tmp.file("flight-3.dat"), forwarder->getFileName());
  forwarder.reset();
  EXPECT_EQ("earlier recording", TempDir::read(earlier));
  EXPECT_EQ("second earlier recording", TempDir::read(tmp.file("flight-2.dat")));
  // 112 + 8 bytes is an empty recording, which shows that the new file went to the free name.
  EXPECT_EQ(120u, TempDir::read(tmp.file("flight-3.dat")).size());
}

TEST_F(LogFileForwarderTest, AFileThatCannotBeCreatedRecordsNothing) {
  auto forwarder = record("missing/flight.dat", {{ISensorData::ALTITUDE, &sensor}});
  EXPECT_TRUE(forwarder->fail());
  // Forwarding to a file that never opened must do nothing. The exact text expected below also
  // rules out an index message on destruction.
  forwarder->forward(ISensorData::ALTITUDE, &sensor.record<Altitude_Data>(ISensorData::ALTITUDE));
  forwarder.reset();
  EXPECT_EQ("Error: Unable to open LogFile: " + tmp.file("missing/flight.dat") + "\n", diagnostics.take());
}

TEST_F(LogFileForwarderTest, ListsAttitudeRecordsThatResetAsResetRecords) {
  auto forwarder = record("resets.dat", {});
  Attitude_Data attitude;
  // This overload writes the given record directly, with no period to wait for: the clock stands
  // still and the frames are written all the same.
  forwarder->forward(ISensorData::ATTITUDE, &attitude);
  attitude.resetMode = Attitude_Data::RESET_ORIENTATION;
  forwarder->forward(ISensorData::ATTITUDE, &attitude);
  // A null record is skipped and takes no frame number.
  forwarder->forward(ISensorData::HEADING, nullptr);
  forwarder->forward(ISensorData::ALTITUDE, &sensor.record<Altitude_Data>(ISensorData::ALTITUDE));
  attitude.resetMode = Attitude_Data::RESET_TO_UNIT;
  forwarder->forward(ISensorData::ATTITUDE, &attitude);
  forwarder.reset();
  const Index index = readIndex(TempDir::read(tmp.file("resets.dat")));
  EXPECT_EQ(4u, index.times.size());
  // Resets are listed by frame number from 0. The frames are attitude, resetting attitude,
  // altitude and resetting attitude, so 1 and 3 qualify; both reset modes count.
  EXPECT_EQ((std::vector<uint32_t>{1, 3}), index.resets);
}

}  // namespace
