/*
 * Runs the 1090 MHz receiver task with its two kinds of input: a radio replayed from a recording,
 * and a source of frames demodulated elsewhere. With a radio, the constructor opens and tunes it,
 * the pacer releases the blocks, and Update brings the traffic up to date and restarts a failed or
 * silent radio by the manual clock. With a frame source, Update drains the queue. Either way the
 * traffic is read as data set 0.
 */
#include "ADSB.h"
#include "HandshakePacer.h"
#include "IQFileRadio.h"
#include "IRawADSBSource.h"
#include "ManualClock.h"
#include "ModeSSynth.h"
#include "TempDir.h"
#include "Traffic_Data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>

namespace {

std::string recording() { return sourceDir() + "/tests/sensorunit/fixtures/modes1.bin"; }

struct FileRadio {
  explicit FileRadio(const std::string& path) {
    auto owned = std::make_unique<HandshakePacer>();
    // Taken before the move below. The radio owns the pacer, so this pointer is good only while
    // radio lives.
    pacer = owned.get();
    radio = std::make_unique<IQFileRadio>(path, false, std::move(owned));
  }
  HandshakePacer* pacer;
  std::unique_ptr<IQFileRadio> radio;
};

const Traffic_Data& trafficOf(ADSB& task) { return *static_cast<Traffic_Data*>(task.getData(0)); }

TEST(ADSB, DecodesTheRecordingThroughAReplayedRadio) {
  ManualClock clock(100.0);
  FileRadio file(recording());
  {
    ADSB task(file.radio.get(), 0);
    ASSERT_TRUE(task.isRadioOk());
    const std::vector<std::string> tuning = {"open", "setGain 496", "setFreqCorrection 0", "setAGCMode off",
                                             "setCenterFrequency 1090000000", "setSampleRate 2000000", "resetBuffer"};
    EXPECT_EQ(file.radio->tuningCalls(), tuning);
    for (int block = 0; block < 3; ++block) {
      ASSERT_TRUE(file.pacer->deliverOne());
      clock.advanceSecs(0.131);
      task.Update();
    }
    // The one aircraft of the recording, with everything it sent in 0.18 s.
    ASSERT_EQ(trafficOf(task).traffic.size(), 1u);
    const TrafficElement& aircraft = *trafficOf(task).traffic.begin()->second;
    EXPECT_EQ(aircraft.icaoAddress, 0x4D2023u);
    EXPECT_EQ(aircraft.name, "AMC421  ");
    EXPECT_NEAR(aircraft.latitude, 36.972, 0.001);
    EXPECT_NEAR(aircraft.longitude, 13.850, 0.001);
    EXPECT_NEAR(aircraft.altitude, 20000, 50);
    EXPECT_EQ(aircraft.velocity, 371);
    EXPECT_EQ(aircraft.climbRate, -1728);
    EXPECT_EQ(aircraft.squawk, 112);
    EXPECT_EQ(aircraft.capabilityIndex, 5);
  }
  const std::vector<std::string> calls = file.radio->tuningCalls();
  ASSERT_GE(calls.size(), 2u);
  // The blocking read is ended first and the radio closed after it.
  EXPECT_EQ(calls[calls.size() - 2], "cancelReadBlocking");
  EXPECT_EQ(calls.back(), "close");
}

// A radio that cannot be opened (here: its recording went away) is tried again every 5 s, and the
// task runs on without it meanwhile.
TEST(ADSB, RetriesARadioThatCannotStartEveryFiveSeconds) {
  ManualClock clock(100.0);
  TempDir folder;
  const std::string path = folder.path() + "/replay.bin";
  std::filesystem::copy_file(recording(), path);
  // The radio object is made while the recording still exists; with the file removed afterwards,
  // it is the open in the task's constructor that fails.
  FileRadio file(path);
  std::filesystem::remove(path);
  ADSB task(file.radio.get(), 0);
  EXPECT_FALSE(task.isRadioOk());
  clock.advanceSecs(5.1);
  task.Update();
  EXPECT_FALSE(task.isRadioOk());
  std::filesystem::copy_file(recording(), path);
  // The wait counts from the last attempt, at 105.1. So 110.0 is 4.9 s later and too early, and
  // 110.2 is 5.1 s later and opens the radio.
  clock.advanceSecs(4.9);
  task.Update();
  EXPECT_FALSE(task.isRadioOk());
  clock.advanceSecs(0.2);
  task.Update();
  EXPECT_TRUE(task.isRadioOk());
  ASSERT_TRUE(file.pacer->deliverOne());
  task.Update();
  EXPECT_EQ(trafficOf(task).traffic.size(), 1u);
}

// A radio that stops sending blocks is stopped and started again after 5 s.
TEST(ADSB, RestartsARadioThatFellSilent) {
  ManualClock clock(100.0);
  FileRadio file(recording());
  ADSB task(file.radio.get(), 0);
  // Time moves only once the radio has been asked for a block, so the start is over before the
  // silence begins.
  ASSERT_TRUE(file.pacer->waitUntilAsked());
  clock.advanceSecs(10.1);
  task.Update();
  EXPECT_TRUE(task.isRadioOk());
  std::vector<std::string> calls = file.radio->tuningCalls();
  // A start makes seven calls, open to resetBuffer, so the two calls of the stop stand ninth and
  // eighth from the end. A longer or shorter tuning sequence changes these offsets.
  const std::vector<std::string> restart(calls.end() - 9, calls.end() - 7);
  EXPECT_EQ(restart, (std::vector<std::string>{"cancelReadBlocking", "close"}));
  EXPECT_EQ(calls.back(), "resetBuffer");
}

class FrameQueue : public IRawADSBSource {
 public:
  void lock() override { ++locks; }
  // The result points into current, so it holds only until the next call; null means the queue is
  // empty. A frame of 7 bytes is padded with zeros to 14, so a full-length read stays inside the
  // buffer.
  const unsigned char* getNextPackage() override {
    if (frames.empty()) return nullptr;
    current = frames.front();
    current.resize(14);
    frames.pop_front();
    return current.data();
  }
  void unlock() override { ++unlocks; }

  std::deque<std::vector<uint8_t>> frames;
  std::vector<uint8_t> current;
  int locks = 0, unlocks = 0;
};

TEST(ADSB, TakesFramesDemodulatedElsewhere) {
  ManualClock clock(100.0);
  FrameQueue queue;
  queue.frames = {synth::fromHex("8d4840d6202cc371c32ce0576098"), synth::fromHex("5d4d20237a55a6"),
                  synth::fromHex("8d4840d6202cc371c32ce0576099")};
  ADSB task(&queue);
  task.Update();
  EXPECT_TRUE(queue.frames.empty());
  EXPECT_EQ(queue.locks, 1);
  EXPECT_EQ(queue.unlocks, 1);
  const Traffic_Data& traffic = trafficOf(task);
  // The third frame repeats the first with its last bit changed, and adds no target.
  ASSERT_EQ(traffic.traffic.size(), 2u);
  EXPECT_EQ(traffic.traffic.at(0x4840D6)->name, "KLM1023 ");
  EXPECT_EQ(traffic.traffic.at(0x4D2023)->capabilityIndex, 5);
}

}  // namespace
